/*
 * Checks where a bet's label goes beside its chip stacks and which avatar an occupant number
 * stands for. The label tests first reduce stack points to one enclosing box and then ask for a
 * rectangle by place, so both steps are covered together.
 */
#include "table/model/bet_rules.h"

#include <gtest/gtest.h>

#include <array>

namespace {

TEST(BetRules, LabelRectangleByPlace)
{
    // Two stacks: (100, 200) and (120, 230); their box is (100, 200, 149, 270), its middle 235.
    const seats::StackPoint points[2] = {{100, 200, 0}, {120, 230, 1}};
    const seats::Box box = bets::StacksBox(points, 2);
    ASSERT_EQ(box.left, 100);
    ASSERT_EQ(box.bottom, 270);
    // Place 0 ends at the box's left edge and is 40 wide, so it runs from 60 to 100, with its
    // bottom on the middle row 235. Place 2 starts 15 below the box, at 285.
    const seats::Box expected[9] = {{60, 215, 100, 235},  {45, 187, 100, 207},  {45, 285, 100, 305},
                                    {45, 215, 100, 235},  {100, 185, 149, 205}, {149, 215, 189, 235},
                                    {149, 285, 189, 305}, {149, 187, 189, 207}, {149, 215, 189, 235}};
    for (int32_t place = 0; place < 9; ++place) {
        seats::Box r{};
        ASSERT_TRUE(bets::BetLabelRect(place, box, r)) << place;
        EXPECT_EQ(
            (std::array{r.left, r.top, r.right, r.bottom}),
            (std::array{expected[place].left, expected[place].top, expected[place].right, expected[place].bottom}))
            << place;
    }
    // Place 1 keeps its rows whatever the stacks' height.
    seats::Box r{};
    const seats::StackPoint tall[1] = {{300, 20, 0}};
    ASSERT_TRUE(bets::BetLabelRect(1, bets::StacksBox(tall, 1), r));
    EXPECT_EQ(r.top, 187);
    EXPECT_EQ(r.bottom, 207);
}

TEST(BetRules, NoPlaceOrNoStackPlacesNoLabel)
{
    const seats::StackPoint one[1] = {{10, 10, 0}};
    seats::Box r{1, 2, 3, 4};
    EXPECT_FALSE(bets::BetLabelRect(-1, bets::StacksBox(one, 1), r));
    EXPECT_FALSE(bets::BetLabelRect(9, bets::StacksBox(one, 1), r));
    // No stacks give an inside-out box, which the label function refuses, leaving the caller's
    // rectangle untouched.
    const seats::Box none = bets::StacksBox(one, 0);
    EXPECT_EQ((std::array{none.left, none.top, none.right, none.bottom}), (std::array{9999, 9999, 0, 0}));
    EXPECT_FALSE(bets::BetLabelRect(4, none, r));
    EXPECT_EQ(r.left, 1);
}

TEST(BetRules, Avatars)
{
    // Numbers 0 to 288 stand for themselves and 900 to 906 map to 289 to 295, so 903 gives 292.
    // Others take the random pick.
    const struct {
        int32_t occupant;
        int32_t avatar; // with the random pick 7
    } cases[] = {{0, 0},     {288, 288}, {289, 7}, {500, 7}, {899, 7}, {900, 289},
                 {903, 292}, {906, 295}, {907, 7}, {-1, 7},  {-2, 7},  {1 << 30, 7}};
    for (const auto& c : cases)
        EXPECT_EQ(bets::AvatarOf(c.occupant, 7), c.avatar) << c.occupant;
    // A pick beyond the range is held at 14.
    EXPECT_EQ(bets::AvatarOf(-1, 99), 14);
}

} // namespace
