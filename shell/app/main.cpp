// The client program.
#include <csignal>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QApplication>

#include "community/community_hub.h"
#include "community/lobby_pages.h"
#include "games/badugi/badugi_windows.h"
#include "games/holdem/holdem_windows.h"
#include "games/omaha/omaha_windows.h"
#include "games/stud/stud_windows.h"
#include "lobby/frame_lobby_host.h"
#include "lobby/pages/cashier_tab.h"
#include "lobby/welcome_tab.h"
#include "platform/ui/app_identity.h"
#include "platform/ui/web_view.h"
#include "shell/brand_name.h"
#include "shell/client_app.h"
#include "shell/frame_table_host.h"
#include "table/table_factory.h"

int main(int argc, char** argv)
{
    std::signal(SIGPIPE, SIG_IGN);
    ui::UseSoftwareWebRendering();
    QApplication application(argc, argv);
    // The frame ends the program after its ordered teardown, not the last window that closes.
    application.setQuitOnLastWindowClosed(false);
    // Before the first window: the window class is fixed when a window is made.
    ui::SetAppIdentity({kBrandProductName, kBrandProductName, kDesktopFileName, kIconName});
    std::vector<std::string> arguments(argv + 1, argv + argc);
    // Each game's windows; a game without its own gets the plain table window.
    SetTableWindowBuilder('H', &BuildHoldemTableWindow);
    SetTableWindowBuilder('O', &BuildOmahaTableWindow);
    SetTableWindowBuilder('L', &BuildOmahaTableWindow);
    SetTableWindowBuilder('S', &BuildStudTableWindow);
    SetTableWindowBuilder('T', &BuildStudTableWindow);
    SetTableWindowBuilder('B', &BuildBadugiTableWindow);
    FrameParts parts;
    parts.registerFileType = true;
    parts.makeTools = [] { return std::make_unique<CommunityHub>(); };
    parts.makeTable = MakeTableFactory();
    parts.makeLobby = [](CMainFrame& frame) -> std::unique_ptr<LobbyView> {
        LobbyPageFactories pages = CommunityLobbyPages();
        pages[lobbytab::kWelcome] = &CWelcomeTab::Make;
        pages[lobbytab::kCashier] = CashierPageFactory([&frame] { return frame.Account().cashierAvailable; });
        return std::make_unique<FrameLobbyDlg>(frame, std::move(pages));
    };
    CClientApp client;
    if (!client.InitInstance(JoinCommandLine(arguments), std::move(parts)))
        return 0;
    return application.exec();
}
