/*
 * Builds one process-wide set of fonts from a fixed table and lends out pointers by one-based
 * number, which stay usable until Destroy.
 */
#include "gfx/shared_fonts.h"

#include <array>
#include <memory>

namespace {

const std::array<ui::FontSpec, SharedFonts::kCount> kSpecs = {{
    {"VERDANA", 13, 0, 600, false, false},
    {"VERDANA", 13, 0, 600, false, true},
    {"VERDANA", 13, 0, 600, true, true},
    {"VERDANA", 15, 0, 600, false, false},
    {"VERDANA", 14, 0, 600, false, false},
    {"VERDANA", 20, 0, 700, false, false},
    {"VERDANA", 24, 0, 900, false, false},
    {"MS SANS SERIF", 7, 0, 400, false, false},
    {"MS SANS SERIF", 8, 0, 400, false, true},
    {"VERDANA", 13, 0, 700, true, false},
    {"MS SANS SERIF", 13, 0, 400, false, false},
}};

std::array<std::unique_ptr<ui::Font>, SharedFonts::kCount> g_fonts;

} // namespace

bool SharedFonts::Create()
{
    for (int i = 0; i < kCount; ++i) {
        // Filled slots are kept, so a call after a failure resumes at the missing font and leaves
        // pointers already handed out intact.
        if (g_fonts[size_t(i)])
            continue;
        auto font = std::make_unique<ui::Font>();
        if (!font->Create(kSpecs[size_t(i)]))
            return false;
        g_fonts[size_t(i)] = std::move(font);
    }
    return true;
}

void SharedFonts::Destroy()
{
    for (auto& font : g_fonts)
        font.reset();
}

const ui::Font* SharedFonts::Get(int n)
{
    // Font 1 sits in slot 0; a number in range still gives null before Create or after Destroy.
    return (n >= 1 && n <= kCount) ? g_fonts[size_t(n - 1)].get() : nullptr;
}
