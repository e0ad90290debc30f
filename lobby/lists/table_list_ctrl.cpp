/*
 * Shows the ring tables straight from a store of records: an item holds just its record's index,
 * and ItemText and ItemColors look the record up when asked. New data comes in by ResetRecords,
 * AddRecord for each table and TruncateRecords, or by SwapRecords in one go; Refill then filters,
 * sorts and writes the items. The selection is remembered by table id before the store first
 * changes, as the indices may mean other tables afterwards. m_keys runs parallel to the store and
 * points into it, so it is rebuilt before each sort.
 */
#include "lobby/lists/table_list_ctrl.h"

#include <algorithm>

#include "framework/number_text.h"
#include "lobby/lists/list_art.h"
#include "lobby/lists/list_look.h"

namespace {

constexpr int kColumns = lobby::kRingColumns;

} // namespace

CTableListCtrl::CTableListCtrl(ui::Window* parent)
    : CColorListCtrl(parent), m_headerFace(lobby::ListPicture(lobby::kListHeaderFile))
{
    // Real-money rows take the control's ground (play money has its own).
    SetColor(0, lobby::kListGround);
}

void CTableListCtrl::InitColumns(const ui::Rect& rect, int listId)
{
    m_listId = listId;
    SetAlternateShading(true);
    static const struct {
        const char* title;
        int32_t width;
    } kTitles[kColumns] = {{"Table", 187}, {"Type", 38}, {"Stakes", 70}, {"Avg. Pot", 54}, {"Plrs", 31}};
    int32_t total = 0;
    for (const auto& t : kTitles)
        total += t.width;
    // The titles add up to 380, so a control 780 wide doubles the columns: 187 becomes 374.
    for (int c = 0; c < kColumns; ++c)
        InsertColumn(c, kTitles[c].title, lobby::SpreadWidth(kTitles[c].width, total, rect.Width()));
    MoveTo(rect);
    m_sortColumn = 2;
    m_orderFlag = false;
    Sort(false);
}

void CTableListCtrl::RememberSelection()
{
    // A second call before Refill would look up old indices among new records, so the first answer
    // stands until then.
    if (m_storeChanged)
        return;
    // With no items the earlier memory stays, so a table that returns after an empty refill is
    // selected again; a list with items but no selection clears it.
    if (ItemCount() > 0) {
        const int item = SelectedItem();
        const CSubItemData* record = item >= 0 ? Record(ItemData(item)) : nullptr;
        m_remembered = record ? int64_t(StrToULong(record->Ring().tableId.c_str(), 10)) : kNoTable;
        m_rememberedText = record ? record->Ring().tableId : TString();
        m_rememberedNumber =
            lobby::RingTableNumber(std::string_view(m_rememberedText.c_str(), m_rememberedText.length()));
    }
    m_storeChanged = true;
}

void CTableListCtrl::ResetRecords()
{
    RememberSelection();
    // The store keeps its old elements for AddRecord to overwrite; the count alone puts them out
    // of Record's reach.
    m_recordCount = 0;
}

void CTableListCtrl::AddRecord(const LobbyListRecord& record)
{
    if (size_t(m_recordCount) < m_store.size())
        m_store[size_t(m_recordCount)] = CSubItemData(record);
    else
        m_store.emplace_back(record);
    ++m_recordCount;
}

void CTableListCtrl::TruncateRecords()
{
    // An empty store is a game without tables, as the server said: the next rewrite empties the
    // items rather than leave closed tables to open.
    if (size_t(m_recordCount) < m_store.size())
        m_store.erase(m_store.begin() + m_recordCount, m_store.end());
}

void CTableListCtrl::SwapRecords(std::vector<CSubItemData>& records)
{
    RememberSelection();
    // The caller's vector receives the old records in exchange.
    m_store.swap(records);
    m_recordCount = int(m_store.size());
}

const CSubItemData* CTableListCtrl::Record(intptr_t index) const
{
    // Bounded by the count, not the vector's size: elements past the count are left from before
    // and not yet overwritten.
    return index >= 0 && index < m_recordCount ? &m_store[size_t(index)] : nullptr;
}

