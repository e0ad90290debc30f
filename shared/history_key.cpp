/*
 * Converts a hand's key between its tab-separated form and the anchor form. Fields are split at
 * tabs, escaped one by one and joined by "~"; the way back splits at "~" first and unescapes each
 * piece afterwards. That order makes the round trip exact, since a "~" inside a field is an entity
 * in the anchor and cannot be taken for a separator. Both directions share one entity table.
 */
#include "shared/history_key.h"

#include <array>
#include <utility>

namespace {

constexpr std::array<std::pair<char, std::string_view>, 5> kEntities{{
    {'&', "&amp;"},
    {'<', "&lt;"},
    {'>', "&gt;"},
    {'"', "&quot;"},
    {'~', "&#126;"},
}};

// Keeps empty parts, so n separators give n + 1 parts and an empty text gives one empty part. The
// parts point into text, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (;;) {
        const size_t at = text.find(separator, start);
        if (at == std::string_view::npos)
            break;
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

// Every contents row of a page read back passes here: no allocation of its own.
void AppendUnescaped(std::string& out, std::string_view text)
{
    size_t i = 0;
    while (i < text.size()) {
        bool matched = false;
        if (text[i] == '&') {
            for (const auto& [plain, entity] : kEntities) {
                if (text.substr(i, entity.size()) == entity) {
                    out.push_back(plain);
                    // Steps past the whole entity, so its result is not read again: "&amp;lt;"
                    // becomes "&lt;" and not "<".
                    i += entity.size();
                    matched = true;
                    break;
                }
            }
        }
        if (!matched)
            out.push_back(text[i++]);
    }
}

} // namespace

std::string HistoryKey(std::string_view clock, std::string_view table, std::string_view handId, std::string_view stakes)
{
    std::string key;
    // The 5 is for two brackets and three tabs.
    key.reserve(clock.size() + table.size() + handId.size() + stakes.size() + 5);
    key.append("[").append(clock).append("]\t").append(table).append("\t");
    key.append(handId).append("\t").append(stakes);
    return key;
}

std::string EscapeHistoryField(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    // Looks at each input character once, so the "&" of an entity just added is not escaped again.
    for (const char c : text) {
        bool escaped = false;
        for (const auto& [plain, entity] : kEntities) {
            if (c == plain) {
                out.append(entity);
                escaped = true;
                break;
            }
        }
        if (!escaped)
            out.push_back(c);
    }
    return out;
}

std::string UnescapeHistoryField(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    AppendUnescaped(out, text);
    return out;
}

std::vector<std::string_view> SplitKeyFields(std::string_view key)
{
    return Split(key, '\t');
}

std::string HistoryAnchor(std::string_view key)
{
    std::string anchor;
    // A flag rather than a test for an empty anchor: the first field may be empty, and the "~"
    // after it must still be written.
    bool first = true;
    for (const auto field : SplitKeyFields(key)) {
        if (!first)
            anchor.push_back('~');
        first = false;
        anchor.append(EscapeHistoryField(field));
    }
    return anchor;
}

std::string KeyFromAnchor(std::string_view anchor)
{
    std::string key;
    key.reserve(anchor.size());
    size_t start = 0;
    for (;;) {
        const size_t at = anchor.find('~', start);
        // substr keeps to the end when there is no further '~'.
        AppendUnescaped(key, anchor.substr(start, at - start));
        if (at == std::string_view::npos)
            return key;
        key.push_back('\t');
        start = at + 1;
    }
}
