#include "shell/main_frame.h"

#include <QThread>
#include <QTimer>

#include "gfx/msg_box.h"
#include "gfx/ticker_controller.h"
#include "platform/sys/clock.h"
#include "platform/ui/message_box.h"
#include "platform/ui/web_view.h"
#include "platform/ui/window_frame.h"
#include "platform/ui/window_placement.h"
#include "framework/dict.h"
#include "protocol/diagnostics.h"
#include "protocol/message_sink.h"
#include "shell/app_exit.h"
#include "shell/brand_texts.h"
#include "shell/frame_screen.h"
#include "shell/cashier/cashier_token.h"
#include "shell/cashier/currency_names.h"
#include "shell/cashier/frame_cashier_host.h"
#include "shell/options_menu.h"
#include "shell/settings.h"
#include "shell/settings_save.h"
#include "shell/sound_option.h"
#include "shell/splash_window.h"
#include "shell/startup_sequence.h"
#include "shell/system_info.h"
#include "shell/system_resources.h"
#include "shell/upgrader_launch.h"
#include "shell/frame_replay.h"
#include "shell/web/web_dialog.h"
#include "shell/web/whats_new_dlg.h"

namespace {

CMainFrame* g_frame = nullptr;

} // namespace

CMainFrame* GetMainFrame()
{
    return g_frame;
}

CMainFrame::CMainFrame(FrameParts parts)
    : ui::Window(nullptr, ui::WindowKind::TopLevel), m_parts(std::move(parts)),
      m_links({[this](uint32_t id, uint32_t ms) { SetTimer(id, ms); }, [this](uint32_t id) { KillTimer(id); },
               [] {
                   ShowSplashWindow();
                   ::SetSplashStatus(kSplashConnectFailed);
               },
               [this](bool gameUp, bool listUp) { ShowLinkState(gameUp, listUp); }},
              m_tables.Map()),
      m_dispatcher(*this, m_tables.Map()), m_graphics(m_parts.dropTablePictures)
{
    g_frame = this;
    // The frame owns every dialog but is never shown: the lobby is the owner the player sees.
    ui::SetCentreOwner([this]() -> const ui::Window* { return m_lobby ? m_lobby->Window() : nullptr; });
    InitCurrencyNames();
    if (!m_parts.showWhatsNew && !ui::IsOffscreen())
        m_parts.showWhatsNew = [](CMainFrame& frame) { ShowWhatsNewDlg(&frame, false); };
    m_cashier = std::make_unique<FrameCashierHost>(*this);
    SetCashierHost(m_cashier.get());
    m_startup = std::make_shared<StartupSequence>(
        Ref(), StartupSequence::Hooks{m_parts.checkForUpgrade, m_parts.checkNetworkStatus, m_parts.linkSettings,
                                      m_parts.loadSettings});
    m_menuCommands.Init();
    // The client's own tools come with the start-up worker (Create): until then, basic ones.
    m_tools = std::make_unique<BasicCommunityTools>();
}

CMainFrame::~CMainFrame()
{
    Teardown();
    SetCashierHost(nullptr);
    if (g_frame == this) {
        g_frame = nullptr;
        ui::SetCentreOwner({});
    }
}

bool CMainFrame::Create()
{
    if (m_parts.loadSkin) {
        std::string failures;
        if (!m_graphics.LoadImages(failures)) {
            ui::MessageBox(nullptr, "An error occurred while loading the poker graphics...\n\n" + failures,
                           "Client Error", ui::Buttons::Ok, ui::Icon::Stop);
            return false;
        }
    }
    // Pages start the browser once the log-in dialog is drawn (OnStartup), not before.
    ui::HoldWebStart();
    if (m_parts.showWhatsNew)
        m_parts.showWhatsNew(*this);
    if (m_parts.loadSkin && !m_graphics.MakeFonts()) {
        ui::MessageBox(nullptr,
                       "Failed to allocate necessary graphical resources. Please reboot your computer "
                       "and try again. If the problem persists please contact customer service",
                       "GDI Error");
        PostCommExit(CommExitReason::kShutdown);
    }
    if (FrameScreen::TellIfTooFewColours()) {
        PostCommExit(CommExitReason::kShutdown);
        return true;
    }
    FrameScreen::WatchSize(this, [this] { FrameScreen::AdviseIfSmall(BoxOwner()); });
    // Failed fonts have already asked the program to close: a splash and a worker would only flash.
    if (IsAppExiting())
        return true;
    ::ShowSplash(this);
    ShowSplashWindow();
    ::SetSplashStatus(kSplashStartingUp);
    if (!StartupSequence::Start(m_startup)) {
        ui::MessageBox(nullptr,
                       "Failed to allocate necessary system resource (THRD01). Please report this error "
                       "to customer service.",
                       "Error starting thread");
        PostCommExit(CommExitReason::kShutdown);
        return true;
    }
    // The worker reaches the GUI thread only through its events: this runs before its start-up step.
    InitDeviceCapsNames();
    if (m_parts.makeTools)
        m_tools = m_parts.makeTools();
    m_tools->Stats().MakeStatsWindow();
    if (m_parts.registerFileType)
        RegisterReplayFileType("replay");
    return true;
}

