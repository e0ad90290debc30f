// The client's command line from arbitrary text: the replay path and its folder, the server
// overrides in lower case, the SSL switch and the second-instance switch. Bytes up to the
// first NUL are the line; the bytes after it, split at NULs, are arguments joined the way the
// program joins its own.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "shell/client_command_line.h"

namespace {

bool HasUpper(const std::string& text)
{
    for (const char c : text)
        if (c >= 'A' && c <= 'Z')
            return true;
    return false;
}

std::string Lower(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return text;
}

void CheckLine(const std::string& line)
{
    const ClientCommandLine options = ParseClientCommandLine(line);
    Check(options.ssl >= -1 && options.ssl <= 1);
    Check(!HasUpper(options.gameServer) && !HasUpper(options.listServer));
    Check(options.allowSecondInstance == (Lower(line).find(" lotsa ") != std::string::npos));
    const bool replay = line.find("-replay ") != std::string::npos;
    Check(replay || (options.replayPath.empty() && options.replayFolder.empty()));
    Check(options.replayPath.find('"') == std::string::npos && options.replayFolder.find('"') == std::string::npos);
    // Every value is a piece of the line as given.
    for (const std::string* value : {&options.replayPath, &options.replayFolder})
        Check(line.find(*value) != std::string::npos);
    for (const std::string* value : {&options.gameServer, &options.listServer})
        Check(Lower(line).find(*value) != std::string::npos);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t end = input.find('\0');
    CheckLine(input.substr(0, end));
    if (end == std::string::npos)
        return 0;

    std::vector<std::string> arguments;
    size_t from = end + 1;
    for (;;) {
        const size_t next = input.find('\0', from);
        arguments.push_back(input.substr(from, next == std::string::npos ? std::string::npos : next - from));
        if (next == std::string::npos)
            break;
        from = next + 1;
    }
    const std::string joined = JoinCommandLine(arguments);
    CheckLine(joined);
    // A server given as the first argument comes back whole, lowered, unless its own quotes
    // end it early.
    if (arguments.size() >= 2 && Lower(arguments[0]) == "-s" && arguments[1].find('"') == std::string::npos) {
        std::string value;
        Check(GetCommandLineOption("-s", value, Lower(joined)) && value == Lower(arguments[1]));
    }
    return 0;
}
