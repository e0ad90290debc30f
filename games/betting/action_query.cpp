/*
 * Turns one query into a QueryPlan without touching a window. A ticked advance class that the
 * query offers ends the planning at once; otherwise the captions, the free-check flag and, outside
 * fixed limit, the amount bounds are filled in. Nothing is sent or shown here, so the caller has
 * to act on the plan.
 */
#include "games/betting/action_query.h"

#include <algorithm>
#include <cstring>

namespace betting {

namespace {

const char* const kKeys[kActionCount] = {"a", "b", "c", "d"};

bool Holds(const CQZMessage& query, const char* key)
{
    TString value;
    return query.Get(key, value);
}

} // namespace

bool IsCallCaption(const TString& caption)
{
    return std::strstr(caption.c_str(), "Call") != nullptr;
}

TString HotkeyCaption(const TString& caption, int32_t button)
{
    // A call takes F4 whichever button holds it: "Call $2" on button 1 becomes "Call $2 (F4)",
    // while "Check" there gets "(F2)".
    const int32_t key = IsCallCaption(caption) ? 4 : button + 1;
    return TString(ToStd(caption) + " (F" + std::to_string(key) + ")");
}

QueryPlan PlanQuery(const QueryInput& input, const CQZMessage& query)
{
    QueryPlan plan;
    const bool fixed = input.structure == Structure::kFixedLimit;
    const bool action = input.kind == QueryKind::kAction;
    if (action) {
        plan.keepChosen = false;
        plan.chosenClass = input.tickedClass;
        const int32_t lastClass = fixed ? 2 : 1;
        // Classes count from 0 and actions from 1, so class 1 with "b" offered answers 2. A ticked
        // class the query doesn't hold falls through to the buttons.
        if (input.tickedClass >= 0 && input.tickedClass <= lastClass && Holds(query, kKeys[input.tickedClass])) {
            plan.answerAtOnce = input.tickedClass + 1;
            return plan;
        }
    }
    plan.repeat = input.repeatCount >= 2;
    plan.startStopwatch = !plan.repeat;

    // Fixed limit: every offered key the same way. Pot and no limit: "a" and "b" here, "c"
    // (the bet or raise) below.
    const int32_t keys = fixed ? std::clamp(input.actionKeys, 1, kActionCount) : 2;
    std::string collected;
    for (int32_t i = 0; i < keys; ++i) {
        TString caption;
        if (!query.Get(kKeys[i], caption))
            continue;
        plan.captions[size_t(i)] = input.hotkeys ? HotkeyCaption(caption, i) : caption;
        plan.shown[size_t(i)] = true;
        collected += ToStd(caption.LowerCopy()) + ":";
    }
    // Built from the raw captions, so the test holds with hotkeys on too; being a prefix test, it
    // lets further actions follow.
    plan.freeCheck = collected.rfind("fold:check:", 0) == 0;
    if (fixed)
        return plan;

    TString raise;
    if (query.Get("c", raise)) {
        plan.captions[2] = input.hotkeys ? TString(ToStd(raise) + " (F3)") : raise;
        plan.shown[2] = true;
    }
    if (action && query.Get("MIN", plan.minText) && query.Get("MAX", plan.maxText)) {
        plan.amountQuery = true;
        plan.bounds = betmath::ReadBounds(plan.minText, plan.maxText);
    } else {
        // MIN may have been read before MAX was found absent, so both texts are emptied.
        plan.minText.Clear();
        plan.maxText.Clear();
        plan.hideAmount = true;
    }
    return plan;
}

} // namespace betting