void CTableListCtrl::SetFilters(const std::string& name, const std::string& type, const std::string& stakes,
                                const std::string& text6, int low, int high)
{
    const std::string* texts[] = {&name, &type, &stakes, &text6};
    for (int i = 0; i < 4; ++i) {
        if (texts[i]->empty())
            m_filter.Term(i).Set(CExpItem::kNone, "", 0, 0);
        else
            m_filter.Term(i).Set(CExpItem::kContains, texts[i]->c_str(), 0, 0);
    }
    // Low 0 with high 9 means no limit; low 0 with high 8 keeps the range on.
    m_rangeOn = !(low < 1 && high >= 9);
    m_rangeLow = low;
    m_rangeHigh = high;
}

bool CTableListCtrl::Passes(const LobbyListRecord& r)
{
    const TString* texts[] = {&r.tableName, &r.typeText, &r.stakes, &r.text6};
    for (int i = 0; i < 4; ++i)
        if (m_filter.Term(i).Operation() != CExpItem::kNone && !m_filter.Term(i).Matches(*texts[i]))
            return false;
    if (!m_rangeOn)
        return true;
    // The bound is read against this table's seats: "1 or more" means "not full".
    const int bound = m_rangeHigh >= 1 ? r.seats - 1 : r.seats;
    // For nine seats the bound is 8 when high is 1 or more and 9 otherwise; the size of high plays
    // no further part.
    CExpItem range;
    range.Set(CExpItem::kNumberInRange, nullptr, m_rangeLow, bound);
    return range.Matches(r.players);
}

int64_t CTableListCtrl::TableIdOf(int item) const
{
    const CSubItemData* record = Record(ItemData(item));
    return record ? int64_t(StrToULong(record->Ring().tableId.c_str(), 10)) : kNoTable;
}

void CTableListCtrl::ForgetSelection()
{
    m_remembered = kNoTable;
    m_rememberedText = TString();
    m_rememberedNumber = 0;
    SelectItemAt(-1);
}

int64_t CTableListCtrl::SelectedTable() const
{
    const int item = SelectedItem();
    return item >= 0 ? TableIdOf(item) : kNoTable;
}

void CTableListCtrl::WriteItem(int position, int record)
{
    // The new item's texts stay empty, since ItemText supplies them from the record; an item
    // already there only changes its index.
    if (position >= ItemCount())
        InsertItem(position, {}, record);
    else
        SetItemData(position, record);
}

std::string_view CTableListCtrl::ItemText(int item, int subItem) const
{
    const CSubItemData* record = item >= 0 && item < ItemCount() ? Record(ItemData(item)) : nullptr;
    if (!record || subItem < 0 || subItem >= kColumns)
        return {};
    const TString& text = lobby::RingColumnText(record->Ring(), subItem);
    return std::string_view(text.c_str(), text.length());
}

void CTableListCtrl::MakeKeys()
{
    m_keys.resize(size_t(m_recordCount));
    for (int i = 0; i < m_recordCount; ++i) {
        m_keys[size_t(i)] = lobby::MakeRingSortKey(m_store[size_t(i)].Ring(), m_sortColumn);
        // Filtering and sorting move the keys away from their places, so each carries its store
        // index.
        m_keys[size_t(i)].row = i;
    }
}

void CTableListCtrl::Refill()
{
    // Needed also when only the filter changed: no store call has remembered the selection then.
    RememberSelection();
    m_storeChanged = false;
    // The passing records are put in order first and written in that order: a list that did
    // not change rewrites nothing, and no item moves twice.
    MakeKeys();
    m_order.clear();
    for (int i = 0; i < m_recordCount; ++i)
        if (Passes(m_store[size_t(i)].Ring()))
            m_order.push_back(m_keys[size_t(i)]);
    // Stable, so rows whose keys tie keep the store's order.
    std::stable_sort(m_order.begin(), m_order.end(), [this](const lobby::RingSortKey& a, const lobby::RingSortKey& b) {
        return lobby::CompareRingKeys(a, b, m_sortColumn, m_orderFlag) < 0;
    });
    // The remembered table is looked for as the items are written: a search afterwards would
    // visit every record again, in the items' order, all over memory.
    int position = 0, found = -1;
    for (const lobby::RingSortKey& key : m_order) {
        const int record = key.row;
        if (found < 0 && IsRemembered(record))
            found = position;
        WriteItem(position++, record);
    }
    // The record count stays the store's size, not the items': Record() is bounded by the store.
    for (int deleted = 0; ItemCount() > position && deleted < kMaxDeletes; ++deleted)
        DeleteItem(ItemCount() - 1);
    SelectItemAt(found);
    // The items' texts are the records': all may have changed.
    update();
}

