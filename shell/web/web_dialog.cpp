#include "shell/web/web_dialog.h"

#include <QGuiApplication>

#include "platform/ui/window_placement.h"
#include "shell/web/my_html_view.h"

namespace {

constexpr ui::Size kPageSize{800, 600};
constexpr int kStripHeight = 100;

} // namespace

CWebDialog::CWebDialog(ui::Window* parent) : ui::Window(parent, ui::WindowKind::Dialog)
{
    SetClientSize(kPageSize);
    SetPageStyle(kSizable | kMinimizeBox | kMaximizeBox);
}

CWebDialog::~CWebDialog() = default;

CMyHtmlView* CWebDialog::EnsureView()
{
    if (!m_view) {
        m_view = new CMyHtmlView(this, kViewId);
        m_view->Commands() = m_commands;
        m_view->AllowContextMenu(!(m_style & kNoContextMenu));
        m_view->setGeometry(0, 0, width(), height());
        m_view->show();
    }
    return m_view;
}

void CWebDialog::OpenPage(const std::string& title, const std::string& address, bool bringToTop, int show)
{
    m_title = title;
    m_address = address;
    SetPageStyle(kSizable | kMinimizeBox | kMaximizeBox, kPageSize.cx, kPageSize.cy);
    if (!m_placed) {
        ui::CentreOnScreen(*this);
        m_placed = true;
    }
    // The view first: the engine's view makes Qt recreate a window already shown, which would
    // hand the desktop a second window under the same title.
    CMyHtmlView* view = EnsureView();
    if (!title.empty())
        SetTitle(title);
    if (show > 0)
        Show();
    else
        Show(false);
    if (address.empty())
        view->NavigateViaBlank(address);
    else
        view->Navigate(address);
    if (bringToTop)
        BringToFront();
}

void CWebDialog::SetPageStyle(uint32_t flags, int width, int height)
{
    m_style = flags;
    const bool wasShown = IsShown();
    Qt::WindowFlags f = windowFlags() | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    f.setFlag(Qt::WindowMinimizeButtonHint, (flags & kMinimizeBox) != 0);
    f.setFlag(Qt::WindowMaximizeButtonHint, (flags & kMaximizeBox) != 0);
    f.setFlag(Qt::CustomizeWindowHint, true);
    if (f != windowFlags()) {
        setWindowFlags(f);
        // A new set of flags hides the window.
        if (wasShown)
            Show();
    }
    // kSilent needs nothing: the engine never shows script error boxes.
    if (m_view)
        m_view->AllowContextMenu(!(flags & kNoContextMenu));
    if (width > 0 || height > 0)
        resize(width > 0 ? width : this->width(), height > 0 ? height : this->height());
    if (flags & kSizable) {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    } else {
        setFixedSize(size());
    }
}

void CWebDialog::ShowPage(int show)
{
    if (show) {
        Show();
        return;
    }
    Show(false);
    if (m_view)
        m_view->Navigate("about:blank");
}

bool CWebDialog::RegisterClientCommand(const std::string& address, ClientCommandHandler handler)
{
    Show(false);
    if (!m_commands.Register(address, handler))
        return false;
    if (m_view)
        m_view->RegisterClientCommand(address, std::move(handler));
    return true;
}

bool CWebDialog::OnClose()
{
    ShowPage(0);
    return false;
}

bool CWebDialog::OnKey(const ui::KeyEvent& event)
{
    // Enter does not end this dialog.
    return event.key == ui::kKeyReturn;
}

void CWebDialog::OnSize(ui::Size size)
{
    if (m_view)
        m_view->setGeometry(0, 0, size.cx, size.cy);
}

CExtWebDialog::CExtWebDialog(ui::Window* owner, PageStripOwner hooks)
    : CWebDialog(owner), m_owner(owner), m_hooks(std::move(hooks)), m_lastFocus(QGuiApplication::focusWindow())
{
    setWindowFlags(m_hooks.noCaption
                       ? Qt::Tool | Qt::FramelessWindowHint
                       : Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The activation's origin: the window that had the focus before this one got it.
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* now) { OnFocusWindow(now); });
}

void CExtWebDialog::OnFocusWindow(QWindow* now)
{
    const QPointer<QWindow> before = m_lastFocus;
    m_lastFocus = now;
    if (!now || now != windowHandle() || !m_owner || (before && before == m_owner->windowHandle()))
        return;
    if (m_owner->isMinimized())
        m_owner->showNormal();
    if (m_hooks.restorePanel)
        m_hooks.restorePanel();
    if (m_hooks.selectConversation)
        m_hooks.selectConversation();
}

ui::Rect CExtWebDialog::StripRect() const
{
    const QRect frame = m_owner->frameGeometry();
    return ui::Rect{frame.left(), frame.bottom() + 1, frame.right() + 1, frame.bottom() + 1 + kStripHeight};
}

void CExtWebDialog::ShowPage(const std::string& address)
{
    if (!m_owner)
        return;
    const ui::Rect strip = StripRect();
    MoveTo(strip);
    // A dialog frame: the strip is not sized by hand.
    setFixedSize(strip.right - strip.left, strip.bottom - strip.top);
    CMyHtmlView* view = EnsureView();
    Show();
    if (address.empty())
        view->NavigateViaBlank(address);
    else
        view->Navigate(address);
    BringToFront();
}

void CExtWebDialog::OnMove(ui::Point topLeft)
{
    if (!m_owner || m_snapping)
        return;
    const ui::Rect strip = StripRect();
    if (topLeft.x == strip.left && topLeft.y == strip.top)
        return;
    m_snapping = true;
    move(strip.left, strip.top);
    m_snapping = false;
}

bool CExtWebDialog::OnClose()
{
    deleteLater();
    return true;
}
