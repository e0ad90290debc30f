/*
 * Ends the player's session and guards what needs one, working on the account, lobby, tables and
 * tools that the frame owns. Logout is the shared local teardown: the server's log-out runs it and
 * then shows the reason, while ConfirmLogout asks first, then also closes the tables and sends
 * kLogout. Requests made while logged out wait in the account or the lobby's requests, and
 * OnLoginCancelled wipes them.
 */
#include "shell/frame_session.h"

#include <utility>

#include "platform/ui/message_box.h"
#include "shell/message_dispatcher.h"
#include "shell/cashier/cashier_token.h"
#include "shell/login_guard.h"
#include "shell/main_frame.h"

void FrameSession::OnLoginCancelled()
{
    FrameAccount& account = m_frame.Account();
    account.seatRequestTable = TString();
    account.seatRequestSeat = -1;
    // Nothing the player asked for before the log-in outlives its cancel: a much later log-in
    // would else jump to a tab or open a dialog out of the blue.
    account.waitingListTable = TString();
    CMainFrame::LobbyRequests& asks = m_frame.LobbyAsks();
    asks.joinWaitingListAfterLogin = false;
    // Reads the pending tab and resets it in one step; the old value is still needed to decide
    // whether the tree selection goes back.
    const int tab = std::exchange(asks.tabAfterLogin, CMainFrame::LobbyRequests::kNoTab);
    if (tab == CMainFrame::LobbyRequests::kRegisteredTourneys && m_frame.Lobby())
        m_frame.Lobby()->RestoreTreeSelection();
}

void FrameSession::EnableLoginMenu(bool enable)
{
    // The entry may have been taken out of the bar, in which case the lookup gives -1 and there is
    // nothing to switch.
    if (m_frame.Lobby() && m_frame.LookupMenuCommand(0) >= 0)
        m_frame.Lobby()->EnableMenuItem(0, enable);
}

void FrameSession::Logout()
{
    // Cleared before the lobby, tables and tools are told, so code they run that checks the flag
    // already sees a logged-out player.
    m_frame.Account().loggedIn = false;
    CloseCashierProgress();
    EnableLoginMenu(false);
    if (m_frame.Lobby())
        m_frame.Lobby()->ResetTabs();
    m_frame.Tables().ForEach([](const TString&, TableView& table) { table.OnLogout(); });
    CommunityTools& tools = m_frame.Tools();
    tools.Chat().DisableChatInput();
    tools.HandHistoryPage().HideHandHistory();
    tools.Stats().SaveGameStats();
    tools.Notes().ClosePlayerNote();
    tools.Stats().HidePlayerStats();
}

void FrameSession::OpenPlayerNotes()
{
    if (RefuseWhileLoggedOut(m_frame.Account().loggedIn, m_frame.BoxOwner(), "player notes"))
        return;
    m_frame.Tools().Notes().OpenPlayerNote(m_frame.Account().screenName, TString());
}

void FrameSession::ShowPlayerStats()
{
    if (RefuseWhileLoggedOut(m_frame.Account().loggedIn, m_frame.BoxOwner(), "player statistics"))
        return;
    m_frame.Tools().Stats().ShowPlayerStats();
}

void FrameSession::ShowHandHistoryWindow()
{
    if (RefuseWhileLoggedOut(m_frame.Account().loggedIn, m_frame.BoxOwner(), "hand history"))
        return;
    m_frame.Tools().HandHistoryPage().ShowHandHistory("", &m_frame, true, true);
}

void FrameSession::OnServerLogout(const TString& reason)
{
    EnableLoginMenu(false);
    Logout();
    // Comes last, so the teardown does not wait for the player to answer the box.
    ui::MessageBox(m_frame.BoxOwner(), ToStd(reason), "Logged out");
}

void FrameSession::ConfirmLogout()
{
    // A second log-out command can arrive while the box is still open; the flag keeps it from
    // stacking another box.
    if (m_confirmingLogout)
        return;
    m_confirmingLogout = true;
    const ui::Answer answer = ui::MessageBox(
        m_frame.BoxOwner(), "Are you sure you want to logout and leave any games you are currently seated at?",
        "Confirm Logout", ui::Buttons::YesNo, ui::Icon::Information, true);
    m_confirmingLogout = false;
    if (answer == ui::Answer::Yes) {
        Logout();
        // The result is not used: a table that refuses to close does not hold back the kLogout
        // message.
        CloseAllZevozo();
        SendGameMessage(msgtype::kLogout);
        EnableLoginMenu(false);
        m_frame.Account().loginFlag = false;
    }
    m_frame.Tools().Buddies().ResetBuddyList();
}

bool FrameSession::CloseAllZevozo()
{
    bool all = true;
    m_frame.Tables().ForEach([&](const TString&, TableView& table) {
        // Once one table refuses, the rest are still visited but no longer asked. With three
        // tables and a refusal from the second, the first has been asked to close and the third
        // has not.
        if (all && !table.RequestClose())
            all = false;
    });
    return all;
}

void FrameSession::OnTableWaitingList(const TString& table)
{
    WaitingListRequest request;
    LobbyView* lobby = m_frame.Lobby();
    // Looked up before the log-in check, so a table without a lobby row does not bring up the
    // log-in dialog for nothing. The call also fills the request that the dialog is opened with
    // below.
    if (!lobby || !lobby->FindWaitingListRow(table, request))
        return;
    if (!m_frame.Account().loggedIn) {
        // The table is kept, not the lobby's selection: its own dialog opens after the log-in.
        m_frame.Account().waitingListTable = table;
        m_frame.ShowLoginDialog();
        return;
    }
    lobby->RunWaitingListDialog(request);
}
