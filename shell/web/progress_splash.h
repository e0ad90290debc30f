#pragma once
// A small bar shown while a long step runs (the log-in's steps): it shows once there is
// progress and goes at 100.
#include "platform/ui/window.h"

namespace ui {
class ProgressBar;
}

class CProgressSplash : public ui::Window {
public:
    static constexpr uint32_t kBarId = 1205;

    explicit CProgressSplash(ui::Window* parent);

    // Percent of the bar's range; above 0 shows it, 100 or more hides it and starts it over.
    void SetProgress(double percent);
    ui::ProgressBar* Bar() const { return m_bar; }

private:
    ui::ProgressBar* m_bar;
};
