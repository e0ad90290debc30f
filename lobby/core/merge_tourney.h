#pragma once
// Merges one single-table or multi-table tourney list into its row map (the caller holds the
// family lock). The result carries the whole map, in tourney id order.
#include "lobby/core/merge_result.h"
#include "lobby/core/row_maps.h"

class CQZMessage;

// At most kMaxMergedRows rows; a row without its entry id or tourney id is skipped.
MergeResult MergeSttList(const CQZMessage& msg, TourneyRowMap& rows, int list, int view);
MergeResult MergeMttList(const CQZMessage& msg, TourneyRowMap& rows, int list, int view);
