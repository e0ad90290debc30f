/*
 * Plays a font pulse on a label, one new bold font per Step, until the pulse has no more frames or
 * Finish cuts it short. Both ways pass through End, which sets the label's final visibility.
 */
#include "table/widgets/evt_ani_label.h"

#include <memory>

#include "gfx/label.h"
#include "platform/ui/font.h"

CQZEvtAniLabel::CQZEvtAniLabel(GfxCanvas* owner, GfxLabel* label, int32_t base, int32_t top, int32_t repeat,
                               bool visible, bool setVisibility)
    : CQZEvent(owner), m_label(label), m_base(base), m_pulse(base, top, repeat), m_visible(visible),
      m_setVisibility(setVisibility)
{}

void CQZEvtAniLabel::TakeFont(int32_t height)
{
    ui::FontSpec spec;
    spec.face = kFace;
    spec.height = height;
    spec.weight = kWeight;
    m_label->TakeFont(std::make_unique<ui::Font>(spec));
    m_label->Invalidate();
}

void CQZEvtAniLabel::End()
{
    m_label->SetVisible(m_visible);
    // The visibility is set in either case; the flag decides just the extra redraw.
    if (m_setVisibility)
        m_label->Invalidate();
}

bool CQZEvtAniLabel::Step()
{
    if (!m_label)
        return false;
    int32_t height = 0;
    const bool more = m_pulse.Step(height);
    TakeFont(height);
    if (!more)
        End();
    return more;
}

bool CQZEvtAniLabel::Finish()
{
    if (!m_label || !IsActive())
        return false;
    TakeFont(m_base);
    End();
    return true;
}
