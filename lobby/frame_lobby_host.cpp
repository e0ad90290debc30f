/*
 * Ties the lobby window to the main frame: the lobby's questions about the account, notices and
 * choices waiting for a login are answered from the frame's data, and its requests go on to the
 * frame, its tools or the cashier. The adapter keeps no account state of its own, only a copy of
 * the cashier notice that is refreshed on request. Menu commands run through one chain of
 * handlers, from fixed windows to help pages, leaderboard links and finally the frame's options.
 * Commands from web pages come in through handlers registered while the lobby window is being
 * constructed.
 */
#include "lobby/frame_lobby_host.h"

#include <QPointer>

#include "lobby/lobby_web_commands.h"
#include "shell/brand_texts.h"
#include "shell/cashier/cashier_token.h"
#include "shell/main_frame.h"
#include "shell/open_address.h"
#include "shell/web/web_dialog.h"
#include "shell/web/whats_new_dlg.h"

namespace {

// The help menu's pages by command.
const TString* HelpPage(uint32_t command)
{
    // The result points into the brand texts and is not a copy, so RunFrameCommand uses it at
    // once.
    const BrandTexts& b = Brand();
    switch (command) {
    case 32771: return &b.homePage;
    case 32795: return &b.houseRulesPage;
    case 32796: return &b.gameRulesPage;
    case 32805: return &b.tournamentsPage;
    case 32799: return &b.actionPointsPage;
    case 32800: return &b.realMoneyPage;
    case 32778: return &b.supportQaPage;
    case 32797: return &b.tournamentsPage;
    case 32798: return &b.buddyHelpPage;
    // The room's tournament leaderboard ("Poker Room T&LB"): the lobby menu's leaderboard page.
    case 32941: return &b.leaderboardPage;
    // Null means "not a help page" and lets RunFrameCommand go on to its later steps.
    default: return nullptr;
    }
}

} // namespace

bool FrameLobbyHost::IsLoggedIn() const
{
    return m_frame.Account().loggedIn;
}

bool FrameLobbyHost::HasRealMoneyAccount() const
{
    // Both conditions are needed: a cashier that is available still counts as no real-money
    // account while real money is blocked.
    return m_frame.Account().cashierAvailable && !m_frame.Account().realMoneyBlocked;
}

bool FrameLobbyHost::IsBeta() const
{
    return m_frame.IsBeta();
}

TString FrameLobbyHost::ScreenName() const
{
    return m_frame.Account().screenName;
}

void FrameLobbyHost::ShowLoginDialog()
{
    m_frame.ShowLoginDialog();
}

void FrameLobbyHost::SignUp(uintptr_t wparam, intptr_t lparam)
{
    m_frame.Post(CMainFrame::kSignUpMessage, wparam, lparam);
}

void FrameLobbyHost::Logout()
{
    m_frame.ConfirmLogout();
}

bool FrameLobbyHost::RunFrameCommand(uint32_t command)
{
    // These cases report the command as handled whatever the opened window then does; only a
    // command without a case goes on to the steps below.
    switch (command) {
    case 32901: m_frame.ShowHandHistoryWindow(); return true;
    case 32808: m_frame.OpenPlayerNotes(); return true;
    case 32816: m_frame.ShowPlayerStats(); return true;
    case 32803: m_frame.Tools().IgnoredPlayers().RunIgnoreListDialog(); return true;
    case 32780:
    case 32781:
    case 32782:
    case 32783:
        // Subtracting 32779 turns the four commands into kinds 1 to 4, so 32782 asks for kind 3.
        // Without a lobby the request gets a null parent window.
        RequestCashierSessionToken(int(command - 32779), m_frame.Lobby() ? m_frame.Lobby()->Window() : nullptr);
        return true;
    case 32810: ShowWhatsNewDlg(&m_frame); return true;
    case 32815: m_frame.Tools().AccountPages().RunSupportDialog(); return true;
    default: break;
    }
    // A help command ends here even when its address fails to open: the result of OpenAddress is
    // returned and the options are not tried.
    if (const TString* page = HelpPage(command))
        return OpenAddress(*page);
    // Both ends of the range belong to the leaderboard links.
    if (command >= WebLinkMap::kFirstLeaderboardCommand && command <= WebLinkMap::kLastLeaderboardCommand)
        return m_frame.WebLinks().OpenWebLinkById(command);
    return m_frame.ApplyOptions(command);
}

