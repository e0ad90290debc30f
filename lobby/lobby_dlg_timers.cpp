// The lobby's timers, its size and activation rules, keys, cashier command and the quit.
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPointer>
#include <QWindowStateChangeEvent>

#include "gfx/ticker.h"
#include "lobby/lobby_dlg.h"
#include "lobby/tables/tourney_details.h"
#include "platform/sys/clock.h"
#include "platform/ui/message_box.h"
#include "protocol/message_types.h"
#include "shell/brand_texts.h"

namespace {

// How long the quit lets merges under way end while it keeps handling events.
constexpr int kMergeWaitMs = 2000;

// Gives an empty string for text that is empty or all blanks. Otherwise the length runs from the
// first to the last kept character, so "  ab " has first 2 and last 3 and yields substr(2, 2).
std::string Trimmed(const TString& text)
{
    std::string s = ToStd(text);
    const size_t first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

} // namespace

void CLobbyDlg::OnTimer(uint32_t id)
{
    DrawPingTime();
    const int tab = m_strip.Current();
    switch (id) {
    case kPollTimer:
        if (m_poll.ListTimersActive(tab) && m_poll.OnPollTimer(tab))
            m_tables->PollCurrentView();
        return;
    case kRefreshTimer:
        ArmRefresh();
        if (m_poll.ListTimersActive(tab) && m_poll.PollingEnabled())
            RequestDueRefresh();
        return;
    case kKeepAliveTimer:
        if (m_poll.OnKeepAliveTimer())
            m_frame.PlayersLink().Send(std::make_unique<CQZMessage>(msgtype::kListHello));
        return;
    case kChatGraceTimer:
        m_chat.OnGraceOver();
        TellPages(LobbyEvent::kChatGraceOver);
        return;
    case kMinimiseTimer:
        // Killed on its first tick, so one deactivation gives at most one minimise. The tab is
        // tested again because it may have changed since the timer was set.
        KillTimer(kMinimiseTimer);
        if (tab == lobbytab::kTables)
            Minimize();
        return;
    default: return;
    }
}

// Slots 0 to 5 ask for a table's players and higher ones for tourney details counted from 6, so
// slot 7 becomes RequestSttDetails(1); a negative slot means nothing is due.
void CLobbyDlg::RequestDueRefresh()
{
    const int slot = m_poll.TakeDueSlot();
    if (slot < 0)
        return;
    if (slot < 6)
        m_tables->RequestTablePlayers(slot);
    else
        m_tables->Tourney().RequestSttDetails(slot - 6);
}

// Losing activation on the tables tab starts the countdown to minimising, and regaining it cancels
// the countdown. A running quit does not start one.
void CLobbyDlg::OnActivate(bool active)
{
    m_poll.OnActivate(active);
    if (active)
        KillTimer(kMinimiseTimer);
    else if (m_strip.Current() == lobbytab::kTables && !m_quitting)
        SetTimer(kMinimiseTimer, kMinimiseAfterMs);
}

bool CLobbyDlg::event(QEvent* e)
{
    switch (e->type()) {
    case QEvent::WindowStateChange: OnSizeChange(isMinimized()); break;
    case QEvent::Hide:
        // A minimised window is reported by the state change case, so a hide counts here when it
        // comes from something else, such as the hide() in Quit().
        if (!isMinimized())
            OnSizeChange(true);
        break;
    case QEvent::Show: OnSizeChange(false); break;
    case QEvent::DragEnter: {
        auto* drag = static_cast<QDragEnterEvent*>(e);
        // Qt sends the drop only to a widget that accepted the drag when it entered.
        if (drag->mimeData()->hasUrls())
            drag->acceptProposedAction();
        return true;
    }
    case QEvent::Drop: {
        const QList<QUrl> urls = static_cast<QDropEvent*>(e)->mimeData()->urls();
        if (!urls.isEmpty() && urls.first().isLocalFile()) {
            const std::string path = urls.first().toLocalFile().toStdString();
            if (path.size() <= 4096)
                m_frame.OpenReplay(path);
        }
        return true;
    }
    default: break;
    }
    return ui::Window::event(e);
}

void CLobbyDlg::OnSizeChange(bool minimisedOrHidden)
{
    // One change can arrive through more than one event; a repeat of the current state stops here,
    // so polling and the hello are not doubled.
    if (minimisedOrHidden == m_wasMinimised)
        return;
    m_wasMinimised = minimisedOrHidden;
    const PollState::Resumed resumed = m_poll.OnSize(minimisedOrHidden);
    if (resumed.poll && m_tables)
        m_tables->PollCurrentView();
    if (resumed.keepAlive)
        m_frame.PlayersLink().Send(std::make_unique<CQZMessage>(msgtype::kListHello));
    // The hide() in Quit() raises an event that comes through here, and the chat is left out of
    // it.
    if (!m_quitting)
        m_chat.OnSize(m_strip.Current(), minimisedOrHidden);
}

bool CLobbyDlg::OnKey(const ui::KeyEvent& event)
{
    if (!event.down)
        return false;
    // The lobby never closes on Escape, and Enter never ends it.
    if (event.key == ui::kKeyEscape)
        return true;
    if (event.key == ui::kKeyReturn) {
        const int tab = m_strip.Current();
        if (tab == lobbytab::kChat) {
            if (CLobbyTab* page = m_pages[lobbytab::kChat])
                page->OnEnter();
        } else if (tab == lobbytab::kTables) {
            m_tables->OpenCurrentSelection();
        }
        return true;
    }
    return false;
}

void CLobbyDlg::BringToFront()
{
    Show();
    ui::Window::BringToFront();
}

void CLobbyDlg::OnCashierCommand(int kind)
{
    const CashierNotice& notice = m_frame.Notice();
    if (kind == 0 && notice.active) {
        std::string text = ToStd(notice.text);
        const std::string one = Trimmed(notice.line1), two = Trimmed(notice.line2);
        if (!one.empty() || !two.empty())
            text += "\r\n\r\n" + (one.empty() ? two : one + "\r\n" + two);
        ui::MessageBox(this, text, ToStd(notice.title), ui::Buttons::Ok, ui::Icon::Stop);
        return;
    }
    m_frame.OpenCashierPage(kind);
}

bool CLobbyDlg::OnClose()
{
    Quit();
    // The lobby is hidden by the quit, never destroyed by its close box.
    return false;
}

// Returns false if a quit is already running, the player declines or a table stays open. The order
// matters: tables close first, since that step can still cancel the quit, and the shutdown, the
// log-out and the end of the timers follow once it has succeeded.
bool CLobbyDlg::Quit()
{
    if (m_quitting)
        return false;
    // The message box, the closing of tables and the pumping below can handle events that delete
    // the dialog. The guarded pointer turns null then, so it is tested before members are used
    // again.
    QPointer<CLobbyDlg> self(this);
    const std::string title = ToStd(Brand().productName);
    const ui::Answer answer = ui::MessageBox(this, "Do you really want to quit " + title + " ?", "Exiting",
                                             ui::Buttons::YesNo, ui::Icon::Question);
    if (!self || answer != ui::Answer::Yes)
        return false;
    // Set before the tables close, so that a second Quit() or a deactivation in the meantime is
    // turned away.
    m_quitting = true;
    const bool closed = m_frame.CloseAllTables();
    if (!self)
        return false;
    if (!closed) {
        m_quitting = false;
        return false;
    }
    // No merge starts from here on; a quit that a table stopped leaves the lists running.
    m_tables->BeginShutdown();
    m_frame.GameLink().Send(std::make_unique<CQZMessage>(msgtype::kLogout));
    KillTimer(kPollTimer);
    KillTimer(kRefreshTimer);
    KillTimer(kKeepAliveTimer);
    hide();
    // Merges under way end while events are still handled, within a bound; their results
    // are dropped.
    const uint64_t until = platform::MonotonicMs() + kMergeWaitMs;
    // self is tested first because the pumped events may delete the dialog and m_tables with it.
    while (self && !m_tables->WaitForMerges(std::chrono::milliseconds(20)) && platform::MonotonicMs() < until)
        ui::PumpMessages(20);
    if (!self)
        return true;
    // The frame lets the game link write its queue (the log-out among it) before it stops.
    m_frame.EndClient();
    return true;
}