void CMainFrame::PostCommExit(CommExitReason reason)
{
    m_startup->PostCommExit(reason);
}

bool CMainFrame::IsBeta() const
{
    return m_startup->IsBeta();
}

StartupFrame& CMainFrame::Workers()
{
    return *m_startup;
}

void CMainFrame::HideSplash()
{
    HideSplashWindow();
}

// ---- GUI thread ----

intptr_t CMainFrame::OnMessage(ui::Message& message)
{
    switch (message.id) {
    case kServerMessage: {
        auto server = message.TakePayload<CQZMessage>();
        if (!m_routing || !server)
            return 0;
        m_dispatcher.OnServerMessage(std::move(server));
        m_links.Refresh();
        return 0;
    }
    case kConnectedMessage:
        if (m_routing)
            OnConnected(message.wparam != 0);
        return 0;
    case kBringLobbyMessage:
        if (m_lobby)
            m_lobby->BringToFront();
        return 0;
    case kShowChatMessage: ShowChatOnSmallScreen(reinterpret_cast<ui::Window*>(message.lparam)); return 0;
    case kTableClosedMessage: OnTableClosed(reinterpret_cast<const TableView*>(message.lparam)); return 0;
    case kWaitingListMessage:
        if (auto table = message.TakePayload<TString>())
            OnTableWaitingList(*table);
        return 0;
    case kCommExitMessage: OnUpgradeRequired(CommExitReason(message.wparam)); return 0;
    case kStartupMessage: OnStartup(); return 1;
    case kSignUpMessage: ShowRegistrationDialog(); return 0;
    case kLinkLostMessage:
        if (m_routing)
            StartNotifyTimer();
        return 0;
    case kErrorBoxMessage: {
        const auto* request = reinterpret_cast<const StartupSequence::ErrorBox*>(message.lparam);
        // Nobody is left to read a box once the client closes.
        if (request && !m_closing)
            ui::MessageBox(BoxOwner(), request->text, request->caption, ui::Buttons::Ok, ui::Icon::Stop);
        return 0;
    }
    default: return 0;
    }
}

void CMainFrame::OnStartup()
{
    if (IsAppExiting() || m_startupDone)
        return;
    LoadSoundOption();
    // What the web profile has told so far: the browser is not started for it (before the
    // log-in dialog, the first read found none anyway, the profile telling its cookies later).
    CDict cookies;
    if (ReadCookies(Brand().cookieAddress, cookies))
        cookies.Get("refer", m_referral);
    // The browser (the lobby's welcome page) starts once the log-in dialog is on screen.
    ui::HoldWebStart();
    if (m_parts.makeLobby)
        m_lobby = m_parts.makeLobby(*this);
    m_login = std::make_unique<CLoginDlg>(static_cast<LoginHost&>(*this), this);
    if (IsAppExiting())
        return;
    if (m_lobby)
        BuildShippedMenus(m_menuCommands, m_webLinks);
    // Periodic: a tourney registration the server left unanswered expires within 5 s of its
    // deadline, also while nothing else happens.
    SetTimer(kRegistrationTimer, 5000);
    // The skin's card sheets are the two-colour deck, decoded when first drawn: only the
    // four-colour deck has to be loaded over them.
    if (GetSettingBool("4ColorCards"))
        m_graphics.LoadCardSheets();
    m_startupDone = true;
    // The lobby places itself (the top left of the screen).
    if (m_lobby && m_lobby->Window())
        m_lobby->Window()->Show();
    if (m_login)
        ui::CentreOnScreen(*m_login);
    m_links.Start();
    ShowLoginDialog();
    ui::ReleaseWebStartOnceDrawn(m_login.get());
    if (!m_replayPath.empty()) {
        OpenReplay(m_replayPath);
        m_replayPath.clear();
    }
}

void CMainFrame::OnConnected(bool loggedInBefore)
{
    if (m_lobby)
        m_lobby->OnConnected();
    if (m_login)
        m_login->OnConnected(loggedInBefore);
    if (!m_whatsNewShown && m_parts.showWhatsNew) {
        m_parts.showWhatsNew(*this);
        // The player may be typing his password: the keyboard stays with him.
        if (IsLoginDialogVisible())
            m_login->BringToFront();
    }
    m_whatsNewShown = true;
}

