#include "community/community_hub.h"

#include <QThread>
#include <cstdio>
#include <utility>

#include "community/chat/chat_window.h"
#include "community/chat/manager_chat_dlg.h"
#include "community/account/change_password_dlg.h"
#include "community/account/support_dlg.h"
#include "community/buddies/buddy_list_dlg.h"
#include "community/community_paths.h"
#include "gfx/ticker_controller.h"
#include "community/core/ignore_list.h"
#include "community/core/string_filter.h"
#include "community/ignore/ignore_dialog.h"
#include "community/notes/player_note_dlg.h"
#include "community/stats/player_stats_dlg.h"
#include "shared/game_names.h"
#include "lobby/core/profile_save_result.h"
#include "platform/sys/config_store.h"
#include "platform/ui/message_box.h"
#include "platform/ui/modal_dialog.h"
#include "platform/ui/window_placement.h"
#include "protocol/message_sink.h"
#include "shell/brand_texts.h"
#include "shell/main_frame.h"
#include "shell/server_clock_text.h"

namespace {

BuddyListLinks FrameBuddyLinks()
{
    BuddyListLinks links;
    links.watchTable = [](const TString& table) {
        CMainFrame* frame = GetMainFrame();
        return frame && frame->Dispatcher().CanJoinAnotherTable(table);
    };
    links.alert = [](std::string_view text) { CTickerController::Instance().AddBuddyAlert(text); };
    links.stakes = [](int32_t tableId, std::string& stakes, std::string& type) {
        CMainFrame* frame = GetMainFrame();
        LobbyView* lobby = frame ? frame->Lobby() : nullptr;
        return lobby && lobby->FindRingStakes(tableId, stakes, type);
    };
    return links;
}

constexpr const char* kStatsNotSaved =
    "Your statistics could not be saved. The statistics file is as it was before, and this session's "
    "statistics are kept.\n\nFree some disk space, then choose Retry to save them.";

ui::Window* BoxOwner()
{
    CMainFrame* frame = GetMainFrame();
    return frame ? frame->BoxOwner() : nullptr;
}

} // namespace

CommunityHub::CommunityHub() : CommunityHub(Options{})
{}

CommunityHub::CommunityHub(Options options)
    : m_options(std::move(options)), m_stats(std::make_unique<CGameStatsFile>(m_options.clock))
{
    m_statsSaveTimer.setSingleShot(true);
    QObject::connect(&m_statsSaveTimer, &QTimer::timeout, &m_context, [this] { m_stats->Save(); });

    CStringFilter::LoadDefaultLists();
    if (!m_options.userStore)
        m_options.userStore = &platform::ConfigStore::ForHive(platform::Hive::User);
    if (!m_options.machineStore)
        m_options.machineStore = &platform::ConfigStore::ForHive(platform::Hive::Machine);
    if (!m_options.game)
        m_options.game = &GameLinkSink();
    if (!m_options.screenName) {
        m_options.screenName = [] {
            CMainFrame* frame = GetMainFrame();
            return frame ? ToStd(frame->Account().screenName) : std::string();
        };
    }
    if (!m_options.loggedIn) {
        m_options.loggedIn = [] { return GetMainFrame() && GetMainFrame()->Account().loggedIn; };
    }
    if (!m_options.realMoneyAccount) {
        m_options.realMoneyAccount = [] { return GetMainFrame() && GetMainFrame()->Account().cashierAvailable; };
    }
    if (!m_options.serverClock) {
        m_options.serverClock = &ServerClockText;
    }
    m_history.Log().SetClock(m_options.serverClock);
    m_ignore = std::make_unique<IgnoreList>(*m_options.userStore, *m_options.machineStore, kSettingsKey);
    m_ignore->Load();
    m_buddyRelayToken = RegisterMessageHandler(CBuddyListDlg::kStatusType, &m_buddyRelay);
}

