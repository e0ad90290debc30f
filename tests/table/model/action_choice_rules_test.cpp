/*
 * Checks the rules that decide which action boxes a player may tick in advance, what their
 * captions say and which choice a tick stands for. Amounts written as text go through the message
 * parser into a rules object, which is then clicked or sent hotkeys. The visible and ticked boxes
 * are flattened into short strings, so a table row can state the whole outcome. The object keeps
 * its choice between updates, so the order of updates and clicks matters: before the first update
 * no box takes a click, and a later update may keep, change or drop the tick.
 */
#include "table/model/action_choice_rules.h"

#include <gtest/gtest.h>

#include <string>

#include "protocol/message_lines.h"

namespace {

using Rules = ActionChoiceRules;

// A line that fails to parse is reported with EXPECT, because gtest's ASSERT cannot be used in a
// function that returns a value. The test then goes on with the message as it is.
CQZMessage Line(const std::string& line)
{
    CQZMessage message;
    EXPECT_TRUE(ParseMessageLine(line, message)) << line;
    return message;
}

// The boxes' captions, "-" for a hidden one, joined by " | ".
std::string Captions(const Rules& rules)
{
    std::string out;
    for (int32_t i = 0; i < rules.BoxCount(); ++i) {
        const Rules::Box* box = rules.GetBox(i);
        out += (i ? " | " : "") + (box->visible ? ToStd(box->caption) : std::string("-"));
    }
    return out;
}

// One letter a box: 'x' ticked, 'o' shown, '-' hidden.
std::string Ticks(const Rules& rules)
{
    std::string out;
    for (int32_t i = 0; i < rules.BoxCount(); ++i) {
        const Rules::Box* box = rules.GetBox(i);
        // The tick is looked at before visibility, so a box left ticked while hidden would show as
        // 'x' and fail the comparison instead of passing as '-'.
        out += box->checked ? 'x' : box->visible ? 'o' : '-';
    }
    return out;
}

// In the amounts, C is what it costs to call and R is the raise. An empty text gives a message
// with neither field.
void Update(Rules& rules, const std::string& amounts, bool betFlag = false, bool hotkeys = false)
{
    rules.Update(Line("14 t " + amounts), betFlag, hotkeys);
}

// The codes that end in ST get six boxes, but "S" and "HSTX" do not. The constructor also falls
// back to three when it is given 7.
TEST(ActionChoiceRules, FormByGameCode)
{
    EXPECT_EQ(Rules::BoxCountForGame("HST"), 6);
    EXPECT_EQ(Rules::BoxCountForGame("ST"), 6);
    EXPECT_EQ(Rules::BoxCountForGame("HNL"), 3);
    EXPECT_EQ(Rules::BoxCountForGame("OPL"), 3);
    EXPECT_EQ(Rules::BoxCountForGame("HSTX"), 3);
    EXPECT_EQ(Rules::BoxCountForGame("S"), 3);
    EXPECT_EQ(Rules::BoxCountForGame(""), 3);
    EXPECT_EQ(Rules(7).BoxCount(), 3);
}

// With hotkeys on, the bet or raise caption shows R less C: C=1.00 and R=3.50 read as "Raise
// 2.50", while C=0 and R=2.50 give 2.50. With hotkeys off that amount is left out, but a call
// shows its amount either way. R=0 hides both raise boxes, and "Call any" too once there is
// something to call.
TEST(ActionChoiceRules, UpdateRows)
{
    const struct {
        int32_t boxes;
        const char* amounts;
        bool betFlag;
        bool hotkeys;
        const char* captions;
    } rows[] = {
        {6, "C=0 R=1.00", false, false, "Fold | Check/Fold | Check | Check/Call | Bet | Raise any"},
        {6, "C=0 R=1.00", false, true,
         "Fold | Check/Fold (F1) | Check (F2) | Check/Call (F4) | Bet 1.00 (F3) | Raise any"},
        {6, "C=0 R=2.50", true, true,
         "Fold | Check/Fold (F1) | Check (F2) | Check/Call (F4) | Raise 2.50 (F3) | Raise any"},
        {6, "C=0 R=0", false, true, "Fold | Check/Fold (F1) | Check (F2) | Check/Call (F4) | - | -"},
        {6, "C=1.00 R=3.50", true, false, "Fold | - | Call 1.00 | Call any | Raise | Raise any"},
        {6, "C=1.00 R=3.50", true, true, "Fold (F1) | - | Call 1.00 (F4) | Call any | Raise 2.50 (F3) | Raise any"},
        {6, "C=1,000 R=0", true, true, "Fold (F1) | - | Call 1,000 (F4) | - | - | -"},
        {3, "C=0", false, false, "Fold | Check/Fold | Check"},
        {3, "C=0 R=5", true, true, "Fold | Check/Fold (F1) | Check (F2)"},
        {3, "C=0.50", true, true, "Fold (F1) | - | Call 0.50 (F4)"},
    };
    for (const auto& row : rows) {
        Rules rules(row.boxes);
        Update(rules, row.amounts, row.betFlag, row.hotkeys);
        EXPECT_EQ(Captions(rules), row.captions) << row.boxes << " " << row.amounts;
        // An update without a tick moves the choice on from "none yet" to "none"; the two values
        // are kept apart throughout these tests.
        EXPECT_EQ(rules.Choice(), Rules::kNone) << row.amounts;
    }
}

// Six boxes need both C and R, three need only C. Each row first makes a good update and ticks a
// box, so that the incomplete update has something to clear: boxes, tick and choice must all go
// back to the state before any update.
TEST(ActionChoiceRules, MissingAmountsHideEveryBox)
{
    const struct {
        int32_t boxes;
        const char* amounts;
    } rows[] = {{6, "R=1.00"}, {6, "C=1.00"}, {6, ""}, {3, "R=1.00"}, {3, ""}};
    for (const auto& row : rows) {
        Rules rules(row.boxes);
        Update(rules, "C=0 R=1.00", true);
        ASSERT_TRUE(rules.UpdateChoices(1, true, true));
        Update(rules, row.amounts);
        EXPECT_EQ(Ticks(rules), std::string(size_t(row.boxes), '-')) << row.amounts;
        EXPECT_EQ(rules.Choice(), Rules::kNoneYet);
        EXPECT_EQ(rules.LastCall(), 0);
    }
    // Three boxes need no "R".
    Rules pot(3);
    Update(pot, "C=1.00");
    EXPECT_EQ(Ticks(pot), "o-o");
}

// A box ticked, then updates, each with the choice and the ticks it leaves.
TEST(ActionChoiceRules, StaleChoicesAreDropped)
{
    const struct {
        const char* name;
        int32_t boxes;
        const char* first; // amounts before the click
        int32_t box; // clicked
        // The steps run in order on one rules object, so each starts from what the one before
        // left. Choices are numbered 0 none, 1 fold, 2 check/fold, 3 check, 4 call, 5 call any or
        // check/call, 6 bet or raise, 7 raise any. In the first case C=1 hides box 1, so its tick
        // moves to box 0 and the choice goes from 2 to 1. A dropped choice does not come back when
        // the old amounts return.
        struct Step {
            const char* amounts;
            int32_t choice;
            const char* ticks;
        } steps[3];
    } cases[] = {
        {"Check/Fold becomes Fold",
         6,
         "C=0 R=1",
         1,
         {{"C=0 R=1", 2, "oxoooo"}, {"C=1 R=2", 1, "x-oooo"}, {"C=2 R=3", 1, "x-oooo"}}},
        {"Call kept while the amount stays",
         6,
         "C=1 R=2",
         2,
         {{"C=1 R=3", 4, "o-xooo"}, {"C=2 R=3", 0, "o-oooo"}, {"C=2 R=3", 0, "o-oooo"}}},
        {"Check dropped by an amount to call",
         6,
         "C=0 R=1",
         2,
         {{"C=0 R=1", 3, "ooxooo"}, {"C=1 R=2", 0, "o-oooo"}, {"C=0 R=1", 0, "oooooo"}}},
        {"Call any survives, then becomes Call",
         6,
         "C=1 R=2",
         3,
         {{"C=2 R=4", 5, "o-oxoo"}, {"C=3 R=0", 4, "o-x---"}, {"C=3 R=0", 4, "o-x---"}}},
        {"Check/Call kept without a call",
         6,
         "C=0 R=1",
         3,
         {{"C=0 R=2", 5, "oooxoo"}, {"C=1 R=2", 5, "o-oxoo"}, {"C=1 R=0", 4, "o-x---"}}},
        {"Raise dropped when the raise changes",
         6,
         "C=1 R=2",
         4,
         {{"C=1 R=2", 6, "o-ooxo"}, {"C=2 R=3", 0, "o-oooo"}, {"C=2 R=3", 0, "o-oooo"}}},
        {"Raise dropped when no raise is left",
         6,
         "C=1 R=2",
         4,
         {{"C=1 R=0", 0, "o-o---"}, {"C=1 R=2", 0, "o-oooo"}, {"C=1 R=2", 0, "o-oooo"}}},
        {"Raise any until no raise is left",
         6,
         "C=1 R=2",
         5,
         {{"C=5 R=9", 7, "o-ooox"}, {"C=5 R=0", 0, "o-o---"}, {"C=5 R=9", 0, "o-oooo"}}},
        {"three boxes: Check/Fold becomes Fold",
         3,
         "C=0",
         1,
         {{"C=0", 2, "oxo"}, {"C=1", 1, "x-o"}, {"C=0", 1, "xoo"}}},
        {"three boxes: Call kept while the amount stays",
         3,
         "C=1",
         2,
         {{"C=1", 4, "o-x"}, {"C=1.50", 0, "o-o"}, {"C=1.50", 0, "o-o"}}},
        {"three boxes: Check dropped by a call",
         3,
         "C=0",
         2,
         {{"C=0", 3, "oox"}, {"C=1", 0, "o-o"}, {"C=0", 0, "ooo"}}},
    };
    for (const auto& c : cases) {
        Rules rules(c.boxes);
        // With an amount to call a bet was made this round; the flag makes box 2 a call.
        const bool betFlag = std::string(c.first).rfind("C=0", 0) != 0;
        Update(rules, c.first, betFlag);
        // Without this tick the steps would have no choice to keep or drop, so a refusal ends the
        // test.
        ASSERT_TRUE(rules.UpdateChoices(c.box, true, true)) << c.name;
        for (const auto& step : c.steps) {
            Update(rules, step.amounts, betFlag);
            EXPECT_EQ(rules.Choice(), step.choice) << c.name << " after " << step.amounts;
            EXPECT_EQ(Ticks(rules), step.ticks) << c.name << " after " << step.amounts;
        }
    }
}

// With a last argument of true the first one is a box index; with false it is a hotkey index, as
// in the next test. A refused click returns false and leaves the choice as it was.
TEST(ActionChoiceRules, Clicks)
{
    Rules rules(6);
    EXPECT_EQ(rules.Choice(), Rules::kNoneYet);
    // Hidden boxes (all, before an update) and boxes outside take no click.
    EXPECT_FALSE(rules.UpdateChoices(0, true, true));
    // With C=1 and R=0 only boxes 0 and 2 are visible, so box 1 is refused for being hidden, and 6
    // and -1 for being out of range.
    Update(rules, "C=1 R=0", true);
    EXPECT_FALSE(rules.UpdateChoices(1, true, true));
    EXPECT_FALSE(rules.UpdateChoices(6, true, true));
    EXPECT_FALSE(rules.UpdateChoices(-1, true, true));
    EXPECT_EQ(rules.Choice(), Rules::kNone);
    // One tick at a time; clearing the tick leaves no choice yet.
    ASSERT_TRUE(rules.UpdateChoices(0, true, true));
    ASSERT_TRUE(rules.UpdateChoices(2, true, true));
    EXPECT_EQ(Ticks(rules), "o-x---");
    EXPECT_EQ(rules.Choice(), Rules::kCall);
    // Clearing the tick by a click gives "none yet", whereas pressing a ticked box's hotkey again
    // gives "none".
    ASSERT_TRUE(rules.UpdateChoices(2, false, true));
    EXPECT_EQ(Ticks(rules), "o-o---");
    EXPECT_EQ(rules.Choice(), Rules::kNoneYet);
}

TEST(ActionChoiceRules, Hotkeys)
{
    // Keys follow the meaning of a box, not its index. With nothing to call, F1 to F4 reach boxes
    // 1, 2, 4 and 3; with a call to make, F1 moves to box 0, F4 to box 2, and F2 has no box. Three
    // boxes have no raise for F3. A key without a visible box is refused and leaves the choice at
    // 0. Key 4 lies one past F4 and must be refused as well.
    const struct {
        int32_t boxes;
        const char* amounts;
        bool betFlag;
        int32_t key; // F1..F4 as 0..3
        bool taken;
        int32_t choice;
        const char* ticks;
    } rows[] = {
        {6, "C=0 R=1", false, 0, true, 2, "oxoooo"},
        {6, "C=0 R=1", false, 1, true, 3, "ooxooo"},
        {6, "C=0 R=1", true, 1, true, 4, "ooxooo"},
        {6, "C=0 R=1", false, 2, true, 6, "ooooxo"},
        {6, "C=0 R=1", false, 3, true, 5, "oooxoo"},
        {6, "C=0 R=0", false, 2, false, 0, "oooo--"},
        {6, "C=1 R=2", true, 0, true, 1, "x-oooo"},
        {6, "C=1 R=2", true, 1, false, 0, "o-oooo"},
        {6, "C=1 R=2", true, 2, true, 6, "o-ooxo"},
        // F4 reaches the call box by its rank, which reads as the second action.
        {6, "C=1 R=2", true, 3, true, 3, "o-xooo"},
        {3, "C=0", false, 0, true, 2, "oxo"},
        {3, "C=0", false, 1, true, 3, "oox"},
        {3, "C=0", false, 2, false, 0, "ooo"},
        {3, "C=0", false, 3, false, 0, "ooo"},
        {3, "C=1", true, 0, true, 1, "x-o"},
        {3, "C=1", true, 2, false, 0, "o-o"},
        {3, "C=1", true, 3, true, 3, "o-x"},
        {3, "C=1", true, 4, false, 0, "o-o"},
    };
    for (const auto& row : rows) {
        Rules rules(row.boxes);
        // Hotkey captions are left off here, which shows that the keys work whether or not the
        // captions name them.
        Update(rules, row.amounts, row.betFlag);
        EXPECT_EQ(rules.UpdateChoices(row.key, true, false), row.taken)
            << row.boxes << " " << row.amounts << " F" << row.key + 1;
        EXPECT_EQ(rules.Choice(), row.choice) << row.boxes << " " << row.amounts << " F" << row.key + 1;
        EXPECT_EQ(Ticks(rules), row.ticks) << row.boxes << " " << row.amounts << " F" << row.key + 1;
    }
}

TEST(ActionChoiceRules, TheCheckedBoxsHotkeyUnchecksIt)
{
    // With C=0 the first three boxes are the same in both forms, so one set of expectations serves
    // both. The three-box form needs no R and gets one anyway.
    for (const int32_t boxes : {6, 3}) {
        Rules rules(boxes);
        Update(rules, "C=0 R=1");
        ASSERT_TRUE(rules.UpdateChoices(0, true, false));
        EXPECT_EQ(rules.Choice(), Rules::kCheckFold);
        ASSERT_TRUE(rules.UpdateChoices(0, true, false));
        EXPECT_EQ(rules.Choice(), Rules::kNone);
        EXPECT_EQ(rules.GetAnswerClass(), -1);
        EXPECT_EQ(Ticks(rules).find('x'), std::string::npos);
        // Another key moves the tick.
        ASSERT_TRUE(rules.UpdateChoices(0, true, false));
        ASSERT_TRUE(rules.UpdateChoices(1, true, false));
        EXPECT_EQ(rules.Choice(), Rules::kCheck);
        // Only the first three letters are compared, since the six-box form has three more boxes
        // behind them.
        EXPECT_EQ(Ticks(rules).substr(0, 3), "oox");
    }
}

TEST(ActionChoiceRules, HotkeySuffixesOnAndOff)
{
    Rules rules(6);
    Update(rules, "C=0 R=1", false, true);
    // Only the key name is taken off; the amount put in by the update stays, so the caption is
    // "Bet 1" and not "Bet".
    rules.BuildHotkeyLabels(false);
    EXPECT_EQ(Captions(rules), "Fold | Check/Fold | Check | Check/Call | Bet 1 | Raise any");
    // Called twice on purpose: a second call must not add a second suffix.
    rules.BuildHotkeyLabels(true);
    rules.BuildHotkeyLabels(true);
    EXPECT_EQ(Captions(rules), "Fold | Check/Fold (F1) | Check (F2) | Check/Call (F4) | Bet 1 (F3) | Raise any");

    // The update builds captions without suffixes, and F1 must now go to Fold because Check/Fold
    // is hidden.
    Update(rules, "C=1 R=0", true, false);
    rules.BuildHotkeyLabels(true);
    EXPECT_EQ(Captions(rules), "Fold (F1) | - | Call 1 (F4) | - | - | -");
    rules.BuildHotkeyLabels(false);
    EXPECT_EQ(Captions(rules), "Fold | - | Call 1 | - | - | -");

    Rules pot(3);
    Update(pot, "C=0");
    pot.BuildHotkeyLabels(true);
    EXPECT_EQ(Captions(pot), "Fold | Check/Fold (F1) | Check (F2)");
}

// Class 0 is a fold, class 1 covers choices 2 to 5, which check or call, and class 2 covers bets
// and raises. Both "none" and "none yet" give -1, so no answer class exists until a box is ticked.
TEST(ActionChoiceRules, AnswerClasses)
{
    const struct {
        int32_t boxes;
        bool betFlag;
        int32_t box; // clicked; -1 none (an update only), -2 not even an update
        int32_t choice;
        int32_t answerClass;
    } rows[] = {
        {6, false, -2, -1, -1}, {6, false, -1, 0, -1}, {6, false, 0, 1, 0}, {6, false, 1, 2, 1}, {6, false, 2, 3, 1},
        {6, true, 2, 4, 1},     {6, false, 3, 5, 1},   {6, false, 4, 6, 2}, {6, false, 5, 7, 2}, {3, false, -2, -1, -1},
        {3, false, -1, 0, -1},  {3, false, 0, 1, 0},   {3, false, 1, 2, 1}, {3, false, 2, 3, 1}, {3, true, 2, 4, 1},
    };
    for (const auto& row : rows) {
        Rules rules(row.boxes);
        // A box of -2 skips the update and leaves the choice at -1, while -1 updates without a
        // click and gives 0.
        if (row.box > -2)
            Update(rules, "C=0 R=1", row.betFlag);
        if (row.box >= 0) {
            ASSERT_TRUE(rules.UpdateChoices(row.box, true, true));
        }
        ASSERT_EQ(rules.Choice(), row.choice) << row.boxes << " box " << row.box;
        EXPECT_EQ(rules.GetAnswerClass(), row.answerClass) << row.boxes << " choice " << row.choice;
    }
}

TEST(ActionChoiceRules, PreActionAnswersOnlyOfferedActions)
{
    // The query offers an action under a and one under c, but none under b. Class 0 therefore
    // answers 1 and class 2 answers 3, while class 1 gets 0, as do -1 and 3, which are outside the
    // classes.
    const CQZMessage query = Line("4 t Q=1 T=ACTION a=Fold c=\"Bet 1.00\"");
    EXPECT_EQ(PreActionAnswer(0, query), 1);
    EXPECT_EQ(PreActionAnswer(1, query), 0);
    EXPECT_EQ(PreActionAnswer(2, query), 3);
    EXPECT_EQ(PreActionAnswer(-1, query), 0);
    EXPECT_EQ(PreActionAnswer(3, query), 0);
}

} // namespace
