#include "lobby/core/ring_record.h"

#include <cstring>

#include "framework/amount.h"
#include "shared/game_names.h"
#include "framework/leading_number.h"
#include "lobby/core/list_row_reader.h"
#include "lobby/core/text_pool.h"
#include "protocol/message.h"

namespace {

// Slot n - 1 holds field n.
constexpr std::initializer_list<const char*> kRingFields = {"_1", "_2", "_3",  "_4",  "_5",  "_6",  "_7",
                                                            "_8", "_9", "_10", "_11", "_12", "_13", "_14"};

// The exact amount of a text, without building a string for it. A zero ends the text, as
// the text form's reading would stop there too.
int32_t Amount(std::string_view text, char drop = 0)
{
    // The reading stops at a zero by itself.
    if (drop == 0)
        return ParseAmountView(text);
    // One pass for both: amounts are a few characters, and every row has several.
    bool dropped = false;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\0') {
            text = text.substr(0, i);
            break;
        }
        dropped |= text[i] == drop;
    }
    if (!dropped)
        return ParseAmountView(text);
    char buf[64];
    if (text.size() >= sizeof buf) {
        TString kept;
        for (const char c : text)
            if (c != drop)
                kept.Append(&c, 1);
        return ParseAmountStr(kept);
    }
    size_t n = 0;
    for (const char c : text)
        if (c != drop)
            buf[n++] = c;
    return ParseAmountView(std::string_view(buf, n));
}

void SetStakes(LobbyListRecord& r)
{
    const std::string_view stakes(r.stakes.c_str(), r.stakes.length());
    const size_t slash = stakes.find('/');
    if (slash == std::string_view::npos)
        return;
    // "," is dropped by the amount reading itself.
    r.lowStake = Amount(stakes.substr(0, slash), '$');
    r.highStake = Amount(stakes.substr(slash + 1), '$');
}

bool IsReal(std::string_view text)
{
    return text.size() == 4 && (text[0] | 0x20) == 'r' && (text[1] | 0x20) == 'e' && (text[2] | 0x20) == 'a' &&
           (text[3] | 0x20) == 'l';
}

// A stored text replaced only when the new one differs: equal texts keep sharing their block.
void Assign(TString& field, std::string_view v)
{
    if (!SameText(field, v))
        field = ToText(v);
}

// Kept when equal: a row read over again keeps its texts, and costs no count per text.
void KeepOrShare(TString& field, const TString& pooled)
{
    if (field.c_str() != pooled.c_str() && !SameText(field, ViewOf(pooled)))
        field = pooled;
}

// Kept when equal (an update's unchanged field), else the merge's shared copy. True when the
// text changed.
bool AssignPooled(TString& field, std::string_view v, TextPool& pool)
{
    if (SameText(field, v))
        return false;
    const TString& pooled = pool.Get(v);
    if (field.c_str() != pooled.c_str())
        field = pooled;
    return true;
}

// Empties a field; true when it held text.
bool Clear(TString& field)
{
    if (field.empty())
        return false;
    field = TString();
    return true;
}

// Decimal digits of a number, with its sign; the count written (at most 11).
size_t FormatInt(char* out, int32_t value)
{
    char digits[12];
    size_t n = 0;
    uint32_t u = value < 0 ? 0u - uint32_t(value) : uint32_t(value);
    do {
        digits[n++] = char('0' + u % 10);
        u /= 10;
    } while (u);
    size_t w = 0;
    if (value < 0)
        out[w++] = '-';
    while (n)
        out[w++] = digits[--n];
    return w;
}

} // namespace

bool RowTableId(ListRowReader& row, TString& id)
{
    std::string_view v;
    if (!row.Text(0, v))
        return false;
    id = ToText(v);
    return true;
}

bool RowTableId(ListRowReader& row, std::string_view& id)
{
    return row.Text(0, id);
}

