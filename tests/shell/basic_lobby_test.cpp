// The stand-in lobby's log-in button and status text.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QTest>

#include "framework/tstring.h"
#include "platform/ui/menu.h"
#include "shell/basic_lobby.h"

namespace {

// The tests drive the window through clicks and commands and read the results from callbacks that
// write to locals. The welcome hides the button and puts the name in the status text as given,
// markup included.
TEST(BasicLobby, TheLoginButtonLogsInUntilSomeoneIsLoggedIn)
{
    int logins = 0;
    BasicLobbyWindow lobby([&] { ++logins; }, {});
    lobby.Show();
    auto* button = lobby.findChild<QAbstractButton*>();
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(logins, 1);

    lobby.OnLoginWelcome(TString("<b>Ann</b> & Bo"));
    EXPECT_FALSE(button->isVisibleTo(&lobby));
    EXPECT_EQ(lobby.StatusText().rfind("Logged in as <b>Ann</b> & Bo", 0), 0u);
}

TEST(BasicLobby, TheOptionsDropDownOffersThePlayerTools)
{
    std::vector<uint32_t> chosen;
    BasicLobbyWindow lobby({}, {}, [&](uint32_t command) { chosen.push_back(command); });
    lobby.Show();
    std::vector<std::string> entries;
    ui::Menu::SetTrackHook([&](const ui::Menu& menu, ui::Point) {
        entries.clear();
        for (int i = 0; i < menu.ItemCount(); ++i)
            entries.push_back(menu.ItemText(i));
        // Returning the id of item 1, counted from 0, picks "Player Stats" without a user, so its
        // command must reach the callback.
        return menu.ItemId(1);
    });
    lobby.Command(BasicLobbyWindow::kOptionsButton);
    // The hook holds references to locals of this test, so it is removed before they go.
    ui::Menu::SetTrackHook({});
    EXPECT_EQ(entries,
              (std::vector<std::string>{"Player Notes", "Player Stats", "Player Ignore List", "Manager Chat", "",
                                        "Buddy List", "Profile", "Change Password", "&Email Address", "", "&Log Out"}));
    EXPECT_EQ(chosen, std::vector<uint32_t>{BasicLobbyWindow::kPlayerStatsCommand});
}

} // namespace
