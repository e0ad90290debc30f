#pragma once
// One tourney of the single-table, multi-table or registered lists, and its reading from the
// keys of a tourney list ("12D" is row 12's entry id).
#include <cstdint>
#include <map>

#include "framework/tstring.h"
#include "lobby/core/list_row_reader.h"

class CQZMessage;
class TextPool;

struct CLobbyRow {
    int kind = 3; // T through ParseTableClass
    TString typeText; // E through GetGameName(code, short)
    int32_t entryId = 0; // D: what registration and opening messages carry
    int32_t tourneyId = 0; // I: the key of the row maps and of status requests
    int32_t numberO = 0;
    TString name; // N
    TString textC;
    TString buyIn; // B
    TString textA;
    TString textU;
    TString textZ;
    TString textV;
    TString textR;
    TString textF;
    TString skin; // Sk: this build's skin code when the row is for it

    bool operator==(const CLobbyRow&) const = default;
};

using TourneyRowMap = std::map<int32_t, CLobbyRow>;

enum class TourneyListKind { kStt, kMtt };

// Reads row `index` of a tourney list into row, completing it from the stored row of the same
// tourney id. False, with row untouched, when the row lacks its entry id or tourney id.
[[nodiscard]] bool ParseTourneyRow(CLobbyRow& row, const CQZMessage& msg, int index, TourneyListKind kind,
                                   const TourneyRowMap& rows);
// The same for the row a reader of TourneyRowReader stands on; the pool lives for one merge.
[[nodiscard]] bool ParseTourneyRow(CLobbyRow& row, ListRowReader& keys, TourneyListKind kind, const TourneyRowMap& rows,
                                   TextPool& pool);
ListRowReader TourneyRowReader(const CQZMessage& msg);
// The same in steps, for a merge that reads a row over the stored one in its place: the row's
// entry and tourney ids (false when it lacks either), then its other fields over r (a new
// row when isNew, which takes kind 1 without "T").
[[nodiscard]] bool RowTourneyIds(ListRowReader& keys, int32_t& entryId, int32_t& tourneyId);
void ReadTourneyRow(CLobbyRow& r, ListRowReader& keys, TourneyListKind kind, bool isNew, TextPool& pool);
void ReadTourneyRow(CLobbyRow& r, ListRowReader& keys, TourneyListKind kind, RowStart start, TextPool& pool);
