/*
 * Parses a tourney status into tables, players, payout rows and ready-made texts for the
 * information window. Fill replaces everything from the previous status, reading numbered fields
 * until an index is missing. Players are kept by id text, with a separate index from table number
 * to id that PlayersAt follows.
 */
#include "lobby/tourney/tourney_info_model.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "framework/amount.h"
#include "framework/number_text.h"
#include "protocol/message_field.h"

namespace {

// Makes a numbered field name: 'T', 3 and 'N' give "T3N".
std::string Key(char prefix, int i, char suffix)
{
    return prefix + std::to_string(i) + suffix;
}

bool SameName(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // toupper is undefined for negative values, which a plain char can hold, hence the
               // casts.
               return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
           });
}

} // namespace

// Numbers above 2147483647 come out negative, as the unsigned value is cast to 32 signed bits.
int32_t TourneyInfoModel::IdNumber(std::string_view id)
{
    return static_cast<int32_t>(StrToULong(std::string(id).c_str(), 10));
}

void TourneyInfoModel::Fill(const CQZMessage& message, std::string_view screenName)
{
    ReadTables(message);
    ReadPlayers(message, screenName);
    ReadPayout(message);
    // Cleared first so that a status without these fields doesn't keep the old texts.
    m_panel.clear();
    m_bottom.clear();
    ReadText(message, "PI", m_panel);
    ReadText(message, "F", m_bottom);
}

void TourneyInfoModel::ReadTables(const CQZMessage& message)
{
    // The first index lacking one of its three fields ends the list, so later tables are not read.
    m_tables.clear();
    for (int i = 0; i < kMaxTables; ++i) {
        std::string id, name, count;
        if (!ReadText(message, Key('T', i, 'I'), id) || !ReadText(message, Key('T', i, 'N'), name) ||
            !ReadText(message, Key('T', i, 'C'), count))
            break;
        m_tables.push_back({IdNumber(id), std::move(name), std::move(count)});
    }
}

void TourneyInfoModel::ReadPlayers(const CQZMessage& message, std::string_view screenName)
{
    m_players.clear();
    m_seating.clear();
    int read = 0;
    int finished = 0;
    int64_t totalCents = 0;
    std::vector<int32_t> counts;
    bool found = false;
    int32_t myChips = 0;
    int position = 0;
    for (; read < kMaxPlayers; ++read) {
        const int i = read;
        TourneyPlayer player;
        if (!ReadText(message, Key('P', i, 'I'), player.id) || !ReadText(message, Key('P', i, 'N'), player.name))
            break;
        std::string text;
        // A place other than "-1" means the player is out, and he no longer counts in the
        // average's divisor.
        if (ReadText(message, Key('P', i, 'P'), text) && text != "-1") {
            player.place = text;
            ++finished;
        }
        ReadText(message, Key('P', i, 'L'), player.location);
        if (ReadText(message, Key('P', i, 'T'), text))
            player.table = IdNumber(text);
        if (ReadText(message, Key('P', i, 'Z'), player.prize) && player.prize == "-1")
            player.prize.clear();
        ReadText(message, Key('P', i, 'B'), player.chips);
        // Exactly, in cents: the commas of "1,250.50" go.
        const int32_t chips = ParseAmountCStr(player.chips.c_str());
        totalCents += chips;
        counts.push_back(chips);
        // Only the first player of that name counts as the user. With no chips left his position
        // is his final place; otherwise it is worked out below, once all stacks are known.
        if (!found && !screenName.empty() && SameName(player.name, screenName)) {
            found = true;
            myChips = chips;
            if (chips == 0)
                position = IdNumber(player.place);
        }
        m_seating.emplace(player.table, player.id);
        // The key is a copy, because the id sits inside the player being moved. A repeated id
        // replaces the earlier player, though both count in the totals.
        const std::string id = player.id;
        m_players.insert_or_assign(id, std::move(player));
    }
    if (found && myChips != 0)
        position = 1 + int(std::count_if(counts.begin(), counts.end(), [&](int32_t c) { return c > myChips; }));

    // With every player placed there is nobody to share the chips among.
    const int left = read - finished;
    std::string average = "N/A";
    if (left > 0) {
        // The sum is 64-bit, but FormatCents gets 32 bits, so the average is clamped. With ten
        // players read, four of them finished, and 900000 cents in all, it is 900000 / 6 = 150000.
        const int64_t cents = std::clamp<int64_t>(totalCents / left, INT32_MIN, INT32_MAX);
        average = ToStd(FormatCents(static_cast<int32_t>(cents)));
    }
    m_average = "Average chip count : " + average;
    if (found)
        m_average += "\nYour current position : " + std::to_string(position) + " / " + std::to_string(read);
}

void TourneyInfoModel::ReadPayout(const CQZMessage& message)
{
    m_payout.clear();
    for (int i = 0; i < kMaxBands && m_payout.size() < kMaxPayoutRows; ++i) {
        std::string start, end, amount;
        if (!ReadText(message, Key('O', i, 'S'), start) || !ReadText(message, Key('O', i, 'E'), end) ||
            !ReadText(message, Key('O', i, 'A'), amount))
            break;
        const int32_t s = IdNumber(start);
        const int32_t e = IdNumber(end);
        // A band that names no place from 1 up adds no row (place 0 or below is no place).
        if (s < 1 || e < s)
            continue;
        // Each place gets the band's full amount: 4 to 6 with "50" adds three rows of "50". The
        // 64-bit counter can step past an end of INT32_MAX without overflowing.
        for (int64_t place = s; place <= e && m_payout.size() < kMaxPayoutRows; ++place)
            m_payout.push_back({static_cast<int32_t>(place), amount});
    }
    // Stable, so places named by more than one band keep the message's order.
    std::stable_sort(m_payout.begin(), m_payout.end(),
                     [](const PayoutRow& a, const PayoutRow& b) { return a.place < b.place; });
}

// The pointers lead into m_players and hold only until the next Fill.
std::vector<const TourneyPlayer*> TourneyInfoModel::PlayersAt(int32_t table) const
{
    std::vector<const TourneyPlayer*> out;
    const auto [first, last] = m_seating.equal_range(table);
    for (auto it = first; it != last; ++it)
        if (const auto p = m_players.find(it->second); p != m_players.end())
            out.push_back(&p->second);
    return out;
}

// The map is keyed by text, so a number has to be compared with each key in turn; null when none
// matches.
const TourneyPlayer* TourneyInfoModel::FindPlayer(int32_t id) const
{
    for (const auto& [key, player] : m_players)
        if (IdNumber(key) == id)
            return &player;
    return nullptr;
}
