/*
 * Gathers the factories through which the frame gets its tools, tables and lobby. The game windows
 * are registered at once, while the tools and the lobby are built when their factory is called.
 */
#include "shell/app/client_parts.h"

#include <memory>
#include <utility>

#include "community/community_hub.h"
#include "community/lobby_pages.h"
#include "games/common/register_game_windows.h"
#include "lobby/frame_lobby_host.h"
#include "lobby/pages/cashier_tab.h"
#include "lobby/welcome_tab.h"
#include "table/table_factory.h"
#include "table/table_graphics.h"

FrameParts MakeClientParts()
{
    RegisterGameWindows();
    FrameParts parts;
    parts.makeTools = [] { return std::make_unique<CommunityHub>(); };
    parts.makeTable = MakeTableFactory();
    parts.dropTablePictures = &FreeTableGraphics;
    parts.makeLobby = [](CMainFrame& frame) -> std::unique_ptr<LobbyView> {
        LobbyPageFactories pages = CommunityLobbyPages();
        pages[lobbytab::kWelcome] = &CWelcomeTab::Make;
        // Holds the frame by reference and reads the flag at each call, so the frame must outlive
        // this factory.
        pages[lobbytab::kCashier] = CashierPageFactory([&frame] { return frame.Account().cashierAvailable; });
        return std::make_unique<FrameLobbyDlg>(frame, std::move(pages));
    };
    return parts;
}
