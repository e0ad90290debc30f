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

    static constexpr int32_t kNoTourney = -1;

    const CSubItemData* ItemRecord(int item) const;
    // A page's fill: the rows of a list (the whole map, in id order) written through the
    // filter in place, the surplus items deleted, then sorted with the tourney selected
    // before selected again, or none when it is no longer listed.
    void Fill(const TourneyRowMap& rows, TourneyListKind kind, const char* skinCode);
    // The tourney id of the selected item's row; kNoTourney when none.
    int32_t SelectedTourney() const;
    // Deletes the items from count on, as a fill that wrote fewer rows than before does.
    void TruncateItems(int count);
    void SortItems() override;

protected:
    CTourneyListCtrl(ui::Window* parent, RowOrder order);
    // The columns of a control of this width (spare width shared among them).
    void InsertColumns(const std::array<const char*, kColumns>& titles, const std::array<int32_t, kColumns>& widths,
                       int32_t controlWidth);
    // The control's filtered write of one row; false when the filter rejects it.
    virtual bool WriteFiltered(int index, const CSubItemData& record) = 0;
    // Writes the item at index (inserted when index is at or past the count) with the texts.
    void WriteRow(int index, const CSubItemData& record, const std::array<const TString*, kColumns>& texts);

    bool ItemColors(intptr_t data, RowColorSet& out) const override;
    bool OnMouse(const ui::MouseEvent& event) override;
    void DrawHeader(ui::Dc& dc) override;

private:
    static int CompareRecords(intptr_t data1, intptr_t data2, intptr_t control);

    RowOrder m_order;
    // Indexed by item data. Slots of deleted items are reused.
    std::vector<CSubItemData> m_records;
    std::vector<intptr_t> m_free;
    ui::Bitmap m_headerFace;
};
