/*
 * Checks the Hold'em card rules without opening a window. Text lines are parsed into messages, a
 * small router hands each one to the model by its type, and the draw orders that come back are
 * flattened into strings and compared with an expected list. The model stores cards in the seat
 * table it was built on, so a test can compare what was drawn with what stayed stored. Order
 * within a script matters, because a later message meets the cards earlier ones left. The closing
 * test checks picture numbers directly, with no messages.
 */
#include "games/holdem/holdem_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "protocol/message_field.h"
#include "table/model/game_dispatch.h"
#include "gfx/sheet_table.h"
#include "protocol/message_lines.h"
#include "table/model/seat_layouts.h"

namespace {

using holdem::HoldemModel;
using holdem::SeatDraw;

std::string Describe(const SeatDraw& d)
{
    // Indexed by the numeric value of the kind, so the words must stay in the enum's order, and a
    // new kind needs its word here.
    static const char* const kKinds[] = {"down", "up", "faces", "backs", "none"};
    std::string text = std::string(kKinds[int(d.kind)]) + " " + std::to_string(d.seat);
    // Codes are printed only for face-up kinds; an expected "down 2" or "backs 2" therefore says
    // nothing about c0 and c1.
    if (d.kind == SeatDraw::Kind::kDealUp || d.kind == SeatDraw::Kind::kFaces)
        text += " " + std::to_string(d.c0) + "," + std::to_string(d.c1);
    if (d.ownHandLine)
        text += " own";
    return text;
}

// Routes the card messages as the Hold'em window does and keeps what it would draw.
struct Table {
    explicit Table(int32_t kind, int32_t own = -1, bool replay = false)
        : seats(kind), model(seats), own(own), replay(replay)
    {}

    void Feed(const CQZMessage& m)
    {
        SeatDraw draw{};
        switch (m.Type()) {
        case 0:
            for (int32_t s = 0; s < seats.SeatCount(); ++s)
                model.MuckSeat(s);
            break;
        case 12: model.OnSeatCards(m); break;
        case 155:
            for (const SeatDraw& d : model.OnPocketCards(m, replay, own))
                drawn.push_back(Describe(d));
            break;
        case 19: {
            int32_t seat = -1;
            // A missing or out-of-range X fails the read, so no seat is cleared; with nine seats
            // the accepted range is 0 to 8.
            if (ReadInt<int32_t>(m, "X", 0, seats.SeatCount() - 1, seat))
                model.MuckSeat(seat);
            break;
        }
        case 20:
            if (model.OnShowSeatCards(m, draw))
                drawn.push_back(Describe(draw));
            break;
        case 24:
            for (int32_t seat : gamedispatch::SeatsWithCards(m, seats.SeatCount()))
                if (model.LoadSeatCards(m, gamedispatch::SeatCardPrefix(seat), seat, draw))
                    drawn.push_back(Describe(draw));
            break;
        default: break;
        }
    }
    void Play(const char* text)
    {
        // A fatal assertion in this helper leaves only the helper: after a bad line nothing is
        // fed, yet the calling test goes on to its own checks.
        const MessageLines lines = ParseMessageLines(text);
        ASSERT_TRUE(lines.badLines.empty());
        for (const CQZMessage& m : lines.messages)
            Feed(m);
    }
    void PlayFile(const char* code)
    {
        MessageLines lines;
        ASSERT_TRUE(ReadMessageFile(std::string(FP_SOURCE_DIR) + "/server/room/hands/" + code + ".txt", lines));
        ASSERT_TRUE(lines.badLines.empty());
        for (const CQZMessage& m : lines.messages)
            Feed(m);
    }
    std::pair<int32_t, int32_t> Cards(int32_t seat) const
    {
        return {seats.Seat(seat)->cards[0], seats.Seat(seat)->cards[1]};
    }

