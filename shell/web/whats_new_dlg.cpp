/*
 * Shows a single modeless news window that is hidden on close and shown again on request.
 * ShowWhatsNewDlg creates it on first use and centres it then; the constructor sizes it from the
 * skin and queues the page load. DestroyWhatsNewDlg ends it, after which the next show builds a
 * new one.
 */
#include "shell/web/whats_new_dlg.h"

#include <QPointer>

#include "gfx/sheet_table.h"
#include "platform/ui/button.h"
#include "platform/ui/web_view.h"
#include "platform/ui/window_placement.h"
#include "shell/brand_texts.h"
#include "shell/skin_look.h"
#include "shell/web/my_html_view.h"

namespace {

constexpr ui::Size kFallbackSize{698, 418};
constexpr int kBackdropFrame = 2; // the dialog backdrop of the size the page is laid out on
constexpr ui::Size kButtonSize{118, 30};
constexpr int kButtonTop = 377;

QPointer<CWhatsNewDlg>& Instance()
{
    // A QPointer turns null by itself when the dialog is deleted elsewhere, such as by its Qt
    // parent, so a later show makes a new one.
    static QPointer<CWhatsNewDlg> dialog;
    return dialog;
}

} // namespace

CWhatsNewDlg::CWhatsNewDlg(ui::Window* parent) : ui::Window(parent, ui::WindowKind::Dialog)
{
    SetTitle("What's new at " + ToStd(Brand().productName));
    SetClientSize(kFallbackSize);
    setFixedSize(kFallbackSize.cx, kFallbackSize.cy);
    const QImage backdrop = SkinFrame(kSheetBackgrounds, kBackdropFrame);
    if (SetSkinBackground(this, backdrop))
        setFixedSize(backdrop.deviceIndependentSize().toSize());
    // Read after the backdrop has had its say, as the layout below depends on it.
    const int w = width(), h = height();

    m_close = new ui::PushButton(this, kCloseButton, "Close");
    m_close->setGeometry((w - kButtonSize.cx) / 2, kButtonTop, kButtonSize.cx, kButtonSize.cy);
    StyleSkinButton(m_close->QtButton());
    m_close->setToolTip("Close this window");

    m_view = new CMyHtmlView(this, kViewId);
    // At the fallback size this is 673 x 308, ending at y 318, above the button at 377.
    m_view->setGeometry(9, 10, w - 9 - 16, h - 10 - 100);
    // Shown at the start: the page waits until the first windows are drawn (the browser's start
    // would hold them up).
    ui::WhenWebMayStart(m_view, [view = m_view] { view->Navigate(ToStd(Brand().homePage) + "/splash.html"); });
}

void CWhatsNewDlg::OnCommand(uint32_t id)
{
    if (id == kCloseButton)
        Show(false);
}

bool CWhatsNewDlg::OnClose()
{
    Show(false);
    return false;
}

void ShowWhatsNewDlg(ui::Window* parent, bool activate)
{
    if (!Instance()) {
        Instance() = new CWhatsNewDlg(parent);
        ui::CentreOnScreen(*Instance());
    }
    CWhatsNewDlg& dialog = *Instance();
    if (!activate) {
        if (!dialog.isVisible())
            dialog.ShowNoActivate();
        dialog.raise();
        return;
    }
    dialog.BringToFront();
}

void DestroyWhatsNewDlg()
{
    // With no dialog the pointer is null and the delete does nothing.
    delete Instance().data();
    Instance() = nullptr;
}
