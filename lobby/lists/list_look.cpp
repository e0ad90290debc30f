/*
 * Loads the skin's pictures and draws what the lobby's lists have in common. A list keeps the face
 * it got from ListPicture and passes it to DrawListHeader on each header paint, so painting reads
 * no file. A missing picture is no error: the header falls back to a plain fill and the tree icons
 * to an empty vector.
 */
#include "lobby/lists/list_look.h"

#include "lobby/lists/list_art.h"
#include "platform/sys/folders.h"
#include "platform/ui/dc.h"
#include "platform/ui/list_view.h"

namespace lobby {

int32_t SpreadWidth(int32_t width, int32_t total, int32_t controlWidth)
{
    constexpr int32_t kScrollBarRoom = 20;
    const int32_t room = controlWidth - kScrollBarRoom;
    // At 780 wide 760 is left, so a 70 pixel column of a 380 total becomes 140. The division
    // rounds down, so columns that make up the total never outgrow the room.
    return total > 0 && room > total ? width * room / total : width;
}

ui::Bitmap ListPicture(const char* file)
{
    ui::Bitmap picture;
    if (!picture.LoadFile(platform::ResolveDataPath(platform::ProgramFolder(), file)))
        picture.Reset();
    return picture;
}

void DrawListHeader(const ui::ListView& list, const ui::Bitmap& face, ui::Dc& dc)
{
    constexpr int32_t kInset = 3; // as the rows' texts
    const int32_t h = list.HeaderHeight();
    const int32_t w = list.width();
    if (face.IsNull())
        dc.FillRect(ui::Rect{0, 0, w, h}, kListHeaderFace);
    else
        dc.StretchBlt(0, 0, w, h, face, 0, 0, face.Width(), face.Height());
    dc.SetBkMode(ui::BkMode::Transparent);
    dc.SetTextColor(kListTitle);
    int32_t x = 0;
    for (int c = 0; c < list.ColumnCount(); ++c) {
        const int32_t right = x + list.ColumnWidth(c);
        dc.FillRect(ui::Rect{right - 1, 4, right, h - 4}, kListRule);
        ui::Rect text{x + kInset, 0, right - kInset, h - 1};
        dc.DrawText(list.ColumnText(c), text,
                    ui::kDtSingleLine | ui::kDtVCenter | ui::kDtNoPrefix | ui::kDtEndEllipsis);
        x = right;
    }
}

std::vector<ui::Bitmap> TreeIcons()
{
    const ui::Bitmap strip = ListPicture(kTreeIconsFile);
    std::vector<ui::Bitmap> icons;
    if (strip.Width() < kTreeIconSize * kTreeIconCount || strip.Height() < kTreeIconSize)
        return icons;
    for (int i = 0; i < kTreeIconCount; ++i) {
        ui::Bitmap icon;
        icon.Create(kTreeIconSize, kTreeIconSize, 0, strip.Scale());
        {
            // The Dc ends with this block, before the bitmap it draws on is moved into the vector.
            ui::Dc dc(icon);
            dc.BitBlt(0, 0, kTreeIconSize, kTreeIconSize, strip, i * kTreeIconSize, 0);
        }
        icons.push_back(std::move(icon));
    }
    return icons;
}

} // namespace lobby
