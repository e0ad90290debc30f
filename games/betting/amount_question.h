#pragma once
// A raise typed outside the query's bounds: the player is asked whether to raise the bound
// instead. The question is modal, so the caller checks afterwards that its window and the
// query it asked for are still there.
#include "framework/tstring.h"
#include "games/betting/bet_math.h"

namespace ui {
class Window;
}

namespace betting {

struct AmountQuestion {
    TString caption;
    TString text;
    int32_t bound = 0;
};

// The question for an amount out of bounds; false for one within them (or an empty box).
bool AmountQuestionFor(const betmath::Bounds& bounds, const TString& typed, AmountQuestion& question);

struct AmountChoice {
    bool send = false;
    TString text; // what goes out as "A": the typed text, or the bound after Yes
};

// Empty text: nothing. Within the bounds: the text as typed. Outside: the question; No sends
// nothing, Yes the bound.
AmountChoice ChooseAmount(ui::Window* owner, const betmath::Bounds& bounds, const TString& typed);

} // namespace betting
