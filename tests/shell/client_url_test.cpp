// Addresses by which pages drive the client: parsing, the registered commands and the ids.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/web/client_url.h"

namespace {

// The command ends at the first '?', and each parameter at '&'. In "a=&=b&&c=d=e" the empty piece
// is dropped, an empty key or value is kept, and c gets "d=e" because only the first '=' splits. A
// piece without '=' such as "x" is dropped, and of two equal keys the later one wins.
TEST(ClientUrl, SplitsCommandAndParameters)
{
    struct {
        const char* url;
        const char* command;
        ClientUrlParams params;
    } const cases[] = {
        {"client:mtt_info:open?id=42", "client:mtt_info:open", {{"id", "42"}}},
        {"client:table:open?table_id=7&x", "client:table:open", {{"table_id", "7"}}},
        {"client:web_dialog:close", "client:web_dialog:close", {}},
        {"client:x?", "client:x", {}},
        {"client:x?a=1&a=2", "client:x", {{"a", "2"}}},
        {"client:x?a=&=b&&c=d=e", "client:x", {{"a", ""}, {"", "b"}, {"c", "d=e"}}},
        // Nothing is unescaped, and a second '?' is part of a value.
        {"client:x?n=a%20b?c", "client:x", {{"n", "a%20b?c"}}},
    };
    for (const auto& c : cases) {
        const ClientUrl parsed = ParseClientUrl(c.url);
        EXPECT_EQ(parsed.command, c.command) << c.url;
        EXPECT_EQ(parsed.params, c.params) << c.url;
    }
}

// An id is valid from 1 to 2147483647, the largest int32_t. One more is refused instead of
// wrapping to a negative number. Signs, blanks and trailing letters are refused as well, and so is
// "00000000042", although its value would be 42.
TEST(ClientUrl, IdsAreDecimalsInRange)
{
    struct {
        const char* value;
        std::optional<int32_t> id;
    } const cases[] = {
        {"1", 1},
        {"42", 42},
        {"2147483647", 2147483647},
        {"0", std::nullopt},
        {"-1", std::nullopt},
        {"12x", std::nullopt},
        {"2147483648", std::nullopt},
        {"", std::nullopt},
        {"+5", std::nullopt},
        {" 5", std::nullopt},
        {"00000000042", std::nullopt},
        {"99999999999", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ClientUrlId({{"table_id", c.value}}, "table_id"), c.id) << '"' << c.value << '"';
    // A missing parameter gives the same empty result as a malformed one, so callers need only one
    // check.
    EXPECT_EQ(ClientUrlId({}, "id"), std::nullopt);
}

TEST(ClientCommands, RegistrationAndDispatch)
{
    ClientCommands commands;
    std::vector<std::string> calls;
    auto record = [&](const std::string& url, const ClientUrlParams& params) {
        // Logs the complete address along with the parsed id, so one entry shows both arguments
        // the handler received.
        calls.push_back(url + (params.count("id") ? " id=" + params.at("id") : ""));
        return true;
    };
    // An empty command, an empty handler and a command outside "client:" are each turned down at
    // registration, so dispatch never meets them.
    EXPECT_FALSE(commands.Register("", record));
    EXPECT_FALSE(commands.Register("client:x", nullptr));
    EXPECT_FALSE(commands.Register("http://room.example/", record));
    EXPECT_TRUE(commands.Register("client:mtt_info:open", record));
    // Registration reads the prefix in any case but keeps the text as written ...
    EXPECT_TRUE(commands.Register("CLIENT:TABLE:OPEN", record));

    // The lookup uses the part before '?', yet the handler still gets the full address with its
    // query.
    EXPECT_TRUE(commands.Handle("client:mtt_info:open?id=42"));
    // ... while dispatch wants the exact prefix, so that one is never reached.
    EXPECT_FALSE(commands.Handle("CLIENT:TABLE:OPEN"));
    EXPECT_FALSE(commands.Handle("client:table:open"));
    // The whole command must match. "opened" begins with the registered "open" but is a different
    // command.
    EXPECT_FALSE(commands.Handle("client:mtt_info:opened?id=1"));
    EXPECT_EQ(calls, std::vector<std::string>{"client:mtt_info:open?id=42 id=42"});
}

// The outer handler registers a successor under its own name while it is still running. Dispatch
// must therefore keep the running handler alive during the call, or the replacement would destroy
// it in the middle of its work.
TEST(ClientCommands, AHandlerMayReplaceItsOwnCommand)
{
    ClientCommands commands;
    int first = 0, second = 0;
    commands.Register("client:x", [&](const std::string&, const ClientUrlParams&) {
        ++first;
        commands.Register("client:x", [&](const std::string&, const ClientUrlParams&) { return ++second > 0; });
        return true;
    });
    // The first call still runs the old handler to its end; the replacement answers from the
    // second call on. That is why both counters end at 1.
    EXPECT_TRUE(commands.Handle("client:x"));
    EXPECT_TRUE(commands.Handle("client:x"));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

} // namespace
