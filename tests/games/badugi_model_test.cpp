// Badugi's rules without a window: the draw answer, the marks, each seat's draw, what the
// pick area offers, the best-hand text and the reports of hands that lack a card.
#include <gtest/gtest.h>

#include <string>

#include "games/badugi/badugi_model.h"
#include "games/badugi/badugi_turn.h"
#include "games/badugi/draw_answer.h"
#include "table/model/seat_layouts.h"

using namespace badugi;

namespace {

// The table name is the same for every message, so the cases differ just in type and fields.
CQZMessage Message(int32_t type, std::initializer_list<std::pair<const char*, const char*>> fields)
{
    CQZMessage m(type, "Willow 2");
    for (const auto& [key, value] : fields)
        m.Set(key, value);
    return m;
}

// The order of the members matters: members are built in the order they are declared, and the
// model is given the table, so seats has to come first. Both work on the same seat data, which
// lets a test change a card through seats and see the model react.
struct Table {
    CFourCardTable seats{1};
    BadugiModel model{seats};
    Table()
    {
        // A watching model reports no update for the pick area, so the player's cases need this
        // off.
        model.SetWatching(false);
        const int32_t own[4] = {6, 38, 34, 51};
        for (int32_t i = 0; i < 4; ++i)
            seats.Seat(8)->cards[size_t(i)] = own[i];
    }
};

} // namespace

TEST(BadugiDrawAnswer, CarriesTheQueryAndOneKeyPerCardThrown)
{
    struct Case {
        std::array<bool, 4> selected;
        std::string expected;
    };
    // A thrown card adds a key made of C and its index; a kept card adds none. Throwing cards 1
    // and 3 gives C1=1 and C3=1, while standing pat still sends an answer, just without such keys.
    const Case cases[] = {
        {{false, false, false, false}, "75 IT=8 Q=8 RT=1234 T=BUTTON"},
        {{false, true, false, true}, "75 C1=1 C3=1 IT=8 Q=8 RT=1234 T=BUTTON"},
    };
    for (const Case& c : cases) {
        DrawAnswerInput in;
        in.table = "Willow 2";
        in.queryId = "8";
        in.source = "BUTTON";
        in.responseMs = 1234;
        in.echo = "8";
        in.selected = c.selected;
        const std::unique_ptr<CQZMessage> answer = BuildDrawAnswer(in);
        ASSERT_NE(answer, nullptr);
        std::string text = std::to_string(answer->Type());
        // The fields are joined in the order Fields() yields them, so the expected strings depend
        // on that order as well as on the values.
        for (const auto& [key, value] : answer->Fields())
            text += " " + ToStd(key) + "=" + ToStd(value);
        EXPECT_EQ(text, c.expected);
    }
    // With just the selection filled in there is no answer at all, even though all four cards are
    // chosen.
    DrawAnswerInput none;
    none.selected = {true, true, true, true};
    EXPECT_EQ(BuildDrawAnswer(none), nullptr);
}

TEST(BadugiModel, MarksFollowTheKeysPresentWhateverTheirValue)
{
    Table t;
    // An empty L1 and a zero L3 both count as marks. L4 lies past the last card index, 3, and is
    // passed over without failing the message.
    ASSERT_TRUE(t.model.MarkHand(Message(12, {{"L1", ""}, {"L3", "0"}, {"L4", "1"}}), 2));
    EXPECT_EQ(t.model.MarksOf(2), (Marks{-1, kHandMark, -1, kHandMark}));
    // A new message replaces the seat's marks; a watcher's seat -1 marks nothing.
    ASSERT_TRUE(t.model.MarkHand(Message(12, {{"L0", "1"}}), 2));
    EXPECT_EQ(t.model.MarksOf(2), (Marks{kHandMark, -1, -1, -1}));
    EXPECT_FALSE(t.model.MarkHand(Message(12, {{"L0", "1"}}), -1));
    // Seats run from 0 to 8, so 9 is the first one too high.
    EXPECT_FALSE(t.model.MarkHand(Message(12, {{"L0", "1"}}), 9));
}

TEST(BadugiModel, SeatCardsStoreWhatIsGivenAndIgnoreSeatsOutsideTheTable)
{
    Table t;
    // X names the seat the cards belong to, and the second argument is the player's own seat.
    // Indexes 1 and 3 have no key and stay at -1.
    const auto cards = t.model.OnSeatCards(Message(12, {{"X", "3"}, {"C0", "5"}, {"C2", "40"}, {"LH", "x"}}), 8);
    ASSERT_TRUE(cards);
    EXPECT_FALSE(cards->own);
    EXPECT_EQ(t.model.CodesOf(3), (Codes{5, -1, 40, -1}));
    // Another seat's hand text is not the player's.
    EXPECT_TRUE(t.model.HandText().empty());
    const auto own = t.model.OnSeatCards(Message(12, {{"X", "8"}, {"C1", "2"}, {"LH", "Four Card"}, {"SD", "1"}}), 8);
    ASSERT_TRUE(own);
    EXPECT_TRUE(own->own && own->dealt);
    // Just C1 came, so 38 becomes 2 and the other three codes keep what the fixture stored.
    EXPECT_EQ(t.model.CodesOf(8), (Codes{6, 2, 34, 51}));
    EXPECT_EQ(ToStd(t.model.HandText()), "Four Card");
    for (const char* x : {"9", "-1"})
        EXPECT_FALSE(t.model.OnSeatCards(Message(12, {{"X", x}, {"C0", "1"}}), 8));
}

