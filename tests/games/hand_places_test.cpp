// Where each game lays a seat's hand at every table size: inside the table, off every plate, and
// apart from the hand beside it with room for the turn frame around either.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "games/holdem/holdem_model.h"
#include "games/omaha/omaha_model.h"
#include "games/stud/stud_model.h"
#include "table/model/seat_layouts.h"

namespace {

seats::Box HandBox(const CTable& table, int32_t seat, int32_t w, int32_t h, bool hanging, int32_t margin = 0)
{
    const seats::Point at = table.HandPoint(seat, w, h, hanging);
    return {at.x - margin, at.y - margin, at.x + w + margin, at.y + h + margin};
}

std::string Name(const seats::Box& b)
{
    return "(" + std::to_string(b.left) + "," + std::to_string(b.top) + ")-(" + std::to_string(b.right) + "," +
           std::to_string(b.bottom) + ")";
}

TEST(HandPlaces, EveryHandClearsThePlatesTheEdgeAndTheHandsBesideIt)
{
    struct Game {
        const char* name;
        int model; // 0 hold'em rows, 1 four-card rows, 2 seven-card rows
        int32_t kinds[3];
        int32_t width, height;
        bool hanging;
    };
    const Game games[] = {
        {"holdem", 0, {1, 2, 3}, holdem::kSpriteWidth, holdem::kSpriteHeight, false},
        {"four cards", 1, {4, 5, 6}, omaha::kSpriteWidth, omaha::kSpriteHeight, false},
        {"stud", 2, {13, 14, 15}, stud::kSpriteWidth, stud::kSpriteHeight, true},
    };
    for (const Game& game : games) {
        for (int32_t kind : game.kinds) {
            std::unique_ptr<CTable> table;
            if (game.model == 0)
                table = std::make_unique<CHoldemTable>(kind);
            else if (game.model == 1)
                table = std::make_unique<CFourCardTable>(kind);
            else
                table = std::make_unique<CSevenCardTable>(kind);
            for (int32_t s = 0; s < table->SeatCount(); ++s) {
                SCOPED_TRACE(std::string(game.name) + " kind " + std::to_string(kind) + " seat " + std::to_string(s));
                const seats::Box hand = HandBox(*table, s, game.width, game.height, game.hanging);
                EXPECT_TRUE(hand.left >= 0 && hand.top >= 0 && hand.right <= seats::kTableWidth &&
                            hand.bottom <= seats::kTableHeight)
                    << Name(hand);
                // The turn frame lies kFrameMargin past a hand: two frames must not meet either.
                const seats::Box framed =
                    HandBox(*table, s, game.width, game.height, game.hanging, seats::kFrameMargin);
                for (int32_t o = 0; o < table->SeatCount(); ++o) {
                    const seats::Box plate = seats::PlateBox(table->Seat(o)->geometry);
                    EXPECT_FALSE(seats::Meets(hand, plate)) << Name(hand) << " on the plate of seat " << o;
                    // Without avatars the rows are what shows of a seat: no hand covers them either.
                    const seats::Box rows = seats::RowsBox(table->Seat(o)->geometry, false);
                    EXPECT_FALSE(seats::Meets(hand, rows)) << Name(hand) << " on the rows of seat " << o;
                    if (o == s)
                        continue;
                    // One turn at a time: a frame must not lie on another seat's hand.
                    const seats::Box theirs = HandBox(*table, o, game.width, game.height, game.hanging);
                    EXPECT_FALSE(seats::Meets(framed, theirs)) << Name(hand) << " meets the hand of seat " << o;
                }
            }
        }
    }
}

} // namespace
