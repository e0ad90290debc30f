// Message boxes, menus and sounds: the services that wait for a person or a device.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "platform/ui/menu.h"
#include "platform/ui/message_box.h"
#include "platform/ui/sound.h"
#include "platform/ui/window.h"

namespace {

// Puts hooks in the place of the person or the device: one answers the message box, one picks from
// the popup, and an observer notes which sounds were asked for. The tests then check what reached
// the hook, what came back to the caller and which commands the owner window ran. The hooks are
// global and their lambdas refer to local variables, so each test clears its own before it ends.
TEST(MessageBox, TheHookAnswersWithWhatTheBoxWouldShow)
{
    std::vector<ui::MessageBoxRequest> asked;
    ui::SetMessageBoxHook([&](const ui::MessageBoxRequest& r) {
        asked.push_back(r);
        return ui::Answer::No;
    });
    ui::Window owner;
    EXPECT_EQ(ui::MessageBox(&owner, "Leave?", "Confirm Logout", ui::Buttons::YesNo, ui::Icon::Information, true),
              ui::Answer::No);
    // The hook is cleared before the first ASSERT, since a failed one returns at once and would
    // leave a hook pointing at a dead list.
    ui::SetMessageBoxHook({});
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].owner, &owner);
    EXPECT_EQ(asked[0].text, "Leave?");
    EXPECT_EQ(asked[0].caption, "Confirm Logout");
    EXPECT_EQ(asked[0].buttons, ui::Buttons::YesNo);
    EXPECT_EQ(asked[0].icon, ui::Icon::Information);
    EXPECT_TRUE(asked[0].topmost);
}

class CommandWindow : public ui::Window {
public:
    std::vector<uint32_t> commands;

protected:
    void OnCommand(uint32_t id) override { commands.push_back(id); }
};

TEST(Menu, ItemsAreFoundByIdThroughDropDownsAndByPosition)
{
    ui::Menu bar;
    // The references to the drop-downs stay in use while more entries are appended, so a submenu
    // must keep its address. The comparison with &lobby below checks this.
    ui::Menu& lobby = bar.AppendSubmenu("&Lobby");
    lobby.AppendItem(100, "&Log Out", ui::Menu::kGrayed);
    lobby.AppendSeparator();
    lobby.AppendItem(101, "E&xit");
    ui::Menu& options = bar.AppendSubmenu("&Options");
    options.AppendItem(0x8032, "Enable Sounds", ui::Menu::kChecked);
    // Inserting at 0 pushes the sounds entry to position 1. With two entries present, position 5
    // is past the end and is refused.
    ASSERT_TRUE(options.InsertItem(0, 0x8033, "First"));
    EXPECT_FALSE(options.InsertItem(5, 1, "beyond the end"));

    EXPECT_EQ(bar.ItemCount(), 2);
    EXPECT_EQ(bar.ItemId(0), ui::Menu::kNoCommand);
    EXPECT_EQ(bar.Submenu(0), &lobby);
    EXPECT_EQ(lobby.ItemId(2), 101u);
    EXPECT_TRUE(lobby.IsSeparator(1));
    EXPECT_EQ(options.ItemId(0), 0x8033u);
    // Entry 100 lives in the Lobby drop-down, so calls on the bar must search downwards. The
    // setters return whether the id was found, hence false for 999.
    EXPECT_FALSE(bar.IsCommandEnabled(100));
    EXPECT_TRUE(bar.EnableCommand(100, true));
    EXPECT_TRUE(bar.IsCommandEnabled(100));
    EXPECT_TRUE(bar.IsCommandChecked(0x8032));
    EXPECT_TRUE(bar.CheckCommand(0x8032, false));
    EXPECT_FALSE(bar.IsCommandChecked(0x8032));
    EXPECT_FALSE(bar.CheckCommand(999, true));
    EXPECT_TRUE(bar.RemoveCommand(101));
    EXPECT_FALSE(bar.HasCommand(101));
    // Position 1 is the whole Options drop-down, so its entry 0x8032 goes with it.
    EXPECT_TRUE(bar.DeleteItem(1));
    EXPECT_FALSE(bar.HasCommand(0x8032));
    EXPECT_EQ(bar.ItemText(0), "&Lobby");
}

