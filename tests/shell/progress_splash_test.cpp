// The progress splash: shown while there is progress, gone and reset at 100.
#include <gtest/gtest.h>

#include "platform/ui/progress_bar.h"
#include "shell/web/progress_splash.h"

namespace {

TEST(ProgressSplash, ShowsWhileThereIsProgress)
{
    CProgressSplash splash(nullptr);
    splash.SetProgress(0);
    EXPECT_FALSE(splash.IsShown());
    splash.SetProgress(50);
    EXPECT_TRUE(splash.IsShown());
    EXPECT_EQ(splash.Bar()->Pos(), 50);
    splash.SetProgress(25.9);
    EXPECT_EQ(splash.Bar()->Pos(), 25);
    splash.SetProgress(100);
    EXPECT_FALSE(splash.IsShown());
    EXPECT_EQ(splash.Bar()->Pos(), 0);
    splash.SetProgress(0.5); // rounds down to nothing
    EXPECT_FALSE(splash.IsShown());
    splash.SetProgress(250);
    EXPECT_FALSE(splash.IsShown());
    EXPECT_EQ(splash.Bar()->Pos(), 0);
}

} // namespace
