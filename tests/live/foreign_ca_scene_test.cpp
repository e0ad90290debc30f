// A room whose certificate comes from another CA than the one the client ships with: the client
// refuses it with a clear box, and the password never leaves the machine (the room logs no
// log-in, however often the client tries again).
#include <QProcess>

#include <filesystem>

#include "protocol/comm_thread.h"
#include "shell/login_dialog.h"
#include "tests/live/live_scene.h"

namespace live {
namespace {

namespace fs = std::filesystem;

class ForeignCaScene : public Scene {};

TEST_F(ForeignCaScene, RefusedWithABoxAndNoPasswordSent)
{
    // The room comes back with a certificate of a CA of its own; the client keeps the shipped one.
    const std::string servers = Room().Folder();
    QProcess certs;
    certs.start(FP_ROOM_PROGRAM, {"--make-certs", QString::fromStdString(servers + "/foreign")});
    ASSERT_TRUE(certs.waitForFinished(60000) && certs.exitCode() == 0) << "no foreign certificates";
    Room().KillRoom();
    for (const char* name : {"server.pem", "server-key.pem"})
        fs::copy_file(servers + "/foreign/" + name, servers + "/certs/" + name, fs::copy_options::overwrite_existing);
    Room().StartRoom();

    const size_t from = RoomLineCount();
    ShootBox("SSL Error", "foreign-ca-refused");
    StartClient();
    WaitFor("the client to refuse the room's certificate", [this] { return HasBox(CCommThread::kNotVerifiedText); });
    EXPECT_EQ(Boxes().back().caption, "SSL Error");
    AwaitRoomLine("TLS handshake failed", from);

    // The player types the password and logs in all the same: nothing is sent.
    ui::Window& login = AwaitWindow("Login");
    TypeInto(Named(login, "screenName"), "demo");
    TypeInto(Named(login, "password"), "demo123");
    Click(ById(login, CLoginDlg::kLoginButton));
    // The client's next try after the click is refused as the first was.
    const size_t clicked = RoomLineCount();
    AwaitRoomLine("TLS handshake failed", clicked, 3 * kBoundMs);
    EXPECT_LT(Room().FindLine("log-in:", from), 0) << Room().LastLines(20);
    EXPECT_LT(Room().FindLine("game link: client connected", from), 0) << Room().LastLines(20);
    // Told once, not at every try.
    int told = 0;
    for (const Box& box : Boxes())
        told += box.text == CCommThread::kNotVerifiedText;
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(login.isVisible()) << "the log-in dialog went away";
    auto* dialog = dynamic_cast<CLoginDlg*>(&login);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->StatusText(), "Connecting...");
    Shot(login, "foreign-ca-login");
}

} // namespace
} // namespace live
