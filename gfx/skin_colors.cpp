/*
 * Keeps one process-wide array of colours that starts from the built-in defaults and is
 * overwritten key by key from config.ini. Loading does not reset the array first, so a second load
 * keeps earlier colours for keys the file leaves out, unless ResetDefaults is called before it.
 * Readers take colours by SkinColorId and get 0 outside the range.
 */
#include "gfx/skin_colors.h"

#include <algorithm>
#include <array>

#include "gfx/ini_file.h"
#include "platform/sys/folders.h"
#include "platform/sys/hex_digit.h"
#include "platform/ui/message_box.h"

namespace {

std::array<ui::ColorRef, kSkinColorCount> Defaults()
{
    std::array<ui::ColorRef, kSkinColorCount> colors{};
    for (int i = 0; i < kSkinColorCount; ++i)
        colors[size_t(i)] = kSkinColorKeys[i].defaultColor;
    return colors;
}

std::array<ui::ColorRef, kSkinColorCount> g_colors = Defaults();

} // namespace

void SkinColors::LoadConfigIni()
{
    IniFile ini;
    // Beside the program, not in the current folder: a launcher may start us anywhere.
    if (!ini.Load(platform::ResolveDataPath(platform::ProgramFolder(), "config.ini")))
        return;
    // Repeated keys are dropped only within one section; should the list hold two matching
    // sections, the later one's value wins.
    for (const IniFile::Section& section : ini.Sections()) {
        if (!IniNamesEqual(section.name, "TEXT_COLOR"))
            continue;
        for (const IniFile::Entry& entry : section.entries) {
            // A key written twice counts once, with its first value.
            if (&entry != &*std::find_if(section.entries.begin(), section.entries.end(),
                                         [&](const IniFile::Entry& e) { return IniNamesEqual(e.key, entry.key); })) {
                continue;
            }
            ApplyKey(entry.key, entry.value);
        }
    }
}

int SkinColors::ApplyKey(std::string_view key, std::string_view value)
{
    if (value.size() < 7 || value[0] != '#') {
        const std::string text = "Error : " + std::string(key) + "=" + std::string(value);
        ui::MessageBox(nullptr, text, "config.ini");
        return 0;
    }
    const ui::ColorRef color =
        ui::Rgb(ParseHexByte(value[1], value[2]), ParseHexByte(value[3], value[4]), ParseHexByte(value[5], value[6]));
    for (int i = 0; i < kSkinColorCount; ++i) {
        // Unlike the section name and the repeat check, which go through IniNamesEqual, the key
        // must match the table exactly.
        if (key == kSkinColorKeys[i].key) {
            g_colors[size_t(i)] = color;
            break;
        }
    }
    return 1;
}

// A digit that HexDigit reports as negative counts as 0 in its own place: (-1, 7) gives 7 and (7,
// -1) gives 7 * 16 = 112.
uint8_t SkinColors::ParseHexByte(char first, char second)
{
    const int hi = platform::HexDigit(first), lo = platform::HexDigit(second);
    if (hi < 0)
        return uint8_t(lo < 0 ? 0 : lo);
    if (lo < 0)
        return uint8_t(hi * 16);
    return uint8_t(hi * 16 + lo);
}

ui::ColorRef SkinColors::Get(SkinColorId id)
{
    return (id >= 0 && id < kSkinColorCount) ? g_colors[size_t(id)] : 0;
}

void SkinColors::ResetDefaults()
{
    g_colors = Defaults();
}
