#pragma once
// Colours as the system's code holds them: red in the lowest byte, then green, then blue.
#include <cstdint>

namespace ui {

using ColorRef = uint32_t;

constexpr ColorRef kInvalidColor = 0xFFFFFFFFu;

constexpr ColorRef Rgb(uint8_t r, uint8_t g, uint8_t b)
{
    return ColorRef(r) | (ColorRef(g) << 8) | (ColorRef(b) << 16);
}
constexpr uint8_t RedOf(ColorRef c)
{
    return uint8_t(c & 0xFF);
}
constexpr uint8_t GreenOf(ColorRef c)
{
    return uint8_t((c >> 8) & 0xFF);
}
constexpr uint8_t BlueOf(ColorRef c)
{
    return uint8_t((c >> 16) & 0xFF);
}

// Qt's 0xAARRGGBB form (opaque) and back.
constexpr uint32_t ToArgb(ColorRef c)
{
    return 0xFF000000u | (uint32_t(RedOf(c)) << 16) | (uint32_t(GreenOf(c)) << 8) | BlueOf(c);
}
constexpr ColorRef FromArgb(uint32_t argb)
{
    return Rgb(uint8_t((argb >> 16) & 0xFF), uint8_t((argb >> 8) & 0xFF), uint8_t(argb & 0xFF));
}

} // namespace ui
