// The table's menus with the track hook choosing: the log-in boxes, the toggles handed to the
// frame, the player menu's captions and the ignore list, the rebuy answer, the previous hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/menu.h"
#include "protocol/message_lines.h"
#include "table/table_layout.h"
#include "table/table_menus.h"
#include "table_rig.h"

namespace {

using tabletest::TableRig;

// Chooses the command from each menu shown, and keeps the menu's captions.
struct MenuChoice {
    // The hook is global and holds this object's address, so the object has to stay where it was
    // made until its destructor clears the hook. Two alive at once would not work: the later one
    // replaces the earlier one's hook, and whichever ends first removes it for both. That is why
    // the tests give each choice its own block.
    explicit MenuChoice(uint32_t command)
    {
        ui::Menu::SetTrackHook([this, command](const ui::Menu& menu, ui::Point) {
            // Only the last menu shown is kept. Captions that are still empty after a call mean
            // that no menu with items came up.
            captions.clear();
            for (int i = 0; i < menu.ItemCount(); ++i)
                captions.push_back(menu.ItemText(i));
            // The command is returned without checking that an item of the menu carries it.
            return command;
        });
    }
    ~MenuChoice() { ui::Menu::SetTrackHook({}); }
    std::vector<std::string> captions;
};

TEST(TableMenus, LoggedOutToolsShowTheirBoxOnly)
{
    TableRig rig;
    rig.host.loggedIn = false;
    const struct {
        uint32_t command;
        const char* text;
    } cases[] = {{32901, "You must log in before using the hand history feature."},
                 {32806, "You must log in before using the player notes feature."},
                 {32807, "You must log in before using the player statistics feature."}};
    for (const auto& c : cases) {
        MenuChoice choice(c.command);
        // The boxes asked pile up over the three cases, so each case compares with the count
        // before it.
        const size_t before = rig.boxes.Asked().size();
        // The box is asked inside ShowOptionsMenu, so its answer has to be waiting before the
        // call.
        rig.boxes.Push(ui::Answer::Ok);
        rig->Menus().ShowOptionsMenu({0, 0});
        ASSERT_EQ(rig.boxes.Asked().size(), before + 1) << c.command;
        EXPECT_EQ(rig.boxes.Asked().back().text, c.text);
        EXPECT_EQ(rig.boxes.Asked().back().caption, "Not Logged In...");
    }
    // Checked after all three cases: a refused tool reaches neither the frame nor the server.
    EXPECT_TRUE(rig.host.frameCommands.empty());
    EXPECT_TRUE(rig.host.game.sent.empty());

    // Logged in, the hand history and a setting's toggle go to the frame.
    rig.host.loggedIn = true;
    {
        MenuChoice choice(32901);
        rig->Menus().ShowOptionsMenu({0, 0});
    }
    // This toggle is given straight to the table without a menu. The frame's list keeps the order
    // of arrival, so it follows 32901.
    rig->Command(32830);
    EXPECT_EQ(rig.host.frameCommands, (std::vector<uint32_t>{32901, 32830}));
}

TEST(TableMenus, PlayerMenuCaptionsAndIgnoreList)
{
    // Each ampersand is doubled, even one that already stands in a pair: a single one becomes two
    // and the pair becomes four. In a menu caption a single ampersand would mark the next letter
    // as the shortcut.
    EXPECT_EQ(MenuCaptionText("R&D && Co"), "R&&D &&&& Co");
    TableRig rig;
    MessageLines lines;
    ASSERT_TRUE(ReadMessageFile(FP_SOURCE_DIR "/tests/table/data/holdem_hand.txt", lines));
    CQZMessage state = lines.messages.front();
    // Seat 0 of the recorded hand gets a name with an ampersand, to tell the caption's spelling
    // from the stored name.
    state.Set("U0N", "Bert & Ernie");
    rig.Feed(state);

    {
        // The captions are taken before the chosen command runs, so this menu still offers to
        // ignore the player although he is on the list afterwards.
        MenuChoice choice(32801);
        rig->Menus().ShowPlayerMenu(0, {0, 0});
        ASSERT_FALSE(choice.captions.empty());
        EXPECT_EQ(choice.captions.front(), "Add 'Bert && Ernie' to buddy list");
        EXPECT_EQ(choice.captions.back(), "Ignore Player's Chat");
    }
    // The list holds the name as the server sent it, with one ampersand; the doubling is for
    // captions only.
    EXPECT_TRUE(rig.host.tools.IsPlayerIgnored("Bert & Ernie"));
    {
        MenuChoice choice(32802);
        rig->Menus().ShowPlayerMenu(0, {0, 0});
        EXPECT_EQ(choice.captions.back(), "Allow Player's Chat");
    }
    EXPECT_FALSE(rig.host.tools.IsPlayerIgnored("Bert & Ernie"));
    // The notes command from a seat's menu opens that player's note.
    rig.host.loggedIn = true;
    {
        MenuChoice choice(32806);
        rig->Menus().ShowPlayerMenu(0, {0, 0});
    }
    ASSERT_EQ(rig.host.tools.noteOpenings.size(), 1u);
    EXPECT_EQ(rig.host.tools.noteOpenings.front(), ToStd(rig.host.ScreenName()) + "|Bert & Ernie (seat's menu)");
    MenuChoice none(0);
    rig->Menus().ShowPlayerMenu(3, {0, 0});
    EXPECT_TRUE(none.captions.empty()) << "an empty seat has no player menu";
}

TEST(TableMenus, RebuyAnswers)
{
    TableRig rig({{"QZ", "MULTITOURNEY"}, {"NR", "$5"}});
    // An answer of -1 sends nothing, which is why the summary below has three messages for four
    // calls. The first argument adds AO=1, and the second goes out as RB.
    rig->Menus().OnRebuyAnswer(false, -1);
    EXPECT_TRUE(rig.host.game.sent.empty());
    rig->Menus().OnRebuyAnswer(false, 1);
    rig->Menus().OnRebuyAnswer(true, 1);
    rig->Menus().OnRebuyAnswer(true, 0);
    EXPECT_EQ(rig.host.game.Summary(), (std::vector<std::string>{"207 RB=1", "207 AO=1 RB=1", "207 AO=1 RB=0"}));

    // Outside the add-on period the seconds do not appear in the text.
    EXPECT_EQ(RebuyPromptText(false, "$5", 0), "For $5 you will get 2,000 chips.\nDo you wish to make this purchase?");
    EXPECT_EQ(RebuyPromptText(true, "$5", 30),
              "Add-on Period:\n\nFor $5 you will get 2,000 additional chips.  You have 30 seconds to respond.\nNo "
              "response is assumed to be \"no thanks.\" Do you wish to make this purchase?");
}

TEST(TableMenus, PreviousHand)
{
    // The number after the last dash goes down by one and is joined to the part before the first,
    // so the B of A-B-10 drops out. An id without a dash comes back unchanged.
    const struct {
        const char* id;
        const char* previous;
    } cases[] = {{"T-5002", "T-5001"}, {"A-B-10", "A-9"}, {"5002", "5002"}};
    for (const auto& c : cases)
        EXPECT_EQ(PreviousHandId(c.id), c.previous) << c.id;

    TableRig rig;
    rig->Menus().ShowPreviousHand();
    EXPECT_TRUE(rig.host.game.sent.empty()) << "no hand yet";
    rig->SetHandId("T-5002");
    rig->Menus().ShowPreviousHand();
    EXPECT_EQ(rig.host.game.Summary(), (std::vector<std::string>{"88"})) << "not in the page: the server is asked";
}

} // namespace
