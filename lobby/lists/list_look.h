#pragma once
// The skin's look of the lobby's lists and game trees: a cream ground under the rows, the
// skin's header face with gold titles, and a game mark beside each game of a tree.
#include <cstdint>
#include <vector>

#include "platform/ui/bitmap.h"
#include "platform/ui/color.h"

namespace ui {
class Dc;
class ListView;
} // namespace ui

namespace lobby {

inline constexpr ui::ColorRef kListGround = ui::Rgb(255, 244, 222);
inline constexpr ui::ColorRef kListInk = ui::Rgb(22, 14, 14);
inline constexpr ui::ColorRef kListTitle = ui::Rgb(252, 226, 150);
inline constexpr ui::ColorRef kListRule = ui::Rgb(132, 96, 34);
inline constexpr ui::ColorRef kListHeaderFace = ui::Rgb(96, 10, 20); // when the skin has no face
// The lists' selected rows (the row records' own colours), which the trees share.
inline constexpr ui::ColorRef kListSelection = ui::Rgb(10, 36, 106);

// A column's width in a control of this width: room beyond the columns' total is shared
// among them by their widths, so the skin's fonts, wider than the columns were drawn for, do
// not cut the texts short. The scroll bar's room is kept.
int32_t SpreadWidth(int32_t width, int32_t total, int32_t controlWidth);

// A picture of the skin by its file name; empty when the skin has none.
ui::Bitmap ListPicture(const char* file);
// The column titles over the skin's header face, a rule between columns.
void DrawListHeader(const ui::ListView& list, const ui::Bitmap& face, ui::Dc& dc);
// The game marks, one per tree root (the last for every root past them); empty without
// the skin's picture. Their ground is the skin's key colour.
std::vector<ui::Bitmap> TreeIcons();
inline constexpr ui::ColorRef kTreeIconKey = ui::Rgb(255, 0, 255);

} // namespace lobby