TEST(BadugiModel, DrawResultsLabelTheSeatKeepTheCountInRangeAndEndTheOwnLastRound)
{
    Table t;
    struct Case {
        const char* drawn;
        bool reshuffle;
        int32_t expectDrawn;
        const char* text;
        bool notice;
    };
    const Case cases[] = {
        {"0", true, 0, "Stand Pat", false}, // no cards moved, so no reshuffle to tell
        {"2", true, 2, "Drew 2", true},
        {"9", false, 4, "Drew 4", false},
        {"x", false, 0, "Stand Pat", false},
    };
    // The count is held between 0 and 4: 9 becomes 4, and x, which is no number, counts as 0 and
    // reads as standing pat.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drawn);
        CQZMessage m = Message(257, {{"X", "4"}, {"D", c.drawn}});
        if (c.reshuffle)
            m.Set("RS", "1500");
        const auto result = t.model.OnDrawResult(m, 8);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->drawn, c.expectDrawn);
        EXPECT_EQ(ToStd(t.model.SeatDrawText(4)), c.text);
        EXPECT_TRUE(t.model.SeatDrawShown(4));
        EXPECT_EQ(result->reshuffleMs.has_value(), c.notice);
    }
    EXPECT_FALSE(t.model.OnDrawResult(Message(257, {{"X", "9"}, {"D", "1"}}), 8));
    // A negative count gives empty text, distinct from zero, which gives "Stand Pat".
    EXPECT_EQ(ToStd(BadugiModel::DrawText(-1)), "");

    // The own result in the third round: nothing is left to draw, answered or not.
    t.model.OnDrawRound(Message(255, {{"R", "3"}}));
    // Announcing a round hides the label that the loop left at seat 4.
    EXPECT_FALSE(t.model.SeatDrawShown(4));
    const auto own = t.model.OnDrawResult(Message(257, {{"X", "8"}, {"D", "1"}}), 8);
    ASSERT_TRUE(own);
    EXPECT_TRUE(own->refreshPick);
    // Answered() is not called in this test, so the own result in round 3 is enough to bring the
    // count to 3.
    EXPECT_EQ(t.model.DrawsDone(), 3);
}

TEST(BadugiModel, PickAreaOffersTheCardsUntilTheThirdDrawIsAnswered)
{
    Table t;
    PickView view = t.model.Pick(8);
    ASSERT_TRUE(view.update);
    EXPECT_EQ(view.cardRegions, (std::array<bool, 4>{true, true, true, true}));
    EXPECT_EQ(ToStd(view.hint), "Click on the cards you want to replace.");
    EXPECT_EQ(ToStd(view.buttonLabel), "Draw\n0");
    t.model.Toggle(1);
    t.model.Toggle(3);
    t.model.Toggle(3);
    // Toggling card 3 twice cancels out, which leaves card 1 as the one counted.
    EXPECT_EQ(ToStd(t.model.ButtonLabel()), "Draw\n1");
    EXPECT_FALSE(t.model.Toggle(4));

    for (const char* round : {"1", "2", "3"}) {
        t.model.OnDrawRound(Message(255, {{"R", round}}));
        t.model.Answered();
    }
    // The view is a copy taken at the time of the call, so it must be fetched again after the
    // rounds.
    view = t.model.Pick(8);
    EXPECT_EQ(view.cardRegions, (std::array<bool, 4>{}));
    EXPECT_TRUE(view.disableDraw);
    EXPECT_EQ(ToStd(view.hint), "There are no draw rounds remaining.");
    EXPECT_EQ(ToStd(view.buttonLabel), "Draws Over");

    // A card the player does not know offers nothing; a watcher's area does not change.
    t.model.NewHand();
    // A code of -1 in one card switches off all four regions, not just its own.
    t.seats.Seat(8)->cards[2] = -1;
    view = t.model.Pick(8);
    EXPECT_EQ(view.cardRegions, (std::array<bool, 4>{}));
    EXPECT_TRUE(view.hint.empty());
    t.model.SetWatching(true);
    EXPECT_FALSE(t.model.Pick(8).update);
}

