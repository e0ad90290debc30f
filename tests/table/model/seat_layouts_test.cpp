/*
 * Checks that the seat layouts of the three table models agree with the boxes and points their
 * seats end up carrying. A seat index is first turned into a place, one of nine, by the table's
 * kind; the place then selects a row of numbers in the model, and the seat's geometry is filled
 * from that row. The tests follow this path for several kinds of each model, and also compare the
 * models' rows with each other.
 */
#include "table/model/seat_layouts.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Any model other than 0 or 1 gives the seven-card table.
std::unique_ptr<CTable> Make(int model, int32_t kind)
{
    if (model == 0)
        return std::make_unique<CHoldemTable>(kind);
    if (model == 1)
        return std::make_unique<CFourCardTable>(kind);
    return std::make_unique<CSevenCardTable>(kind);
}

TEST(SeatLayouts, PlacesOutsideTheNineAreRefusedAndTheBufferKept)
{
    for (int model = 0; model < 3; ++model) {
        auto table = Make(model, 1);
        CTable::LayoutRow row;
        // The row is filled with a known value so that a refused call that still wrote to it would
        // show.
        row.fill(7);
        for (int32_t place : {9, -1, 1 << 30}) {
            EXPECT_FALSE(table->GetSeatLayout(place, row)) << model << " " << place;
            for (int32_t v : row)
                ASSERT_EQ(v, 7);
        }
        // Place 8 is the last of the nine and must still be accepted.
        EXPECT_TRUE(table->GetSeatLayout(8, row));
    }
}

TEST(SeatLayouts, EverySeatCarriesItsPlacesRowAndBoxes)
{
    // One line of kinds for each model, in the order Make numbers them.
    const int32_t kinds[3][3] = {{1, 2, 3}, {4, 8, 12}, {13, 14, 15}};
    for (int model = 0; model < 3; ++model) {
        for (int32_t kind : kinds[model]) {
            auto table = Make(model, kind);
            ASSERT_EQ(table->SeatCount(), CTable::GetSeatCount(kind));
            for (int32_t i = 0; i < table->SeatCount(); ++i) {
                SCOPED_TRACE(testing::Message() << "model " << model << " kind " << kind << " seat " << i);
                const ZevozOeat& seat = *table->Seat(i);
                // Seat index and place differ once a kind leaves places empty, so rows and boxes
                // are looked up by place, not by i.
                const int32_t place = CTable::GetSeatPosition(kind, i);
                ASSERT_EQ(seat.place, place);
                CTable::LayoutRow row{};
                ASSERT_TRUE(table->GetSeatLayout(place, row));
                // A few columns stand for the whole row: 2 near its front, 29 and 31 further back.
                // A shift in the column order would put other numbers into these fields.
                EXPECT_EQ(seat.geometry.cardPoint.x, row[2]);
                EXPECT_EQ(seat.geometry.stacks[5].depth, row[29]);
                EXPECT_EQ(seat.geometry.betLabel.y, row[31]);
                EXPECT_EQ(seat.hit.left, seats::kSeatBox[place].left);
                EXPECT_EQ(seat.hit.bottom, seats::kSeatBox[place].bottom);
                EXPECT_EQ(seat.innerBox.top, seats::kInnerBox[place].top);
                EXPECT_EQ(seat.innerBox.right, seats::kInnerBox[place].right);
                EXPECT_NE(seat.geometry.markerPoint.x, 0);
            }
        }
    }
    // Only the four-card rows have an eighth point.
    EXPECT_EQ(CFourCardTable(1).Seat(0)->geometry.extraPoint.x, 466);
    // The hold'em rows have no such point, so the field keeps its zero.
    EXPECT_EQ(CHoldemTable(1).Seat(0)->geometry.extraPoint.x, 0);
}

TEST(SeatLayouts, TheChairPointIsTheSameInAllModels)
{
    for (int32_t place = 0; place < seats::kPlaceCount; ++place) {
        if (place == 4)
            continue; // no seven-card kind seats anybody there
        CTable::LayoutRow rows[3] = {};
        // Kind 1 is passed to all three models because only their rows for the place are compared.
        for (int model = 0; model < 3; ++model)
            ASSERT_TRUE(Make(model, 1)->GetSeatLayout(place, rows[model]));
        EXPECT_EQ(rows[0][0], rows[1][0]) << place;
        EXPECT_EQ(rows[0][1], rows[1][1]) << place;
        EXPECT_EQ(rows[0][0], rows[2][0]) << place;
        EXPECT_EQ(rows[0][1], rows[2][1]) << place;
        EXPECT_EQ(seats::ChairPoint(place).x, rows[0][0]);
    }
    // The loop skipped place 4, so the two models that do seat somebody there are compared
    // directly.
    EXPECT_EQ(seats::kFourCardRows[4][0], seats::kHoldemRows[4][0]);
}

} // namespace
