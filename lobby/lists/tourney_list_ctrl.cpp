/*
 * Writes tourney rows into list items in place and keeps a record beside each item. An item's data
 * is the index of its record in m_records, so a sort moves items while the records stay where they
 * are; the index of a deleted item goes to m_free and is given out again by a later insert. A fill
 * writes the accepted rows from position 0 up, deletes the surplus, sorts, and then looks for the
 * tourney selected before by its id, since positions mean nothing after a rewrite.
 */
#include "lobby/lists/tourney_list_ctrl.h"

#include "lobby/lists/list_art.h"
#include "lobby/lists/list_look.h"

CTourneyListCtrl::CTourneyListCtrl(ui::Window* parent, RowOrder order)
    : CSortableListCtrl(parent), m_order(order), m_headerFace(lobby::ListPicture(lobby::kListHeaderFile))
{
    // Rows of the plain white take the control's ground, the skin's cream.
    SetColor(0, lobby::kListGround);
}

void CTourneyListCtrl::InsertColumns(const std::array<const char*, kColumns>& titles,
                                     const std::array<int32_t, kColumns>& widths, int32_t controlWidth)
{
    int32_t total = 0;
    for (const int32_t w : widths)
        total += w;
    for (int c = 0; c < kColumns; ++c)
        InsertColumn(c, titles[size_t(c)], lobby::SpreadWidth(widths[size_t(c)], total, controlWidth));
}

// An item out of range gets data -1 and so ends as null. The pointer goes into m_records and is
// good until WriteRow adds to that vector.
const CSubItemData* CTourneyListCtrl::ItemRecord(int item) const
{
    const intptr_t data = item >= 0 && item < ItemCount() ? ItemData(item) : -1;
    return data >= 0 && size_t(data) < m_records.size() ? &m_records[size_t(data)] : nullptr;
}

void CTourneyListCtrl::WriteRow(int index, const CSubItemData& record,
                                const std::array<const TString*, kColumns>& texts)
{
    intptr_t slot;
    if (index < ItemCount()) {
        // The item keeps its slot: after a sort item 0 may hold slot 7, and then record 7 is
        // overwritten.
        slot = ItemData(index);
        m_records[size_t(slot)] = record;
        SetItemText(index, 0, ToStd(*texts[0]));
    } else {
        if (!m_free.empty()) {
            slot = m_free.back();
            m_free.pop_back();
            m_records[size_t(slot)] = record;
        } else {
            slot = intptr_t(m_records.size());
            m_records.push_back(record);
        }
        index = InsertItem(index, ToStd(*texts[0]), slot);
    }
    for (int c = 1; c < kColumns; ++c)
        SetItemText(index, c, ToStd(*texts[size_t(c)]));
}

int32_t CTourneyListCtrl::SelectedTourney() const
{
    const CSubItemData* record = ItemRecord(SelectedItem());
    return record ? record->Row().tourneyId : kNoTourney;
}

void CTourneyListCtrl::Fill(const TourneyRowMap& rows, TourneyListKind kind, const char* skinCode)
{
    // Read before the first write, which may put another tourney into the selected item's record.
    const int32_t selected = SelectedTourney();
    int position = 0;
    // The position moves on for accepted rows alone: of three rows with the second rejected, the
    // others land at 0 and 1.
    for (const auto& [id, row] : rows)
        if (WriteFiltered(position, CSubItemData(row, kind, skinCode)))
            ++position;
    TruncateItems(position);
    SortItems();
    int found = -1;
    for (int i = 0; selected != kNoTourney && i < ItemCount() && found < 0; ++i)
        if (const CSubItemData* record = ItemRecord(i); record && record->Row().tourneyId == selected)
            found = i;
    SetItemState(-1, 0, ui::kLvisSelected | ui::kLvisFocused);
    SetSelectionMark(found);
    if (found >= 0)
        SetItemState(found, ui::kLvisSelected | ui::kLvisFocused, ui::kLvisSelected | ui::kLvisFocused);
}

void CTourneyListCtrl::TruncateItems(int count)
{
    // From the end, reading the slot before its item goes; the second test stops a negative count.
    while (ItemCount() > count && ItemCount() > 0) {
        m_free.push_back(ItemData(ItemCount() - 1));
        DeleteItem(ItemCount() - 1);
    }
}

void CTourneyListCtrl::SortItems()
{
    ListView::SortItems(&CTourneyListCtrl::CompareRecords, reinterpret_cast<intptr_t>(this));
}

int CTourneyListCtrl::CompareRecords(intptr_t data1, intptr_t data2, intptr_t control)
{
    const auto* list = reinterpret_cast<const CTourneyListCtrl*>(control);
    const auto& records = list->m_records;
    if (data1 < 0 || data2 < 0 || size_t(data1) >= records.size() || size_t(data2) >= records.size())
        return 0;
    return list->m_order(records[size_t(data1)].Row(), records[size_t(data2)].Row(), list->SortColumn(),
                         !list->Descending());
}

bool CTourneyListCtrl::ItemColors(intptr_t data, RowColorSet& out) const
{
    if (data < 0 || size_t(data) >= m_records.size())
        return false;
    const CSubItemData& r = m_records[size_t(data)];
    // The plain back stands for colour 0, which the constructor set to the list's ground.
    const ui::ColorRef back = r.Back() == CSubItemData::kBack ? Color(0) : r.Back();
    out = RowColorSet{r.SelectedBack(), back, r.SelectedText(), r.Text()};
    return true;
}

void CTourneyListCtrl::DrawHeader(ui::Dc& dc)
{
    lobby::DrawListHeader(*this, m_headerFace, dc);
}

bool CTourneyListCtrl::OnMouse(const ui::MouseEvent& event)
{
    if (event.kind == ui::MouseKind::LeftDown || event.kind == ui::MouseKind::RightDown) {
        Invalidate();
        UpdateNow();
    }
    return CSortableListCtrl::OnMouse(event);
}
