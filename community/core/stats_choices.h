#pragma once
// The statistics window's four lists (money type, game, structure, seats), the letters of the
// game code each entry stands for, and the positions kept in the statistics file.
#include <array>
#include <string>
#include <string_view>
#include <vector>

class CGameStatsFile;

enum StatsList : size_t { kMoneyList, kGameList, kStructureList, kSeatsList, kStatsListCount };

struct StatsChoice {
    const char* text;
    char letter; // the code's letter of this list
    char speed = 0; // money types only: the code's fifth letter
};

class StatsChoices {
public:
    // The switches that offer Badugi and the 7 Card games, as the lobby has them.
    StatsChoices(bool badugi, bool sevenCard);

    const std::vector<StatsChoice>& Entries(StatsList list) const { return m_entries[list]; }
    size_t Position(StatsList list) const { return m_positions[list]; }
    // A position past the list selects its first entry.
    void Select(StatsList list, size_t position);

    // The five letters of the selected entries.
    std::string SelectedCode() const;
    // Each list selects the entry whose letters the code has; a list with no such entry
    // keeps its selection.
    void SelectGameCode(std::string_view code);

    // The positions in the file's four choice bytes, and back.
    void Store(CGameStatsFile& file) const;
    void Restore(const CGameStatsFile& file);

private:
    std::array<std::vector<StatsChoice>, kStatsListCount> m_entries;
    std::array<size_t, kStatsListCount> m_positions{};
};
