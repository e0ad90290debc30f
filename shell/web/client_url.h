#pragma once
// Addresses by which a web page drives the client ("client:table:open?table_id=7"), and the
// commands the client registered for them. Qt-free; nothing here is unescaped.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

using ClientUrlParams = std::map<std::string, std::string>;
// Takes the whole address and its parameters; true when it handled them.
using ClientCommandHandler = std::function<bool(const std::string& url, const ClientUrlParams& params)>;

struct ClientUrl {
    std::string command; // the text before the first '?'
    ClientUrlParams params;
};

// Exact "client" at the start: "CLIENT:TABLE:OPEN" is not one.
bool IsClientUrl(std::string_view url);
// The command and the "key=value" pieces after the first '?'; a piece without '=' is dropped,
// a repeated key keeps its last value.
ClientUrl ParseClientUrl(std::string_view url);
// An "id" or "table_id": a decimal of 1 to 2^31-1 with nothing else; empty otherwise.
std::optional<int32_t> ClientUrlId(const ClientUrlParams& params, const std::string& key);

class ClientCommands {
public:
    // False for an empty address, a null handler, or one that does not start with "client"
    // in any case; the address is kept as written.
    bool Register(const std::string& address, ClientCommandHandler handler);
    // True when a registered handler took the address.
    bool Handle(std::string_view url) const;
    bool Has(const std::string& address) const { return m_commands.count(address) != 0; }

private:
    std::map<std::string, ClientCommandHandler> m_commands;
};
