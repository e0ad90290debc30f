/*
 * Computes bet amounts in cents from a pair of bounds. ReadBounds makes the bounds non-negative,
 * the presets and steps derive new amounts from them, and CheckAmount classifies typed text. No
 * state is kept, and the maximum is not compared with the minimum.
 */
#include "games/betting/bet_math.h"

#include <algorithm>
#include <array>

#include "framework/amount.h"

namespace betmath {

namespace {

struct StepRow {
    int64_t belowDollars;
    int64_t stepDollars;
};

// The upper limits must rise from row to row, because BetStepFor takes each row's limit as the
// next row's start.
constexpr std::array<StepRow, 6> kSteps = {{
    {10, 1},
    {100, 5},
    {2000, 100},
    {20000, 1000},
    {200000, 10000},
    {2000000, 100000},
}};

int32_t Cap(const Bounds& bounds, int64_t cents)
{
    // The inner max keeps clamp's range valid when the maximum is negative.
    return int32_t(std::clamp<int64_t>(cents, 0, std::max(bounds.maximum, 0)));
}

} // namespace

Bounds ReadBounds(const TString& minText, const TString& maxText)
{
    Bounds bounds;
    bounds.minimum = std::max(ParseAmountStr(minText), 0);
    bounds.maximum = std::max(ParseAmountStr(maxText), 0);
    return bounds;
}

int64_t BetStepFor(int64_t cents)
{
    int64_t lower = 0;
    for (const StepRow& row : kSteps) {
        const int64_t upper = row.belowDollars * 100;
        if (cents >= lower && cents < upper)
            return row.stepDollars * 100;
        lower = upper;
    }
    // Reached from $2000000 up, and by negative amounts.
    return 100;
}

int32_t Multiple(const Bounds& bounds, int32_t factor)
{
    return Cap(bounds, int64_t(bounds.minimum) * factor);
}

int32_t Preset(const Bounds& bounds, int32_t index)
{
    switch (std::clamp(index, 0, kLastPreset)) {
    case 0: return bounds.minimum;
    case 1: return Multiple(bounds, 2);
    case 2: return Multiple(bounds, 4);
    case 3: return Multiple(bounds, 8);
    case 4: return Multiple(bounds, 16);
    default: return bounds.maximum;
    }
}

int32_t StepDown(const Bounds& bounds, int32_t cents)
{
    int64_t v = cents;
    if (v <= bounds.minimum)
        return bounds.minimum;
    v = std::min<int64_t>(v, bounds.maximum);
    const int64_t step = BetStepFor(v);
    // An amount off the grid rounds down, one on it drops a whole step: 1200 cents gives 1000, and
    // 1000, already in the $5 row, gives 500.
    v = v % step != 0 ? v / step * step : v - step;
    return v > bounds.minimum ? int32_t(v) : bounds.minimum;
}

int32_t StepUp(const Bounds& bounds, int32_t cents)
{
    int64_t v = cents;
    if (v >= bounds.maximum)
        return bounds.maximum;
    v = std::max<int64_t>(v, bounds.minimum);
    const int64_t step = BetStepFor(v);
    // The mirror of StepDown: 1200 cents rises to 1500 and 1500 to 2000, before the cap.
    v = v % step != 0 ? (v / step + 1) * step : v + step;
    return Cap(bounds, v);
}

TString AmountText(int32_t cents)
{
    return FormatCents(cents, false);
}

Check CheckAmount(const Bounds& bounds, const TString& text)
{
    if (text.empty())
        return Check::kEmpty;
    const int32_t cents = ParseAmountStr(text);
    if (cents < bounds.minimum)
        return Check::kTooSmall;
    if (cents > bounds.maximum)
        return Check::kTooBig;
    return Check::kWithin;
}

} // namespace betmath
