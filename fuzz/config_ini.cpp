// The skin's "config.ini" reader: any bytes parse without reading past the input, and every
// value found stays within its limit.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "gfx/ini_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    IniFile ini;
    ini.Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    for (const IniFile::Section& section : ini.Sections()) {
        for (const IniFile::Entry& entry : section.entries) {
            if (entry.value.size() > IniFile::kMaxValue || entry.key.empty())
                std::abort();
            ini.Value(section.name, entry.key, "ERROR");
        }
    }
    ini.Value("TEXT_COLOR", "LBY_Ticker_Alert", "ERROR");
    return 0;
}
