// The betting layers' rules without a window: the amounts, what a query shows or answers, and
// what a key does.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "games/betting/action_query.h"
#include "games/betting/bet_math.h"
#include "games/betting/hotkey_map.h"

using namespace betting;

namespace {

CQZMessage Query(std::vector<std::pair<const char*, const char*>> fields)
{
    CQZMessage message(4, "Local Hold'em");
    for (const auto& [key, value] : fields)
        message.Set(key, value);
    return message;
}

} // namespace

TEST(BetMath, ButtonsWriteTheirAmounts)
{
    enum Op { kMul, kUp, kDown };
    struct Case {
        const char* minText;
        const char* maxText;
        Op op;
        int32_t arg; // the factor, or the amount the box holds in cents
        const char* written;
    };
    const Case cases[] = {
        {"2", "30", kMul, 2, "4"},
        {"2", "30", kMul, 4, "8"},
        {"2", "30", kMul, 8, "16"},
        {"2", "30", kMul, 16, "30"}, // 32 capped at the maximum
        {"2.30", "100", kMul, 2, "4.60"},
        {"2", "30", kUp, 750, "8"},
        {"2", "30", kUp, 800, "9"},
        {"2", "30", kUp, 1000, "15"},
        {"2", "30", kDown, 1500, "10"},
        {"2", "30", kDown, 1200, "10"}, // not a multiple of the $5 step: down to one
        {"2", "30", kDown, 200, "2"}, // at the minimum
        {"2", "30", kDown, 100, "2"}, // below it
        {"2", "30", kUp, 3000, "30"}, // at the maximum
        {"2", "30", kUp, 5000, "30"}, // above it
        {"2", "30", kDown, 5000, "25"}, // clamped to the maximum first
        {"2.50", "30", kUp, 0, "3"}, // an empty box: the minimum, then up to a whole dollar
        {"1.15", "30", kMul, 1, "1.15"}, // the minimum exactly as the server wrote it
        // 16 times a large minimum is computed wide and capped, never wrapped.
        {"2000000", "20000000", kMul, 16, "20000000"},
        {"19999", "5000000", kUp, 1999900, "20000"},
        {"19999", "5000000", kUp, 2000000, "30000"},
    };
    for (const Case& c : cases) {
        const betmath::Bounds bounds = betmath::ReadBounds(c.minText, c.maxText);
        int32_t out = 0;
        switch (c.op) {
        case kMul: out = betmath::Multiple(bounds, c.arg); break;
        case kUp: out = betmath::StepUp(bounds, c.arg); break;
        case kDown: out = betmath::StepDown(bounds, c.arg); break;
        }
        EXPECT_EQ(ToStd(betmath::AmountText(out)), c.written)
            << c.minText << ".." << c.maxText << " op " << c.op << " on " << c.arg;
    }
}

TEST(BetMath, StepsPresetsAndChecks)
{
    EXPECT_EQ(betmath::BetStepFor(0), 100);
    EXPECT_EQ(betmath::BetStepFor(999), 100);
    EXPECT_EQ(betmath::BetStepFor(1000), 500);
    EXPECT_EQ(betmath::BetStepFor(10000), 10000);
    EXPECT_EQ(betmath::BetStepFor(200000000), 100);

    const betmath::Bounds bounds = betmath::ReadBounds("2", "30");
    const int32_t presets[] = {200, 400, 800, 1600, 3000, 3000};
    for (int32_t i = 0; i <= betmath::kLastPreset; ++i)
        EXPECT_EQ(betmath::Preset(bounds, i), presets[i]) << i;

    EXPECT_EQ(betmath::CheckAmount(bounds, ""), betmath::Check::kEmpty);
    EXPECT_EQ(betmath::CheckAmount(bounds, "3"), betmath::Check::kWithin);
    EXPECT_EQ(betmath::CheckAmount(bounds, "1.99"), betmath::Check::kTooSmall);
    EXPECT_EQ(betmath::CheckAmount(bounds, "abc"), betmath::Check::kTooSmall);
    EXPECT_EQ(betmath::CheckAmount(bounds, "30.01"), betmath::Check::kTooBig);
    // Past 32 bits the amount reads as none at all: too small, never a huge raise.
    EXPECT_EQ(betmath::CheckAmount(bounds, "99999999999"), betmath::Check::kTooSmall);
}

