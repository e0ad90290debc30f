// Client addresses from arbitrary text, as a page would hand them: the command is the text
// before the first '?', every parameter's key and value are pieces of the text after it, ids
// are decimals in range, and only a registered command's handler runs, with the whole text.
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "shell/web/client_url.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view url(reinterpret_cast<const char*>(data), size);
    const ClientUrl parsed = ParseClientUrl(url);
    const size_t question = url.find('?');
    Check(parsed.command == url.substr(0, question));
    Check(question != std::string_view::npos || parsed.params.empty());
    const std::string_view query = question == std::string_view::npos ? std::string_view() : url.substr(question + 1);
    for (const auto& [key, value] : parsed.params) {
        const std::string piece = key + "=" + value;
        Check(key.find('&') == std::string::npos && key.find('=') == std::string::npos);
        Check(value.find('&') == std::string::npos);
        Check(query.find(piece) != std::string_view::npos);
    }
    for (const char* key : {"id", "table_id"}) {
        if (const std::optional<int32_t> id = ClientUrlId(parsed.params, key))
            Check(*id >= 1 && std::stoll(parsed.params.at(key)) == *id &&
                  parsed.params.at(key).find_first_not_of("0123456789") == std::string::npos);
    }

    ClientCommands commands;
    std::string seen;
    int runs = 0;
    Check(commands.Register("client:table:open", [&](const std::string& whole, const ClientUrlParams&) {
        seen = whole;
        ++runs;
        return true;
    }));
    const bool handled = commands.Handle(url);
    Check(handled == (IsClientUrl(url) && parsed.command == "client:table:open"));
    Check(runs == (handled ? 1 : 0));
    Check(!handled || seen == url);
    return 0;
}
