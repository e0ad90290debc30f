#pragma once
// The web pages' commands the lobby answers besides the manager chat's: a table to open, a
// tourney's information and the cashier's balances asked for again. Each takes its number
// only as a decimal of 1 to 2^31-1; without one the address is not handled.
#include <cstdint>
#include <functional>
#include <string>

#include "shell/web/client_url.h"

struct LobbyWebActions {
    std::function<void(int32_t tableId)> openTable;
    std::function<void(int32_t tourneyId)> openTourneyInfo;
    std::function<void()> refreshCashier;
};

using ClientCommandSink = std::function<bool(const std::string& address, ClientCommandHandler handler)>;

// Registers "client:table:open" (table_id), "client:mtt_info:open" (id) and
// "client:cashier:refresh"; an action that is empty is skipped when its command runs.
void RegisterLobbyWebCommands(const ClientCommandSink& add, LobbyWebActions actions);
