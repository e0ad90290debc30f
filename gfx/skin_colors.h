#pragma once
// The skin's text colours, process-wide, read from "config.ini" beside the program (section
// "TEXT_COLOR"); every colour keeps its built-in default until the file sets it.
#include <string>
#include <string_view>

#include "gfx/skin_color_keys.h"
#include "platform/ui/color.h"

class SkinColors {
public:
    // A missing file or section changes nothing and shows nothing.
    static void LoadConfigIni();
    // 1 when the value was taken (or the key is unknown); 0 with an error box for a value that
    // is not '#' and six hexadecimal digits.
    static int ApplyKey(std::string_view key, std::string_view value);
    static uint8_t ParseHexByte(char first, char second);

    static ui::ColorRef Get(SkinColorId id);
    static void ResetDefaults();
};
