#pragma once
// The multi-table tourney lists and the registered tourneys: name, start date, status, type,
// buy-in, players. By start date or status, upcoming tourneys come first by id, then the
// running, finished and canceled ones.
#include <string>

#include "lobby/core/expression.h"
#include "lobby/lists/tourney_list_ctrl.h"

class CMultiTourneyListCtrl : public CTourneyListCtrl {
public:
    explicit CMultiTourneyListCtrl(ui::Window* parent = nullptr);

    // Banding, columns, the place, and the status order, ascending.
    void InitColumns(const ui::Rect& rect);
    // Empty texts pass everything; openOnly > 0 also hides full tourneys and those that
    // are no longer open; openOnly < 0 clears that term.
    void SetFilters(const std::string& name, const std::string& start, const std::string& status,
                    const std::string& type, const std::string& buyIn, int openOnly);
    // Writes the row at index when it passes the filter. False for a negative index or a
    // rejected row.
    bool SetRow(int index, const CSubItemData& record);

protected:
    bool WriteFiltered(int index, const CSubItemData& record) override { return SetRow(index, record); }

private:
    bool Open(const CLobbyRow& row) const;

    CExpression m_filter;
    int m_openOnly = -1;
};
