/*
 * Answers the calls of a table window by passing them on to the main frame, its account, tools,
 * tables and lobby, or to process-wide functions for settings, sounds, brand texts and the game
 * link. The object holds nothing but the frame reference, so account and brand values are read
 * afresh at each call. Work meant for the frame's message handling goes through its Post, with the
 * payload's ownership moving along. Calls that need the lobby test for it first and are dropped
 * without one.
 */
#include "shell/frame_table_host.h"

#include <QGuiApplication>
#include <QScreen>

#include "gfx/ticker_controller.h"
#include "shell/brand_texts.h"
#include "shell/main_frame.h"
#include "shell/open_address.h"
#include "shell/server_clock_text.h"
#include "shell/player_folder.h"
#include "shell/settings.h"
#include "shell/sound_option.h"
#include "shared/table_settings.h"
#include "shell/web/whats_new_dlg.h"

bool FrameTableHost::IsLoggedIn() const
{
    return m_frame.Account().loggedIn;
}

bool FrameTableHost::IsCashierAvailable() const
{
    return m_frame.Account().cashierAvailable;
}

bool FrameTableHost::HasPrivateAccess() const
{
    return m_frame.Account().vip;
}

TString FrameTableHost::ScreenName() const
{
    return m_frame.Account().screenName;
}

TString FrameTableHost::CageId() const
{
    return m_frame.Account().cashierId;
}

TString FrameTableHost::InfoPage() const
{
    return Brand().suggestionPage;
}

TString FrameTableHost::SkinCode() const
{
    return Brand().skinCode;
}

MessageSink& FrameTableHost::GameLink()
{
    return GameLinkSink();
}

void FrameTableHost::PostToFrame(uint32_t message, uintptr_t wparam, intptr_t lparam)
{
    m_frame.Post(message, wparam, lparam);
}

void FrameTableHost::PostServerMessage(std::unique_ptr<CQZMessage> message)
{
    // The posted message takes over the pointer, so the table must not touch the packet after this
    // call.
    m_frame.Post(CMainFrame::kServerMessage, 0, std::move(message));
}

void FrameTableHost::PlayGameSound(std::string_view file, bool ownTurn)
{
    ::PlayGameSound(file, ownTurn);
}

bool FrameTableHost::GetSettingBool(const char* name) const
{
    // The leading :: picks the free function; without it the method would call itself without end.
    return ::GetSettingBool(name);
}

TString FrameTableHost::GetSettingText(const char* name) const
{
    return GetSettingTString(name);
}

void FrameTableHost::SetSettingInt(const char* name, int32_t value)
{
    ::SetSettingInt(name, value);
    // Written out at each change, so a caller has no separate save to remember.
    SaveSettings();
}

void FrameTableHost::AnswerSent(const TableView* table)
{
    // Once this table has answered, another one that still awaits an action gets the turn sound;
    // with no such table nothing plays.
    if (TableView* other = m_frame.Tables().FindTableAwaitingAction(table))
        m_frame.PlayYourTurnSound(other, false, false);
}

void FrameTableHost::YourTurn(TableView* table, bool repeat)
{
    // The second argument is true only when no other table awaits an action. AnswerSent passes
    // false there, since it sounds for a table that was already waiting.
    m_frame.PlayYourTurnSound(table, m_frame.Tables().FindTableAwaitingAction(table) == nullptr, repeat);
}

TString FrameTableHost::AllInsText() const
{
    return m_frame.Account().allInsText;
}

void FrameTableHost::PostWaitingListRequest(const TString& table)
{
    // The table side and the frame each have a constant for this message; the build stops if the
    // two ever differ, as the post would then reach the wrong handler.
    static_assert(CMainFrame::kWaitingListMessage == kWaitingList);
    // Posts a copy of the name, because the caller's string may be gone by the time the message is
    // handled.
    m_frame.Post(kWaitingList, 0, std::make_unique<TString>(table));
}

CommunityChat& FrameTableHost::Chat()
{
    return m_frame.Tools().Chat();
}

CommunityManagerChat& FrameTableHost::ManagerChat()
{
    return m_frame.Tools().ManagerChat();
}

