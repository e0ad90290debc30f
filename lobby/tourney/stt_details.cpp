#include "lobby/tourney/stt_details.h"

#include <algorithm>

#include "framework/number_text.h"
#include "protocol/message.h"

namespace {

bool Read(const CQZMessage& message, const std::string& key, std::string& out)
{
    TString value;
    if (!message.Get(TString(key.c_str()), value))
        return false;
    out = ToStd(value);
    return true;
}

int32_t Number(const std::string& text)
{
    return static_cast<int32_t>(StrToULong(text.c_str(), 10));
}

} // namespace

std::optional<SttPlayers> ReadSttPlayers(const CQZMessage& message)
{
    std::string text;
    if (!Read(message, "R", text))
        return std::nullopt;
    const int32_t count = Number(text);
    if (count < 0)
        return std::nullopt;
    SttPlayers players;
    for (int i = 0; i < std::min(count, int32_t(SttPlayers::kMaxRead)); ++i) {
        const std::string prefix = std::to_string(i);
        std::string id, name, place, chips, prize;
        if (!Read(message, prefix + "I", id) || !Read(message, prefix + "N", name))
            continue;
        Read(message, prefix + "B", chips);
        if (Read(message, prefix + "Z", prize) && prize == "-1")
            prize.clear();
        const int32_t p = Read(message, prefix + "P", place) && place != "-1" ? Number(place) : 0;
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

const SttPlayers* SttDetailCache::Find(int32_t tourneyId) const
{
    const auto it = m_entries.find(tourneyId);
    return it == m_entries.end() ? nullptr : &it->second;
}
