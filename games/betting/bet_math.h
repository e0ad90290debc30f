#pragma once
// The amounts of a pot- or no-limit bet: the server's bounds, the presets (the minimum, its
// multiples, the maximum), the + and - steps and the check of a typed amount. All in cents;
// products are taken in 64 bits and capped at the maximum, so no preset wraps.
#include <cstdint>

#include "framework/tstring.h"

namespace betmath {

struct Bounds {
    int32_t minimum = 0;
    int32_t maximum = 0;
};

// "MIN" and "MAX" read exactly ("1.15" is 115 cents); text that is no amount reads 0.
Bounds ReadBounds(const TString& minText, const TString& maxText);

// The step of + and - at an amount: $1 below $10, $5 below $100, $100 below $2000, $1000
// below $20000, $10000 below $200000, $100000 below $2000000, $1 from there on.
int64_t BetStepFor(int64_t cents);

// factor times the minimum, no more than the maximum.
int32_t Multiple(const Bounds& bounds, int32_t factor);
// Preset 0 the minimum, 1 to 4 two to sixteen times it, 5 the maximum; the index is clamped.
int32_t Preset(const Bounds& bounds, int32_t index);
constexpr int32_t kLastPreset = 5;

// The - and + buttons on the amount the box holds.
int32_t StepDown(const Bounds& bounds, int32_t cents);
int32_t StepUp(const Bounds& bounds, int32_t cents);

// The text the box shows for an amount: no thousands separators, no ".00".
TString AmountText(int32_t cents);

enum class Check { kEmpty, kWithin, kTooSmall, kTooBig };
// A raise typed in the box. Text that is no amount reads 0 and so is too small.
Check CheckAmount(const Bounds& bounds, const TString& text);

} // namespace betmath
