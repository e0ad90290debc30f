/*
 * Turns the list's text into entries in one pass. ParseUpgradeList cuts out a line, splits it at
 * the TAB and lets IsSafeListedPath judge the path before storing it. The first bad line ends the
 * pass with an error, and the entries before it stay in the result.
 */
#include "upgrader/upgrade_list.h"

#include <set>

bool IsSafeListedPath(std::string_view name)
{
    if (name.empty() || name.size() > kMaxListedPath)
        return false;
    for (char c : name) {
        // Compared as unsigned, since bytes from 0x80 up may be negative as char and would pass
        // for control characters.
        const unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F || c == '\\' || c == ':')
            return false;
    }
    size_t start = 0;
    for (;;) {
        const size_t slash = name.find('/', start);
        // Takes one component at a time: "a//b" gives "a" and then an empty part, which is
        // refused.
        const std::string_view part = name.substr(start, slash == std::string_view::npos ? name.npos : slash - start);
        if (part.empty() || part == "." || part == "..")
            return false; // also refuses a leading "/" (absolute) and a trailing one
        if (slash == std::string_view::npos)
            return true;
        start = slash + 1;
    }
}

UpgradeList ParseUpgradeList(std::string_view text)
{
    UpgradeList list;
    // Holds views into text, not copies, which is enough because the set ends with this call.
    std::set<std::string_view> seen;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        // A last line without LF runs to the end of the text, while a final LF adds no empty line
        // after it.
        const size_t next = end == std::string_view::npos ? text.size() : end + 1;
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        if (end < text.size() && !line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        pos = next;

        const size_t tab = line.find('\t');
        if (tab == std::string_view::npos) {
            list.error = UpgradeList::Error::kNoTab;
            return list;
        }
        const std::string_view name = line.substr(0, tab);
        if (!IsSafeListedPath(name)) {
            list.error = UpgradeList::Error::kUnsafePath;
            return list;
        }
        // The first line for a path wins; a repeat is skipped along with its digest.
        if (seen.insert(name).second)
            list.entries.push_back({std::string(name), std::string(line.substr(tab + 1))});
    }
    return list;
}
