/*
 * Draws the buddy rows and follows the mouse over them. Fill gives each list item either a
 * negative header marker or the row's index in m_rows, and EntryAt turns that number back into an
 * entry for drawing, selection, the context menu and the tip. The rows refer to their entries by
 * pointer, so the list has to be filled again when entries go away. Mouse moves lead to Hover,
 * which starts a timer, and OnTimer then asks the tip to show until it does.
 */
#include "community/buddies/buddy_list_ctrl.h"

#include "gfx/community_pictures.h"
#include "gfx/shared_fonts.h"
#include "platform/ui/dc.h"
#include "platform/ui/messages.h"
#include "shell/skin_look.h"

namespace {

constexpr ui::ColorRef kWindowColour = ui::Rgb(255, 255, 255);
constexpr ui::ColorRef kKeyColour = ui::Rgb(255, 0, 255);
constexpr ui::ColorRef kHeaderColour = ui::Rgb(0, 0, 0);
// Both markers are negative and row indexes are not, so the sign of the item data alone tells a
// header from a buddy.
constexpr intptr_t kOnlineMarker = -1;
constexpr intptr_t kOfflineMarker = -2;

} // namespace

CBuddyListCtrl::CBuddyListCtrl(ui::Window* parent) : ui::ListView(parent)
{
    SetOwnerDraw(true);
    SetHeaderHidden(true);
    if (const ui::Font* font = SharedFonts::Get(11))
        SetListFont(font);
    InsertColumn(0, "", 200);
    m_icons.Adopt(SkinPicture(kBuddyIcons.file));
    m_tip.Create(this, kTipDelayMs, 0);
    setMouseTracking(true);
}

CBuddyListCtrl::~CBuddyListCtrl() = default;

void CBuddyListCtrl::Fill(const std::vector<BuddyRow>& rows)
{
    // Taken before the old rows are replaced. The pointer is only compared below, not read
    // through, because the caller may already have removed that buddy from the book.
    const BuddyEntry* selected = SelectedEntry();
    SetColumnWidth(0, RowsArea().Width());
    DeleteAllItems();
    m_rows = rows;
    for (size_t i = 0; i < m_rows.size(); ++i) {
        const BuddyRow& row = m_rows[i];
        // For the rows online header, A, offline header, B the item data become -1, 1, -2 and 3,
        // so item 3 leads back to m_rows[3], which is B.
        const intptr_t data = row.kind == BuddyRow::kOnlineHeader    ? kOnlineMarker
                              : row.kind == BuddyRow::kOfflineHeader ? kOfflineMarker
                                                                     : intptr_t(i);
        InsertItem(int(i), row.entry ? row.entry->name : std::string(), data);
        // The test for a null selection is needed because a header row can have a null entry and
        // would otherwise match it.
        if (selected && row.entry == selected)
            SetItemState(int(i), ui::kLvisSelected | ui::kLvisFocused, ui::kLvisSelected | ui::kLvisFocused);
    }
    // Item numbers may now stand for other buddies, so the hovered row is forgotten. A timer still
    // running stops itself at its next tick, when it finds m_hover below zero.
    m_hover = -1;
    m_tip.Hide();
}

const BuddyEntry* CBuddyListCtrl::EntryAt(int item) const
{
    if (item < 0 || item >= ItemCount())
        return nullptr;
    const intptr_t data = ItemData(item);
    return data >= 0 && size_t(data) < m_rows.size() ? m_rows[size_t(data)].entry : nullptr;
}

