// The frame's road from a table message (type 6) to a shown table window, and where each
// new table window goes.
#include <QGuiApplication>
#include <QScreen>

#include "platform/ui/message_box.h"
#include "shell/main_frame.h"
#include "shell/web/progress_splash.h"
#include "shell/web/whats_new_dlg.h"
#include "table/dialog_table.h"
#include "table/table_factory_rules.h"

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
    if (!InitTableWindow(message, settings))
        return false;
    const TableWindowClass windowClass = TableWindowClassOf(ToStd(code), false);
    std::unique_ptr<CDialogTable> window =
        m_parts.makeTable ? m_parts.makeTable(*this, windowClass, settings, false) : nullptr;
    if (!CheckTableGraphics(window.get()))
        return false;
    window->AddChatPane(settings.key, settings.tableType);
    CascadeTableWindow(*window);
    window->Show();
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

bool CMainFrame::CheckTableGraphics(CDialogTable* window)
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

void CMainFrame::CascadeTableWindow(CDialogTable& window)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect outer = window.frameGeometry();
    const QRect inner = window.geometry();
    const ui::Rect frame = ui::Rect::FromXywh(outer.x(), outer.y(), outer.width(), outer.height());
    const ui::Rect client = ui::Rect::FromXywh(inner.x(), inner.y(), inner.width(), inner.height());
    const ui::Rect placed =
        CascadeTableRect({screen->geometry().width(), screen->geometry().height()}, frame, client, m_cascade);
    if (placed.top != frame.top || placed.left != frame.left)
        window.move(placed.left, placed.top);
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
