// The client starting with its settings file cut short (a crash while it was written by
// another program, a full disk): it starts, keeps every setting it could read (the name the
// log-in dialog offers), sets the damaged file aside beside the recovered one, and logs in.
#include <filesystem>

#include "platform/ui/edit_box.h"
#include "tests/live/live_scene.h"

namespace live {
namespace {

class DamagedSettingsScene : public Scene {
protected:
    std::string UserSettings() override
    {
        // No end line, and the last value cut in the middle.
        return "; ferrowpoker config 1\n"
               "[\"SOFTWARE\\\\FerrowPoker\"]\n"
               "\"networklog\"=\"1\"\n"
               "\"Username\"=\"Marlowe\"\n"
               "\"Ticker Sp";
    }
};

TEST_F(DamagedSettingsScene, StartsWithWhatCouldBeRead)
{
    StartClient();
    ui::Window& login = AwaitWindow("Login");
    auto* name = dynamic_cast<ui::EditBox*>(&Named(login, "screenName"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->Text(), "Marlowe") << "the name the settings kept was not offered";
    Shot(login, "damaged-settings-login");
    bool setAside = false;
    for (const auto& entry : std::filesystem::directory_iterator(Folder() + "/config/ferrowpoker"))
        setAside = setAside || entry.path().filename().string().rfind("user.conf.damaged-", 0) == 0;
    EXPECT_TRUE(setAside) << "the damaged settings file was not kept aside";
    LogIn();
}

} // namespace
} // namespace live
