#pragma once
// What an evaluator gives: a worth that compares as one integer (higher is better, 0 is no
// hand) and which of the cards it was given make that hand (bit i for card i).
#include <cstdint>

namespace room {

struct Made {
    uint32_t value = 0;
    uint32_t used = 0;
};

// A seat's hands at the showdown; low 0: no low.
struct ShownHand {
    int seat = 0;
    uint32_t high = 0;
    uint32_t low = 0;
};

} // namespace room
