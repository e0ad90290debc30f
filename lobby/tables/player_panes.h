#pragma once
// The seated and waiting players of the selected ring table: the texts of the page's labels,
// and per ring game a cache of the replies by table id. Qt-free; the page copies the texts
// into its labels.
#include <array>
#include <map>

#include "framework/tmap.h"
#include "framework/tstring.h"
#include "lobby/core/row_colors.h"

class CQZMessage;

struct PlayerPaneTexts {
    static constexpr int kRows = CPlayerList::kMaxSeated;
    std::array<TString, kRows> seatedNames;
    std::array<TString, kRows> seatedAmounts;
    std::array<TString, kRows> waitingNames;

    void Clear();
    // The table's players; the first rows say nobody is there when a side is empty.
    void ShowEntry(const CPlayerList& entry);
    bool HasSeatedName() const;
};

inline constexpr const char* kNoPlayersSeated = "no players seated";
inline constexpr const char* kNoPlayerWaiting = "no player waiting";

// One ring game's players by table id. Every ring list of the game empties it, so the
// selected table is asked for again.
class RingPlayerCache {
public:
    void Clear() { m_entries.clear(); }
    bool Contains(const TString& id) const { return m_entries.count(id) != 0; }

    // A cached table is shown; true when it has somebody seated. An unknown one clears the
    // texts and gives false.
    bool Show(const TString& id, PlayerPaneTexts& texts) const;
    // A seated or waiting reply, named by its table id: cached, and shown only when that is
    // the selected table. True when it was shown (the page then shows the table's name).
    bool OnSeated(const CQZMessage& message, const TString& selectedId, PlayerPaneTexts& texts);
    bool OnWaiting(const CQZMessage& message, const TString& selectedId, PlayerPaneTexts& texts);

private:
    std::map<TString, CPlayerList, TMapLess<TString>> m_entries;
};