void CMainFrame::OnMainLinkUp()
{
    GameLinkSink().Send(CreateType254Request(Brand().skinId, m_connectedBefore));
    m_connectedBefore = true;
    m_tables.Map().ForEach([](const TString& name, TableView& table) {
        if (!table.IsSeated())
            SendGameMessage(msgtype::kTableRequest, name);
    });
    // Whether a log-in came before is read now, not when the post is handled: the answer to a
    // log-in queued while connecting may be handled first, and was taken for an earlier one
    // (the log-in went out twice).
    Post(kConnectedMessage, Account().screenName.empty() ? 0 : 1);
}

void CMainFrame::OnTimer(uint32_t id)
{
    // No animations flag is refreshed per tick: nothing reads one (the option is only stored).
    if (id == kRegistrationTimer)
        m_registrations.Expire(platform::MonotonicMs());
    else
        m_links.OnTimer(id);
}

void CMainFrame::ShowLinkState(bool gameUp, bool listUp)
{
    if (m_lobby)
        m_lobby->OnLinkState(gameUp, listUp);
    if (m_login)
        m_login->SetLinkState(gameUp);
}

ui::Window* CMainFrame::BoxOwner()
{
    if (IsLoginDialogVisible())
        return m_login.get();
    if (m_lobby && m_lobby->Window() && m_lobby->Window()->IsShown())
        return m_lobby->Window();
    return this;
}

void CMainFrame::ShowLoginDialog()
{
    if (!m_login)
        return;
    // The dialog shows the link state: it is looked at once a second while the dialog is up.
    if (!m_tornDown) {
        SetTimer(LinkSupervisor::kLinkStateTimer, LinkSupervisor::kLinkStateMs);
        m_links.Refresh(true);
    }
    m_login->Show();
    m_login->BringToFront();
    // A start without a screen (a package check, a script) waits for this line.
    DebugOutput(TString("Log-in dialog shown"));
}

void CMainFrame::HideLoginDialog()
{
    if (m_login)
        m_login->Show(false);
    // The client's lobby shows no link state (the basic one does): nothing is left to look for.
    if (m_parts.makeLobby)
        KillTimer(LinkSupervisor::kLinkStateTimer);
}

void CMainFrame::PlayYourTurnSound(TableView* table, bool bringForward, bool repeat)
{
    PlayGameSound(repeat ? "sounds\\your_turn_repeat.wav" : "sounds\\your_turn.wav", true);
    if (table && bringForward)
        table->BringForward();
}

bool CMainFrame::ApplyOptions(uint32_t command)
{
    const bool applied = ApplyOptionCommand(command, [this] {
        return ui::MessageBox(BoxOwner(),
                              "You are low on disk space.\nAre you sure you want to enable automatic "
                              "logging of hand history to disk?",
                              "Low disk space...", ui::Buttons::YesNo) == ui::Answer::Yes;
    });
    if (applied && command == 0x8047)
        m_graphics.LoadCardSheets();
    // An idle table runs no timer that would notice the change.
    if (applied)
        m_tables.Map().ForEach([](const TString&, TableView& table) { table.OnOptionsChanged(); });
    if (applied && command == 0x8046) {
        m_startup->SetLocalTime(GetSettingBool("Local Time"));
        if (m_lobby) {
            m_lobby->DrawPingTime();
            m_lobby->PollCurrentView();
        }
    }
    return applied;
}

bool CMainFrame::BeginTourneyRegistration(int32_t id)
{
    if (m_registrations.Begin(id, platform::MonotonicMs()))
        return true;
    ui::MessageBox(BoxOwner(), "This tournament registraion is already in progress, please be patient...\n\nThank you!",
                   "Registration in progress...", ui::Buttons::Ok, ui::Icon::Information);
    return false;
}

void CMainFrame::ShowRegistrationDialog()
{
    if (m_tornDown)
        return;
    if (IsLoginDialogVisible())
        HideLoginDialog();
    m_signUp.Show();
}

CWebDialog& CMainFrame::WebDialog()
{
    if (!m_webDialog) {
        m_webDialog = std::make_unique<CWebDialog>(this);
        // The frame's own command; the lobby registers the rest.
        m_webDialog->RegisterClientCommand("client:web_dialog:close",
                                           [this](const std::string&, const ClientUrlParams&) {
                                               m_webDialog->ShowPage(0);
                                               return true;
                                           });
    }
    return *m_webDialog;
}

