/*
 * Keeps one browser pane in a dialog that is hidden, not destroyed, between uses. OpenPage runs
 * the whole sequence: style and size, one-time centring, the view, caption, visibility and then
 * navigation. Commands registered before a view exists wait in m_commands and are handed over when
 * EnsureView makes it; later ones go to both places.
 */
#include "shell/web/web_dialog.h"

#include "platform/ui/window_placement.h"
#include "shell/web/my_html_view.h"

namespace {

constexpr ui::Size kPageSize{800, 600};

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
        // SetPageStyle may have run while there was no view to tell, so the menu choice is taken
        // from the stored style here.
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
    // Read before the flags change, because afterwards the window is already hidden and the answer
    // would be lost.
    const bool wasShown = IsShown();
    Qt::WindowFlags f = windowFlags() | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    f.setFlag(Qt::WindowMinimizeButtonHint, (flags & kMinimizeBox) != 0);
    f.setFlag(Qt::WindowMaximizeButtonHint, (flags & kMaximizeBox) != 0);
    // Turns off the platform's default title hints, so that the minimize and maximize bits set
    // above decide.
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
    // A dimension of 0 keeps its present value: 1000 and 0 on an 800 x 600 window ask for 1000 x
    // 600.
    if (width > 0 || height > 0)
        resize(width > 0 ? width : this->width(), height > 0 ? height : this->height());
    if (flags & kSizable) {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    } else {
        // Comes after the resize, since it freezes whatever size the window has now.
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
    // The dialog is hidden even when the registration is then refused.
    Show(false);
    if (!m_commands.Register(address, handler))
        return false;
    // The handler is moved only here, its last use; m_commands was given it first.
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
    // No layout manages the view, so it follows the client area by hand.
    if (m_view)
        m_view->setGeometry(0, 0, size.cx, size.cy);
}
