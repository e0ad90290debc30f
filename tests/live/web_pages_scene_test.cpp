// The room's pages in the client's browser, which draws only on a real screen: these scenes run
// on a virtual screen of their own (CTest label "browser"). The lobby's welcome page, and the
// cashier: Deposit asks the room for a token, and the web dialog opens the room's cashier page
// with it.
#include <QImage>
#include <QSet>

#include <string>

#include "platform/ui/web_view.h"
#include "platform/ui/window.h"
#include "shell/main_frame.h"
#include "shell/web/my_html_view.h"
#include "shell/web/web_dialog.h"
#include "tests/live/live_scene.h"

namespace live {
namespace {

class WebPagesScene : public Scene {};

constexpr uint32_t kCmdDeposit = 32780;

// A view that has loaded its page and drawn it: the grab holds the page's text, not one fill.
bool PageDrawn(ui::WebView& view, const std::string& address)
{
    if (!view.isVisible() || !view.IsPageComplete() || view.Address().rfind(address, 0) != 0)
        return false;
    const QImage image = view.grab().toImage();
    QSet<QRgb> colours;
    for (int y = 0; y < image.height() && colours.size() < 16; y += 3)
        for (int x = 0; x < image.width() && colours.size() < 16; x += 3)
            colours.insert(image.pixel(x, y));
    return colours.size() >= 16;
}

std::string Shown(ui::WebView* view)
{
    return view ? view->Address() + (view->IsPageComplete() ? ", loaded" : ", loading") : "no view";
}

TEST_F(WebPagesScene, WelcomeAndCashierPages)
{
    StartClient();
    LogIn();
    const std::string room = "http://127.0.0.1:" + std::to_string(Room().HttpPort()) + "/";

    ui::Window& lobby = LobbyTab(0);
    ui::WebView* welcome = nullptr;
    WaitFor("the room's welcome page drawn in the lobby", [&] {
        for (auto* view : lobby.findChildren<ui::WebView*>())
            if (view->isVisible())
                welcome = view;
        return welcome && PageDrawn(*welcome, room);
    }, kBoundMs, [&] { return Shown(welcome); });
    Shot(lobby, "lobby-welcome");

    const size_t from = RoomLineCount();
    ChooseMenu(lobby, kCmdDeposit);
    AwaitRoomLine("cashier: token for demo", from);
    ui::Window& cashier = AwaitWindow("Cashier");
    auto& dialog = dynamic_cast<CWebDialog&>(cashier);
    WaitFor("the room's cashier page drawn", [&] { return dialog.View() && PageDrawn(*dialog.View(), room + "poker/action.php"); },
            kBoundMs, [&] { return Shown(dialog.View()); });
    EXPECT_NE(dialog.View()->Address().find("token="), std::string::npos) << dialog.View()->Address();
    EXPECT_NE(dialog.View()->Address().find("&SkinID="), std::string::npos) << dialog.View()->Address();
    Shot(cashier, "cashier-page");
    cashier.close();
    AwaitWindowGone("Cashier");
}

} // namespace
} // namespace live
