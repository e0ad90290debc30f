// The felt's banner takes the size of its text: one line a small box, three lines a box tall
// enough for all three, and never more than the room it is given.
#include <gtest/gtest.h>

#include "table/model/banner_box.h"

namespace {

using seats::Box;

constexpr Box kArea{308, 134, 478, 218};

TEST(BannerBox, SizesToItsTextWithinTheArea)
{
    constexpr int32_t line = 16;
    const int32_t widest = seats::BannerTextWidth(kArea);
    struct Case {
        const char* what;
        int32_t width, height;
        Box expected;
    } cases[] = {
        {"one short line", 70, line, {352, 134, 434, 134 + line + 6}},
        {"two lines of a split pot", 150, 2 * line, {312, 134, 474, 134 + 2 * line + 6}},
        {"three lines", 140, 3 * line, {317, 134, 469, 134 + 3 * line + 6}},
        {"as wide as it may run", widest, line, {308, 134, 478, 134 + line + 6}},
        // Text the area cannot hold is cut at the area, not drawn past it.
        {"taller than the area", widest, 7 * line, kArea},
        {"no text", 0, 0, {308, 134, 308, 134}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Box box = seats::BannerBox(c.width, c.height, kArea);
        EXPECT_EQ(box.left, c.expected.left);
        EXPECT_EQ(box.top, c.expected.top);
        EXPECT_EQ(box.right, c.expected.right);
        EXPECT_EQ(box.bottom, c.expected.bottom);
        EXPECT_EQ(seats::BannerFits(c.width, c.height, kArea), c.height < 7 * line);
    }
}

} // namespace