bool CTableListCtrl::IsRemembered(int record) const
{
    if (m_remembered == kNoTable || record < 0 || size_t(record) >= m_keys.size())
        return false;
    // The number is the quick test and the text confirms it: "7" and "07" give one number, and ids
    // that are not plain numbers share UINT64_MAX.
    return m_keys[size_t(record)].tableId == m_rememberedNumber &&
           m_store[size_t(record)].Ring().tableId == m_rememberedText;
}

void CTableListCtrl::Sort(bool reselect)
{
    // The keys hold the sort column's number and kind, so they are remade before items are
    // compared by a new column.
    MakeKeys();
    SortItems(&CTableListCtrl::CompareRows, reinterpret_cast<intptr_t>(this));
    if (reselect)
        Reselect();
}

void CTableListCtrl::Reselect()
{
    int found = -1;
    for (int i = 0; m_remembered != kNoTable && i < ItemCount() && found < 0; ++i)
        if (IsRemembered(int(ItemData(i))))
            found = i;
    SelectItemAt(found);
}

// A negative item leaves only the clearing, which ForgetSelection and a failed search rely on.
void CTableListCtrl::SelectItemAt(int item)
{
    SetItemState(-1, 0, ui::kLvisSelected | ui::kLvisFocused);
    SetSelectionMark(item);
    if (item >= 0)
        SetItemState(item, ui::kLvisSelected | ui::kLvisFocused, ui::kLvisSelected | ui::kLvisFocused);
}

int CTableListCtrl::CompareRows(intptr_t data1, intptr_t data2, intptr_t control)
{
    const auto* list = reinterpret_cast<const CTableListCtrl*>(control);
    const auto& keys = list->m_keys;
    // An item's index can lie past the keys while the store is being refilled with fewer records;
    // such items tie.
    if (data1 < 0 || data2 < 0 || size_t(data1) >= keys.size() || size_t(data2) >= keys.size())
        return 0;
    return lobby::CompareRingKeys(keys[size_t(data1)], keys[size_t(data2)], list->m_sortColumn, list->m_orderFlag);
}

bool CTableListCtrl::ItemColors(intptr_t data, RowColorSet& out) const
{
    const CSubItemData* record = Record(data);
    if (!record)
        return false;
    const ui::ColorRef back = record->Ring().playMoney ? record->Back() : Color(0);
    out = RowColorSet{record->SelectedBack(), back, record->SelectedText(), record->Text()};
    return true;
}

void CTableListCtrl::DrawHeader(ui::Dc& dc)
{
    lobby::DrawListHeader(*this, m_headerFace, dc);
}

void CTableListCtrl::OnColumnClick(int column)
{
    // A new column starts with the flag set and a second click clears it: names then run from Z
    // first, while types start with NL.
    m_orderFlag = column != m_sortColumn ? true : !m_orderFlag;
    m_sortColumn = column;
    Sort(false);
}

bool CTableListCtrl::OnMouse(const ui::MouseEvent& event)
{
    const bool press = event.kind == ui::MouseKind::LeftDown || event.kind == ui::MouseKind::RightDown;
    // Stored before the base class handles the event, so whatever a press sets off there finds the
    // current point; releases leave it alone.
    if (event.kind == ui::MouseKind::Move || press)
        m_mousePoint = event.pos;
    const bool handled = CColorListCtrl::OnMouse(event);
    // The pressed row shows selected before anything the press starts.
    if (event.kind == ui::MouseKind::LeftDown) {
        Invalidate();
        UpdateNow();
    }
    return handled;
}
