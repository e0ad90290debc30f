/*
 * Wraps Qt's progress bar, which holds the range and position, and adds a step of its own.
 */
#include "platform/ui/progress_bar.h"

#include <QProgressBar>
#include <algorithm>

namespace ui {

ProgressBar::ProgressBar(Window* parent, uint32_t id) : Control(parent, id), m_bar(new QProgressBar(this))
{
    m_bar->setTextVisible(false);
    m_bar->setRange(0, 100);
    m_bar->setValue(0);
    SetWidget(m_bar);
}

void ProgressBar::SetRange(int lower, int upper)
{
    // An upper end below the lower collapses the range, so (10, 5) becomes 10 to 10; SetPos's
    // clamp needs ordered bounds.
    m_bar->setRange(lower, std::max(lower, upper));
}

int ProgressBar::Lower() const
{
    return m_bar->minimum();
}

int ProgressBar::Upper() const
{
    return m_bar->maximum();
}

void ProgressBar::SetPos(int position)
{
    m_bar->setValue(std::clamp(position, Lower(), Upper()));
}

int ProgressBar::Pos() const
{
    return m_bar->value();
}

void ProgressBar::StepIt()
{
    SetPos(Pos() + m_step);
}

} // namespace ui
