/*
 * Turns the lobby's callbacks into client command handlers; a handler returns false when the
 * address carries no usable id and true otherwise, even if its callback is empty.
 */
#include "lobby/lobby_web_commands.h"

#include <utility>

void RegisterLobbyWebCommands(const ClientCommandSink& add, LobbyWebActions actions)
{
    const auto byId = [&add](const char* address, const char* key, std::function<void(int32_t)> action) {
        // The stored handler keeps key as a bare pointer, which stays valid because the calls
        // below pass string literals.
        add(address, [key, action = std::move(action)](const std::string&, const ClientUrlParams& params) {
            const std::optional<int32_t> id = ClientUrlId(params, key);
            if (!id)
                return false;
            if (action)
                action(*id);
            return true;
        });
    };
    byId("client:table:open", "table_id", std::move(actions.openTable));
    byId("client:mtt_info:open", "id", std::move(actions.openTourneyInfo));
    add("client:cashier:refresh",
        [refresh = std::move(actions.refreshCashier)](const std::string&, const ClientUrlParams&) {
            if (refresh)
                refresh();
            return true;
        });
}
