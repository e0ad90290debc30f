// The upgrade list reader on arbitrary bytes: every path it accepts stays inside the folder
// it is joined to, and no path comes twice.
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>

#include "upgrader/upgrade_list.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const UpgradeList list = ParseUpgradeList(text);
    std::set<std::string> names;
    for (const UpgradeListEntry& e : list.entries) {
        Check(IsSafeListedPath(e.name));
        Check(names.insert(e.name).second);
        Check(e.name.find('\t') == std::string::npos);
        const std::filesystem::path joined = (std::filesystem::path("/base") / e.name).lexically_normal();
        Check(joined.string().rfind("/base/", 0) == 0);
        Check(e.digest.find('\n') == std::string::npos);
    }
    if (list.error == UpgradeList::Error::kNone)
        Check(list.entries.size() <= size);
    return 0;
}
