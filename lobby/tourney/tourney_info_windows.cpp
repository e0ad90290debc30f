#include "lobby/tourney/tourney_info_windows.h"

#include "protocol/message.h"

#include "framework/number_text.h"
#include "platform/ui/debug_output.h"

CTourneyInfoDlg& TourneyInfoWindows::Create(const CLobbyRow& row)
{
    auto window = std::make_unique<CTourneyInfoDlg>(m_host, row);
    CTourneyInfoDlg& made = *window;
    m_windows[row.tourneyId] = std::move(window);
    made.Show();
    return made;
}

bool TourneyInfoWindows::Open(int32_t tourneyId)
{
    const std::optional<CLobbyRow> row = m_lookup ? m_lookup(tourneyId, false) : std::nullopt;
    if (!row)
        return false;
    CTourneyInfoDlg* window = Find(tourneyId);
    if (window)
        window->Show();
    else
        window = &Create(*row);
    window->StartWaiting();
    return true;
}

void TourneyInfoWindows::OnStatus(const CQZMessage& message)
{
    TString text;
    if (!message.Get("T", text)) {
        ui::DebugOutput("Can't find TRID\n");
        return;
    }
    const int32_t id = static_cast<int32_t>(StrToULong(text.c_str(), 10));
    // One fill, from the first map that holds the tourney: a registered row is a copy made when
    // the registered list came, and may be older than the multi-table list's.
    const std::optional<CLobbyRow> row = m_lookup ? m_lookup(id, true) : std::nullopt;
    if (!row)
        return;
    CTourneyInfoDlg* window = Find(id);
    if (!window)
        window = &Create(*row);
    window->FillFromMessage(message, *row);
}

void TourneyInfoWindows::Remove(int32_t tourneyId)
{
    const auto it = m_windows.find(tourneyId);
    if (it == m_windows.end())
        return;
    // The window may be inside its own handler: it goes once the loop is back at the top.
    it->second.release()->deleteLater();
    m_windows.erase(it);
}

void TourneyInfoWindows::CloseAll()
{
    m_windows.clear();
}

CTourneyInfoDlg* TourneyInfoWindows::Find(int32_t tourneyId) const
{
    const auto it = m_windows.find(tourneyId);
    return it == m_windows.end() ? nullptr : it->second.get();
}
