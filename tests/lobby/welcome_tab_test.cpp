// The welcome page on the real web engine: no browser until the page first shows, the
// program's own file to fall back on, and a page frozen while another lobby page shows.
#include "lobby/welcome_tab.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/sys/folders.h"
#include "platform/ui/window.h"
#include "shell/web/my_html_view.h"

namespace {

TEST(WelcomeTab, StartsItsBrowserWhenFirstShownAndFreezesItWhileHidden)
{
    QTemporaryDir data; // the browser's profile, removed after the page is gone
    qputenv("XDG_DATA_HOME", data.path().toUtf8());
    ui::Window lobby;
    lobby.resize(790, 554);
    lobby.show();
    CWelcomeTab tab(&lobby);
    tab.Hide();
    EXPECT_EQ(tab.View(), nullptr);

    tab.Show();
    CMyHtmlView* view = tab.View();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->LocalPage(), platform::ResolveDataPath(platform::ProgramFolder(), "clientwelcome.htm"));
    EXPECT_TRUE(view->isVisible());
    EXPECT_FALSE(view->IsSuspended());

    tab.Hide();
    EXPECT_TRUE(view->IsSuspended());
    EXPECT_FALSE(view->isVisible());
    tab.Show();
    EXPECT_EQ(tab.View(), view); // the same page, resumed
    EXPECT_FALSE(view->IsSuspended());
    EXPECT_TRUE(view->isVisible());
}

} // namespace
