// A seat's tip beside the pointer: the first side that stays in the window and covers no
// other seat's plate or caption.
#include <gtest/gtest.h>

#include "table/model/tip_place.h"

namespace {

using seats::Box;
using seats::Point;

TEST(TipPlace, TakesTheFirstClearSideInsideTheWindow)
{
    const Box window{0, 0, 800, 600};
    const Point pointer{400, 300};
    constexpr int32_t w = 100, h = 40;
    const Point belowRight{412, 316}, belowLeft{288, 316}, aboveRight{412, 244}, aboveLeft{288, 244};
    struct Case {
        const char* what;
        Point pointer;
        std::vector<Box> keepClear;
        Point expected;
    } cases[] = {
        {"nothing near", pointer, {}, belowRight},
        {"a plate right of the pointer", pointer, {{450, 320, 536, 348}}, belowLeft},
        {"plates on both sides below", pointer, {{450, 320, 536, 348}, {250, 330, 330, 350}}, aboveRight},
        {"all but above left", pointer, {{450, 320, 536, 348}, {250, 330, 330, 350}, {500, 250, 600, 260}}, aboveLeft},
        {"the window's right edge", Point{750, 300}, {}, Point{638, 316}},
        {"the window's bottom right corner", Point{750, 580}, {}, Point{638, 524}},
        // Nowhere clear: the side covering least, inside the window.
        {"covered everywhere", pointer, {{300, 240, 520, 360}, {405, 310, 420, 330}}, belowLeft},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Point at = seats::PlaceTip(c.pointer, w, h, window, c.keepClear);
        EXPECT_EQ(at.x, c.expected.x);
        EXPECT_EQ(at.y, c.expected.y);
    }
}

TEST(TipPlace, ATipLargerThanTheWindowGoesBelowRight)
{
    const Point at = seats::PlaceTip(Point{10, 10}, 900, 40, Box{0, 0, 800, 600}, {});
    EXPECT_EQ(at.x, 22);
    EXPECT_EQ(at.y, 26);
}

} // namespace