void CMainFrame::AddTableWindow(const TString& name, std::unique_ptr<TableView> window, int tableClass)
{
    m_tables.Add(name, std::move(window));
    m_tools->Chat().OpenConversation(name, tableClass);
}

void CMainFrame::ShowChatOnSmallScreen(ui::Window* table)
{
    // On a small screen the table leaves no room for its panel's chat: the chat window shows,
    // over the table where it hides no seat (the screen's middle would hide the board).
    if (!FrameScreen::IsAtMost800x600())
        return;
    std::optional<ui::Point> middle;
    // The message was posted: the table may have closed since.
    m_tables.Map().ForEach([&](const TString&, TableView& view) {
        auto* window = dynamic_cast<TableWindow*>(&view);
        if (!window || &window->TopWindow() != table || !table->isVisible())
            return;
        // The table's client area from its frame's place: before the window manager framed it,
        // Qt's idea of the client area is the frame's.
        const QMargins frame = ui::ExpectedFrame(*table);
        const ui::Point at = window->SmallScreenChatMiddle();
        const QPoint screen = table->pos() + QPoint(frame.left() + at.x, frame.top() + at.y);
        middle = ui::Point{screen.x(), screen.y()};
    });
    m_tools->Chat().ShowChatWindow(middle);
}

void CMainFrame::OnTableClosed(const TableView* window)
{
    const TableRegistry::Closed closed = m_tables.Close(window);
    if (!closed.owned)
        return;
    if (closed.named)
        m_tools->Chat().CloseConversation(closed.name);
    // The window may still be on the stack (its own box, a direct send): it is freed from the
    // loop, once no modal loop runs.
    QTimer::singleShot(0, this, [this] { RunAtTopLevel([this] { m_tables.DestroyClosed(); }); });
    if (m_tables.Map().Count() == 0 && m_lobby && m_lobby->Window())
        m_lobby->Window()->Show();
}

void CMainFrame::ShowServerNotice(const TString& text, const TString& caption)
{
    // Modeless: the notice must not hold up the messages behind it. It frees itself once closed.
    auto* box = new CQZMsgBox(BoxOwner(), ToStd(text), ToStd(caption), CQZMsgBox::kIconInformation, 0, 0, 0,
                              CQZMsgBox::kControl1, false);
    box->Show();
}

void CMainFrame::OnUpgradeRequired(CommExitReason reason)
{
    if (m_closing)
        return;
    AskRequiredUpgrade(reason, m_parts.packageManaged, m_startup->UpgraderArgument(), this);
    ::SetSplashStatus(kSplashShuttingDown);
    SetAppExiting();
    CloseFrame();
}

bool CMainFrame::OnClose()
{
    CloseFrame();
    return true;
}

void CMainFrame::CloseFrame()
{
    if (m_closing)
        return;
    SetAppExiting();
    RunAtTopLevel([this] {
        if (m_closing)
            return;
        m_closing = true;
        Teardown();
        if (m_parts.onClosed)
            m_parts.onClosed();
    });
}

void CMainFrame::RunAtTopLevel(std::function<void()> step)
{
    if (QThread::currentThread()->loopLevel() > 1) {
        QTimer::singleShot(50, this, [this, step = std::move(step)]() mutable { RunAtTopLevel(std::move(step)); });
        return;
    }
    step();
}

void CMainFrame::Teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    m_closing = true;
    SetAppExiting();
    KillTimer(kRegistrationTimer);
    m_links.Stop();
    // Saved before the connection threads end, not after: a thread stuck on its socket cannot cost the settings.
    // Settings that were never loaded are not written over the player's with the defaults.
    if (m_startup->SettingsLoaded()) {
        SaveSoundOption();
        SaveSettingsOrTell(BoxOwner());
    }
    m_tools->Stats().SaveGameStats();
    m_routing = false;
    CTickerController::Instance().StopTickerController();
    m_tables.Clear();
    StartupSequence::StopWorkers(m_startup, m_parts.startupStopBoundMs);
    // Nothing runs on another thread from here: free what the threads and windows shared.
    CloseCashierProgress();
    DestroyWhatsNewDlg();
    m_signUp.Destroy();
    m_webDialog.reset();
    m_tableFactory.DropProgress();
    m_login.reset();
    m_lobby.reset();
    // The community tools save what they keep, and their windows draw with the fonts and
    // pictures freed below: they go first. Whatever asks for the tools later finds basic ones.
    m_tools = std::make_unique<BasicCommunityTools>();
    DestroySplash();
    m_graphics.Release();
    // A start that never drew the log-in dialog leaves no hold behind.
    ui::ReleaseWebStart();
}
