/*
 * Checks the rules that decide who acts and what is dealt, as plain functions without a running
 * table. Seats are given as lists of numbers with gaps, and the order round the table wraps from
 * the highest back to the lowest. The stud cases go from the up cards of each seat to the seat
 * that acts, and the badugi case follows a deck and a discard pile through a draw that empties the
 * deck.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "eval_fixture.h"
#include "server/room/rules/badugi.h"
#include "server/room/rules/blinds.h"
#include "server/room/rules/game.h"
#include "server/room/rules/stud.h"

namespace room {
namespace {

TEST(Games, FromTheGameCode)
{
    // An unknown code and an empty one give no game instead of a default.
    const struct {
        const char* code;
        std::optional<Game> game;
    } rows[] = {
        {"HNL", Game::kHoldem}, {"OPL", Game::kOmaha},    {"LST", Game::kOmahaHiLo}, {"BHL", Game::kBadugi},
        {"SST", Game::kStud},   {"TNL", Game::kStudHiLo}, {"XST", std::nullopt},     {"", std::nullopt},
    };
    for (const auto& row : rows)
        EXPECT_EQ(GameOfCode(row.code), row.game) << row.code;
    EXPECT_TRUE(IsHiLo(Game::kStudHiLo));
    EXPECT_FALSE(IsHiLo(Game::kBadugi));
    EXPECT_EQ(HoleCards(Game::kOmaha), 4);
    EXPECT_EQ(BoardCards(Game::kStud), 0);
}

TEST(Blinds, WhoPostsAndWhoActsFirst)
{
    const struct {
        const char* name;
        std::vector<int> seats;
        int dealer;
        // The four numbers are small blind, big blind, first to act before the flop and first to
        // act later. With seats 0, 3, 7 and dealer 0, seat 3 posts small, 7 posts big, the turn
        // wraps to 0, and later rounds start at 3.
        BlindOrder expected;
    } rows[] = {
        {"heads-up: the button posts small and acts first", {2, 5}, 5, {5, 2, 5, 2}},
        {"heads-up, the other way round", {2, 5}, 2, {2, 5, 2, 5}},
        {"three seats", {0, 3, 7}, 0, {3, 7, 0, 3}},
        {"round the end of the table", {0, 3, 7}, 3, {7, 0, 3, 7}},
        {"six seats with gaps", {0, 1, 4, 5, 7, 8}, 8, {0, 1, 4, 0}},
        {"one seat deals nothing", {4}, 4, {-1, -1, -1, -1}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const BlindOrder got = OrderOfBlinds(row.seats, row.dealer);
        EXPECT_EQ(got.smallBlind, row.expected.smallBlind);
        EXPECT_EQ(got.bigBlind, row.expected.bigBlind);
        EXPECT_EQ(got.firstToAct, row.expected.firstToAct);
        EXPECT_EQ(got.firstLater, row.expected.firstLater);
    }
    // A dealer who left still passes the button on.
    EXPECT_EQ(SeatAfter({0, 3, 7}, 5), 7);
}

// Keeps the seats in the order given, which matters because a tie goes to the first in the list
// and not to the lowest number.
std::vector<UpCards> Showing(const std::vector<std::pair<int, const char*>>& seats)
{
    std::vector<UpCards> up;
    for (const auto& [seat, names] : seats)
        up.push_back({seat, Cards(names)});
    return up;
}

TEST(Stud, BringInAndFirstToAct)
{
    // Lowest card brings in; clubs are the lowest suit among equal ranks; the ace is high.
    EXPECT_EQ(BringInSeat(Showing({{0, "5d"}, {1, "2h"}, {2, "Ac"}, {3, "2c"}})), 3);
    // Both show a deuce, so the suit decides: diamonds rank below spades and seat 1 brings in.
    EXPECT_EQ(BringInSeat(Showing({{0, "2s"}, {1, "2d"}})), 1);
    // Later streets: the best showing hand, a pair above any high cards.
    EXPECT_EQ(OpeningSeat(Showing({{0, "Ah Kd"}, {1, "3c 3d"}, {2, "Qs Js"}})), 1);
    // Ace and king are equal on both sides, so the third card decides, ten over nine.
    EXPECT_EQ(OpeningSeat(Showing({{0, "Ah Kd 9c"}, {1, "Ac Kh Tc"}})), 1);
    // Equal showing hands: the first of the seats as given.
    EXPECT_EQ(OpeningSeat(Showing({{4, "Ah Kd"}, {1, "As Kc"}})), 4);
}

TEST(Stud, OpenPairAndSharedCard)
{
    EXPECT_TRUE(ShowsOpenPair(Showing({{0, "Ah Kd"}, {1, "9c 9h"}})));
    EXPECT_FALSE(ShowsOpenPair(Showing({{0, "Ah Kd"}, {1, "9c 8h"}})));
    // Eight seats still in on the last street, 48 cards dealt.
    EXPECT_TRUE(NeedsSharedCard(4, 8));
    // Four cards cannot serve eight seats, but eight can: a shared card is needed only when there
    // are fewer cards than seats.
    EXPECT_FALSE(NeedsSharedCard(8, 8));
}

TEST(BadugiDraw, ADeckRunningShortTakesTheOthersDiscards)
{
    // A fixed seed keeps the deal the same on every run.
    Rng rng(5);
    Deck deck(rng);
    // A set keeps the dealt cards distinct and sorted, so the pile and the seat's own discards
    // below can be picked by position without overlap.
    std::set<int> out;
    for (int i = 0; i < 50; ++i)
        out.insert(deck.Deal());
    std::vector<int> pile = {*out.begin(), *std::next(out.begin())};
    const std::vector<int> own = {*std::next(out.begin(), 2), *std::next(out.begin(), 3), *std::next(out.begin(), 4)};

    // Two cards are left in the deck and three are wanted, so the pile's two are shuffled in: four
    // cards, three drawn, one left. The seat's own discards stay out until the draw is over and
    // then become the new pile.
    const Draw draw = DrawCards(deck, pile, own);
    EXPECT_TRUE(draw.reshuffled);
    ASSERT_EQ(draw.cards.size(), 3u);
    for (int card : draw.cards)
        EXPECT_TRUE(std::find(own.begin(), own.end(), card) == own.end()) << "a seat drew its own discard";
    EXPECT_EQ(deck.Left(), 1u);
    EXPECT_EQ(pile, own);

    // Standing pat asks for no cards, so it does not trigger a reshuffle although only one card is
    // left.
    const Draw pat = DrawCards(deck, pile, {});
    EXPECT_FALSE(pat.reshuffled);
    EXPECT_TRUE(pat.cards.empty());
}

} // namespace
} // namespace room
