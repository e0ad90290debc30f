// The frame's road from a table message (type 6) to a shown table window, and where each
// new table window goes.
#include <QApplication>
#include <QGuiApplication>
#include <QMargins>
#include <QScreen>

#include "platform/ui/message_box.h"
#include "platform/ui/window_frame.h"
#include "shell/main_frame.h"
#include "shell/web/progress_splash.h"
#include "shell/web/whats_new_dlg.h"

void CMainFrame::OpenTableWindow(CQZMessage& message)
{
    TString code;
    if (message.Name().empty() || !message.Get("ET", code) || code.empty()) {
        // No window comes: the progress must not stay up.
        HideProgress();
        return;
    }
    bool built = false;
    switch (code.c_str()[0]) {
    case 'B': built = CreateBadugiTable(message, code); break;
    case 'H': built = CreateHoldemTable(message, code); break;
    case 'L':
    case 'O': built = CreateOmahaTable(message, code); break;
    case 'S':
    case 'T': built = Create7CardTable(message, code); break;
    default:
        // No window comes for an unknown game: the progress must not stay up.
        HideProgress();
        return;
    }
    if (built && m_lobby && m_lobby->Window())
        m_lobby->Window()->Minimize();
}

bool CMainFrame::CreateHoldemTable(CQZMessage& message, const TString& code)
{
    return CreateLiveTable(message, code);
}

bool CMainFrame::CreateOmahaTable(CQZMessage& message, const TString& code)
{
    return CreateLiveTable(message, code);
}

bool CMainFrame::CreateBadugiTable(CQZMessage& message, const TString& code)
{
    return CreateLiveTable(message, code);
}

bool CMainFrame::Create7CardTable(CQZMessage& message, const TString& code)
{
    return CreateLiveTable(message, code);
}

bool CMainFrame::CreateLiveTable(CQZMessage& message, const TString& code)
{
    ZevozOettings settings;
    if (!InitTableWindow(message, settings)) {
        // No window comes: the progress must not stay up.
        HideProgress();
        return false;
    }
    const TableWindowClass windowClass = TableWindowClassOf(ToStd(code), false);
    std::unique_ptr<TableWindow> window =
        m_parts.makeTable ? m_parts.makeTable(*this, windowClass, settings, false) : nullptr;
    if (!CheckTableGraphics(window.get()))
        return false;
    window->AddChatPane(settings.key, settings.tableType);
    CascadeTableWindow(*window);
    window->TopWindow().Show();
    // Messages reach the window by the name the table's messages carry.
    AddTableWindow(message.Name(), std::move(window), settings.tableType);
    return true;
}

bool CMainFrame::InitTableWindow(CQZMessage& message, ZevozOettings& settings)
{
    if (m_tables.Map().Contains(message.Name()) || !PrepareZevozOettings(message, settings))
        return false;
    SetProgress(50);
    return true;
}

bool CMainFrame::PrepareZevozOettings(CQZMessage& message, ZevozOettings& settings)
{
    if (ParseZevozOettings(message, settings))
        return true;
    settings = ZevozOettings();
    if (!m_lobby || !m_lobby->FindTableSettings(message.Name(), settings))
        return false;
    settings.key = message.Name();
    return true;
}

bool CMainFrame::CheckTableGraphics(TableWindow* window)
{
    SetProgress(75);
    if (!window) {
        HideProgress();
        ui::MessageBox(BoxOwner(), "Table was unable to load due to missing graphics!", "Table Error", ui::Buttons::Ok,
                       ui::Icon::Exclamation);
        return false;
    }
    SetProgress(87);
    SetProgress(100);
    return true;
}

namespace {

ui::Rect ToRect(const QRect& r)
{
    return ui::Rect::FromXywh(r.x(), r.y(), r.width(), r.height());
}

} // namespace

void CMainFrame::CascadeTableWindow(TableWindow& table)
{
    ui::Window& window = table.TopWindow();
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    ui::Window* last = m_lastCascaded.Get();
    if (last && !last->isVisible())
        last = nullptr;
    const QMargins margins = ui::ExpectedFrame(window, last);
    // A window opens where the last one opened unless the client places it. One the client
    // never placed would go where the window manager likes (low on the screen, leaving no room
    // for the tables after it, or its side panel past the edge): it starts at the screen's corner.
    const bool placedBefore = window.testAttribute(Qt::WA_Moved);
    QPoint origin = placedBefore ? window.pos() : screen->availableGeometry().topLeft();
    if (last) {
        const QMargins lastFrame = ui::DrawnFrame(*last);
        // The window manager put the last table where it chose and framed it after it showed:
        // its client area now is the one to go below (until it is framed, the one remembered is).
        if (!lastFrame.isNull() && m_cascade.remembered) {
            m_cascade.client = ToRect(last->geometry());
            origin = last->geometry().topLeft() - QPoint(lastFrame.left(), lastFrame.top());
        } else {
            origin = last->pos();
            // Not framed yet (opened in the same moment): it goes below the frame it will get.
            if (m_cascade.remembered && !margins.isNull())
                m_cascade.client = ToRect(QRect(origin + QPoint(margins.left(), margins.top()), last->size()));
        }
        if (placedBefore)
            origin = window.pos();
    }
    const QRect outer(origin, window.size().grownBy(margins));
    const ui::Rect frame = ToRect(outer);
    const ui::Rect client = ToRect(outer.marginsRemoved(margins));
    const ui::Rect placed =
        CascadeTableRect({screen->geometry().width(), screen->geometry().height()}, frame, client, m_cascade);
    if (placed.top != frame.top || placed.left != frame.left || !placedBefore)
        window.move(placed.left, placed.top);
    m_lastCascaded = window.Ref();
}

void CMainFrame::HideProgress()
{
    if (m_progressSplash)
        m_progressSplash->SetProgress(100);
}

void CMainFrame::RunTableMenuCommand(uint32_t command)
{
    if (command >= 32817 && command <= 32900) {
        ApplyOptions(command);
        return;
    }
    switch (command) {
    case 32901: ShowHandHistoryWindow(); return;
    case 32810: ShowWhatsNewDlg(this); return;
    default:
        if (m_lobby && m_lobby->Window())
            m_lobby->Window()->Command(command);
        return;
    }
}
