#pragma once
// The order of the ring table list. Each row's sort texts and numbers are read once into a
// key, so a sort of thousands of rows compares numbers and short texts only.
//
// The columns: 0 table name, 1 type, 2 stakes, 3 average pot, 4 players. The order flag
// turns the order round (set: larger first) except where a rule says otherwise.
#include <cstdint>
#include <string_view>

#include "lobby/core/ring_record.h"

namespace lobby {

constexpr int kRingColumns = 5;

struct RingSortKey {
    // The row the key was read from; its texts decide between texts. It must outlive the key.
    const LobbyListRecord* record = nullptr;
    // The sort column's text read as a number (a non-zero leading number, or "" or "0", its
    // leading "$" dropped) and which.
    bool numeric = false;
    int64_t number = 0;
    // Tie-breakers every column may need.
    double stakesFirst = 0, stakesSecond = 0; // CompareAmounts' two numbers of the stakes
    int typeRank = 3; // NL, PL, Lim, any other
    int64_t players = 0; // seated players, from "5 / 9"
    uint64_t tableId = 0; // UINT64_MAX when the id is not a plain number
    int32_t row = -1; // the record's place in its owner's store, when it has one
};

// A table id as a plain decimal number; UINT64_MAX for any other text.
uint64_t RingTableNumber(std::string_view id);
// The record's text shown in a column ("" for a column that does not exist).
const TString& RingColumnText(const LobbyListRecord& record, int column);
RingSortKey MakeRingSortKey(const LobbyListRecord& record, int column);
// Negative when a goes first. Rows tie only when their table ids do.
int CompareRingKeys(const RingSortKey& a, const RingSortKey& b, int column, bool flag);
int CompareRingRecords(const LobbyListRecord& a, const LobbyListRecord& b, int column, bool flag);

} // namespace lobby
