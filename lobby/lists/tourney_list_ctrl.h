#pragma once
// What the single- and multi-table tourney lists share: each item's record (the row and its
// colours) kept beside it, rows written in place by the page's fill, the sort by an order
// over two rows, and a press that shows at once.
#include <array>
#include <cstdint>
#include <vector>

#include "gfx/color_list.h"
#include "lobby/core/row_colors.h"

class CTourneyListCtrl : public CSortableListCtrl {
public:
    static constexpr int kColumns = 6;
    using RowOrder = int (*)(const CLobbyRow& a, const CLobbyRow& b, int column, bool ascending);

    const CSubItemData* ItemRecord(int item) const;
    // Deletes the items from count on, as a fill that wrote fewer rows than before does.
    void TruncateItems(int count);
    void SortItems() override;

protected:
    CTourneyListCtrl(ui::Window* parent, RowOrder order);
    void InsertColumns(const std::array<const char*, kColumns>& titles, const std::array<int32_t, kColumns>& widths);
    // Writes the item at index (inserted when index is at or past the count) with the texts.
    void WriteRow(int index, const CSubItemData& record, const std::array<const TString*, kColumns>& texts);

    bool ItemColors(intptr_t data, RowColorSet& out) const override;
    bool OnMouse(const ui::MouseEvent& event) override;

private:
    static int CompareRecords(intptr_t data1, intptr_t data2, intptr_t control);

    RowOrder m_order;
    // Indexed by item data. Slots of deleted items are reused.
    std::vector<CSubItemData> m_records;
    std::vector<intptr_t> m_free;
};
