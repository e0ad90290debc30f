/*
 * Looks up a table of pane and name pairs with ChooseGameFromTree and compares the view and slot,
 * or the lack of a choice. The same name gives a different view on another pane, and a name that
 * differs in case or has a trailing space chooses nothing.
 */
#include "lobby/tables/game_filter.h"

#include <gtest/gtest.h>

namespace {

TEST(GameFromTree, EachPaneMapsItsGamesToAViewAndASlot)
{
    struct Case {
        int pane;
        const char* name;
        int view; // -1: nothing chosen
        // Compared only when view is not negative, so the 0 beside a view of -1 is filler. Pane 2
        // shows that a slot of -1 can come with a valid view.
        int slot;
    };
    const Case cases[] = {
        {0, "Holdem", 0, 0},       {0, "7 Card H/L", 5, 5}, {3, "Omaha H/L", 15, 2},  {3, "Badugi", 16, 3},
        {1, "Omaha", 7, 7},        {1, "Badugi", -1, 0},    {2, "Omaha H/L", 11, -1}, {2, "My Tourneys", 12, -1},
        {0, "My Tourneys", -1, 0}, {0, "holdem", -1, 0},    {0, "Holdem ", -1, 0},    {4, "Holdem", -1, 0},
        {-1, "Holdem", -1, 0},
    };
    for (const Case& c : cases) {
        const std::optional<GameTreeChoice> choice = ChooseGameFromTree(c.pane, c.name);
        if (c.view < 0) {
            EXPECT_FALSE(choice.has_value()) << c.pane << " " << c.name;
            continue;
        }
        // Stops the test before an empty optional is dereferenced below.
        ASSERT_TRUE(choice.has_value()) << c.pane << " " << c.name;
        EXPECT_EQ(choice->view, c.view) << c.name;
        EXPECT_EQ(choice->slot, c.slot) << c.name;
    }
}

} // namespace
