// The beta channel: the deployment names a beta FTP server whose digest matches the client's,
// so the client starts on the beta channel. The lobby's caption says so until the room's ping
// time takes its place, and Help, About names the beta build.
#include <string>

#include "lobby/lobby_dlg.h"
#include "platform/ui/window.h"
#include "shell/upgrade_ftp_settings.h"
#include "tests/live/live_scene.h"

namespace live {
namespace {

class BetaScene : public Scene {
protected:
    std::string MachineSettings() override
    {
        std::string key;
        for (const char* c = kBetaFtpKey; *c; ++c)
            key += *c == '\\' ? std::string("\\\\") : std::string(1, *c);
        return "[\"" + key + "\"]\n\"FtpServer\"=\"127.0.0.1:" + std::to_string(Room().FtpPort()) + "\"\n";
    }
};

TEST_F(BetaScene, CaptionAndAbout)
{
    StartClient();
    ui::Window& lobby = AwaitWindow("FerrowPoker Lobby - BETA VERSION");
    AwaitWindow("Login");
    Shot(lobby, "lobby-beta");
    ShootBox("About FerrowPoker", "lobby-beta-about");
    ChooseMenu(lobby, CLobbyDlg::kCmdAbout);
    ASSERT_FALSE(Boxes().empty());
    EXPECT_EQ(Boxes().back().caption, "About FerrowPoker");
    EXPECT_NE(Boxes().back().text.find(" Beta\n"), std::string::npos) << Boxes().back().text;
}

} // namespace
} // namespace live