    // Must stay declared before the model: members are initialised in declaration order, and the
    // model is constructed from this table.
    CHoldemTable seats;
    HoldemModel model;
    int32_t own;
    bool replay;
    std::vector<std::string> drawn;
};

using Strings = std::vector<std::string>;

TEST(HoldemModel, RecordedNoLimitHand)
{
    // The room's hand at a nine-seat table, the person at seat 4 (Ac Kc... as dealt: 11, 12).
    Table live(1, 4);
    live.PlayFile("HNL");
    EXPECT_EQ(live.drawn,
              (Strings{"down 0", "down 1", "down 2", "down 3", "up 4 11,12 own", "faces 0 23,44", "faces 3 43,48"}));
    // The shown hands stay stored; the folded seats were cleared.
    EXPECT_EQ(live.Cards(0), std::make_pair(23, 44));
    EXPECT_EQ(live.Cards(3), std::make_pair(43, 48));
    EXPECT_EQ(live.Cards(4), std::make_pair(-1, -1));
    EXPECT_EQ(live.Cards(1), std::make_pair(-1, -1));

    // A replay animates no face-down seat; a watcher logs no own line.
    Table replay(1, -1, true);
    replay.PlayFile("HNL");
    EXPECT_EQ(replay.drawn, (Strings{"up 4 11,12", "faces 0 23,44", "faces 3 43,48"}));
}

TEST(HoldemModel, RecordedFixedLimitHandAtEightSeatsOfNine)
{
    Table live(1, 8);
    live.PlayFile("HST");
    // Index 8 below is the ninth draw, so a shorter list has to end the test here instead of being
    // read past its end.
    ASSERT_GE(live.drawn.size(), 9u);
    EXPECT_EQ(live.drawn[8], "up 8 44,42 own");
}

TEST(HoldemModel, PocketCardsLeaveKnownCardsAlone)
{
    Table t(2, 1); // six seats
    t.Play("12 t X=2 C0=5 C1=6\n"
           "155 t S0C0=52 S0C1=52 S1C0=7 S1C1=8 S2C0=52 S2C1=52 S3C0=52");
    // Seat 2 keeps what it was told and is dealt face up; seat 3 lacks its second key.
    EXPECT_EQ(t.Cards(2), std::make_pair(5, 6));
    EXPECT_EQ(t.Cards(3), std::make_pair(-1, -1));
    // Seat 0 was sent 52 twice and is dealt face down, while seat 1 is the own seat and gets the
    // own mark.
    EXPECT_EQ(t.drawn, (Strings{"down 0", "up 1 7,8 own", "up 2 5,6"}));
}

TEST(HoldemModel, SeatCardsTable)
{
    struct Case {
        const char* line;
        Strings drawn;
        std::pair<int32_t, int32_t> seat2;
    };
    // The first three rows walk the code boundary: 53 draws no cards, 52 draws backs, and 51 is
    // the highest code that is a face.
    const Case cases[] = {
        {"24 t SEAT2CARD0=53 SEAT2CARD1=53", {"none 2"}, {-1, -1}},
        {"24 t SEAT2CARD0=52 SEAT2CARD1=52", {"backs 2"}, {-1, -1}},
        {"24 t SEAT2CARD0=51 SEAT2CARD1=0", {"faces 2 51,0"}, {51, 0}},
        // A code that names no card is stored as none and draws no face.
        {"24 t SEAT2CARD0=99 SEAT2CARD1=3", {"faces 2 -1,3"}, {-1, 3}},
        {"24 t SEAT2CARD1=3", {}, {-1, -1}},
        // X of 12 and 20 outside the seats is ignored; 12 needs all three keys.
        {"12 t X=9 C0=1 C1=2", {}, {-1, -1}},
        {"12 t X=99 C0=1 C1=2", {}, {-1, -1}},
        {"12 t X=-1 C0=1 C1=2", {}, {-1, -1}},
        {"12 t X=2 C0=1", {}, {-1, -1}},
        {"12 t X=2 C0=1 C1=2", {}, {1, 2}},
        {"20 t X=9", {}, {-1, -1}},
        {"20 t X=2", {"faces 2 -1,-1"}, {-1, -1}},
    };
    for (const Case& c : cases) {
        // A fresh table for each row keeps one row's stored cards from reaching the next.
        Table t(1);
        t.Play(c.line);
        EXPECT_EQ(t.drawn, c.drawn) << c.line;
        EXPECT_EQ(t.Cards(2), c.seat2) << c.line;
    }
}

TEST(HoldemModel, Pictures)
{
    // Ac (12) in the third set: 2 x 52 + 4 x strip place of A (8) + clubs.
    EXPECT_EQ(holdem::FaceImage(12, holdem::kSecondCardSet), (kSheetCardsUp << 16) | 136);
    // An image number holds the sheet in its upper 16 bits and the picture index in the lower;
    // code 0 in the first set has index 0, leaving the sheet part alone.
    EXPECT_EQ(holdem::FaceImage(0, holdem::kFirstCardSet), kSheetCardsUp << 16);
    for (int32_t code : {-1, 52, 53, 54, 1000})
        EXPECT_EQ(holdem::FaceImage(code, 0), holdem::kNoPicture) << code;
    // Each place has two neighbouring pictures, one card then two: place 3 gives 3 x 2 = 6 and 7.
    EXPECT_EQ(holdem::PlateImage(3, 1), (kSheetHoldemCardsBG << 16) | 6);
    EXPECT_EQ(holdem::PlateImage(3, 2), (kSheetHoldemCardsBG << 16) | 7);
    // Place 8 with two cards is 8 x 2 + 1 = 17, the last of the nine pairs. Place 9 would start at
    // 18, the flying card's picture, so it must yield no picture.
    EXPECT_EQ(holdem::BacksImage(8, 2), (kSheetHoldemCardsDown << 16) | 17);
    EXPECT_EQ(holdem::BacksImage(9, 2), holdem::kNoPicture);
    EXPECT_EQ(holdem::BacksImage(-1, 1), holdem::kNoPicture);
    EXPECT_EQ(holdem::FlyingCardImage(), (kSheetHoldemCardsDown << 16) | 18);
}

} // namespace
