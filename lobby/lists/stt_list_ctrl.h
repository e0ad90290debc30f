#pragma once
// The single-table tourney list of one game: name, type, buy-in, status, players, prize.
// Rows are written only when they pass the filter; by buy-in, open tourneys sort first and
// finished ones last.
#include <string>

#include "lobby/core/expression.h"
#include "lobby/lists/tourney_list_ctrl.h"

class CSTTListCtrl : public CTourneyListCtrl {
public:
    explicit CSTTListCtrl(ui::Window* parent = nullptr);

    // Columns, the place, and the buy-in order, descending.
    void InitColumns(const ui::Rect& rect);
    // Empty texts pass everything; minPlayers < 0 passes every player count, else only
    // counts above it.
    void SetFilter(const std::string& name, const std::string& type, const std::string& buyIn,
                   const std::string& status, int minPlayers, const std::string& prize);
    // Writes the row at index when it passes the filter; a rejected row leaves the list as
    // it is. False for a negative index or a rejected row.
    bool UpdateRow(int index, const CSubItemData& record);

protected:
    bool WriteFiltered(int index, const CSubItemData& record) override { return UpdateRow(index, record); }

private:
    CExpression m_filter;
};
