#include "lobby/core/tourney_row.h"

#include "lobby/core/game_names.h"
#include "lobby/core/leading_number.h"
#include "protocol/message.h"

namespace {

class TourneyKeys {
public:
    TourneyKeys(const CQZMessage& msg, int index) : m_msg(msg), m_index(TString::FromInt(index)) {}

    bool Get(const char* letters, TString& out) const { return m_msg.Get(TString::ConcatCStr(m_index, letters), out); }
    // Sets field from the key when present; an absent key keeps what the field holds.
    void Text(const char* letters, TString& field) const
    {
        TString v;
        if (Get(letters, v))
            field = v;
    }

private:
    const CQZMessage& m_msg;
    const TString m_index;
};

} // namespace

bool ParseTourneyRow(CLobbyRow& row, const CQZMessage& msg, int index, TourneyListKind kind, const TourneyRowMap& rows)
{
    const TourneyKeys keys(msg, index);
    TString entry, id;
    if (!keys.Get("D", entry) || !keys.Get("I", id))
        return false;
    const int32_t tourneyId = LeadingInt(id);
    const auto old = rows.find(tourneyId);
    CLobbyRow r = old != rows.end() ? old->second : CLobbyRow();
    r.entryId = LeadingInt(entry);
    r.tourneyId = tourneyId;

    TString v;
    if (keys.Get("T", v))
        r.kind = ParseTableClass(v);
    else if (old == rows.end())
        r.kind = ParseTableClass(TString());
    if (keys.Get("E", v))
        r.typeText = GetGameName(v, false);
    keys.Text("N", r.name);
    keys.Text("B", r.buyIn);
    keys.Text("A", r.textA);
    keys.Text("U", r.textU);
    keys.Text("Z", r.textZ);
    if (kind == TourneyListKind::kMtt) {
        keys.Text("C", r.textC);
        keys.Text("V", r.textV);
        keys.Text("R", r.textR);
        keys.Text("F", r.textF);
        keys.Text("Sk", r.skin);
        if (keys.Get("O", v))
            r.numberO = LeadingInt(v);
    }
    row = std::move(r);
    return true;
}
