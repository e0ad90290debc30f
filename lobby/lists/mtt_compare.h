#pragma once
// The order of the multi-table tourney lists. Columns: 0 name (N), 1 start date (C), 2 status
// (A), 3 type, 4 buy-in (B), 5 players (U). By start date or status the upcoming tourneys
// come first in the order of their ids, then the running, finished and canceled ones.
#include "framework/tstring.h"
#include "lobby/core/tourney_row.h"

namespace lobby {

constexpr int kMttColumns = 6;

const TString& MttColumnText(const CLobbyRow& row, int column);
// Negative when a goes first. Rows tie only when their tourney ids do.
int CompareMttRows(const CLobbyRow& a, const CLobbyRow& b, int column, bool ascending);

} // namespace lobby