TEST(ActionQuery, CaptionsFreeCheckAndAnswersAtOnce)
{
    struct Case {
        const char* name;
        Structure structure;
        int32_t ticked;
        int32_t repeat;
        std::vector<std::pair<const char*, const char*>> fields;
        int32_t answer; // at once, 0 none
        std::vector<std::string> captions; // the shown buttons' captions, hidden as ""
        bool freeCheck;
    };
    const Case cases[] = {
        {"fold check",
         Structure::kPotLimit,
         -1,
         1,
         {{"a", "Fold"}, {"b", "Check"}, {"c", "Bet"}, {"MIN", "2"}, {"MAX", "30"}},
         0,
         {"Fold (F1)", "Check (F2)", "Bet (F3)", ""},
         true},
        {"any case",
         Structure::kFixedLimit,
         -1,
         1,
         {{"a", "FOLD"}, {"b", "check"}},
         0,
         {"FOLD (F1)", "check (F2)", "", ""},
         true},
        {"fold call",
         Structure::kPotLimit,
         -1,
         1,
         {{"a", "Fold"}, {"b", "Call 2"}, {"c", "Raise"}},
         0,
         {"Fold (F1)", "Call 2 (F4)", "Raise (F3)", ""},
         false},
        {"class 1 ticked", Structure::kPotLimit, 1, 1, {{"a", "Fold"}, {"b", "Call 2"}}, 2, {"", "", "", ""}, false},
        {"fixed class 2 ticked",
         Structure::kFixedLimit,
         2,
         1,
         {{"a", "Fold"}, {"b", "Call 2"}, {"c", "Raise 4"}},
         3,
         {"", "", "", ""},
         false},
        {"fixed class 2 without c",
         Structure::kFixedLimit,
         2,
         1,
         {{"a", "Fold"}, {"b", "Call 2"}},
         0,
         {"Fold (F1)", "Call 2 (F4)", "", ""},
         false},
        // Pot limit answers classes 0 and 1 only.
        {"pot class 2",
         Structure::kPotLimit,
         2,
         1,
         {{"a", "Fold"}, {"b", "Call 2"}, {"c", "Raise"}},
         0,
         {"Fold (F1)", "Call 2 (F4)", "Raise (F3)", ""},
         false},
        {"fixed d is not a key",
         Structure::kFixedLimit,
         -1,
         1,
         {{"a", "Fold"}, {"d", "Other"}},
         0,
         {"Fold (F1)", "", "", ""},
         false},
    };
    for (const Case& c : cases) {
        QueryInput input;
        input.structure = c.structure;
        input.kind = QueryKind::kAction;
        input.repeatCount = c.repeat;
        input.hotkeys = true;
        input.tickedClass = c.ticked;
        const QueryPlan plan = PlanQuery(input, Query(c.fields));
        EXPECT_EQ(plan.answerAtOnce, c.answer) << c.name;
        EXPECT_EQ(plan.chosenClass, c.ticked) << c.name;
        if (c.answer)
            continue;
        for (size_t i = 0; i < kActionCount; ++i) {
            EXPECT_EQ(ToStd(plan.captions[i]), c.captions[i]) << c.name << " " << i;
            EXPECT_EQ(plan.shown[i], !c.captions[i].empty()) << c.name << " " << i;
        }
        EXPECT_EQ(plan.freeCheck, c.freeCheck) << c.name;
    }
}

