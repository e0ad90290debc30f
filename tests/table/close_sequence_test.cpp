// The close sequence against scripted steps: what happens when the box's loop closes the
// window, or lets the room close the table, before the player answers.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "table/close_sequence.h"

using namespace closeseq;

namespace {

struct ScriptedSteps : Steps {
    CloseState state;
    bool away = false;
    std::vector<std::string> done;
    // What the player answers; nothing: the window went while the box was up.
    std::optional<bool> answer = true;
    std::function<void()> whileAsked;

    CloseState CloseQuestionState() const override { return state; }
    bool AwayTicked() const override { return away; }
    void SetAway(bool on) override
    {
        away = on;
        done.push_back(on ? "away" : "back");
    }
    std::optional<bool> AskToLeave(const QuestionText&) override
    {
        done.push_back("ask");
        if (whileAsked)
            whileAsked();
        return answer;
    }
    void SendLeave() override { done.push_back("leave"); }
    void TearDown() override { done.push_back("down"); }
};

CloseState SeatedAtRing()
{
    CloseState state;
    state.seated = true;
    state.ownSeat = 2;
    state.seatCount = 10;
    return state;
}

} // namespace

TEST(CloseSequence, WhatHappensAroundTheQuestion)
{
    struct Case {
        const char* name;
        std::optional<bool> answer;
        bool roomClosesWhileAsked;
        bool result;
        std::vector<std::string> done;
        bool closing;
    };
    const std::vector<Case> cases = {
        {"leave", true, false, true, {"away", "ask", "leave", "down"}, true},
        {"stay", false, false, false, {"away", "ask", "back"}, false},
        // Nothing may be touched once the window is gone.
        {"window gone meanwhile", std::nullopt, false, true, {"away", "ask"}, false},
        // The room's close has torn the window down once; the answer changes nothing.
        {"room closed meanwhile", false, true, true, {"away", "ask", "down"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedSteps steps;
        steps.state = SeatedAtRing();
        steps.answer = c.answer;
        CloseSequence sequence(steps);
        if (c.roomClosesWhileAsked)
            steps.whileAsked = [&] { sequence.CloseWithoutLeave(); };
        EXPECT_EQ(sequence.Request(), c.result);
        EXPECT_EQ(steps.done, c.done);
        EXPECT_EQ(sequence.IsClosing(), c.closing);
    }
}

TEST(CloseSequence, ClosedOnceWhateverAsksAgain)
{
    ScriptedSteps steps;
    CloseSequence sequence(steps);
    EXPECT_TRUE(sequence.Request());
    EXPECT_TRUE(sequence.Request());
    sequence.CloseWithoutLeave();
    EXPECT_EQ(steps.done, (std::vector<std::string>{"leave", "down"}));
}

TEST(CloseSequence, TheRoomsCloseAsksNothingAndSendsNoLeave)
{
    ScriptedSteps steps;
    steps.state = SeatedAtRing();
    CloseSequence sequence(steps);
    sequence.CloseWithoutLeave();
    EXPECT_EQ(steps.done, (std::vector<std::string>{"down"}));
    EXPECT_TRUE(sequence.IsClosing());
}