CommunityHub::~CommunityHub()
{
    // The frame's teardown order: the notes editor, the statistics window, the statistics
    // (saved once more), then the hand history. An editor still open keeps its unsaved text
    // only as far as the player saved it: nobody is asked at exit.
    m_buddies.reset();
    m_noteEditor.reset();
    m_closedEditors.clear();
    m_statsDialog.reset();
    m_statsSaveTimer.stop();
    m_stats->Save();
    m_stats.reset();
    m_managerChat.reset();
    m_chatWindow.reset();
    DestroyStringFilter();
}

// ---- Chat word filter and ignore list ----

bool CommunityHub::FilterChatText(std::string_view text, std::string& out, int level)
{
    if (!::FilterChatText(text, out, level)) {
        out.assign(text);
        return false;
    }
    return true;
}

bool CommunityHub::IsPlayerIgnored(std::string_view name) const
{
    return m_ignore->IsPlayerIgnored(name);
}

void CommunityHub::AddIgnoredPlayer(std::string_view name)
{
    m_ignore->AddPlayer(name);
}

void CommunityHub::RemoveIgnoredPlayer(std::string_view name)
{
    m_ignore->RemovePlayer(name);
}

void CommunityHub::RunIgnoreListDialog()
{
    if (CChatBan::IsOpen())
        return;
    CMainFrame* frame = GetMainFrame();
    ui::Window* owner = frame && frame->Lobby() ? frame->Lobby()->Window() : nullptr;
    ui::ModalDialog<CChatBan> dialog(owner, *m_ignore);
    ui::CentreOnScreen(*dialog.Get());
    dialog.Run();
}

// ---- Chat window ----

C86ChatDlg& CommunityHub::ChatWindow()
{
    if (!m_chatWindow) {
        C86ChatDlg::Context c;
        c.game = m_options.game;
        c.loggedIn = m_options.loggedIn;
        c.realMoneyAccount = m_options.realMoneyAccount;
        c.screenName = [this] { return TString(m_options.screenName()); };
        c.filter = [this](TString& text) {
            std::string out;
            FilterChatText(ToStd(text), out, 1);
            text = TString(out);
            return true;
        };
        c.ignored = [this](const TString& name) { return IsPlayerIgnored(ToStd(name)); };
        c.markTable = [](const TString& table) {
            if (CMainFrame* frame = GetMainFrame())
                frame->Tables().MarkTableByName(table);
        };
        m_chatWindow = std::make_unique<C86ChatDlg>(std::move(c));
    }
    return *m_chatWindow;
}

void CommunityHub::EnableChatInput()
{
    ChatWindow().EnableChatInput();
}

void CommunityHub::DisableChatInput()
{
    ChatWindow().DisableChatInput();
}

void CommunityHub::OpenConversation(const TString& table, int tableClass)
{
    ChatWindow().OpenConversation(table, tableClass);
}

void CommunityHub::CloseConversation(const TString& table)
{
    if (m_chatWindow)
        m_chatWindow->CloseConversation(table);
}

void CommunityHub::SelectConversation(const TString& table)
{
    if (!m_chatWindow)
        return;
    m_chatWindow->SelectConversation(table);
    // The table asking came to the front: the chat window, where it shows, stays in sight.
    if (m_chatWindow->IsShown())
        m_chatWindow->raise();
}

TableChatFeed* CommunityHub::ChatWindowFeed()
{
    return m_chatWindow.get();
}

void CommunityHub::ShowChatWindow(std::optional<ui::Point> middle)
{
    C86ChatDlg& window = ChatWindow();
    if (!window.IsShown() && middle)
        ui::CentreAt(window, QPoint(middle->x, middle->y));
    else if (!window.IsShown())
        ui::CentreOnScreen(window);
    window.Show();
    window.BringToFront();
}

// ---- Manager chat ----

CManagerChatDlg& CommunityHub::MakeManagerChat()
{
    if (!m_managerChat) {
        CManagerChatDlg::Context context;
        context.game = m_options.game;
        context.screenName = m_options.screenName;
        m_managerChat = std::make_unique<CManagerChatDlg>(std::move(context));
        ui::CentreOnScreen(*m_managerChat);
    }
    return *m_managerChat;
}

