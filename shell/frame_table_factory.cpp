#include "shell/frame_table_factory.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMargins>
#include <QScreen>

#include "platform/ui/message_box.h"
#include "platform/ui/window_frame.h"
#include "shell/main_frame.h"
#include "shell/web/progress_splash.h"
#include "protocol/replay_file.h"
#include "shell/frame_replay.h"
#include "shell/table_registry.h"
#include "shell/table_window.h"

FrameTableFactory::FrameTableFactory(CMainFrame& frame, const FrameParts& parts, TableRegistry& tables)
    : m_frame(frame), m_parts(parts), m_tables(tables)
{}

FrameTableFactory::~FrameTableFactory() = default;

void FrameTableFactory::OpenTableWindow(CQZMessage& message)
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
    if (built && m_frame.Lobby() && m_frame.Lobby()->Window())
        m_frame.Lobby()->Window()->Minimize();
}

void FrameTableFactory::OpenReplay(const std::string& path)
{
    std::vector<CQZMessage> packets;
    std::vector<size_t> handIndex;
    if (!LoadReplayFile(path, packets, handIndex))
        return;
    // A replay of one packet describes no table: nothing opens.
    CQZMessage description;
    if (!DescribeReplayTable(packets, description))
        return;
    ZevozOettings settings;
    // A description short of its type still replays (as a real-money table): the game code decides.
    (void)ParseZevozOettings(description, settings);
    const TableWindowClass windowClass = TableWindowClassOf(ToStd(settings.gameCode), true);
    if (windowClass == TableWindowClass::kNone || !m_parts.makeTable) {
        ui::MessageBox(m_frame.BoxOwner(), "Table was unable to load...", "Table Error", ui::Buttons::Ok,
                       ui::Icon::Exclamation);
        return;
    }
    std::unique_ptr<TableWindow> window = m_parts.makeTable(m_frame, windowClass, settings, true);
    if (!window) {
        ui::MessageBox(m_frame.BoxOwner(), "Table was unable to load due to missing graphics!", "Table Error",
                       ui::Buttons::Ok, ui::Icon::Exclamation);
        return;
    }
    window->LoadReplay(std::move(packets), std::move(handIndex));
    CascadeTableWindow(*window);
    window->TopWindow().Show();
    window->TopWindow().BringToFront();
    // The frame owns it, but it is no table of the room: no name, no place in the count.
    m_tables.AddUnnamed(std::move(window));
}

bool FrameTableFactory::CreateHoldemTable(CQZMessage& message, const TString& code)
{
    return CreateLiveTable(message, code);
}

bool FrameTableFactory::CreateOmahaTable(CQZMessage& message, const TString& code)
{
    return CreateLiveTable(message, code);
}

bool FrameTableFactory::CreateBadugiTable(CQZMessage& message, const TString& code)
{
    return CreateLiveTable(message, code);
}

bool FrameTableFactory::Create7CardTable(CQZMessage& message, const TString& code)
{
    return CreateLiveTable(message, code);
}

bool FrameTableFactory::CreateLiveTable(CQZMessage& message, const TString& code)
{
    ZevozOettings settings;
    if (!InitTableWindow(message, settings)) {
        // No window comes: the progress must not stay up.
        HideProgress();
        return false;
    }
    const TableWindowClass windowClass = TableWindowClassOf(ToStd(code), false);
    std::unique_ptr<TableWindow> window =
        m_parts.makeTable ? m_parts.makeTable(m_frame, windowClass, settings, false) : nullptr;
    if (!CheckTableGraphics(window.get()))
        return false;
    window->AddChatPane(settings.key, settings.tableType);
    CascadeTableWindow(*window);
    window->TopWindow().Show();
    // Messages reach the window by the name the table's messages carry.
    m_frame.AddTableWindow(message.Name(), std::move(window), settings.tableType);
    return true;
}

bool FrameTableFactory::InitTableWindow(CQZMessage& message, ZevozOettings& settings)
{
    if (m_tables.Map().Contains(message.Name()) || !PrepareZevozOettings(message, settings))
        return false;
    SetProgress(50);
    return true;
}

bool FrameTableFactory::PrepareZevozOettings(CQZMessage& message, ZevozOettings& settings)
{
    if (ParseZevozOettings(message, settings))
        return true;
    settings = ZevozOettings();
    if (!m_frame.Lobby() || !m_frame.Lobby()->FindTableSettings(message.Name(), settings))
        return false;
    settings.key = message.Name();
    return true;
}

bool FrameTableFactory::CheckTableGraphics(TableWindow* window)
{
    SetProgress(75);
    if (!window) {
        HideProgress();
        ui::MessageBox(m_frame.BoxOwner(), "Table was unable to load due to missing graphics!", "Table Error",
                       ui::Buttons::Ok, ui::Icon::Exclamation);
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

void FrameTableFactory::CascadeTableWindow(TableWindow& table)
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

void FrameTableFactory::HideProgress()
{
    if (m_progressSplash)
        m_progressSplash->SetProgress(100);
}

void FrameTableFactory::SetProgress(int percent)
{
    if (!m_progressSplash) {
        if (percent <= 0)
            return;
        m_progressSplash = std::make_unique<CProgressSplash>(&m_frame);
    }
    m_progressSplash->SetProgress(percent);
}

void FrameTableFactory::DropProgress()
{
    m_progressSplash.reset();
}
