#pragma once
// The open tourney information windows by tourney id, one per tourney. Each is a top-level
// window with no owner: a window takes itself out when it closes, and the lobby closes the
// rest when it goes.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "lobby/tourney/tourney_info_dlg.h"

class TourneyInfoWindows {
public:
    // The tourney's row in the multi-table lists 0-2, and then in the registered list.
    using RowLookup = std::function<std::optional<CLobbyRow>(int32_t tourneyId, bool registeredToo)>;

    TourneyInfoWindows(TourneyInfoHost& host, RowLookup lookup) : m_host(host), m_lookup(std::move(lookup)) {}
    ~TourneyInfoWindows() { CloseAll(); }

    // The player asked for a tourney's information (the lobby's gate already let it through):
    // its window shows and waits for the status; false when no multi-table list holds it.
    bool Open(int32_t tourneyId);
    // A status (198): the tourney's window is filled, and opened when it is not.
    void OnStatus(const CQZMessage& message);
    // A closed window's entry goes; the window is freed from the top-level loop.
    void Remove(int32_t tourneyId);
    void CloseAll();

    CTourneyInfoDlg* Find(int32_t tourneyId) const;
    size_t Count() const { return m_windows.size(); }

private:
    CTourneyInfoDlg& Create(const CLobbyRow& row);

    TourneyInfoHost& m_host;
    RowLookup m_lookup;
    std::map<int32_t, std::unique_ptr<CTourneyInfoDlg>> m_windows;
};