void CommunityHub::OnManagerChatMessage(CQZMessage& message)
{
    const bool isNew = !m_managerChat;
    MakeManagerChat().OnChatMessage(message, isNew);
}

void CommunityHub::RequestManagerChat()
{
    MakeManagerChat().RequestSession();
}

bool CommunityHub::IsManagerChatOpen() const
{
    return m_managerChat && m_managerChat->IsOpen();
}

void CommunityHub::ShowManagerChat()
{
    if (IsManagerChatOpen())
        m_managerChat->Raise();
}

void CommunityHub::ManagerChatSessionClosed()
{
    if (m_managerChat)
        m_managerChat->OnSessionClosed();
}

void CommunityHub::HideManagerChat()
{
    if (m_managerChat)
        m_managerChat->HideChat();
}

// ---- Player notes ----

bool CommunityHub::GetPlayerNote(const TString& account, const TString& player, PlayerNoteRecord& note)
{
    const std::string name = ToStd(player);
    if (name.empty())
        return false;
    const std::string who = ToStd(account);
    if (who != m_notesAccount || m_notesPath.empty()) {
        m_notesPath.clear();
        m_noteLookup.reset();
        if (!PlayerNotesPath(account, m_notesPath))
            return false;
        m_notesAccount = who;
    }
    // The open editor holds the file as it last wrote it.
    if (m_noteEditor && m_noteEditor->Model().File().IsOpen() && m_noteEditor->Model().File().Path() == m_notesPath) {
        int64_t offset = 0;
        return m_noteEditor->Model().File().FindRecord(name, offset, note);
    }
    if (!m_noteLookup)
        m_noteLookup = std::make_unique<NoteLookup>(m_notesPath);
    return m_noteLookup->Find(name, note);
}

void CommunityHub::OpenPlayerNote(const TString& account, const TString& player)
{
    if (account.empty()) {
        ui::MessageBox(nullptr, "You must be logged in to edit player notes", "Player note error", ui::Buttons::Ok,
                       ui::Icon::Exclamation);
        return;
    }
    // The choice of a seat's menu belongs to this opening, whatever becomes of it.
    const bool fromSeat = std::exchange(m_seatMenuChoice, false);
    ClosePlayerNote();
    if (m_noteEditor) {
        // The player kept the open note (Cancel, or a save that failed).
        m_noteEditor->BringToFront();
        return;
    }
    std::string path;
    if (!PlayerNotesPath(account, path)) {
        ui::MessageBox(nullptr, "Failed to write out application data", "Write Error", ui::Buttons::Ok,
                       ui::Icon::Exclamation);
        return;
    }
    m_noteEditor = std::make_unique<CPlayerNote>([this] { ClosePlayerNote(); }, m_options.clock);
    if (m_noteLookup)
        m_noteLookup->Invalidate();
    if (!m_noteEditor->OpenEditor(path, fromSeat ? ToStd(player) : std::string())) {
        m_noteEditor->Show(false);
        m_closedEditors.push_back(std::move(m_noteEditor));
        QTimer::singleShot(0, &m_context, [this] { DestroyClosedEditors(); });
    }
}

void CommunityHub::ClosePlayerNote()
{
    if (!m_noteEditor || !m_noteEditor->CloseEditor())
        return;
    // The editor may be the caller (its Close button) or sit under a box: it is freed later.
    m_closedEditors.push_back(std::move(m_noteEditor));
    if (m_noteLookup)
        m_noteLookup->Invalidate();
    QTimer::singleShot(0, &m_context, [this] { DestroyClosedEditors(); });
}

void CommunityHub::DestroyClosedEditors()
{
    if (QThread::currentThread()->loopLevel() > 1) {
        QTimer::singleShot(50, &m_context, [this] { DestroyClosedEditors(); });
        return;
    }
    m_closedEditors.clear();
}

// ---- Player statistics ----

