/*
 * Registers the lobby's web commands in a command table, feeds it client: addresses, and checks
 * both what Handle returns and which callbacks ran.
 */
#include "lobby/lobby_web_commands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(LobbyWebCommands, RunOnlyWithAValidNumber)
{
    std::vector<std::string> calls;
    ClientCommands commands;
    RegisterLobbyWebCommands(
        [&](const std::string& address, ClientCommandHandler handler) { return commands.Register(address, handler); },
        {[&](int32_t id) { calls.push_back("table " + std::to_string(id)); },
         [&](int32_t id) { calls.push_back("tourney " + std::to_string(id)); }, [&] { calls.push_back("refresh"); }});

    struct Case {
        const char* url;
        bool handled;
    };
    // A number counts only if it is whole, positive and fits int32_t: 2147483648 is one above the
    // maximum, and 12x has a trailing letter.
    const Case cases[] = {
        {"client:table:open?table_id=10001", true},
        {"client:table:open", false},
        {"client:table:open?id=7", false},
        {"client:table:open?table_id=0", false},
        {"client:table:open?table_id=2147483648", false},
        {"client:mtt_info:open?id=42", true},
        {"client:mtt_info:open?id=12x", false},
        {"client:cashier:refresh", true},
        {"client:cashier:refresh?x=1", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(commands.Handle(c.url), c.handled) << c.url;
    // Refused addresses must leave no entry here, and the refresh runs with or without a query.
    EXPECT_EQ(calls, (std::vector<std::string>{"table 10001", "tourney 42", "refresh", "refresh"}));
}

} // namespace
