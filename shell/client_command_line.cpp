/*
 * Reads the client's options out of one flat string. JoinCommandLine builds such a string from
 * separate arguments, with the quotes and outer blanks that ParseClientCommandLine looks for. The
 * replay part is cut from the text as typed, so paths keep their case, while the other options are
 * read from a lower-case copy.
 */
#include "shell/client_command_line.h"

#include <cctype>

namespace {

std::string Lower(std::string s)
{
    for (char& c : s)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string Trim(const std::string& s)
{
    const size_t first = s.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// A quoted value up to its closing quote; an unquoted one up to the first quote. Trimmed.
std::string FirstValue(const std::string& text)
{
    std::string part = Trim(text);
    if (!part.empty() && part.front() == '"') {
        // Without a closing quote the value runs to the end of the text.
        const size_t close = part.find('"', 1);
        part = part.substr(1, close == std::string::npos ? std::string::npos : close - 1);
    } else {
        // Inner blanks stay: a b "c" gives a b. With no quote at all, find returns npos and substr
        // keeps everything.
        part = part.substr(0, part.find('"'));
    }
    return Trim(part);
}

bool TakesValue(const std::string& argument)
{
    const std::string a = Lower(argument);
    return a == "-s" || a == "-l" || a == "-ssl" || a == "-replay" || a == "-prgdir";
}

} // namespace

bool GetCommandLineOption(const std::string& option, std::string& out, const std::string& commandLine)
{
    // A whole word only: "-s" must not take the value of "-ssl".
    size_t at = commandLine.find(option);
    while (at != std::string::npos &&
           ((at > 0 && commandLine[at - 1] != ' ') ||
            (at + option.size() < commandLine.size() && commandLine[at + option.size()] != ' ')))
        at = commandLine.find(option, at + 1);
    if (at == std::string::npos)
        return false;
    const size_t open = commandLine.find(" \"", at + option.size());
    if (open == std::string::npos)
        return false;
    // Skips the blank and the quote. In the text ' -s "host" ' the option is at 1, open is 3, the
    // value starts at 5 and its closing quote is at 9, which leaves four characters.
    const size_t start = open + 2;
    size_t end = commandLine.find("\" ", start);
    if (end == std::string::npos)
        end = commandLine.find('"', start);
    if (end == std::string::npos)
        return false;
    out = commandLine.substr(start, end - start);
    return true;
}

ClientCommandLine ParseClientCommandLine(const std::string& commandLine)
{
    ClientCommandLine result;
    const std::string lower = Lower(commandLine);
    // The word needs a blank on both sides; JoinCommandLine supplies them even for the first and
    // last argument.
    result.allowSecondInstance = lower.find(" lotsa ") != std::string::npos;

    if (const size_t at = commandLine.find("-replay "); at != std::string::npos) {
        std::string part = commandLine.substr(at + 8);
        // The folder is looked for only behind "-replay" and cut off here, or an unquoted path
        // would run on into it. Both option words are eight characters long with their blank.
        if (const size_t folder = part.find("-prgdir "); folder != std::string::npos) {
            result.replayFolder = FirstValue(part.substr(folder + 8));
            part = part.substr(0, folder);
        }
        // The registered form leaves a blank before "-prgdir": trimmed, the path names the file.
        result.replayPath = FirstValue(part);
    }

    std::string value;
    if (GetCommandLineOption("-s", value, lower))
        result.gameServer = value;
    if (GetCommandLineOption("-l", value, lower))
        result.listServer = value;
    if (GetCommandLineOption("-ssl", value, lower)) {
        // The value comes from the lower-case copy, so "YES" matches too; anything but yes or no
        // leaves -1.
        if (value == "yes")
            result.ssl = 1;
        if (value == "no")
            result.ssl = 0;
    }
    return result;
}

std::string JoinCommandLine(const std::vector<std::string>& arguments)
{
    std::string line;
    bool quoteNext = false;
    for (const std::string& argument : arguments) {
        line += ' ';
        line += quoteNext ? "\"" + argument + "\"" : argument;
        // A word just quoted as a value is not taken for an option itself: the arguments -s and -l
        // give ' -s "-l" ', and the word after them stays unquoted.
        quoteNext = !quoteNext && TakesValue(argument);
    }
    return line + ' ';
}