void CBuddyListCtrl::DrawItem(ui::Dc& dc, int item, const ui::Rect& row)
{
    const intptr_t data = ItemData(item);
    dc.SetBkMode(ui::BkMode::Transparent);
    if (data < 0) {
        dc.FillRect(row, kWindowColour);
        const ui::Font* old = dc.SelectFont(SharedFonts::Get(1));
        dc.SetTextColor(kHeaderColour);
        ui::Rect text{row.left + 4, row.top, row.right, row.bottom};
        dc.DrawText(data == kOnlineMarker ? "Online" : "Offline", text,
                    ui::kDtSingleLine | ui::kDtVCenter | ui::kDtNoPrefix);
        dc.SelectFont(old);
        return;
    }
    const BuddyEntry* entry = EntryAt(item);
    if (!entry)
        return;
    const bool selected = ItemState(item, ui::kLvisSelected) != 0;
    dc.FillRect(row, selected ? kSelected : kWindowColour);
    const int iconTop = row.top + (row.Height() - kBuddyIconHeight) / 2;
    if (entry->hasTables && !m_icons.IsNull())
        dc.TransparentBlt(row.left + kTableIconX, iconTop, kBuddyIconWidth, kBuddyIconHeight, m_icons, 0, 0,
                          kKeyColour);
    const ui::Font* old = dc.SelectFont(&ListFont());
    dc.SetTextColor(entry->online ? ui::Rgb(0, 0, 0) : kOfflineName);
    // Room on the right for the trophy, so a long name never covers it.
    const int trophyRoom = entry->hasTourneys ? kTourneyGap + kBuddyIconWidth : 0;
    // On a row from 0 to 200 without a trophy, the name runs from 22 to 198.
    ui::Rect name{row.left + kNameX, row.top, row.right - trophyRoom - 2, row.bottom};
    ui::Rect measured = name;
    // This call only measures: it changes the copy of the rectangle and draws nothing. A long name
    // can measure wider than the space it gets.
    dc.DrawText(entry->name, measured, ui::kDtSingleLine | ui::kDtNoPrefix | ui::kDtCalcRect);
    dc.DrawText(entry->name, name, ui::kDtSingleLine | ui::kDtVCenter | ui::kDtNoPrefix | ui::kDtEndEllipsis);
    dc.SelectFont(old);
    if (entry->hasTourneys && !m_icons.IsNull()) {
        // A short name has the trophy right behind it: text ending at 90 puts the icon at 97. For
        // a cut name the limit is name.right, which leaves the icon's right edge 2 pixels inside
        // the row.
        const int x = std::min(measured.right, name.right) + kTourneyGap;
        dc.TransparentBlt(x, iconTop, kBuddyIconWidth, kBuddyIconHeight, m_icons, kBuddyIconWidth, 0, kKeyColour);
    }
}

bool CBuddyListCtrl::OnMouse(const ui::MouseEvent& event)
{
    if (event.kind == ui::MouseKind::Move) {
        Hover(HitTest(event.pos));
    } else if (event.kind == ui::MouseKind::RightDown) {
        const int item = HitTest(event.pos);
        if (const BuddyEntry* entry = EntryAt(item)) {
            SetItemState(item, ui::kLvisSelected | ui::kLvisFocused, ui::kLvisSelected | ui::kLvisFocused);
            m_tip.Hide();
            if (onContextMenu)
                onContextMenu(*entry, ClientToScreen(event.pos));
        }
        // A right press is consumed on headers and empty space too, so the base class does not see
        // it.
        return true;
    }
    return ui::ListView::OnMouse(event);
}

bool CBuddyListCtrl::OnKey(const ui::KeyEvent& event)
{
    if (event.down && event.key == ui::kKeyDelete && SelectedEntry() && onDeleteKey) {
        onDeleteKey();
        return true;
    }
    return ui::ListView::OnKey(event);
}

void CBuddyListCtrl::Hover(int item)
{
    // Headers and empty space count as no row, so they have no tip.
    if (!EntryAt(item))
        item = -1;
    // Moves within one row end here; otherwise each small movement would restart the delay and
    // hide a tip already showing.
    if (item == m_hover)
        return;
    m_hover = item;
    m_tip.Hide();
    KillTimer(kTipTimer);
    if (item < 0)
        return;
    m_tip.SetText(EntryAt(item)->tip);
    SetTimer(kTipTimer, kTipDelayMs);
}

void CBuddyListCtrl::OnTimer(uint32_t id)
{
    if (id != kTipTimer)
        return ui::ListView::OnTimer(id);
    ui::Rect row;
    // The hovered row may have gone since the timer was set; without a rectangle there is no place
    // for the tip, so the timer ends.
    if (m_hover < 0 || !ItemRect(m_hover, ui::ListPart::Bounds, row)) {
        KillTimer(kTipTimer);
        return;
    }
    // The tip refuses until its text has rested for the delay; the timer asks again.
    if (m_tip.ShowAt({row.left + 5, row.bottom + 2}) || m_tip.IsTipShown())
        KillTimer(kTipTimer);
}

void CBuddyListCtrl::leaveEvent(QEvent* event)
{
    // The hover state is cleared here because leaving the list brings no further move over a row;
    // this hides the tip and stops the timer.
    Hover(-1);
    ui::ListView::leaveEvent(event);
}
