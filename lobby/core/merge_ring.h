#pragma once
// Merges one ring list into its game's rows (the caller holds the ring lock). A full list
// replaces the game's rows and the lists show them all (none after a full list of no rows); an
// update completes its rows from the stored ones and the lists show only the rows it names,
// the others staying in the map until the next full list.
#include "lobby/core/merge_result.h"
#include "lobby/core/row_maps.h"

class CQZMessage;

// At most cap rows; a row without its table id is skipped.
MergeResult MergeRingList(const CQZMessage& msg, RingGameRows& game, int gameIndex, int view, int cap = kMaxMergedRows);

// The list's row count "R": -1 when absent, garbled or negative (nothing to merge), at most cap.
int ListRowCount(const CQZMessage& msg, int cap);
// A list without "U", or with an empty one, is a full list.
bool IsFullList(const CQZMessage& msg);
