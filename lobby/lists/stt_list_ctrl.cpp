/*
 * Fills and filters the single-table tourney list. SetFilter sets one term per column, and
 * UpdateRow writes a record only when all of them match, so the filter must be set before the rows
 * it should affect. The constructor sets the name order, which InitColumns replaces with the
 * buy-in order.
 */
#include "lobby/lists/stt_list_ctrl.h"

#include "lobby/lists/stt_compare.h"

CSTTListCtrl::CSTTListCtrl(ui::Window* parent) : CTourneyListCtrl(parent, &lobby::CompareSttRows)
{
    SetSort(0, false);
}

void CSTTListCtrl::InitColumns(const ui::Rect& rect)
{
    InsertColumns({"Name", "Type", "Buy-in", "Status", "Plrs", "Prize"}, {146, 36, 75, 59, 29, 35}, rect.Width());
    MoveTo(rect);
    SetSort(2, true);
}

void CSTTListCtrl::SetFilter(const std::string& name, const std::string& type, const std::string& buyIn,
                             const std::string& status, int minPlayers, const std::string& prize)
{
    const std::string* texts[] = {&name, &type, &buyIn, &status, nullptr, &prize};
    for (int i = 0; i < kColumns; ++i) {
        // Tested first because texts[4] is null: players are filtered by count, so minPlayers 3
        // passes 4 and up.
        if (i == 4)
            m_filter.Term(i).Set(minPlayers >= 0 ? CExpItem::kNumberAbove : CExpItem::kNone, "", minPlayers, 0);
        else if (texts[i]->empty())
            m_filter.Term(i).Set(CExpItem::kNone, "", 0, 0);
        else
            m_filter.Term(i).Set(CExpItem::kContains, texts[i]->c_str(), 0, 0);
    }
}

bool CSTTListCtrl::UpdateRow(int index, const CSubItemData& record)
{
    if (index < 0)
        return false;
    const CLobbyRow& row = record.Row();
    std::array<const TString*, kColumns> texts;
    // The column numbers must mean the same here, in the filter terms and in the titles.
    for (int c = 0; c < kColumns; ++c)
        texts[size_t(c)] = &lobby::SttColumnText(row, c);
    for (int c = 0; c < kColumns; ++c)
        if (!m_filter.Term(c).Matches(*texts[size_t(c)]))
            return false;
    WriteRow(index, record, texts);
    return true;
}