TEST(ActionQuery, AmountControlsFollowTheBoundsAndRepeats)
{
    QueryInput input;
    input.structure = Structure::kPotLimit;
    input.kind = QueryKind::kAction;
    input.repeatCount = 1;
    const CQZMessage bounded = Query({{"a", "Fold"}, {"b", "Call 1"}, {"c", "Raise"}, {"MIN", "1.15"}, {"MAX", "9"}});
    QueryPlan plan = PlanQuery(input, bounded);
    EXPECT_TRUE(plan.amountQuery);
    EXPECT_EQ(ToStd(plan.minText), "1.15");
    EXPECT_EQ(plan.bounds.minimum, 115);
    EXPECT_EQ(plan.bounds.maximum, 900);
    EXPECT_TRUE(plan.startStopwatch);
    EXPECT_EQ(ToStd(plan.captions[1]), "Call 1");

    // A repeat keeps the controls and the stopwatch as they are.
    input.repeatCount = 2;
    plan = PlanQuery(input, bounded);
    EXPECT_TRUE(plan.repeat);
    EXPECT_FALSE(plan.startStopwatch);

    // Without both bounds, or at a query that is no action query, the box hides.
    input.repeatCount = 1;
    EXPECT_TRUE(PlanQuery(input, Query({{"a", "Fold"}, {"c", "Raise"}, {"MIN", "1"}})).hideAmount);
    input.kind = QueryKind::kBigBlind;
    input.tickedClass = 0;
    plan = PlanQuery(input, Query({{"a", "Post"}, {"MIN", "1"}, {"MAX", "2"}}));
    EXPECT_TRUE(plan.hideAmount);
    EXPECT_EQ(plan.answerAtOnce, 0); // only action queries are answered from a box
    EXPECT_TRUE(plan.keepChosen);
}

TEST(HotkeyMap, KeysPressTickOrStep)
{
    using Effect = KeyOutcome::Effect;
    ButtonState shown;
    shown.visible = {true, true, true, false};
    shown.captions = {"Fold", "Call 2", "Raise", ""};
    ButtonState checking = shown;
    checking.captions[1] = "Check";
    const ButtonState hidden;
    struct Case {
        const char* name;
        Key key;
        const ButtonState& buttons;
        Effect effect;
        int32_t index;
    };
    const Case cases[] = {
        {"F1 shown", Key::kF1, shown, Effect::kPress, 0},
        {"F2 on a call", Key::kF2, shown, Effect::kNothing, -1},
        {"F4 on a call", Key::kF4, shown, Effect::kPress, 1},
        {"F2 on a check", Key::kF2, checking, Effect::kPress, 1},
        {"F4 on a check", Key::kF4, checking, Effect::kNothing, -1},
        {"F3 shown", Key::kF3, shown, Effect::kPress, 2},
        {"F1 hidden", Key::kF1, hidden, Effect::kTick, 0},
        {"F2 hidden", Key::kF2, hidden, Effect::kTick, 1},
        {"F3 hidden", Key::kF3, hidden, Effect::kTick, 2},
        {"F4 hidden", Key::kF4, hidden, Effect::kTick, 3},
        {"F5", Key::kF5, shown, Effect::kPass, -1},
        {"other", Key::kOther, shown, Effect::kPass, -1},
    };
    for (const Case& c : cases) {
        const KeyOutcome out = MapKey(c.key, c.buttons, true, 0);
        EXPECT_EQ(out.effect, c.effect) << c.name;
        EXPECT_EQ(out.index, c.index) << c.name;
    }

    // Up and Down walk the presets and stop at both ends; without presets they pass.
    EXPECT_EQ(MapKey(Key::kUp, shown, true, 4).index, 5);
    EXPECT_EQ(MapKey(Key::kUp, shown, true, 5).index, 5);
    EXPECT_EQ(MapKey(Key::kDown, shown, true, 1).index, 0);
    EXPECT_EQ(MapKey(Key::kDown, shown, true, 0).index, 0);
    EXPECT_EQ(MapKey(Key::kUp, shown, false, 0).effect, Effect::kPass);

    // A game that records its keys: F1 on "Waiting list" presses outright, F5 its button.
    ButtonState recorded = shown;
    recorded.keys.recorded = true;
    recorded.keys.keyButton = {-1, 2, -1, -1, 0};
    recorded.captions[0] = "Waiting list";
    EXPECT_EQ(MapKey(Key::kF1, recorded, false, 0).effect, Effect::kPress);
    EXPECT_EQ(MapKey(Key::kF5, recorded, false, 0).index, 0);
    EXPECT_EQ(MapKey(Key::kF2, recorded, false, 0).index, 2);
    EXPECT_EQ(MapKey(Key::kF3, recorded, false, 0).effect, Effect::kTick);
}
