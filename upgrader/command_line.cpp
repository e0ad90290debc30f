/*
 * Joins the program's arguments into one text and splits such a text into the client information
 * and the beta flag.
 */
#include "upgrader/command_line.h"

UpgraderCommandLine ParseUpgraderCommandLine(const std::string& text)
{
    std::string t;
    for (char c : text)
        t.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c); // not the locale's
    const size_t first = t.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    t = t.substr(first, t.find_last_not_of(" \t") - first + 1);

    UpgraderCommandLine line;
    // The first match counts and whatever follows it is dropped: " AB Beta x" is trimmed and
    // lowered to "ab beta x", which gives "ab" with beta on.
    const size_t p = t.find(" beta");
    if (p == std::string::npos || p == 0) {
        line.clientInfo = t;
        return line;
    }
    line.clientInfo = t.substr(0, p);
    line.beta = true;
    return line;
}

std::string JoinArguments(int argc, const char* const* argv)
{
    std::string text;
    for (int i = 1; i < argc; ++i) {
        if (i > 1)
            text += ' ';
        text += argv[i];
    }
    return text;
}
