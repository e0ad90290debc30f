// The config store reads files that a crash, a full disk or a hand edit may have damaged.
#include "platform/sys/config_format.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const platform::ConfigParse first = platform::ParseConfig(text);
    // What was read must survive a save and a reload unchanged.
    const platform::ConfigParse again = platform::ParseConfig(platform::SerializeConfig(first.keys));
    if (!again.damage.empty() || again.keys.size() != first.keys.size())
        std::abort();
    for (size_t i = 0; i < first.keys.size(); ++i) {
        if (again.keys[i].path != first.keys[i].path || again.keys[i].values.size() != first.keys[i].values.size())
            std::abort();
        for (size_t j = 0; j < first.keys[i].values.size(); ++j)
            if (again.keys[i].values[j].name != first.keys[i].values[j].name ||
                again.keys[i].values[j].data != first.keys[i].values[j].data)
                std::abort();
    }
    return 0;
}
