/*
 * Builds four lists from two switches and converts between a position in each list and the letters
 * of a game code. Positions index the lists as this object built them, so they mean something only
 * together with its switches. Values from the statistics file pass through Select, which keeps
 * each position inside its list; SelectedCode relies on that and indexes without a check.
 */
#include "community/core/stats_choices.h"

#include "community/core/stats_file.h"

StatsChoices::StatsChoices(bool badugi, bool sevenCard)
{
    m_entries[kMoneyList] = {{"Real Money", 'R', 'N'},      {"Play Money", 'P', 'N'},  {"STT Regular", 'S', 'N'},
                             {"STT Speed/Turbo", 'S', 'S'}, {"MTT Regular", 'M', 'N'}, {"MTT Speed/Turbo", 'M', 'S'}};
    auto& games = m_entries[kGameList];
    games = {{"Holdem", 'H'}, {"Omaha", 'O'}, {"Omaha H/L", 'L'}};
    if (badugi)
        games.push_back({"Badugi", 'B'});
    if (sevenCard) {
        games.push_back({"7 Card", 'S'});
        games.push_back({"7 Card H/L", 'T'});
    }
    auto& structures = m_entries[kStructureList];
    structures = {{"Limit", 'L'}};
    // This entry goes ahead of Pot Limit, which is therefore at position 1 without it and 2 with
    // it.
    if (badugi || sevenCard)
        structures.push_back({"1/2 Pot Limit", 'H'});
    structures.push_back({"Pot Limit", 'P'});
    structures.push_back({"No Limit", 'N'});
    auto& seats = m_entries[kSeatsList];
    seats = {{"2 Seat", '2'}, {"6 Seat", '6'}};
    if (sevenCard)
        seats.push_back({"8 Seat", '8'});
    seats.push_back({"9 Seat", '9'});
}

void StatsChoices::Select(StatsList list, size_t position)
{
    m_positions[list] = position < m_entries[list].size() ? position : 0;
}

std::string StatsChoices::SelectedCode() const
{
    const StatsChoice& money = m_entries[kMoneyList][m_positions[kMoneyList]];
    // Real Money, Holdem, No Limit and 9 Seat give "RHN9N"; the money type supplies both the first
    // and the last letter.
    return {money.letter, m_entries[kGameList][m_positions[kGameList]].letter,
            m_entries[kStructureList][m_positions[kStructureList]].letter,
            m_entries[kSeatsList][m_positions[kSeatsList]].letter, money.speed};
}

void StatsChoices::SelectGameCode(std::string_view code)
{
    if (code.size() < 5)
        return;
    // Speed must match too, as money letters repeat: "MHN6S" picks MTT Speed/Turbo at 5, not MTT
    // Regular at 4. The other lists hold speed 0, which their calls pass.
    const auto pick = [&](StatsList list, char letter, char speed) {
        const auto& entries = m_entries[list];
        for (size_t i = 0; i < entries.size(); ++i)
            if (entries[i].letter == letter && entries[i].speed == speed) {
                m_positions[list] = i;
                return;
            }
    };
    pick(kMoneyList, code[0], code[4]);
    pick(kGameList, code[1], 0);
    pick(kStructureList, code[2], 0);
    pick(kSeatsList, code[3], 0);
}

void StatsChoices::Store(CGameStatsFile& file) const
{
    // The longest list has six entries, so a position fits the byte.
    for (size_t i = 0; i < kStatsListCount; ++i)
        file.SetOption(int(i), uint8_t(m_positions[i]));
}

void StatsChoices::Restore(const CGameStatsFile& file)
{
    for (size_t i = 0; i < kStatsListCount; ++i)
        Select(StatsList(i), file.GetOption(int(i)));
}
