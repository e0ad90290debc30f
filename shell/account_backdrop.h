#pragma once
// The log-in, sign-up, terms and change-of-password backdrop: a thin rule under the brand and
// two framed panels. Read by those dialogs, which place their rows on the panels, and by the
// skin generator, which draws them.
#include <cstdint>

namespace account_backdrop {

inline constexpr int32_t kWidth = 314;
inline constexpr int32_t kRuleY = 104; // the rule is drawn half a pixel below
inline constexpr int32_t kPanelLeft = 10;
inline constexpr int32_t kPanelRight = kWidth - 10;
// The upper panel holds a dialog's form, the lower one its buttons or its last line.
inline constexpr int32_t kUpperTop = 136, kUpperBottom = 272;
inline constexpr int32_t kLowerTop = 310, kLowerBottom = 352;

// True when a control from top to bottom lies across one of the panels' edges.
inline constexpr bool CrossesPanelEdge(int32_t top, int32_t bottom)
{
    for (const int32_t edge : {kUpperTop, kUpperBottom, kLowerTop, kLowerBottom})
        if (top < edge && edge < bottom)
            return true;
    return false;
}

} // namespace account_backdrop