std::vector<std::pair<std::string, uint32_t>> FrameLobbyHost::LeaderboardEntries() const
{
    std::vector<std::pair<std::string, uint32_t>> entries;
    // The captions and commands keep the order of the web link menu. A command inside the
    // leaderboard range can be given back to RunFrameCommand, which opens its link.
    for (const WebLinkEntry& entry : m_frame.WebLinks().WebLinkMenu())
        entries.emplace_back(entry.caption, entry.command);
    return entries;
}

void FrameLobbyHost::OpenCashierPage(int kind)
{
    OpenCashier(kind, m_frame.Account().realMoneyBlocked, m_frame.Lobby() ? m_frame.Lobby()->Window() : nullptr);
}

const CashierNotice& FrameLobbyHost::Notice() const
{
    const CMainFrame::LobbyRequests& asks = m_frame.LobbyAsks();
    // Rebuilt on each call, so a caller sees the frame's current notice. The returned reference is
    // to this one member, and the next call overwrites what an earlier caller still holds; copy it
    // to keep it.
    m_notice = CashierNotice{asks.cashierNotice, asks.noticeTitle, asks.noticeText, asks.noticeLine1, asks.noticeLine2};
    return m_notice;
}

bool FrameLobbyHost::IsManagerChatOpen() const
{
    return m_frame.Tools().ManagerChat().IsManagerChatOpen();
}

void FrameLobbyHost::ShowManagerChat()
{
    m_frame.Tools().ManagerChat().ShowManagerChat();
}

int FrameLobbyHost::TabAfterLogin() const
{
    return m_frame.LobbyAsks().tabAfterLogin;
}

void FrameLobbyHost::SetTabAfterLogin(int tab)
{
    m_frame.LobbyAsks().tabAfterLogin = tab;
}

bool FrameLobbyHost::JoinWaitingListAfterLogin() const
{
    return m_frame.LobbyAsks().joinWaitingListAfterLogin;
}

void FrameLobbyHost::SetJoinWaitingListAfterLogin(bool on)
{
    m_frame.LobbyAsks().joinWaitingListAfterLogin = on;
}

void FrameLobbyHost::OpenReplay(const std::string& path)
{
    m_frame.OpenReplay(path);
}

void FrameLobbyHost::OpenTableById(const TString& tableId)
{
    m_frame.Dispatcher().CanJoinAnotherTable(tableId);
}

void FrameLobbyHost::SetServerYearMonth(int yearsSince1900, int month)
{
    m_frame.SetServerYearMonth(yearsSince1900, month);
}

bool FrameLobbyHost::CloseAllTables()
{
    return m_frame.CloseAllZevozo();
}

void FrameLobbyHost::EndClient()
{
    m_frame.PostCommExit(CommExitReason::kShutdown);
}

void FrameLobbyDlg::RegisterWebCommands(CMainFrame& frame)
{
    // Qt clears this pointer when the lobby is destroyed. The handlers hold copies of it and test
    // it before each use, where a plain "this" would dangle.
    QPointer<CLobbyDlg> lobby(this);
    // The join handler holds the frame by reference and does not need the lobby, so the frame has
    // to live as long as the web dialog can call it. The other two do nothing once the lobby is
    // gone.
    RegisterLobbyWebCommands(
        [&web = frame.WebDialog()](const std::string& address, ClientCommandHandler handler) {
            return web.RegisterClientCommand(address, std::move(handler));
        },
        {[&frame](int32_t id) { frame.Dispatcher().CanJoinAnotherTable(TString(std::to_string(id))); },
         [lobby](int32_t id) {
             if (lobby)
                 lobby->OpenTourneyInfo(id);
         },
         [lobby] {
             if (lobby)
                 lobby->ClientCommand(CLobbyDlg::kCashierRefreshButton);
         }});
}
