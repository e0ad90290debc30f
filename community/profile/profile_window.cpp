/*
 * Hosts one profile page in a fixed-size window of its own. The constructor takes the window's
 * size from the two skin pictures, has the page make its controls on this window, and gives the
 * page the question it puts before unsaved edits are left. Button clicks arrive at the window and
 * are passed on to the page, or to the password dialog.
 */
#include "community/profile/profile_window.h"

#include <QPointer>

#include "community/account/change_password_dlg.h"
#include "gfx/sheet_table.h"
#include "platform/ui/dc.h"
#include "platform/ui/message_box.h"
#include "platform/ui/window_placement.h"
#include "shell/skin_look.h"

namespace {

constexpr int kHeaderHeight = 121;
constexpr int kPageFrame = 1;

} // namespace

CProfileWindow::CProfileWindow(MessageSink* sink) : ui::Window(nullptr, ui::WindowKind::TopLevel), m_tab(sink)
{
    SetTitle("Profile");
    m_header = SkinFrame(kSheetLobbyTop, 0);
    m_page = SkinFrame(kSheetBackgrounds, kPageFrame);
    // A missing picture falls back to a fixed size: with neither, the window is 791 by 121 + 433 =
    // 554.
    const int w = m_header.isNull() ? 791 : m_header.width();
    const int h = kHeaderHeight + (m_page.isNull() ? 433 : m_page.height());
    SetClientSize({w, h});
    setFixedSize(w, h);
    m_tab.Create(this);
    m_tab.SetAsk([this] {
        return ui::MessageBox(this,
                              "Some of the profile entries were modified. Would you like to save it before switching "
                              "to another view ?",
                              "Profile modified...", ui::Buttons::YesNo, ui::Icon::Question) == ui::Answer::Yes;
    });
}

CProfileWindow::~CProfileWindow() = default;

void CProfileWindow::ShowProfile()
{
    m_tab.Show();
    m_tab.RequestProfile();
    // Centred only when coming up from hidden, so a window already on screen stays where the
    // player put it.
    if (!IsShown())
        ui::CentreOnScreen(*this);
    ui::Window::Show();
    BringToFront();
}

void CProfileWindow::OnCommand(uint32_t id)
{
    if (id == CLobbyProfileTab::kSave) {
        m_tab.SaveProfile();
    } else if (id == CLobbyProfileTab::kChangePassword) {
        RunChangePasswordDialog(this);
    }
}

bool CProfileWindow::OnClose()
{
    // The question runs its own event loop, in which this window can be destroyed; the guarded
    // pointer tells whether m_tab still exists.
    QPointer<CProfileWindow> self(this);
    m_tab.CanLeave();
    if (self)
        m_tab.Hide();
    return true;
}

void CProfileWindow::OnPaint(ui::Dc& dc, const ui::Rect&)
{
    QPainter& p = dc.Painter();
    p.fillRect(rect(), QColor(30, 6, 10));
    if (!m_header.isNull())
        p.drawImage(0, 0, m_header);
    if (!m_page.isNull())
        p.drawImage(0, kHeaderHeight, m_page);
}