TEST(Menu, TrackPopupReturnsTheChoiceAndRunsItOnTheOwner)
{
    ui::Menu menu;
    menu.AppendItem(32819, "Scroll Up");
    menu.AppendItem(32820, "Greyed", ui::Menu::kGrayed);
    CommandWindow owner;
    uint32_t pick = 32819;
    // The pick is captured by reference, so changing the variable changes the next answer without
    // a new hook.
    ui::Menu::SetTrackHook([&](const ui::Menu&, ui::Point) { return pick; });
    EXPECT_EQ(menu.TrackPopup(&owner, ui::Point{10, 10}), 32819u);
    pick = 32820; // a greyed entry never runs
    // The hook does return 32820, but TrackPopup checks the entry's state afterwards, so nothing
    // is chosen and the owner's list stays at one command.
    EXPECT_EQ(menu.TrackPopup(&owner, ui::Point{10, 10}), ui::Menu::kNoCommand);
    ui::Menu::SetTrackHook({});
    EXPECT_EQ(owner.commands, std::vector<uint32_t>{32819});
    // Off screen without a hook nothing is shown and nothing chosen.
    EXPECT_EQ(menu.TrackPopup(&owner, ui::Point{}), ui::Menu::kNoCommand);
}

TEST(Menu, AnOwnerDestroyedWhileThePopupIsOpenGetsNoCommand)
{
    struct Owner : CommandWindow {
        ui::Menu menu; // goes with its window, as a window's own menus do
    };
    auto owner = std::make_unique<Owner>();
    owner->menu.AppendItem(32819, "Scroll Up");
    ui::Menu::SetTrackHook([&](const ui::Menu&, ui::Point) {
        // This destroys the window and also the menu whose TrackPopup is still running, so after
        // the hook returns that call may touch neither of them.
        owner.reset();
        return 32819u;
    });
    Owner* raw = owner.get();
    EXPECT_EQ(raw->menu.TrackPopup(raw, ui::Point{10, 10}), ui::Menu::kNoCommand);
    ui::Menu::SetTrackHook({});
    EXPECT_EQ(owner, nullptr);
}

TEST(Sound, PlayingNeverBlocksOrFailsWithoutADevice)
{
    QTemporaryDir dir;
    const QString wav = dir.path() + "/beep.wav";
    {
        QFile f(wav);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // At 8000 mono samples a second, 800 samples last a tenth of a second. Two bytes each make
        // 1600 data bytes, so the RIFF size is 36 + 1600 = 1636 and the byte rate is 16000.
        const int samples = 800;
        auto u32 = [&](quint32 v) { f.write(reinterpret_cast<const char*>(&v), 4); };
        auto u16 = [&](quint16 v) { f.write(reinterpret_cast<const char*>(&v), 2); };
        f.write("RIFF");
        u32(36 + samples * 2);
        f.write("WAVEfmt ");
        u32(16);
        u16(1);
        u16(1);
        u32(8000);
        u32(16000);
        u16(2);
        u16(16);
        f.write("data");
        u32(samples * 2);
        // Ten samples up and ten down give a square wave with a period of 20 samples, or 400 Hz.
        for (int i = 0; i < samples; ++i)
            u16(quint16((i % 20 < 10) ? 3000 : -3000));
    }
    std::vector<std::string> asked;
    ui::SetSoundObserver([&](const std::string& path) { asked.push_back(path); });
    QElapsedTimer clock;
    clock.start();
    ui::PlaySoundFile(wav.toStdString());
    ui::PlaySoundFile(wav.toStdString()); // replaces the first
    ui::PlaySoundFile("sounds\\missing_file.wav"); // silent
    // The worker is joined before the count, so its request is already among the four.
    std::thread([] { ui::PlaySoundFile("sounds\\from_a_worker.wav"); }).join();
    ui::PumpMessages();
    ui::StopSound();
    ui::SetSoundObserver({});
    // The limit covers all the calls together, including the missing file and the pumping of
    // events.
    EXPECT_LT(clock.elapsed(), 2000);
    ASSERT_EQ(asked.size(), 4u);
    EXPECT_EQ(asked[0], wav.toStdString());
    // The relative path with a backslash arrives as an absolute one with forward slashes, even
    // though the file does not exist.
    EXPECT_TRUE(asked[2].ends_with("/sounds/missing_file.wav")) << asked[2];
    EXPECT_EQ(asked[2].front(), '/');
}

} // namespace
