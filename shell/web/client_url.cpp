/*
 * Splits a client address into a command and its parameters and passes both to the handler
 * registered under exactly that command. ClientCommands::Handle runs the whole path: prefix test,
 * parsing, lookup, call. ClientUrlId is a separate step for handlers that need a number from the
 * parameters.
 */
#include "shell/web/client_url.h"

#include <cctype>

bool IsClientUrl(std::string_view url)
{
    return url.substr(0, 6) == "client";
}

ClientUrl ParseClientUrl(std::string_view url)
{
    ClientUrl out;
    const size_t question = url.find('?');
    // Without a '?' the position is npos, and substr then takes the whole address as the command.
    out.command.assign(url.substr(0, question));
    if (question == std::string_view::npos)
        return out;
    std::string_view rest = url.substr(question + 1);
    while (!rest.empty()) {
        const size_t amp = rest.find('&');
        const std::string_view piece = rest.substr(0, amp);
        // Only the first '=' separates, so "a=b=c" gives the key "a" and the value "b=c".
        const size_t eq = piece.find('=');
        if (eq != std::string_view::npos)
            out.params[std::string(piece.substr(0, eq))] = std::string(piece.substr(eq + 1));
        if (amp == std::string_view::npos)
            break;
        rest.remove_prefix(amp + 1);
    }
    return out;
}

std::optional<int32_t> ClientUrlId(const ClientUrlParams& params, const std::string& key)
{
    const auto it = params.find(key);
    // Ten digits are enough for 2147483647, and even 9999999999 fits the 64-bit sum below, so it
    // cannot overflow before the range check. Longer text is refused even if it is only padded
    // with zeros.
    if (it == params.end() || it->second.empty() || it->second.size() > 10)
        return std::nullopt;
    int64_t value = 0;
    for (const char c : it->second) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value < 1 || value > INT32_MAX)
        return std::nullopt;
    return static_cast<int32_t>(value);
}

bool ClientCommands::Register(const std::string& address, ClientCommandHandler handler)
{
    if (address.empty() || !handler)
        return false;
    std::string lower = address.substr(0, 6);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower != "client")
        return false;
    // Registering the same address again replaces its handler.
    m_commands[address] = std::move(handler);
    return true;
}

bool ClientCommands::Handle(std::string_view url) const
{
    if (!IsClientUrl(url))
        return false;
    const ClientUrl parsed = ParseClientUrl(url);
    const auto it = m_commands.find(parsed.command);
    if (it == m_commands.end())
        return false;
    // A copy: the handler may register or drop commands.
    const ClientCommandHandler handler = it->second;
    // A handler that returns false makes the address count as not handled, just like an unknown
    // command.
    return handler(std::string(url), parsed.params);
}
