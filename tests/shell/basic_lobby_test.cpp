// The stand-in lobby's log-in button and status text.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QTest>

#include "framework/tstring.h"
#include "shell/basic_lobby.h"

namespace {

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

} // namespace
