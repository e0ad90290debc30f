#pragma once
// The ring table list of one game. It keeps the store of row records that the last merge
// made, rewrites its items from that store through its filter (in place: items are rewritten,
// not cleared and made again), keeps the selected table selected, and sorts by the ring order.
#include <cstdint>
#include <string>
#include <vector>

#include "gfx/color_list.h"
#include "lobby/core/expression.h"
#include "lobby/core/row_colors.h"
#include "lobby/lists/ring_compare.h"

class CTableListCtrl : public CColorListCtrl {
public:
    static constexpr int kMaxDeletes = 5000; // surplus items deleted in one rewrite
    static constexpr int64_t kNoTable = -1;

    explicit CTableListCtrl(ui::Window* parent = nullptr);

    // Columns, banding, the place, and the stakes order with the flag clear.
    void InitColumns(const ui::Rect& rect, int listId);

    // How a merge's rows become the store: records are overwritten in place and only the
    // surplus is destroyed.
    void ResetRecords();
    void AddRecord(const LobbyListRecord& record);
    void TruncateRecords();
    // Takes a store built elsewhere (the merge's), giving the old one back for reuse.
    void SwapRecords(std::vector<CSubItemData>& records);
    int RecordCount() const { return m_recordCount; }
    const CSubItemData* Record(intptr_t index) const;

    // Empty texts pass everything. The players range (low, high) hides tables outside it,
    // its upper bound read against each table's seats; low < 1 with high >= 9 clears it.
    void SetFilters(const std::string& name, const std::string& type, const std::string& stakes,
                    const std::string& text6, int low, int high);
    // Rewrites the items from the store and selects the table selected before, or none. An
    // empty store leaves no item.
    void Refill();
    void Sort(bool reselect);

    int SortColumn() const { return m_sortColumn; }
    bool OrderFlag() const { return m_orderFlag; }
    // Where the mouse last moved or was pressed: the right-click menu opens there.
    ui::Point MousePoint() const { return m_mousePoint; }
    // The table id of the selected item's record; kNoTable when none.
    int64_t SelectedTable() const;
    // Nothing selected, and nothing remembered to select again after the next list.
    void ForgetSelection();
    // The texts of an item's record: the items hold no texts of their own, so a rewrite of
    // thousands of rows reads no record but to order it, and paints only what shows.
    std::string_view ItemText(int item, int subItem) const override;

protected:
    bool ItemColors(intptr_t data, RowColorSet& out) const override;
    void OnColumnClick(int column) override;
    bool OnMouse(const ui::MouseEvent& event) override;
    void DrawHeader(ui::Dc& dc) override;

private:
    static int CompareRows(intptr_t data1, intptr_t data2, intptr_t control);
    bool Passes(const LobbyListRecord& record);
    void WriteItem(int position, int record);
    void MakeKeys();
    // Whether the record is the remembered table: its key's number first, the text to confirm.
    bool IsRemembered(int record) const;
    void Reselect();
    void SelectItemAt(int item);
    int64_t TableIdOf(int item) const;
    // Reads the selected table while the items still point at the records they were made
    // from: once the store changes, an item's record may be another table's.
    void RememberSelection();

    std::vector<CSubItemData> m_store;
    int m_recordCount = 0;
    std::vector<lobby::RingSortKey> m_keys; // by record index, made for each sort
    // The passing records' keys in order; sorted as they stand, beside each other, as a
    // sort through indices would look each key up wherever it lies.
    std::vector<lobby::RingSortKey> m_order;
    int64_t m_remembered = kNoTable;
    TString m_rememberedText; // its id as the record has it
    uint64_t m_rememberedNumber = 0; // and as its sort key has it
    bool m_storeChanged = false; // since the last rewrite; the selection is remembered
    int m_sortColumn = 2;
    bool m_orderFlag = false;
    int m_listId = 0;
    ui::Point m_mousePoint{0, 0};
    ui::Bitmap m_headerFace;
    CExpression m_filter;
    bool m_rangeOn = false;
    int m_rangeLow = 0, m_rangeHigh = 0;
};
