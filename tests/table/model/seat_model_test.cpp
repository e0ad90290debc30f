/*
 * Checks the seat model that the table models share: which kinds exist, how many seats each has
 * and at which places, and what the accessors return for seats that do not exist. The rest covers
 * finding the seat under a point, the text lines built from seats and pots, and emptying the
 * seats. Seats and pot entries are reached through pointers into the table, so a test writes its
 * data straight into them before asking for a text or a hit.
 */
#include "table/model/seat_layouts.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(SeatModel, KindsSeatCountsAndPlaces)
{
    // Smaller kinds leave places out: kind 2 seats six and skips 0, 4 and 8, so its seat 3 sits at
    // place 5.
    const struct {
        int32_t kind;
        std::vector<int32_t> places;
    } cases[] = {
        {0, {}},
        {1, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
        {2, {1, 2, 3, 5, 6, 7}},
        {3, {1, 6}},
        {13, {0, 1, 2, 3, 5, 6, 7, 8}},
        {16, {0, 1, 2, 3, 5, 6, 7, 8}},
        {18, {1, 6}},
        {19, {}},
        {-1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // A kind that does not exist has -1 seats; its model has none.
        EXPECT_EQ(CTable::GetSeatCount(c.kind), c.places.empty() ? -1 : int32_t(c.places.size()));
        for (int32_t seat = -1; seat <= 9; ++seat) {
            const bool has = seat >= 0 && seat < int32_t(c.places.size());
            EXPECT_EQ(CTable::GetSeatPosition(c.kind, seat), has ? c.places[size_t(seat)] : -1) << "seat " << seat;
        }
        // The hold'em model is built for every kind here, the seven-card ones and the nonexistent
        // ones included; the seat count follows the kind alone.
        CHoldemTable table(c.kind);
        EXPECT_EQ(table.SeatCount(), int32_t(c.places.size()));
    }
}

TEST(SeatModel, EveryAccessorRefusesSeatsThatDoNotExist)
{
    // Kinds 0 and 19 do not exist, so their seat count is 0 and even seat 0 is refused. Kind 2 has
    // six seats, which makes 6 the first index past the end.
    for (int32_t kind : {0, 2, 19}) {
        CHoldemTable table(kind);
        for (int32_t seat : {-1, table.SeatCount(), 9, 1 << 30}) {
            SCOPED_TRACE(testing::Message() << "kind " << kind << " seat " << seat);
            EXPECT_EQ(table.Seat(seat), nullptr);
            EXPECT_EQ(table.GetSeatText(seat), nullptr);
            // Pot entries are bounded by the same count as the seats.
            EXPECT_EQ(table.Pot(seat), nullptr);
            EXPECT_TRUE(table.FormatPlayerLine(seat).empty());
        }
        EXPECT_TRUE(table.BuildPotText().empty());
    }
}

TEST(SeatModel, HitTestLeavesRightAndBottomEdgesOutAndLowerSeatWins)
{
    CHoldemTable table(1);
    // Place 0's seat box: (517, 35, 646, 121).
    EXPECT_EQ(table.HitTestSeat(517, 35), 0);
    // The last point inside is one short of the right and bottom edges, 646 and 121.
    EXPECT_EQ(table.HitTestSeat(645, 120), 0);
    EXPECT_EQ(table.HitTestSeat(646, 60), -1);
    EXPECT_EQ(table.HitTestSeat(600, 121), -1);
    EXPECT_EQ(table.HitTestSeat(400, 250), -1);
    // Make seat 5 cover seat 2 as well: the lower index answers.
    table.Seat(5)->hit = {0, 0, 791, 580};
    // This point lies in both boxes, and seat 2 answers although seat 5 covers it too.
    EXPECT_EQ(table.HitTestSeat(700, 350), 2);
    EXPECT_EQ(table.HitTestSeat(400, 250), 5);
}

TEST(SeatModel, PlayerLine)
{
    const struct {
        const char* location;
        uint8_t sittingOut;
        uint8_t connected;
        const char* line;
    } cases[] = {
        {"", 0, 1, "bob\n$12.50"},
        {"Oslo", 0, 1, "bob (Oslo)\n$12.50"},
        {"", 1, 1, "bob\n$12.50 [sitting out]"},
        {"", 1, 0, "bob\n$12.50 [sitting out]\n>>>Disconnected<<<"},
        {"Oslo", 0, 0, "bob (Oslo)\n$12.50\n>>>Disconnected<<<"},
    };
    CHoldemTable table(3);
    for (const auto& c : cases) {
        // The same seat serves every case, so each field the line reads has to be set again on
        // each pass.
        ZevozOeat& seat = *table.Seat(1);
        seat.name = "bob";
        seat.chipsText = "$12.50";
        seat.location = c.location;
        seat.sittingOut = c.sittingOut;
        seat.connected = c.connected;
        EXPECT_EQ(ToStd(table.FormatPlayerLine(1)), c.line);
        // Formatting also stores the line in the seat's tooltip, so this check depends on the call
        // just above it.
        EXPECT_EQ(ToStd(seat.tooltip), c.line);
    }
}

TEST(SeatModel, PotTextRunsFromTheLastEntryAndSkipsEmptyAmounts)
{
    // Kind 2 has room for six entries. Four are filled below, and the two left blank must add no
    // lines.
    CHoldemTable table(2);
    const char* entries[][2] = {
        {"Active pot", "$3"}, {"Side pot 1", ""}, {"Side pot 2", "$1.50"}, {"Side pot 3", "$0.25"}};
    for (int i = 0; i < 4; ++i)
        *table.Pot(i) = {entries[i][0], entries[i][1]};
    // Entries are read from 3 down to 0; "Side pot 1" has no amount and drops out without leaving
    // a blank line.
    EXPECT_EQ(ToStd(table.BuildPotText()), "Side pot 3: $0.25\nSide pot 2: $1.50\nActive pot: $3");
}

TEST(SeatModel, ClearSeatsEmptiesEverySeat)
{
    CSevenCardTable table(13);
    // The reference is held across ClearSeats and read afterwards, so the seats must be reset in
    // place and not recreated.
    ZevozOeat& seat = *table.Seat(7);
    seat.name = "ann";
    seat.betText = "$1";
    seat.cards[6] = 51;
    seat.occupant = 12;
    seat.connected = 1;
    seat.sittingOut = 1;
    // The accessor returns the address of the seat's own bet text, so writing through it changes
    // the seat.
    EXPECT_EQ(table.GetSeatText(7), &seat.betText);
    table.ClearSeats();
    EXPECT_TRUE(seat.name.empty());
    EXPECT_TRUE(seat.betText.empty());
    EXPECT_EQ(seat.cards[6], kNoCard);
    EXPECT_EQ(seat.occupant, kEmptySeat);
    EXPECT_EQ(seat.connected, 0);
    EXPECT_EQ(seat.sittingOut, 0);
    EXPECT_EQ(seat.fresh, 0);
    EXPECT_EQ(seat.place, 8); // geometry stays
}

} // namespace
