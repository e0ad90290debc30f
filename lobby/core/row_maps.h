#pragma once
// Every row map of the lobby's lists and the locks of their families. Merge threads write the
// maps under their family lock; readers wait for the same lock. No code holds two of the locks
// at once.
#include <array>
#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <string>

#include "framework/tmap.h"
#include "framework/tstring.h"
#include "lobby/core/ring_record.h"
#include "lobby/core/tourney_row.h"

inline constexpr int kRingGames = 6; // Holdem, Omaha, Omaha Hi/Lo, Badugi, 7 Card, 7 Card Hi/Lo
inline constexpr int kTourneyLists = 3; // per STT and MTT family
inline constexpr int kMaxMergedRows = 5000;

using TextSet = std::set<TString, TMapLess<TString>>;

// One ring game: its rows by table id, the game codes seen per money kind and, per group
// ("R_" or "P_" and a game code), the stakes seen.
struct RingGameRows {
    LobbyListMap rows;
    TextSet realCodes;
    TextSet playCodes;
    std::map<TString, TextSet, TMapLess<TString>> groups;
    // Raised whenever rows may have left the map (a full list, Clear): a merge result's
    // pointers to rows stay good while it is unchanged.
    uint64_t generation = 0;

    void Clear();
};

struct LobbyListLocks {
    std::mutex count; // the running-merge count and the merge queues
    std::mutex ring;
    std::mutex stt;
    std::mutex mtt;
};

// Holds its family lock while it lives; Leave lets it go early.
class CListSync {
public:
    explicit CListSync(std::mutex& lock) : m_lock(lock) {}
    void Leave() { m_lock.unlock(); }

private:
    std::unique_lock<std::mutex> m_lock;
};

struct LobbyRowMaps {
    std::array<RingGameRows, kRingGames> ring;
    std::array<TourneyRowMap, kTourneyLists> stt;
    std::array<TourneyRowMap, kTourneyLists> mtt;
    TourneyRowMap registered;
    LobbyListLocks locks;
};

// The stakes and type texts of a table's row in a ring game's map, read under the ring lock;
// false for a game outside 0-5 or a table the map does not hold.
bool FindRingStakes(LobbyRowMaps& maps, int game, int32_t tableId, std::string& stakes, std::string& type);