CommunityIgnoreList& FrameTableHost::IgnoredPlayers()
{
    return m_frame.Tools().IgnoredPlayers();
}

CommunityBuddies& FrameTableHost::Buddies()
{
    return m_frame.Tools().Buddies();
}

CommunityNotes& FrameTableHost::Notes()
{
    return m_frame.Tools().Notes();
}

CommunityStats& FrameTableHost::Stats()
{
    return m_frame.Tools().Stats();
}

CommunityHandHistory& FrameTableHost::HandHistoryPage()
{
    return m_frame.Tools().HandHistoryPage();
}

TableChatFeed* FrameTableHost::ChatWindowFeed()
{
    return m_frame.Tools().Chat().ChatWindowFeed();
}

bool FrameTableHost::HasLobby() const
{
    return m_frame.Lobby() != nullptr;
}

void FrameTableHost::RequestTourneyStatus(const TString& tourneyId)
{
    if (LobbyView* lobby = m_frame.Lobby())
        lobby->RequestTourneyStatus(tourneyId);
}

std::vector<std::string> FrameTableHost::News() const
{
    return CTickerController::Instance().News();
}

ui::Size FrameTableHost::ScreenSize() const
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen the size is a default-made one, so callers must cope with that.
    return screen ? ui::Size{screen->size().width(), screen->size().height()} : ui::Size{};
}

std::recursive_mutex& FrameTableHost::HandHistoryLock()
{
    // One for the process: every table's hand goes to the same page.
    static std::recursive_mutex lock;
    // Made at the first call and kept until the process ends. Being recursive, it can be taken
    // again by a thread that already holds it, but each lock needs its own unlock.
    return lock;
}

std::string FrameTableHost::HandHistoryTime()
{
    // The server's clock, as the lobby shows it: every line and the hand's key on the page.
    return ServerClockText();
}

bool FrameTableHost::HandHistoryPath(std::string& path)
{
    return PlayerHandHistoryPath(m_frame.Account().screenName, path);
}

bool FrameTableHost::OpenAddress(const TString& address)
{
    return ::OpenAddress(address);
}

void FrameTableHost::AskLogInForSeat(const TString& table, int32_t seat)
{
    // The wanted table and seat are stored before the dialog opens, so they are already in the
    // account when the log-in goes through.
    m_frame.Account().seatRequestTable = table;
    m_frame.Account().seatRequestSeat = seat;
    m_frame.ShowLoginDialog();
}

void FrameTableHost::MarkTable(const TString& name)
{
    m_frame.Tables().MarkTableByName(name);
}

int FrameTableHost::RunBuyInDialog(ui::Window* owner, const ZevozOettings& table, bool sitDown, int32_t seat,
                                   int32_t chipsAtTable)
{
    return m_frame.RunBuyInDialog(owner, table, TString(), TString(), sitDown, seat, chipsAtTable, false);
}

ChatCharFormat FrameTableHost::ChatFormat(int n) const
{
    return GetChatCharFormat(n);
}

TString FrameTableHost::ManagerChatPrompt() const
{
    return Brand().managerChatPrompt;
}

std::vector<OptionsMenuEntry> FrameTableHost::OptionsMenu() const
{
    return OptionsMenuEntries();
}

TString FrameTableHost::PointsCaption() const
{
    return Brand().pointsCaption;
}

void FrameTableHost::RunFrameCommand(uint32_t command)
{
    // Both ends belong to the options range: 32817 and 32900 go to ApplyOptions, while 32901 just
    // above it and 32810 below it have their own cases. A new option id must stay inside the
    // range, or it falls through to the lobby window.
    if (command >= 32817 && command <= 32900) {
        m_frame.ApplyOptions(command);
        return;
    }
    switch (command) {
    case 32901: m_frame.ShowHandHistoryWindow(); return;
    case 32810: ShowWhatsNewDlg(&m_frame); return;
    default:
        // Commands not handled here belong to the lobby's window; with no lobby, or a lobby
        // without a window, they are dropped.
        if (m_frame.Lobby() && m_frame.Lobby()->Window())
            m_frame.Lobby()->Window()->Command(command);
        return;
    }
}
