#pragma once
// What a betting layer does with a query the table leaves to the player: answer it at once
// from the ticked advance box, or show the offered actions with their captions, tell whether
// checking is free, and (pot and no limit) show the amount controls within the query's
// bounds. Qt-free: the windows and the fuzz target share it.
#include <array>
#include <cstdint>

#include "framework/tstring.h"
#include "games/betting/bet_math.h"
#include "protocol/message.h"
#include "table/model/query_state.h"

namespace betting {

enum class Structure {
    kFixedLimit, // six advance boxes answering classes 0 to 2, no amounts
    kPotLimit, // pot, half-pot and no limit: three boxes answering classes 0 and 1, an amount
};

struct QueryInput {
    Structure structure = Structure::kFixedLimit;
    QueryKind kind = QueryKind::kNone;
    int32_t repeatCount = 0; // queries since the last answer, this one included
    bool hotkeys = false;
    int32_t tickedClass = -1; // the advance choice's class, -1 none
    int32_t actionKeys = 3; // the keys "a".. a fixed-limit query may hold (a game may have four)
};

struct QueryPlan {
    // 1..3: answered at once with this action ("CHECKBOX"); nothing else applies.
    int32_t answerAtOnce = 0;
    // The class the advance choice held when an action query came; -1 none, and for any
    // other query the value is left as it was (keepChosen).
    int32_t chosenClass = -1;
    bool keepChosen = true;
    std::array<TString, kActionCount> captions; // with the hotkey suffix while hotkeys are on
    std::array<bool, kActionCount> shown = {};
    bool freeCheck = false; // "Fold" then "Check", in any case
    bool repeat = false; // a repeated query keeps the amount controls and the stopwatch
    bool startStopwatch = false;
    // Pot and no limit: an action query with both bounds shows the amount controls (unless
    // it is a repeat, which leaves them as they are); any other query hides them.
    bool amountQuery = false;
    bool hideAmount = false;
    TString minText; // as received
    TString maxText;
    betmath::Bounds bounds;
};

QueryPlan PlanQuery(const QueryInput& input, const CQZMessage& query);

// The caption of action button i with its hotkey: " (F4)" on a call, else " (F<i+1>)".
TString HotkeyCaption(const TString& caption, int32_t button);
bool IsCallCaption(const TString& caption);

} // namespace betting
