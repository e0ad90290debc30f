#pragma once
// The felt's dimmed banner (the hand's result, "Showdown!", a waiting notice) takes the size of
// the text it holds: one short line gets a small box, a split pot's lines a taller one.
#include <cstdint>

#include "table/model/seat_places.h"

namespace seats {

// The space between the text and the banner's edge.
inline constexpr int32_t kBannerPadX = 6;
inline constexpr int32_t kBannerPadY = 3;

// How wide the banner's text may run within area before it wraps.
constexpr int32_t BannerTextWidth(const Box& area)
{
    const int32_t width = area.right - area.left - 2 * kBannerPadX;
    return width > 0 ? width : 0;
}

// The banner's box for its text as measured (wrapped at BannerTextWidth): the text with its
// padding, centred across the area and hanging from its top; never past the area. An empty
// text takes no box.
constexpr Box BannerBox(int32_t textWidth, int32_t textHeight, const Box& area)
{
    if (textWidth <= 0 || textHeight <= 0)
        return {area.left, area.top, area.left, area.top};
    const int32_t areaWidth = area.right - area.left;
    const int32_t areaHeight = area.bottom - area.top;
    const int32_t width = textWidth + 2 * kBannerPadX < areaWidth ? textWidth + 2 * kBannerPadX : areaWidth;
    const int32_t height = textHeight + 2 * kBannerPadY < areaHeight ? textHeight + 2 * kBannerPadY : areaHeight;
    const int32_t left = area.left + (areaWidth - width) / 2;
    return {left, area.top, left + width, area.top + height};
}

// The text fits the area once wrapped: nothing of it would be cut.
constexpr bool BannerFits(int32_t textWidth, int32_t textHeight, const Box& area)
{
    return textWidth <= BannerTextWidth(area) && textHeight + 2 * kBannerPadY <= area.bottom - area.top;
}

} // namespace seats
