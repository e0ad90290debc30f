/*
 * Fills the multi-table tourney list and filters it. SetFilters stores the terms, and SetRow tests
 * a record against them before WriteRow puts it in the list, so new terms affect only rows written
 * after them. The order comes from CompareMttRows, handed to the base class.
 */
#include "lobby/lists/multi_tourney_list_ctrl.h"

#include "framework/leading_number.h"
#include "lobby/lists/mtt_compare.h"

CMultiTourneyListCtrl::CMultiTourneyListCtrl(ui::Window* parent) : CTourneyListCtrl(parent, &lobby::CompareMttRows)
{
    SetSort(2, false);
}

void CMultiTourneyListCtrl::InitColumns(const ui::Rect& rect)
{
    SetAlternateShading(true);
    InsertColumns({"Name", "Start Date", "Status", "Type", "Buy-in", "Plrs"}, {124, 72, 60, 36, 60, 29}, rect.Width());
    MoveTo(rect);
    SetSort(2, false);
}

void CMultiTourneyListCtrl::SetFilters(const std::string& name, const std::string& start, const std::string& status,
                                       const std::string& type, const std::string& buyIn, int openOnly)
{
    const std::string* texts[] = {&name, &start, &status, &type, &buyIn};
    // Term i belongs to column i; column 5, the players, has no term.
    for (int i = 0; i < 5; ++i) {
        if (texts[i]->empty())
            m_filter.Term(i).Set(CExpItem::kNone, "", 0, 0);
        else
            m_filter.Term(i).Set(CExpItem::kContains, texts[i]->c_str(), 0, 0);
    }
    m_openOnly = openOnly < 0 ? -1 : openOnly;
}

bool CMultiTourneyListCtrl::Open(const CLobbyRow& row) const
{
    // Both texts are read by their leading numbers: 90 in textU against 90 in textR is full, so
    // not open.
    if (LeadingInt(row.textU) >= LeadingInt(row.textR))
        return false;
    static const char* const kClosed[] = {"Finished", "In progress", "Cancelled",
                                          "Canceled", "Starting",    "Starting now"};
    for (const char* closed : kClosed)
        if (row.textA == closed)
            return false;
    return true;
}

bool CMultiTourneyListCtrl::SetRow(int index, const CSubItemData& record)
{
    if (index < 0)
        return false;
    const CLobbyRow& row = record.Row();
    std::array<const TString*, kColumns> texts;
    // These point into the record's row, so they are good only while the record lives.
    for (int c = 0; c < kColumns; ++c)
        texts[size_t(c)] = &lobby::MttColumnText(row, c);
    for (int c = 0; c < 5; ++c)
        if (!m_filter.Term(c).Matches(*texts[size_t(c)]))
            return false;
    if (m_openOnly > 0 && !Open(row))
        return false;
    WriteRow(index, record, texts);
    return true;
}
