/*
 * Turns messages into single lines of text and back: type, name, then key=value pairs parted by
 * blanks, with quotes and backslash escapes where a token needs them. AppendToken writes the
 * tokens and LineReader reads them, so a change to what may stand bare or how a byte is escaped
 * has to be made in both. Whole texts are split at line feeds, and the numbers of lines that
 * cannot be read are collected beside the messages.
 */
#include "protocol/message_lines.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/sys/hex_digit.h"

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Printable ASCII that needs no quotes anywhere; bytes from 0x80 read bare but are written
// escaped, so recordings stay ASCII.
bool IsPlainByte(char c, bool allowEquals)
{
    const unsigned char u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u >= 0x7F)
        return false;
    // A bare '=' would end a key, so only values may hold one: the value a=b is written as it is,
    // the key a=b in quotes.
    return c != '"' && c != '\\' && (allowEquals || c != '=');
}

void AppendToken(TString& out, const TString& token, bool allowEquals)
{
    // An empty token would vanish if written bare, so it becomes a pair of quotes. One starting
    // with '#' is quoted too, since '#' marks a comment at the start of a line.
    bool bare = !token.empty() && token[0] != '#';
    for (uint32_t i = 0; bare && i < token.length(); ++i)
        bare = IsPlainByte(token[i], allowEquals);
    if (bare) {
        out.Append(token);
        return;
    }
    static constexpr char kHex[] = "0123456789abcdef";
    out.Append("\"", 1);
    for (uint32_t i = 0; i < token.length(); ++i) {
        const char c = token[i];
        const unsigned char u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            const char escaped[2] = {'\\', c};
            out.Append(escaped, 2);
        } else if (c == '\n') {
            out.Append("\\n", 2);
        } else if (c == '\r') {
            out.Append("\\r", 2);
        } else if (c == '\t') {
            out.Append("\\t", 2);
        } else if (u < 0x20 || u >= 0x7F) {
            // Exactly two digits, as the reader takes exactly two: byte 0xE9 gives 14 and 9,
            // written \xe9, and a letter after it is not drawn into the number.
            const char escaped[4] = {'\\', 'x', kHex[u >> 4], kHex[u & 15]};
            out.Append(escaped, 4);
        } else {
            out.Append(&c, 1);
        }
    }
    out.Append("\"", 1);
}

// A cursor over one line, which must outlive it. After a failed Token the position is wherever
// reading stopped, so the caller has to give up the line.
class LineReader {
public:
    explicit LineReader(std::string_view line) : m_line(line) {}

    void SkipBlanks()
    {
        while (m_pos < m_line.size() && IsBlank(m_line[m_pos]))
            ++m_pos;
    }
    bool AtEnd() const { return m_pos >= m_line.size(); }
    bool AtBlankOrEnd() const { return AtEnd() || IsBlank(m_line[m_pos]); }
    bool Take(char c)
    {
        if (AtEnd() || m_line[m_pos] != c)
            return false;
        ++m_pos;
        return true;
    }

    // A bare or quoted token; a bare one stops at a blank, and at '=' when stopAtEquals. With
    // allowEquals false a bare token holding '=' is refused.
    bool Token(std::string& out, bool stopAtEquals, bool allowEquals)
    {
        out.clear();
        // A quote opens a token only at its start. The two '=' flags do not apply inside quotes,
        // so a quoted key may hold '='.
        if (Take('"'))
            return Quoted(out);
        while (!AtBlankOrEnd()) {
            const char c = m_line[m_pos];
            if (c == '=' && stopAtEquals)
                break;
            if (c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
                return false;
            if (c == '=' && !allowEquals)
                return false;
            out.push_back(c);
            ++m_pos;
        }
        // An empty bare token also succeeds: "k=" has an empty value, while the caller turns down
        // the empty key of "=v".
        return true;
    }

private:
    bool Quoted(std::string& out)
    {
        while (!AtEnd()) {
            const char c = m_line[m_pos++];
            if (c == '"')
                return true;
            // A tab may stand raw between quotes; other control bytes below 0x20 must come as
            // escapes.
            if (static_cast<unsigned char>(c) < 0x20 && c != '\t')
                return false;
            if (c != '\\') {
                out.push_back(c);
                continue;
            }
            if (AtEnd())
                return false;
            const char e = m_line[m_pos++];
            switch (e) {
            case '\\':
            case '"': out.push_back(e); break;
            case 'n': out.push_back('\n'); break;
            case 'r': out.push_back('\r'); break;
            case 't': out.push_back('\t'); break;
            case 'x': {
                // m_pos is at most the line's size here, so the subtraction cannot wrap.
                if (m_line.size() - m_pos < 2)
                    return false;
                const int high = platform::HexDigit(m_line[m_pos]);
                const int low = platform::HexDigit(m_line[m_pos + 1]);
                if (high < 0 || low < 0)
                    return false;
                // For \x41 this is 4 * 16 + 1 = 65, the letter A.
                out.push_back(static_cast<char>(high * 16 + low));
                m_pos += 2;
                break;
            }
            default: return false;
            }
        }
        return false; // no closing quote
    }

    std::string_view m_line;
    size_t m_pos = 0;
};

// Takes an optional minus and decimal digits that fit int32_t, and leaves type alone on failure.
// Leading zeros are accepted.
bool ParseType(const std::string& text, int32_t& type)
{
    size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative)
        ++i;
    if (i == text.size())
        return false;
    int64_t value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        value = value * 10 + (text[i] - '0');
        // One past INT32_MAX is let through so that "-2147483648" can be read; the check after the
        // sign is applied refuses 2147483648 itself. Testing at every digit also keeps the int64_t
        // from overflowing on long input.
        if (value > int64_t(INT32_MAX) + 1)
            return false;
    }
    value = negative ? -value : value;
    if (value > INT32_MAX)
        return false;
    type = static_cast<int32_t>(value);
    return true;
}

