/*
 * Shows a small frameless window with a progress bar that appears and disappears by itself.
 * SetProgress drives it: the first position above zero shows the window, and 100 or more hides it
 * and resets the bar for the next run.
 */
#include "shell/web/progress_splash.h"

#include <QProgressBar>
#include <cmath>

#include "gfx/skin_style.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui/window_placement.h"

namespace {

constexpr ui::Size kSplashSize{320, 24};

} // namespace

CProgressSplash::CProgressSplash(ui::Window* parent)
    : ui::Window(parent, ui::WindowKind::Tool), m_bar(new ui::ProgressBar(this, kBarId))
{
    setWindowFlag(Qt::FramelessWindowHint);
    SetTitle("Progress");
    SetClientSize(kSplashSize);
    m_bar->setGeometry(3, 3, kSplashSize.cx - 6, kSplashSize.cy - 6);
    StyleSkinProgress(m_bar->Bar());
    ui::CentreOnScreen(*this);
}

void CProgressSplash::SetProgress(double percent)
{
    if (!std::isfinite(percent))
        return;
    // The percentage is scaled to the bar's range: with an upper end of 200, 25 gives 50. The
    // limit is applied while the value is still a double, since converting one too large for an
    // int is undefined.
    const double scaled = std::fabs(m_bar->Upper() * percent * 0.01);
    const int position = scaled >= m_bar->Upper() ? m_bar->Upper() : static_cast<int>(scaled);
    m_bar->SetPos(position);
    if (percent >= 100) {
        Show(false);
        m_bar->SetPos(0);
    } else if (m_bar->Pos() > 0) {
        Show();
    }
}
