/*
 * Turns a list of config keys into text and reads such text back. Writing puts a quoted form of
 * each path, name and value on lines between a fixed header and end line; reading splits the text
 * into lines and undoes the quoting. Parsing does not stop at a bad line: it counts it, goes on,
 * and returns the keys it could read along with a description of the damage.
 */
#include "platform/sys/config_format.h"

#include <cstdio>

#include "platform/sys/hex_digit.h"

namespace platform {
namespace {

constexpr std::string_view kHeader = "; ferrowpoker config 1";
constexpr std::string_view kEnd = "; end";

// Works on unsigned char so that bytes from 0x80 up compare as large numbers instead of negative
// ones. Line breaks are escaped, so a value can't split its line.
void Quote(std::string& out, std::string_view s)
{
    out += '"';
    for (unsigned char c : s) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '"': out += "\\\""; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20 || c >= 0x7f) {
                // Room for a backslash, x, two hex digits and the terminating NUL: byte 0xc3
                // becomes \xc3.
                char hex[5];
                std::snprintf(hex, sizeof hex, "\\x%02x", c);
                out += hex;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    out += '"';
}

// Reads a quoted string at line[pos]; pos ends after the closing quote.
bool Unquote(std::string_view line, size_t& pos, std::string& out)
{
    out.clear();
    if (pos >= line.size() || line[pos] != '"')
        return false;
    for (++pos; pos < line.size(); ++pos) {
        char c = line[pos];
        if (c == '"') {
            ++pos;
            return true;
        }
        if (c != '\\') {
            out += c;
            continue;
        }
        if (++pos >= line.size())
            return false;
        switch (line[pos]) {
        case '\\': out += '\\'; break;
        case '"': out += '"'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'x': {
            // Both digits must lie inside the line. For \x41, hi is 4 and lo is 1, giving 65, the
            // letter A.
            if (pos + 2 >= line.size())
                return false;
            const int hi = HexDigit(line[pos + 1]);
            const int lo = HexDigit(line[pos + 2]);
            if (hi < 0 || lo < 0)
                return false;
            out += static_cast<char>(hi * 16 + lo);
            pos += 2;
            break;
        }
        default: return false;
        }
    }
    return false;
}

} // namespace

std::string SerializeConfig(const std::vector<ConfigKeyData>& keys)
{
    std::string out(kHeader);
    out += '\n';
    for (const auto& key : keys) {
        out += '[';
        Quote(out, key.path);
        out += "]\n";
        for (const auto& v : key.values) {
            Quote(out, v.name);
            out += '=';
            Quote(out, v.data);
            out += '\n';
        }
    }
    out += kEnd;
    out += '\n';
    return out;
}

ConfigParse ParseConfig(std::string_view text)
{
    ConfigParse result;
    size_t badLines = 0;
    bool ended = false;
    bool headerSeen = false;
    size_t lineNo = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t eol = text.find('\n', pos);
        const bool complete = eol != std::string_view::npos;
        if (!complete)
            eol = text.size();
        std::string_view line = text.substr(pos, eol - pos);
        // Without a final newline eol is the text size, so pos goes past it and the loop ends.
        pos = eol + 1;
        ++lineNo;
        // Accepts lines ending in CR LF, as some editors write them.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (lineNo == 1) {
            headerSeen = line == kHeader;
            if (!headerSeen)
                ++badLines;
            continue;
        }
        if (line.empty())
            continue;
        if (ended) {
            ++badLines; // anything after the end line
            continue;
        }
        // An end line without its newline is not accepted; it falls through and counts as a bad
        // line.
        if (line == kEnd && complete) {
            ended = true;
            continue;
        }
        std::string a, b;
        size_t p = 0;
        if (line.front() == '[') {
            p = 1;
            // The length test comes before line[p] and keeps the index in range; it also rejects
            // text after the bracket.
            if (Unquote(line, p, a) && p + 1 == line.size() && line[p] == ']' && complete)
                result.keys.push_back({a, {}});
            else
                ++badLines;
            continue;
        }
        // Needs a key to attach to. The first Unquote leaves p on '=', ++p steps over it, and the
        // second must finish exactly at the end of the line.
        if (!result.keys.empty() && complete && Unquote(line, p, a) && p < line.size() && line[p] == '=' &&
            Unquote(line, ++p, b) && p == line.size()) {
            result.keys.back().values.push_back({a, b});
            continue;
        }
        ++badLines;
    }
    // The broadest cause is named first: a wrong header also adds to badLines, yet is reported as
    // not being a config file.
    if (text.empty())
        result.damage = "empty file";
    else if (!headerSeen)
        result.damage = "not a config file";
    else if (badLines > 0)
        result.damage = std::to_string(badLines) + " unreadable line(s)";
    else if (!ended)
        result.damage = "file is cut short";
    return result;
}

} // namespace platform
