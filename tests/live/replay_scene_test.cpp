// Recorded hands opened as a double-click on a ".replay" file does: a second start of the
// client hands the path to the running one. A file the room recorded plays through to its end;
// a damaged one gets its word to the player and opens nothing.
#include <QApplication>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "framework/tstring.h"
#include "platform/sys/folders.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/menu.h"
#include "platform/ui/single_instance.h"
#include "protocol/replay_file.h"
#include "shell/client_app.h"
#include "table/dialog_table.h"
#include "table/table_layout.h"
#include "tests/live/live_scene.h"

namespace live {
namespace {

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The shown replay window; null while there is none.
CDialogTable* FindReplay()
{
    for (QWidget* top : QApplication::topLevelWidgets()) {
        auto* window = dynamic_cast<CDialogTable*>(top);
        if (window && window->isVisible() && window->IsReplay())
            return window;
    }
    return nullptr;
}

class ReplayScene : public Scene {
protected:
    RoomSetup Seating() override
    {
        // The demo watches: the computer players deal hand after hand by themselves.
        RoomSetup setup;
        setup.open = {"demo:10001"};
        setup.seatDemo = false;
        return setup;
    }

    // What a double-click on the file starts: a later instance that hands the path over.
    void OpenAsDoubleClick(const std::string& path)
    {
        ui::SingleInstance later(platform::ConfigFolder(), CClientApp::kInstanceName);
        ASSERT_FALSE(later.Acquire()) << "the running client does not hold its instance";
        ASSERT_TRUE(later.HandOver(path)) << "the running client did not take " << path;
    }
};

TEST_F(ReplayScene, RecordedHandPlayedThrough)
{
    StartClient();
    LogIn();
    AwaitTable(RoomTable(10001));

    // The room rewrites the file after each hand; two make "Next Hand" go somewhere.
    const std::string record = Room().Folder() + "/record";
    std::string path;
    ReplayData recorded;
    WaitFor(
        "a recorded file of two hands in " + record,
        [&] {
            for (const auto& entry : std::filesystem::directory_iterator(record)) {
                const std::string name = entry.path().filename().string();
                if (name.rfind("10001-", 0) != 0 || entry.path().extension() != ".replay")
                    continue;
                path = entry.path().string();
                if (DecodeReplay(ReadAll(path), recorded) == ReplayError::kNone && recorded.handIndex.size() >= 2)
                    return true;
            }
            return false;
        },
        3 * kBoundMs);

    OpenAsDoubleClick(path);
    CDialogTable* replay = nullptr;
    WaitFor("the replay window of " + path, [&] { return (replay = FindReplay()) != nullptr; });
    ui::ComboBox* hands = replay->Replays().HandList();
    ASSERT_NE(hands, nullptr);
    EXPECT_EQ(size_t(hands->Count()), recorded.handIndex.size());
    EXPECT_EQ(hands->CurSel(), 0);
    Shot(*replay, "replay-first-hand");

    Click(ById(*replay, tablelayout::kReplayNextHand));
    EXPECT_EQ(hands->CurSel(), 1);
    Click(ById(*replay, tablelayout::kReplayFastForward));
    const int64_t last = int64_t(replay->Replays().Cursor().FrameCount()) - 1;
    WaitFor(
        "the replay to play through to its last frame",
        [&] {
            CDialogTable* window = FindReplay();
            return window && window->Replays().Cursor().Index() == last && window->Replays().TimerMs() == 0 &&
                   window->Scene() && !window->Scene()->HasWork();
        },
        kBoundMs,
        [&] { return FindReplay() ? FindReplay()->Replays().Cursor().CounterText() : std::string("no window"); });
    // The last hand is the one shown, and the counter says where the replay stands.
    EXPECT_EQ(hands->CurSel(), hands->Count() - 1);
    EXPECT_EQ(ToStd(replay->HandId()), hands->ItemText(hands->Count() - 1));
    EXPECT_NE(TextOf(Named(*replay, "frameCounter")).find(std::to_string(last) + " / " + std::to_string(last)),
              std::string::npos);
    Shot(*replay, "replay");
    EXPECT_TRUE(Boxes().empty()) << Boxes().front().text;
    // The table's options menu, as its button pops it up; nothing chosen.
    QWidget& menuButton = Named(*replay, "menuButton");
    ChooseFromPopup([&] { Click(menuButton); }, "the replay's options menu", ui::Menu::kNoCommand,
                    {replay, "table-menu", &menuButton});

    // The replay closes without a question, and the live table stays.
    replay->close();
    WaitFor("the replay window to close", [] { return FindReplay() == nullptr; });
    EXPECT_NE(FindTable(RoomTable(10001)), nullptr);
}

TEST_F(ReplayScene, DamagedFileRefused)
{
    StartClient();
    LogIn();
    // A file whose header promises a longer hand than it holds, as a copy cut short leaves it.
    const std::string whole = EncodeReplay({{"Z=1", "Z=2", "Z=3"}});
    const std::string path = Folder() + "/damaged.replay";
    std::ofstream(path, std::ios::binary) << whole.substr(0, whole.size() - 4);

    ShootBox("Replay Error", "replay-error");
    OpenAsDoubleClick(path);
    WaitFor("the replay error box", [&] {
        for (const Box& box : Boxes())
            if (box.caption == "Replay Error")
                return true;
        return false;
    });
    EXPECT_TRUE(HasBox(ReplayErrorText(ReplayError::kDamaged)));
    EXPECT_EQ(FindReplay(), nullptr);
    // The client goes on: the lobby is there and the room still hears from it.
    Shot(Lobby(), "replay-damaged-lobby");
    EXPECT_FALSE(Frame().IsTornDown());
}

} // namespace
} // namespace live
