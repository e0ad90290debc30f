/*
 * Turns a player list message into seated and placed players, then into the rows of text the panel
 * shows. ReadSttPlayers builds an SttPlayers, which the cache keeps by tourney id and
 * SttPanelTexts::Show lays out; Reset gives the texts for the time before a list is there.
 */
#include "lobby/tourney/stt_details.h"

#include <algorithm>

#include "protocol/message_field.h"

std::optional<SttPlayers> ReadSttPlayers(const CQZMessage& message)
{
    const std::optional<int32_t> count = ReadInt(message, "R", 0, INT32_MAX);
    if (!count)
        return std::nullopt;
    SttPlayers players;
    for (int i = 0; i < std::min(*count, int32_t(SttPlayers::kMaxRead)); ++i) {
        const std::string prefix = std::to_string(i);
        std::string id, name, chips, prize;
        // An entry without id or name is skipped, not taken as the end, so a gap in the numbering
        // loses only that player.
        if (!ReadText(message, prefix + "I", id) || !ReadText(message, prefix + "N", name))
            continue;
        ReadText(message, prefix + "B", chips);
        if (ReadText(message, prefix + "Z", prize) && prize == "-1")
            prize.clear();
        // No place ("-1"), or one off the panel, puts the player among the seated.
        const int32_t p = ReadInt(message, TString(prefix + "P"), 1, int32_t(SttPlayers::kRows)).value_or(0);
        // Of two players with the same place the later one stays. Seated players past the ninth
        // are dropped.
        if (p >= 1 && p <= SttPlayers::kRows)
            players.placed[size_t(p)] = SttPlaced{std::move(name), std::move(chips), std::move(prize)};
        else if (players.seated.size() < size_t(SttPlayers::kRows))
            players.seated.push_back({std::move(name), std::move(chips)});
    }
    return players;
}

void SttPanelTexts::Clear()
{
    for (auto* group : {&seatedNames, &seatedChips, &placedNames, &prizes})
        group->fill({});
}

void SttPanelTexts::Show(const SttPlayers& players)
{
    Clear();
    for (size_t row = 0; row < players.seated.size() && row < size_t(kRows); ++row) {
        seatedNames[row] = players.seated[row].name;
        seatedChips[row] = players.seated[row].chips;
    }
    // Gaps between places are closed: places 1 and 3 alone fill rows 0 and 1. Slot 0 must stay
    // empty, as ReadSttPlayers leaves it, or ten entries could run past the nine rows.
    size_t row = 0;
    for (const auto& placed : players.placed) {
        if (!placed)
            continue;
        placedNames[row] = placed->name;
        prizes[row] = placed->prize;
        ++row;
    }
}

void SttPanelTexts::Reset(std::string_view status, int playerCount)
{
    Clear();
    if (SttHidesDetails(status) && playerCount < 1)
        return;
    seatedNames[0] = kRetrievingText;
    placedNames[0] = kRetrievingText;
}

bool SttHidesDetails(std::string_view status)
{
    return status == "Open" || status == "Cancelled";
}

// The pointer leads into the map, so it must not be used after Clear; a Put for the same tourney
// changes what it shows.
const SttPlayers* SttDetailCache::Find(int32_t tourneyId) const
{
    const auto it = m_entries.find(tourneyId);
    return it == m_entries.end() ? nullptr : &it->second;
}
