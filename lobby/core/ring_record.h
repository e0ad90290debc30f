#pragma once
// One ring table of the lobby and its reading from the keys of a ring list ("3_4" is row 3's
// stakes). An update row carries only the fields that change; the rest come from the stored row.
#include <cstdint>
#include <cstring>
#include <map>
#include <string_view>

#include "framework/tmap.h"
#include "framework/tstring.h"
#include "lobby/core/list_row_reader.h"

class CQZMessage;
class TextPool;

struct LobbyListRecord {
    TString tableId; // field 1
    TString tableName; // 3
    TString gameCode; // 2
    TString typeText; // GetGameName(game code, short)
    TString stakes; // 4, "$1/$2"
    TString text6; // 6, the average pot as received
    TString players; // "5 / 9": field 5 and the seat count
    int tableClass = 0; // ParseGameKind(game code, seats)
    int playMoney = 0; // 12, or no "$" in the stakes
    int seats = 0; // 11
    int32_t amount7 = 0; // amounts in cents, read exactly: "1,234.5" 123450, "$12" 0
    int32_t amount8 = 0;
    int32_t amount9 = 0;
    int32_t amount10 = 0;
    int32_t amount13 = 0;
    int32_t highStake = 0; // after the first "/" of the stakes
    int32_t lowStake = 0; // before it
    bool flag14 = false;

    bool operator==(const LobbyListRecord&) const = default;
};

// Table ids in TMapLess order (bytes, then shorter first), found by a view of the id too: a
// merge looks its rows up without building each id.
struct TableIdLess {
    using is_transparent = void;
    static bool Less(std::string_view a, std::string_view b)
    {
        // Ids are a few digits: a loop beats a call to memcmp, made for every row of a merge.
        const size_t n = a.size() < b.size() ? a.size() : b.size();
        for (size_t i = 0; i < n; ++i)
            if (a[i] != b[i])
                return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[i]);
        return a.size() < b.size();
    }
    static std::string_view View(const TString& s) { return std::string_view(s.c_str(), s.length()); }
    bool operator()(const TString& a, const TString& b) const { return Less(View(a), View(b)); }
    bool operator()(const TString& a, std::string_view b) const { return Less(View(a), b); }
    bool operator()(std::string_view a, const TString& b) const { return Less(a, View(b)); }
};

// One ring game's rows by table id.
using LobbyListMap = std::map<TString, LobbyListRecord, TableIdLess>;

// Reads the row whose keys start with prefix ("3_") into record, completing it from the row of
// the same table id in rows. False, with record untouched, when the row has no table id.
[[nodiscard]] bool ParseTableRow(LobbyListRecord& record, const CQZMessage& msg, const TString& prefix,
                                 const LobbyListMap& rows);

// The same in steps, for the row a reader of RingRowReader stands on: its table id (false when
// it has none; the view holds until the next Read), then its fields over a record that holds
// the stored row of that table, or a new one, and the id. The pool lives for one merge. A
// stored row must be one this read made: fields it derives from texts that stay are kept.
// ReadTableRow is true unless the row was stored and keeps its game code, stakes and money kind.
ListRowReader RingRowReader(const CQZMessage& msg);
[[nodiscard]] bool RowTableId(ListRowReader& row, TString& id);
[[nodiscard]] bool RowTableId(ListRowReader& row, std::string_view& id);
bool ReadTableRow(LobbyListRecord& record, ListRowReader& row, TextPool& pool, RowStart start);
