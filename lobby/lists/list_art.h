#pragma once
// The pictures the lobby's lists and game trees are drawn with. Plain data: the skin
// generator draws the files from this same table.
#include <cstdint>

namespace lobby {

// The face behind the column titles, stretched across the header.
inline constexpr char kListHeaderFile[] = "ImageFiles\\ListHeader.bmp";
inline constexpr int32_t kListHeaderWidth = 16;
inline constexpr int32_t kListHeaderHeight = 24;

// One game mark per root of the game trees, side by side, on the skin's key colour.
inline constexpr char kTreeIconsFile[] = "ImageFiles\\TreeIcons.bmp";
inline constexpr int32_t kTreeIconSize = 16;
// Roots 0-6 (the games), then one mark for every other root.
inline constexpr int kTreeIconCount = 8;

} // namespace lobby
