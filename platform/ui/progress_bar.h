#pragma once
// A progress bar: a range, a position and a step, as the system's progress controls have.
#include <cstdint>

#include "platform/ui/control.h"

class QProgressBar;

namespace ui {

class ProgressBar : public Control {
public:
    ProgressBar(Window* parent, uint32_t id);

    void SetRange(int lower, int upper);
    int Lower() const;
    int Upper() const;
    // Kept inside the range.
    void SetPos(int position);
    int Pos() const;
    void SetStep(int step) { m_step = step; }
    // Moves by the step, stopping at the upper end.
    void StepIt();

    QProgressBar* Bar() const { return m_bar; }

private:
    QProgressBar* m_bar;
    int m_step = 10;
};

} // namespace ui