void CommunityHub::LoadGameStats(const TString& screenName)
{
    std::string path;
    if (!PlayerStatsPath(screenName, path))
        return;
    m_stats->Load(ToStd(screenName), path);
    // The file of another version has been moved aside: this load is the only one to meet it.
    if (const int version = m_stats->ForeignVersion(); version != 0) {
        char text[64];
        std::snprintf(text, sizeof text, "Got version %d, expecting version %d...", version, int(kStatsFileVersion));
        ui::MessageBox(BoxOwner(), text, "Stats file error", ui::Buttons::Ok, ui::Icon::Exclamation);
    }
    // Counts that went back without a word would look like the client losing them.
    if (const std::string& kept = m_stats->DamagedKeptAs(); !kept.empty())
        ui::MessageBox(BoxOwner(),
                       "Your statistics file could not be read whole. The statistics it still held are used, and "
                       "the damaged file was kept as " +
                           kept + ".",
                       "Stats file error", ui::Buttons::Ok, ui::Icon::Exclamation);
}

CPlayerStatsDlg& CommunityHub::StatsDialog()
{
    const GameSwitches switches = CurrentGameSwitches();
    if (!m_statsDialog)
        m_statsDialog = std::make_unique<CPlayerStatsDlg>(*m_stats, switches.badugi, switches.sevenCard);
    else
        m_statsDialog->OfferGames(switches.badugi, switches.sevenCard);
    return *m_statsDialog;
}

void CommunityHub::RestoreStatsSelections()
{
    StatsDialog().RestoreSelections();
}

void CommunityHub::ShowStatsForGame(const std::string& code)
{
    StatsDialog().ShowForGame(code, true);
}

void CommunityHub::ShowPlayerStats()
{
    StatsDialog().ShowForPlayer(true);
}

void CommunityHub::CountGameStat(GameStat stat, const std::string& code)
{
    m_stats->Count(stat, code);
    if (!m_statsSaveTimer.isActive())
        m_statsSaveTimer.start(m_options.statsSaveDelayMs);
}

void CommunityHub::SaveGameStats()
{
    m_statsSaveTimer.stop();
    // Told rather than dropped as the file's rule has it: memory holds the session's only copy.
    while (!m_stats->Save() && m_stats->SaveFailed()) {
        const ui::Answer answer = ui::MessageBox(BoxOwner(), kStatsNotSaved, "Stats file error",
                                                 ui::Buttons::RetryCancel, ui::Icon::Exclamation);
        if (answer != ui::Answer::Retry)
            break;
    }
}

void CommunityHub::HidePlayerStats()
{
    if (m_statsDialog)
        m_statsDialog->ShowForPlayer(false);
}

// ---- Buddy list, profile, password and support ----

CBuddyListDlg& CommunityHub::Buddies()
{
    if (!m_buddies)
        m_buddies = std::make_unique<CBuddyListDlg>(m_options.buddyLinks ? m_options.buddyLinks() : FrameBuddyLinks());
    return *m_buddies;
}

void CommunityHub::MuteBuddyNoticesAfterLogin()
{
    Buddies().MuteBuddyNoticesAfterLogin();
}

void CommunityHub::SetBuddyPrivacy(bool all)
{
    Buddies().SetBuddyPrivacy(all);
}

void CommunityHub::ResetBuddyList()
{
    // A list not made yet has no rows to clear and no window to hide.
    if (!m_buddies)
        return;
    m_buddies->ResetList();
    m_buddies->ShowBuddyList(false);
}

void CommunityHub::ForgetBuddies()
{
    if (m_buddies)
        m_buddies->ForgetBuddies();
}

void CommunityHub::ShowBuddyList(bool show)
{
    Buddies().ShowBuddyList(show);
}

void CommunityHub::AddBuddy(const TString& name)
{
    Buddies().AddBuddy(name);
}

bool CommunityHub::FindBuddy(const TString& name)
{
    return Buddies().FindBuddy(name);
}

void CommunityHub::RunChangePassword()
{
    RunChangePasswordDialog(BoxOwner());
}

void CommunityHub::RunSupportDialog()
{
    ::RunSupportDialog(BoxOwner());
}
