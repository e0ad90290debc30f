/*
 * Starts several CClientApp objects in one process to check how a later start passes its work to
 * the one already running, and that a start still succeeds without its instance lock. QuietStart
 * points settings and data at a temporary folder, and OfflineParts supplies a frame whose lobby
 * and tables are replaced. Hand-overs take effect only while messages are pumped, so the checks
 * pump in a loop until a result or a deadline.
 */
#include "shell/client_app.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <unistd.h>

#include <algorithm>
#include <fstream>

#include "platform/ui/message_box.h"
#include "protocol/replay_file.h"
#include "shell/app_exit.h"
#include "shell/settings.h"
#include "shell/splash_window.h"
#include "recording_lobby.h"
#include "shell_fixture.h"

namespace {

// Settings and data in the test's folder; every box answered.
void QuietStart(const shelltest::TempDir& dir)
{
    // The variables hold for the whole process and remain after the test. Each test therefore
    // calls this before it creates an application, and the settings are reset only once the new
    // folders are in place.
    setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
    ResetSettingsForTesting();
    ResetAppExitingForTesting();
    ResetSplashForTesting();
    ui::SetMessageBoxHook([](const ui::MessageBoxRequest&) { return ui::Answer::Ok; });
}

// A frame without skin, checks or a reachable server.
FrameParts OfflineParts()
{
    FrameParts parts;
    parts.loadSkin = false;
    parts.loadSettings = false;
    parts.checkForUpgrade = [] { return false; };
    parts.checkNetworkStatus = [] { return true; };
    parts.linkSettings = [](bool) {
        LinkSettings settings;
        // Port 1 on the loopback address keeps any connection attempt on this machine.
        settings.addresses = {"127.0.0.1:1"};
        settings.ssl = false;
        return settings;
    };
    parts.makeLobby = [](CMainFrame&) { return std::make_unique<RecordingLobby>(); };
    return parts;
}

TEST(ClientApp, SecondStartHandsItsReplayToTheFirstAndEnds)
{
    shelltest::TempDir dir;
    QuietStart(dir);

    FrameParts parts = OfflineParts();
    // The replay opener reaches the factory with the recorded table's description.
    std::vector<std::string> opened;
    // Only replay tables are recorded. Returning null leaves the frame without a table window,
    // which is enough here because the test looks only at the name.
    parts.makeTable = [&opened](CMainFrame&, TableWindowClass, const ZevozOettings& settings, bool replay) {
        if (replay)
            opened.push_back(ToStd(settings.name));
        return std::unique_ptr<TableWindow>();
    };
    // Writes a replay built from one frame of type 7 that is named after the table. That name is
    // what the table factory later sees in settings.name.
    auto writeReplay = [&dir](const std::string& file, const char* table) {
        const CQZMessage frame(7, table);
        const std::string text = ToStd(frame.SerializeText());
        std::ofstream(dir / file, std::ios::binary) << EncodeReplay({{text, text}});
    };
    writeReplay("hand 1.replay", "Hand One");
    writeReplay("rel.replay", "Relative");

    CClientApp first;
    // This instance must stay alive to the end, since the later ones find it and hand over to it.
    ASSERT_TRUE(first.InitInstance(" -s \"127.0.0.1:1\" ", parts));

    // Pumps messages until the named table has been recorded. The 20 seconds are only a limit for
    // failure; a hit returns at once. Names are never removed from the list, so each replay needs
    // a different one.
    auto shows = [&](const std::string& table) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < deadline) {
            ui::PumpMessages(5);
            if (std::find(opened.begin(), opened.end(), table) != opened.end())
                return true;
        }
        ADD_FAILURE() << table << " never opened";
        return false;
    };
    CClientApp second;
    // False with no frame means that this start ended after its hand-over. The path contains a
    // space, so it also checks that the quotes are honoured.
    EXPECT_FALSE(second.InitInstance(" -replay \"" + (dir / "hand 1.replay") + "\" -prgdir \"/opt\" ", parts));
    EXPECT_EQ(second.Frame(), nullptr);
    EXPECT_TRUE(shows("Hand One"));

    // The relative name has to be resolved by the third instance against this folder.
    ASSERT_EQ(::chdir(dir.Path().c_str()), 0);
    CClientApp third; // a relative path is handed over whole
    EXPECT_FALSE(third.InitInstance(" -replay \"rel.replay\" ", parts));
    EXPECT_TRUE(shows("Relative"));
    // The working directory belongs to the whole process, so it is moved out before the temporary
    // folder goes away.
    ASSERT_EQ(::chdir("/tmp"), 0);

    // A plain second start brings the running lobby back to the front.
    ui::Window* lobby = first.Frame()->Lobby()->Window();
    // Hidden first, so a later IsShown can be true only if the hand-over brought the window back.
    lobby->Show(false);
    CClientApp fourth;
    EXPECT_FALSE(fourth.InitInstance(" ", parts));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!lobby->IsShown() && std::chrono::steady_clock::now() < deadline)
        ui::PumpMessages(5);
    EXPECT_TRUE(lobby->IsShown());
    ui::SetMessageBoxHook({});
}

TEST(ClientApp, StartsWhenItsInstanceLockCannotBeMade)
{
    shelltest::TempDir dir;
    // A plain file named "config" takes the place of the settings folder, so no folder or lock
    // file can be created below it. It has to exist before QuietStart points there.
    std::ofstream(dir / "config") << "a file where the settings folder would be";
    QuietStart(dir);
    FrameParts parts = OfflineParts();
    {
        // Its exit tells that the settings could not be saved there: the quiet hook answers.
        CClientApp app;
        EXPECT_TRUE(app.InitInstance(" ", parts));
        EXPECT_NE(app.Frame(), nullptr);
    }
    ui::SetMessageBoxHook({});
}

} // namespace
