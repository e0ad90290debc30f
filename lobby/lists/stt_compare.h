#pragma once
// The order of the single-table tourney list. Columns: 0 name (N), 1 type, 2 buy-in (B),
// 3 status (A), 4 players (U), 5 prize (Z). Sorting by buy-in puts open tourneys first and
// finished ones last whichever way it runs.
#include "framework/tstring.h"
#include "lobby/core/tourney_row.h"

namespace lobby {

constexpr int kSttColumns = 6;

const TString& SttColumnText(const CLobbyRow& row, int column);
// Negative when a goes first. Rows tie only when their tourney ids do.
int CompareSttRows(const CLobbyRow& a, const CLobbyRow& b, int column, bool ascending);

} // namespace lobby
