#pragma once
// The side panel of a single-table tourney on the tables page: the players still in with their
// chips and the placed players with their prizes, read from STTPlayerList and cached per
// tourney until the next list of its family. The two groups are kept apart, nine rows each.
// Qt-free; the page copies the texts into its labels.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CQZMessage;

struct SttSeated {
    std::string name;
    std::string chips;
};

struct SttPlaced {
    std::string name;
    std::string chips;
    std::string prize;
};

struct SttPlayers {
    static constexpr int kRows = 9;
    static constexpr int kMaxRead = 5000; // "R" above counts as this
    std::vector<SttSeated> seated; // kRows at most, in message order
    std::array<std::optional<SttPlaced>, kRows + 1> placed; // by place 1-9; [0] unused
};

// The players of an STTPlayerList; nothing when "R" is absent or negative.
std::optional<SttPlayers> ReadSttPlayers(const CQZMessage& message);

inline constexpr const char* kRetrievingText = "Retrieving...";

struct SttPanelTexts {
    static constexpr int kRows = SttPlayers::kRows;
    std::array<std::string, kRows> seatedNames;
    std::array<std::string, kRows> seatedChips;
    std::array<std::string, kRows> placedNames;
    std::array<std::string, kRows> prizes;

    void Clear();
    // Both groups from the first row; the rows past what the players fill are empty.
    void Show(const SttPlayers& players);
    // Cleared; "Retrieving..." on the first row of each group unless the tourney is open or
    // cancelled with nobody in it yet.
    void Reset(std::string_view status, int playerCount);
};

// An "Open" or "Cancelled" tourney shows the panel text in place of the players.
bool SttHidesDetails(std::string_view status);

// The players of each tourney of one list, by tourney id; emptied by every list of its family.
class SttDetailCache {
public:
    void Clear() { m_entries.clear(); }
    const SttPlayers* Find(int32_t tourneyId) const;
    void Put(int32_t tourneyId, SttPlayers players) { m_entries.insert_or_assign(tourneyId, std::move(players)); }

private:
    std::map<int32_t, SttPlayers> m_entries;
};
