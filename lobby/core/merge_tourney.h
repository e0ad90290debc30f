#pragma once
// Merges one single-table or multi-table tourney list into its row map (the caller holds the
// family lock). The result carries the whole map, in tourney id order.
#include "lobby/core/merge_result.h"
#include "lobby/core/row_maps.h"

class CQZMessage;

// At most cap rows of one list are read; a row without its entry id or tourney id is skipped.
MergeResult MergeSttList(const CQZMessage& msg, TourneyRowMap& rows, int list, int view, int cap = kMaxMergedRows);
MergeResult MergeMttList(const CQZMessage& msg, TourneyRowMap& rows, int list, int view, int cap = kMaxMergedRows);
