#include "lobby/core/ring_record.h"

#include "framework/amount.h"
#include "lobby/core/game_names.h"
#include "lobby/core/leading_number.h"
#include "protocol/message.h"

namespace {

// The fields of one row, found in one pass: a row's keys (prefix, field number) stand together
// in the message's key order, so one descent and a short walk replace a lookup per field.
class RowReader {
public:
    static constexpr int kFields = 14;

    RowReader(const CQZMessage& msg, const TString& prefix)
    {
        const TStringMap& map = msg.Fields().Map();
        const uint32_t n = prefix.length();
        for (auto it = map.LowerBoundKey(prefix.c_str(), n); it != map.end(); ++it) {
            const TString& key = it->first;
            if (key.length() < n || key.CompareAt(0, n, prefix.c_str(), n) != 0)
                break;
            const int field = FieldNumber(key.c_str() + n, key.length() - n);
            if (field > 0 && !m_values[field - 1])
                m_values[field - 1] = &it->second;
        }
    }

    bool Get(int field, TString& out) const
    {
        const TString* value = m_values[field - 1];
        if (value)
            out = *value;
        return value != nullptr;
    }

private:
    // 1 to kFields when the text is that number in plain decimal, else 0.
    static int FieldNumber(const char* text, uint32_t length)
    {
        if (length == 0 || length > 2 || text[0] == '0')
            return 0;
        int number = 0;
        for (uint32_t i = 0; i < length; ++i) {
            if (text[i] < '0' || text[i] > '9')
                return 0;
            number = number * 10 + (text[i] - '0');
        }
        return number <= kFields ? number : 0;
    }

    const TString* m_values[kFields] = {};
};

TString Without(const TString& text, char a, char b)
{
    TString out;
    for (uint32_t i = 0; i < text.length(); ++i)
        if (text[i] != a && text[i] != b)
            out.Append(text.c_str() + i, 1);
    return out;
}

void SetStakes(LobbyListRecord& r)
{
    const uint32_t slash = r.stakes.FindChar('/');
    if (slash == TString::npos)
        return;
    r.lowStake = ParseAmountStr(Without(r.stakes.Substr(0, slash), '$', ','));
    r.highStake = ParseAmountStr(Without(r.stakes.Substr(slash + 1), '$', ','));
}

} // namespace

bool ParseTableRow(LobbyListRecord& record, const CQZMessage& msg, const TString& prefix, const LobbyListMap& rows)
{
    const RowReader row(msg, prefix);
    TString id;
    if (!row.Get(1, id))
        return false;
    const auto old = rows.find(id);
    LobbyListRecord r = old != rows.end() ? old->second : LobbyListRecord();
    r.tableId = id;

    TString v;
    if (row.Get(2, v))
        r.gameCode = v;
    if (row.Get(3, v))
        r.tableName = v;
    const bool seatsRead = row.Get(11, v);
    if (seatsRead)
        r.seats = LeadingInt(v);
    if (row.Get(4, v))
        r.stakes = v;
    SetStakes(r);
    if (row.Get(12, v))
        r.playMoney = TString::ToLower(v) == TString("real") ? 0 : 1;
    else
        r.playMoney = r.stakes.FindChar('$') == TString::npos ? 1 : 0;
    int32_t* const amounts[] = {&r.amount7, &r.amount8, &r.amount9, &r.amount10};
    for (int field = 7; field <= 10; ++field)
        if (row.Get(field, v))
            *amounts[field - 7] = ParseAmountStr(v);
    r.amount13 = row.Get(13, v) ? ParseAmountStr(v) : 0;
    if (row.Get(6, v))
        r.text6 = v;
    if (row.Get(5, v)) {
        // Built by hand: the seated count is server text of any length.
        r.players = v;
        r.players.Append(TString(" / "));
        r.players.Append(TString::FromInt(r.seats));
    }
    if (row.Get(14, v))
        r.flag14 = v == TString("1");
    r.typeText = GetGameName(r.gameCode, false);
    if (seatsRead)
        r.tableClass = ParseGameKind(r.gameCode, r.seats);
    record = std::move(r);
    return true;
}
