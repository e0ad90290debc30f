/*
 * Connects the hand-history windows to the logged-in player. The history window is created with
 * the log and CurrentPagePath, which it calls whenever it needs the path, so a change of player is
 * picked up without a new window.
 */
#include "community/history/hand_history_tools.h"

#include "community/history/hand_history_dlg.h"
#include "community/history/hand_summary_dlg.h"
#include "shell/main_frame.h"
#include "shell/player_folder.h"

namespace {

// The logged-in player's page; its folder is made when missing.
bool CurrentPagePath(std::string& path)
{
    // Tested left to right: no path is asked for without a main frame and a screen name.
    CMainFrame* frame = GetMainFrame();
    return frame && !frame->Account().screenName.empty() && PlayerHandHistoryPath(frame->Account().screenName, path);
}

} // namespace

HandHistoryTools::HandHistoryTools() = default;

HandHistoryTools::~HandHistoryTools()
{
    // The window reads the log: it goes first.
    m_window.reset();
}

void HandHistoryTools::ShowHandHistory(const std::string& link, ui::Window* owner, bool bring, bool show)
{
    if (!m_window)
        m_window = std::make_unique<CHandHistoryDlg>(m_log, &CurrentPagePath);
    m_window->ShowFor(link, owner, bring, show);
}

void HandHistoryTools::ShowHandSummary(const TString& text, ui::Window* table)
{
    // The length is passed along, so a zero byte does not cut the text short.
    CHandSummaryDlg::PlaceBesideTable(std::string_view(text.c_str(), text.length()), table);
}

void HandHistoryTools::HideHandHistory()
{
    if (m_window)
        m_window->HideWindow();
}
