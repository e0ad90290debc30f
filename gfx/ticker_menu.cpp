// The strip's window side: docking and floating, its context menu and the choices that
// apply to every strip.
#include <QGuiApplication>
#include <QScreen>

#include "gfx/gfx_settings.h"
#include "gfx/ticker.h"
#include "platform/ui/menu.h"
#include "platform/ui/message_box.h"

namespace {

uint32_t Checked(bool on)
{
    return on ? uint32_t(ui::Menu::kChecked) : 0u;
}

} // namespace

// ---- showing and attaching ----------------------------------------------------------------

bool CQZTicker::SetRunning(bool running)
{
    const bool old = m_running;
    m_running = running;
    return old;
}

void CQZTicker::ShowTicker(bool show)
{
    if (!show && m_attach == kFloating)
        return;
    Show(show);
}

void CQZTicker::SetDirection(int direction)
{
    if (direction != kLeft && direction != kUp && direction != kDown)
        return;
    if (direction == m_direction)
        return;
    m_direction = direction;
    m_bounceActive = false;
    // The text on the strip starts again from the new side.
    if (!m_current.empty())
        Place();
    update();
}

void CQZTicker::SetAttach(int attach)
{
    if (attach == m_attach)
        return;
    m_attach = attach;
    if (attach == kFloating) {
        const QScreen* screen = QGuiApplication::primaryScreen();
        const int32_t width = screen ? screen->geometry().width() : m_rect.Width();
        setParent(nullptr, Qt::Tool | (m_caption ? Qt::WindowFlags() : Qt::FramelessWindowHint));
        MoveTo(ui::Rect::FromXywh(0, 0, width, m_rect.Height()));
        Show(true);
    } else {
        setParent(m_parent, Qt::Widget);
        MoveTo(m_rect);
        Show(m_running);
    }
    RenderBackground();
}

void CQZTicker::OnCommand(uint32_t id)
{
    switch (id) {
    case kCmdToggleCaption:
        m_caption = !m_caption;
        if (m_attach == kFloating) {
            // The client area stays where it is.
            const QPoint at = mapToGlobal(QPoint(0, 0));
            setWindowFlag(Qt::FramelessWindowHint, !m_caption);
            move(at);
            Show(true);
        }
        update();
        break;
    case kCmdToggleAttach: SetAttach(m_attach == kDocked ? kFloating : kDocked); break;
    case kCmdToggleTopmost: SetTopmost(!IsTopmost()); break;
    case kCmdScrollLeft: SetTickerDirection(kLeft); break;
    case kCmdScrollUp: SetTickerDirection(kUp); break;
    case kCmdScrollDown: SetTickerDirection(kDown); break;
    case kCmdSpeedMin: SetTickerSpeed(1, 60); break;
    case kCmdSpeedAvg: SetTickerSpeed(2, 30); break;
    case kCmdSpeedMax: SetTickerSpeed(3, 10); break;
    default: break;
    }
}

void CQZTicker::ShowMenu(ui::Point screen)
{
    if (m_menuMask == 0)
        return;
    ui::Menu menu;
    const int32_t direction = GfxSettingInt("Ticker Direction");
    if (m_menuMask & kMenuAttach) {
        menu.AppendItem(kCmdToggleAttach, m_attach == kDocked ? "Attach To Desktop" : "Attach To Poker Client");
    }
    if (m_menuMask & kMenuLeft)
        menu.AppendItem(kCmdScrollLeft, "Scroll Left", Checked(direction == 1));
    if (m_menuMask & kMenuUp)
        menu.AppendItem(kCmdScrollUp, "Scroll Up", Checked(direction == 3));
    if (m_menuMask & kMenuDown)
        menu.AppendItem(kCmdScrollDown, "Scroll Down", Checked(direction == 4));
    if (m_menuMask & (kMenuAttach | kMenuLeft | kMenuSpeed)) {
        const int32_t speed = GfxSettingInt("Ticker Speed");
        ui::Menu& sub = menu.AppendSubmenu("Ticker Speed");
        sub.AppendItem(kCmdSpeedMin, "Min", Checked(speed == 1));
        sub.AppendItem(kCmdSpeedAvg, "Avg", Checked(speed == 2));
        sub.AppendItem(kCmdSpeedMax, "Max", Checked(speed == 3));
    }
    menu.TrackPopup(this, screen);
}

bool CQZTicker::OnMouse(const ui::MouseEvent& event)
{
    switch (event.kind) {
    case ui::MouseKind::RightUp: ShowMenu(ClientToScreen(event.pos)); return true;
    case ui::MouseKind::Move:
        m_lastMouse = event.pos;
        if (m_menuMask != 0 && !m_tracking) {
            m_tracking = true;
            SetTimer(kTipTimer, 1000);
        }
        return false;
    default: return false;
    }
}

void CQZTicker::leaveEvent(QEvent* event)
{
    m_tracking = false;
    KillTimer(kTipTimer);
    m_tip.Hide();
    ui::Window::leaveEvent(event);
}

// ---- every strip at once ------------------------------------------------------------------

void SetTickerDirection(int direction)
{
    for (CQZTicker* ticker : CQZTicker::All())
        ticker->SetDirection(direction);
    SetGfxSettingInt("Ticker Direction", direction - 2);
}

void SetTickerSpeed(int speed, uint32_t intervalMs)
{
    for (CQZTicker* ticker : CQZTicker::All()) {
        if (ticker->SetScrollInterval(intervalMs))
            continue;
        if (ticker->IsLobby()) {
            ui::MessageBox(ticker, "Unable to set Min ticker speed!", "");
        } else {
            ui::MessageBox(ticker, "Unable to change Ticker speed!", "");
            return;
        }
    }
    SetGfxSettingInt("Ticker Speed", speed);
}
