#include "table/model/game_dispatch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "protocol/message_lines.h"

namespace {

using namespace gamedispatch;

CQZMessage Line(const char* text)
{
    CQZMessage message;
    EXPECT_TRUE(ParseMessageLine(text, message)) << text;
    return message;
}

TEST(GameDispatch, Prologue)
{
    struct Case {
        const char* line;
        Facts facts;
        bool run;
        bool dealerLine;
        bool statusStep;
    };
    const Case cases[] = {
        // The status line's time and the line come before the seat check: a dropped message
        // still adds its line.
        {"9 t SEATNDX=6 _D=\"Otto: Fold\" _L=6", {true, 6}, false, true, true},
        {"9 t SEATNDX=5 _D=\"Otto: Fold\" _L=6", {true, 6}, true, true, true},
        {"9 t DEALERNDX=6", {true, 6}, false, false, true},
        {"9 t DEALERNDX=5", {true, 6}, true, false, true},
        // With both keys only SEATNDX counts.
        {"9 t SEATNDX=2 DEALERNDX=9", {true, 6}, true, false, true},
        {"9 t SEATNDX=9 DEALERNDX=2", {true, 6}, false, false, true},
        {"9 t SEATNDX=-1", {true, 6}, false, false, true},
        // One of the two keys adds nothing.
        {"9 t _D=\"Otto: Fold\"", {true, 6}, true, false, true},
        {"9 t _L=6", {true, 6}, true, false, true},
        // After the player left, or for an unset type, nothing at all.
        {"9 t _D=x _L=1", {false, 6}, false, false, false},
        {"-1 t _D=x _L=1", {true, 6}, false, false, false},
    };
    for (const Case& c : cases) {
        const Prologue p = RunPrologue(Line(c.line), c.facts);
        EXPECT_EQ(p.run, c.run) << c.line;
        EXPECT_EQ(p.dealerLine, c.dealerLine) << c.line;
        EXPECT_EQ(p.statusStep, c.statusStep) << c.line;
    }
    const Prologue p = RunPrologue(Line("3 t _D=\"Penny wins 25\" _L=2"), {true, 9});
    EXPECT_EQ(ToStd(p.lineText), "Penny wins 25");
    EXPECT_EQ(p.lineCode, 2);
}

TEST(GameDispatch, ChainRunsOneHandlerPerType)
{
    GameChain chain;
    std::vector<std::string> seen;
    chain.On(Step::kChat, [&](CQZMessage& m) { seen.push_back("chat " + std::to_string(m.Type())); });
    chain.On(Step::kAllSeatCards, [&](CQZMessage&) { seen.push_back("seats"); });
    for (const char* line : {"3 t", "30 t", "24 t", "17 t", "999 t", "-1 t"}) {
        CQZMessage m = Line(line);
        if (const GameChain::Handler* handler = chain.Find(StepOf(m.Type())))
            (*handler)(m);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"chat 3", "chat 30", "seats"}));
    EXPECT_FALSE(chain.Has(Step::kDealCards));
    EXPECT_EQ(StepOf(14), Step::kAdvanceActions);
    EXPECT_EQ(StepOf(1), Step::kNone);
}

TEST(GameDispatch, MessageValues)
{
    // Type 2: X outside the seats changes nothing.
    EXPECT_EQ(DealerOf(Line("2 t X=5"), 6), 5);
    EXPECT_EQ(DealerOf(Line("2 t X=8"), 6), -1);
    EXPECT_EQ(DealerOf(Line("2 t X=-1"), 6), -1);
    EXPECT_EQ(DealerOf(Line("2 t"), 6), -1);
    EXPECT_EQ(DealerOf(Line("2 t X=abc"), 6), -1) << "a garbled seat is no seat 0";

    // Type 24: seats in index order, only those with their first key, only the table's.
    EXPECT_EQ(SeatsWithCards(Line("24 t SEAT4CARD0=1 SEAT0CARD1=2 SEAT1CARD0=3 SEAT6CARD0=4"), 6),
              (std::vector<int32_t>{1, 4}));
    EXPECT_TRUE(SeatsWithCards(Line("24 t"), 6).empty());

    EXPECT_EQ(OwnChipsCents("1,234.50"), 123450);
    EXPECT_EQ(OwnChipsCents("198"), 19800);
    EXPECT_EQ(OwnChipsCents(""), 0);

    EXPECT_EQ(ToStd(TableMessageText(Line("47 t M=Hello"), "old")), "Hello");
    EXPECT_EQ(ToStd(TableMessageText(Line("47 t"), "old")), "old");
}

} // namespace