TEST(BadugiModel, BestHandTextHasItsHeadingOnlyAboveEightHundredBySixHundred)
{
    EXPECT_EQ(ToStd(BadugiModel::BestHandLabel("Three Card T-8-A", 800, 600)), "Three Card T-8-A");
    // One pixel over in either direction is enough, and the heading then starts with a line break.
    EXPECT_EQ(ToStd(BadugiModel::BestHandLabel("Three Card T-8-A", 801, 600)), "\nBest Hand : Three Card T-8-A");
    EXPECT_EQ(ToStd(BadugiModel::BestHandLabel("Three Card T-8-A", 800, 601)), "\nBest Hand : Three Card T-8-A");
}

TEST(BadugiModel, ShownHandsThatLackACardAreReportedAndSeatsWithoutCardsAreNot)
{
    Table t;
    // Type 24: the known codes stored, the missing one reported.
    LoadedSeat loaded = t.model.LoadSeatCards(
        Message(24, {{"SEAT2CARD0", "1"}, {"SEAT2CARD1", "2"}, {"SEAT2CARD2", "3"}}), "SEAT2CARD", 2);
    // The prefix plus a card index forms each key; SEAT2CARD3 is absent, hence both a change and
    // an error.
    EXPECT_TRUE(loaded.changed);
    EXPECT_TRUE(loaded.cardError);
    // Code 53 in the first card marks a seat without cards, so the absent U3C1 to U3C3 are no
    // error. The draw count and the round are still read.
    loaded = t.model.LoadSeatCards(Message(7, {{"U3C0", "53"}, {"U3W", "2"}, {"B", "2"}}), "U3C", 3);
    EXPECT_EQ(loaded.draw.kind, SeatDraw::Kind::kNoCards);
    EXPECT_FALSE(loaded.cardError);
    EXPECT_EQ(loaded.drawCount, 2);
    EXPECT_EQ(loaded.round, 2);
    // Type 20: every seat's draw label goes; a hand of four is drawn.
    t.model.SetSeatDraw(4, 1, 8);
    auto shown = t.model.OnShowSeatCards(Message(20, {{"X", "2"}}));
    ASSERT_TRUE(shown);
    EXPECT_FALSE(shown->draw);
    // Seat 2 still holds the three codes loaded above, so this check depends on that earlier step.
    EXPECT_TRUE(shown->cardError);
    EXPECT_FALSE(t.model.SeatDrawShown(4));
    shown = t.model.OnShowSeatCards(Message(20, {{"X", "5"}}));
    ASSERT_TRUE(shown);
    // Seat 5 was never given a card, and having none is not an error.
    EXPECT_FALSE(shown->cardError);
    shown = t.model.OnShowSeatCards(Message(20, {{"X", "8"}}));
    // Seat 8 has its four codes from the fixture.
    EXPECT_TRUE(shown->draw);
}

TEST(BadugiModel, PreSelectionBoxShowsOnlyToASeatedPlayerHoldingCards)
{
    PreSelectFacts facts{true, false, 8, false, true, true};
    EXPECT_TRUE(PreSelectShown(facts));
    // The unary plus turns each lambda into a plain function pointer. Without it every lambda has
    // its own type and the braced list could not be deduced.
    for (auto change :
         {+[](PreSelectFacts& f) { f.seated = false; }, +[](PreSelectFacts& f) { f.watching = true; },
          +[](PreSelectFacts& f) { f.ownSeat = 9; }, +[](PreSelectFacts& f) { f.sittingOut = true; },
          +[](PreSelectFacts& f) { f.holdsCard = false; }, +[](PreSelectFacts& f) { f.drawPending = false; }}) {
        // A fresh copy each time keeps one broken condition from hiding another.
        PreSelectFacts f = facts;
        change(f);
        EXPECT_FALSE(PreSelectShown(f));
    }
    // A caption is stale when it was made for the other flag value, whichever way the flag
    // changed.
    EXPECT_FALSE(PreSelectStale(PreSelectCaption(true), true));
    EXPECT_TRUE(PreSelectStale(PreSelectCaption(false), true));
    EXPECT_TRUE(PreSelectStale(PreSelectCaption(true), false));
}

TEST(BadugiTurn, OwnTurnBlinksThePickFrameUnlessTheDrawButtonBlinks)
{
    // own seat, seated, replay, own cards, Draw armed
    const TurnShow own = TurnOn(true, true, false, true, false);
    EXPECT_TRUE(own.popUp && own.pickFrame && own.glow && !own.watcherRing);
    const TurnShow armed = TurnOn(true, true, false, true, true);
    // With Draw armed the window still pops up, but the frame and the glow give way to the button.
    EXPECT_TRUE(armed.popUp && !armed.pickFrame && !armed.glow);
    const TurnShow noCards = TurnOn(true, true, false, false, false);
    // Without own cards just the glow is left.
    EXPECT_TRUE(!noCards.popUp && !noCards.pickFrame && noCards.glow);
    // A replay never pops up, and follows any seat as the own.
    const TurnShow replay = TurnOn(false, true, true, false, false);
    EXPECT_TRUE(!replay.popUp && replay.pickFrame && replay.glow);
}
