#pragma once
// The lobby's list controls: rows drawn in their own colours (optionally shaded by row
// parity) from row records kept beside the items, each item's data being its record's
// index; and the sortable list whose column click sorts by that column's texts.
#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/tstring.h"
#include "platform/ui/color.h"
#include "platform/ui/font.h"
#include "platform/ui/list_view.h"

// What the list reads of a row record; the lists' owners derive their records from it.
struct CColorListRow {
    virtual ~CColorListRow() = default;
    TString key; // read by GetRowNumber
    int32_t value = -1; // read by GetRowValue
    ui::ColorRef selectedBack = 0xFFFFFF;
    ui::ColorRef back = 0xFFFFFF;
    ui::ColorRef selectedText = 0;
    ui::ColorRef text = 0;
};

class CColorListCtrl : public ui::ListView {
public:
    static constexpr ui::ColorRef kShadeEven = 0xA5A5A5;
    static constexpr ui::ColorRef kShadeOdd = 0xC3C3C3;

    explicit CColorListCtrl(ui::Window* parent = nullptr);
    ~CColorListCtrl() override;

    // Colour 0 is the background of the area no row covers.
    void SetColor(int index, ui::ColorRef color);
    ui::ColorRef Color(int index) const;
    void SetAlternateShading(bool on);

    // The records; an item's data is the index of its record.
    int AddRow(std::unique_ptr<CColorListRow> row);
    CColorListRow* Row(intptr_t index) const;
    int RowCount() const { return int(m_rows.size()); }

    // The item's record's key as an unsigned decimal number; -1 when the item or its record
    // does not exist. Last error 38 when the key has no digits, 111 when it overflows, else 0.
    int64_t GetRowNumber(int item) const;
    int32_t GetRowValue(int item) const;

    // Each channel halved (losing its lowest bit) and the halves added.
    static ui::ColorRef Average(ui::ColorRef a, ui::ColorRef b);
    // The text, cut from the end with "..." appended until it fits the width.
    static std::string FitText(ui::Dc& dc, std::string_view text, int32_t width);
    // The room a cell of the column gives its text: the column less the gap that shows the
    // ground before the next column and the text's inset. The last column has no gap.
    int32_t CellTextWidth(int column) const;
    // The font a cell's text is drawn in: the list's own when the text fits the width, else
    // the largest of a few smaller ones in which it fits whole; the list's own again when none
    // does, and the text is then cut with "...".
    const ui::Font& CellFont(ui::Dc& dc, std::string_view text, int32_t width) const;
    // A cell's whole text when it shows cut with "...", else nothing: the mouse resting on a
    // cut name reads it whole.
    std::string CellTip(int item, int subItem) const override;

protected:
    struct RowColorSet {
        ui::ColorRef selectedBack, back, selectedText, text;
    };
    // The colours of the item whose data is `data`; false draws nothing. By default from the
    // record of that index; a list that keeps its own records answers from those.
    virtual bool ItemColors(intptr_t data, RowColorSet& out) const;

    void DrawItem(ui::Dc& dc, int item, const ui::Rect& row) override;
    void EraseBackground(ui::Dc& dc) override;

private:
    static constexpr int kSmallerFonts = 2;

    void MakeSmallerFonts(const ui::Font& own) const;

    ui::ColorRef m_colors[6];
    // Smaller forms of the list's font, made at the first cell that needs one, for that font.
    mutable std::unique_ptr<ui::Font> m_smaller[kSmallerFonts];
    mutable ui::FontSpec m_smallerOf;
    std::vector<std::unique_ptr<CColorListRow>> m_rows;
    bool m_shading = false;
    int m_currentRow = -1;
};

class CSortableListCtrl : public CColorListCtrl {
public:
    explicit CSortableListCtrl(ui::Window* parent = nullptr) : CColorListCtrl(parent) {}

    int SortColumn() const { return m_sortColumn; }
    bool Descending() const { return m_descending; }
    void SetSort(int column, bool descending)
    {
        m_sortColumn = column;
        m_descending = descending;
    }

    virtual void SortItems();
    void SelectItem(int item);
    // The indices of the items with these data values (-1 for one not found).
    void FindItemPair(intptr_t data1, intptr_t data2, int& item1, int& item2) const;

    // The base comparison: the sort column's texts, lower-cased. Empty texts and texts that
    // start with a number order by that number's integer part (",", removed), ties by text;
    // all other texts follow, by their bytes (case last). Only equal texts tie, so a sort
    // gives one order whatever order the rows came in, and ties keep theirs.
    static int CompareItems(intptr_t data1, intptr_t data2, intptr_t control);
    // The same order over two texts, ascending.
    static int CompareTexts(std::string_view a, std::string_view b);
    // "nl", "pl", "lim", then any other text (all equal); sign <= 0 turns the order round.
    static int CompareLimitTypes(std::string_view a, std::string_view b, int sign);
    // Its rank of a type: 0 "nl", 1 "pl", 2 "lim", 3 any other (any case).
    static int LimitTypeRank(std::string_view type);
    // The amounts without '$', '+' and ',': the leading number, then the number after the
    // first blank; sign <= 0 turns the order round.
    static int CompareAmounts(std::string_view a, std::string_view b, int sign);
    // The two numbers CompareAmounts orders by, for lists that read them once per row.
    static std::pair<double, double> AmountNumbers(std::string_view text);
    static int CompareInts(int64_t a, int64_t b) { return a > b ? 1 : (a < b ? -1 : 0); }

protected:
    void OnColumnClick(int column) override;

private:
    int m_sortColumn = 0;
    bool m_descending = false;
};
