/*
 * Reads tourney rows of a list message into CLobbyRow. A row's two ids are read first, since they
 * decide which stored row it completes; its fields are then read over that row. The RowStart says
 * what an absent field means: a stored row keeps its value, a reused one is set back to a new
 * row's value. The ParseTourneyRow functions do both steps on a copy and leave the map alone.
 */
#include "lobby/core/tourney_row.h"

#include "shared/game_names.h"
#include "framework/leading_number.h"
#include "lobby/core/list_row_reader.h"
#include "lobby/core/text_pool.h"
#include "protocol/message.h"

namespace {

// Each value is an index into kTourneyFields, so both must keep one order: kE is 3 and reads "E".
enum Slot { kD, kI, kT, kE, kN, kB, kA, kU, kZ, kC, kV, kR, kF, kSk, kO };
constexpr std::initializer_list<const char*> kTourneyFields = {"D", "I", "T", "E", "N", "B",  "A", "U",
                                                               "Z", "C", "V", "R", "F", "Sk", "O"};

int32_t Number(std::string_view v)
{
    return LeadingInt(v.data(), static_cast<uint32_t>(v.size()));
}

// Kept when equal: a row read over again keeps its texts, and costs no count per text.
void KeepOrShare(TString& field, const TString& pooled)
{
    // The same block means the same text, so the characters are compared just when the pointers
    // differ.
    if (field.c_str() != pooled.c_str() && !SameText(field, ViewOf(pooled)))
        field = pooled;
}

void Reset(TString& field)
{
    if (!field.empty())
        field = TString();
}

// Sets field from the slot when present; an absent slot keeps what the field holds, or with
// reset, leaves it empty. Texts that rows repeat come from the pool; a text equal to the
// field's keeps the field's.
void Text(ListRowReader& row, int slot, TString& field, TextPool* pool, bool reset)
{
    std::string_view v;
    if (!row.Text(slot, v)) {
        if (reset)
            Reset(field);
        return;
    }
    // Compared before the pool is asked, so an unchanged text costs no lookup and adds nothing to
    // the pool.
    if (SameText(field, v))
        return;
    if (pool)
        KeepOrShare(field, pool->Get(v));
    else
        field = ToText(v);
}

} // namespace

ListRowReader TourneyRowReader(const CQZMessage& msg)
{
    return ListRowReader(msg, kTourneyFields);
}

bool RowTourneyIds(ListRowReader& keys, int32_t& entryId, int32_t& tourneyId)
{
    std::string_view entry, id;
    // Both ids must be present before either is written: on false the caller's values stay as they
    // were.
    if (!keys.Text(kD, entry) || !keys.Text(kI, id))
        return false;
    entryId = Number(entry);
    tourneyId = Number(id);
    return true;
}

void ReadTourneyRow(CLobbyRow& r, ListRowReader& keys, TourneyListKind kind, bool isNew, TextPool& pool)
{
    ReadTourneyRow(r, keys, kind, isNew ? RowStart::kNew : RowStart::kStored, pool);
}

void ReadTourneyRow(CLobbyRow& r, ListRowReader& keys, TourneyListKind kind, RowStart start, TextPool& pool)
{
    // A reused row reads as a new one would: what the row lacks takes the new row's value.
    const bool reset = start == RowStart::kReused;
    std::string_view v;
    if (keys.Text(kT, v))
        r.kind = ParseTableClass(pool.Get(v));
    else if (start != RowStart::kStored)
        r.kind = ParseTableClass(TString());
    if (keys.Text(kE, v))
        KeepOrShare(r.typeText, pool.GameName(v));
    else if (reset)
        Reset(r.typeText);
    // Names go without the pool, which is for texts that rows repeat.
    Text(keys, kN, r.name, nullptr, reset);
    Text(keys, kB, r.buyIn, &pool, reset);
    Text(keys, kA, r.textA, &pool, reset);
    Text(keys, kU, r.textU, &pool, reset);
    Text(keys, kZ, r.textZ, &pool, reset);
    if (kind == TourneyListKind::kMtt) {
        Text(keys, kC, r.textC, &pool, reset);
        Text(keys, kV, r.textV, &pool, reset);
        Text(keys, kR, r.textR, &pool, reset);
        Text(keys, kF, r.textF, &pool, reset);
        Text(keys, kSk, r.skin, &pool, reset);
        if (keys.Text(kO, v))
            r.numberO = Number(v);
        else if (reset)
            r.numberO = 0;
    } else if (reset) {
        // An STT row never reads these slots, so a reused one must drop what it held, as a new row
        // would have them empty.
        for (TString* field : {&r.textC, &r.textV, &r.textR, &r.textF, &r.skin})
            Reset(*field);
        r.numberO = 0;
    }
}

bool ParseTourneyRow(CLobbyRow& row, ListRowReader& keys, TourneyListKind kind, const TourneyRowMap& rows,
                     TextPool& pool)
{
    int32_t entryId = 0, tourneyId = 0;
    if (!RowTourneyIds(keys, entryId, tourneyId))
        return false;
    const auto old = rows.find(tourneyId);
    CLobbyRow r = old != rows.end() ? old->second : CLobbyRow();
    r.entryId = entryId;
    r.tourneyId = tourneyId;
    // For a stored row, an update with just "D", "I" and "N" changes the name and keeps the
    // buy-in.
    ReadTourneyRow(r, keys, kind, old == rows.end(), pool);
    row = std::move(r);
    return true;
}

bool ParseTourneyRow(CLobbyRow& row, const CQZMessage& msg, int index, TourneyListKind kind, const TourneyRowMap& rows)
{
    ListRowReader keys = TourneyRowReader(msg);
    // The sign is tested before the cast, which would turn -1 into 4294967295.
    if (index < 0 || !keys.Read(static_cast<uint32_t>(index)))
        return false;
    TextPool pool;
    return ParseTourneyRow(row, keys, kind, rows, pool);
}
