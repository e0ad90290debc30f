#pragma once
// The pulse of a new bet amount: the label's bold font swells by one pixel a frame and shrinks
// back, one font per frame handed to the label, which owns it from then on.
#include <cstdint>

#include "gfx/event.h"
#include "table/model/seat_animation_plan.h"

class GfxLabel;

class CQZEvtAniLabel : public CQZEvent {
public:
    // visible: what the label shows when the pulse ends; setVisibility: queue it then.
    CQZEvtAniLabel(GfxCanvas* owner, GfxLabel* label, int32_t base = seatanim::FontPulse::kBetBase,
                   int32_t top = seatanim::FontPulse::kBetTop, int32_t repeat = 0, bool visible = true,
                   bool setVisibility = false);

    bool Step() override;
    void Reset() override {}
    // Lands at the base height, so that a table ending its animations at once never keeps
    // an amount swollen.
    bool Finish() override;

    static constexpr const char* kFace = "VERDANA";
    static constexpr int32_t kWeight = 700;

private:
    void TakeFont(int32_t height);
    void End();

    GfxLabel* m_label;
    int32_t m_base;
    seatanim::FontPulse m_pulse;
    bool m_visible;
    bool m_setVisibility;
};