TString ToT(const std::string& s)
{
    return TString(s.data(), static_cast<uint32_t>(s.size()));
}

} // namespace

// Type 5 named Join with the field a holding "b c" becomes 5 Join a="b c".
TString WriteMessageLine(const CQZMessage& message)
{
    TString line = TString::FromInt(message.Type());
    line.Append(" ", 1);
    AppendToken(line, message.Name(), false);
    // Fields() folds in the rows of a binary list, so they are written as ordinary keys.
    for (const auto& [key, value] : message.Fields()) {
        // No key is empty on the wire either.
        if (key.empty())
            continue;
        line.Append(" ", 1);
        AppendToken(line, key, false);
        line.Append("=", 1);
        AppendToken(line, value, true);
    }
    return line;
}

bool ParseMessageLine(std::string_view line, CQZMessage& message)
{
    // Lines are split at the line feed alone, which leaves the carriage return of a CR LF ending
    // here.
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    // No token comes out longer than its line, as escapes only shrink when read, so this one check
    // covers the length casts in ToT.
    if (line.size() > TString::kMaxLength)
        return false;
    LineReader in(line);
    in.SkipBlanks();
    // Blank and comment lines return false just as bad ones do; ParseMessageLines tells them
    // apart.
    if (in.AtEnd() || in.Take('#'))
        return false;

    std::string token;
    int32_t type = 0;
    // A quoted token ends at its closing quote, so the blank-or-end test is what refuses text
    // stuck to it, as in "5"x.
    if (!in.Token(token, false, false) || !ParseType(token, type) || !in.AtBlankOrEnd())
        return false;
    in.SkipBlanks();
    // The name must be present, but may be empty when given as a pair of quotes.
    if (in.AtEnd() || !in.Token(token, false, false) || !in.AtBlankOrEnd() || token.size() > CQZMessage::kMaxNameLength)
        return false;
    // Built apart from the caller's message, which stays unchanged when a later field is bad.
    CQZMessage parsed(type, ToT(token));

    std::string value;
    for (in.SkipBlanks(); !in.AtEnd(); in.SkipBlanks()) {
        // No blanks may surround the '='. In "a = 1" the key is followed by a blank and Take
        // fails; in "a= 1" the value is empty and the 1 is then refused as a key without '='.
        if (!in.Token(token, true, false) || token.empty() || !in.Take('='))
            return false;
        if (!in.Token(value, false, true) || !in.AtBlankOrEnd())
            return false;
        const TString key = ToT(token);
        if (parsed.Fields().Find(key) != parsed.Fields().end())
            return false; // a key given twice is a slip of the pen, not a choice
        parsed.Set(key, ToT(value));
    }
    message = parsed;
    return true;
}

MessageLines ParseMessageLines(std::string_view text)
{
    MessageLines result;
    uint32_t number = 0;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // Counted from 1 with blank and comment lines included, so the numbers match those an
        // editor shows.
        ++number;
        CQZMessage message;
        if (ParseMessageLine(line, message)) {
            result.messages.push_back(message);
            continue;
        }
        std::string_view rest = line;
        // Skipping the carriage return keeps an empty line of a CR LF text from being reported as
        // bad.
        while (!rest.empty() && (IsBlank(rest.front()) || rest.front() == '\r'))
            rest.remove_prefix(1);
        if (!rest.empty() && rest.front() != '#')
            result.badLines.push_back(number);
    }
    return result;
}

TString WriteMessageLines(const std::vector<CQZMessage>& messages)
{
    TString text;
    for (const CQZMessage& message : messages) {
        // Line feeds inside tokens are escaped, so a message never spans two lines.
        text.Append(WriteMessageLine(message));
        text.Append("\n", 1);
    }
    return text;
}

bool ReadMessageFile(const std::string& path, MessageLines& lines)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream bytes;
    // An empty file sets the fail bit on bytes, not on in, so it counts as read and gives no
    // messages.
    bytes << in.rdbuf();
    if (in.bad())
        return false;
    lines = ParseMessageLines(bytes.str());
    return true;
}