bool ReadTableRow(LobbyListRecord& r, ListRowReader& row, TextPool& pool, RowStart start)
{
    const int32_t playBefore = r.playMoney;
    // A reused row reads as a new record would: what the row lacks takes the new record's value.
    const bool reused = start == RowStart::kReused;
    std::string_view v;
    bool codeChanged = false;
    if (row.Text(1, v))
        codeChanged = AssignPooled(r.gameCode, v, pool);
    else if (reused)
        codeChanged = Clear(r.gameCode);
    if (row.Text(2, v))
        Assign(r.tableName, v);
    else if (reused)
        r.tableName = TString();
    const bool seatsRead = row.Text(10, v);
    if (seatsRead)
        r.seats = LeadingInt(v.data(), static_cast<uint32_t>(v.size()));
    else if (reused)
        r.seats = r.tableClass = 0;
    bool stakesChanged = false;
    if (row.Text(3, v))
        stakesChanged = AssignPooled(r.stakes, v, pool);
    else if (reused)
        stakesChanged = Clear(r.stakes);
    // The stakes amounts are read from the stakes whenever those change, so stakes read again
    // keep them; only a reused row whose stakes name no amounts starts again from none.
    if (stakesChanged) {
        if (reused)
            r.lowStake = r.highStake = 0;
        SetStakes(r);
    } else if (reused && r.stakes.FindChar('/') == TString::npos) {
        r.lowStake = r.highStake = 0;
    }
    if (row.Text(11, v))
        r.playMoney = IsReal(v) ? 0 : 1;
    else
        r.playMoney = r.stakes.FindChar('$') == TString::npos ? 1 : 0;
    int32_t* const amounts[] = {&r.amount7, &r.amount8, &r.amount9, &r.amount10};
    for (int field = 7; field <= 10; ++field)
        if (row.Text(field - 1, v))
            *amounts[field - 7] = Amount(v);
        else if (reused)
            *amounts[field - 7] = 0;
    r.amount13 = row.Text(12, v) ? Amount(v) : 0;
    // Pots and player counts repeat from table to table: the rows share one copy of each.
    if (row.Text(5, v))
        AssignPooled(r.text6, v, pool);
    else if (reused)
        r.text6 = TString();
    if (row.Text(4, v)) {
        char seats[12];
        const size_t n = FormatInt(seats, r.seats);
        if (v.size() <= 32) {
            char text[48];
            std::memcpy(text, v.data(), v.size());
            std::memcpy(text + v.size(), " / ", 3);
            std::memcpy(text + v.size() + 3, seats, n);
            AssignPooled(r.players, std::string_view(text, v.size() + 3 + n), pool);
        } else {
            // The seated count is server text of any length.
            TString players;
            players.Reserve(static_cast<uint32_t>(v.size() + 3 + n));
            players.Append(v.data(), static_cast<uint32_t>(v.size()));
            players.Append(" / ", 3);
            players.Append(seats, static_cast<uint32_t>(n));
            r.players = std::move(players);
        }
    } else if (reused) {
        r.players = TString();
    }
    if (row.Text(13, v))
        r.flag14 = v.size() == 1 && v[0] == '1';
    else if (reused)
        r.flag14 = false;
    // The game's name follows its code: a stored row whose code stays keeps its name.
    if (codeChanged || start == RowStart::kNew)
        KeepOrShare(r.typeText, pool.GameName(r.gameCode));
    if (seatsRead)
        r.tableClass = ParseGameKind(r.gameCode, r.seats);
    return start != RowStart::kStored || codeChanged || stakesChanged || r.playMoney != playBefore;
}

bool ParseTableRow(LobbyListRecord& record, const CQZMessage& msg, const TString& prefix, const LobbyListMap& rows)
{
    // The prefix is the row index and "_".
    ListRowReader reader = RingRowReader(msg);
    const int32_t index = LeadingInt(prefix);
    TString id;
    if (index < 0 || !reader.Read(static_cast<uint32_t>(index)) || !RowTableId(reader, id))
        return false;
    const auto old = rows.find(id);
    LobbyListRecord r = old != rows.end() ? old->second : LobbyListRecord();
    r.tableId = id;
    TextPool pool;
    ReadTableRow(r, reader, pool, old != rows.end() ? RowStart::kStored : RowStart::kNew);
    record = std::move(r);
    return true;
}

ListRowReader RingRowReader(const CQZMessage& msg)
{
    return ListRowReader(msg, kRingFields);
}
