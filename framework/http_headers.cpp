/*
 * Reads, checks and writes HTTP header blocks and converts method names and version numbers.
 * Read() first tests for the empty line that ends a block, then takes one whole line, splits it at
 * the colon, trims and normalizes the parts and inserts them into the set. The byte count checked
 * against the caller's limit comes from the stream's gcount(), so the code that works on the
 * stream buffer directly has to set it by hand. Write() sends nothing unless the whole set passes
 * IsWritable().
 */
#include "framework/http_headers.h"

#include <istream>
#include <ostream>

#include "framework/line_reader.h"
#include "framework/stream_strings.h"

namespace {

constexpr const char* kMethodNames[] = {"(none)", "POST", "GET", "HEAD", "PUT", "LINK", "DELETE", "UNLINK"};

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Only ASCII letters change, whatever the locale.
char Lower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

char Upper(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// Reads decimal digits at text[pos...]; false on overflow of 31 bits.
bool ReadDecimal(const TString& text, uint32_t& pos, int64_t& value)
{
    // No digit at all is a success with value 0 and pos unmoved. The test after each digit also
    // keeps the 64-bit value from overflowing on a long run.
    value = 0;
    while (pos < text.length() && text[pos] >= '0' && text[pos] <= '9') {
        value = value * 10 + (text[pos] - '0');
        if (value > 0x7FFFFFFF)
            return false;
        ++pos;
    }
    return true;
}

bool NameCharsAllowed(const TString& name)
{
    for (uint32_t i = 0; i < name.length(); ++i) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        // Blanks inside a name pass here but not in IsWritable(), so a set that was read is not
        // always one that can be written.
        if (c < 32 || c > 126)
            return false;
    }
    return true;
}

enum class Peek { kEmptyLine, kLine, kNothing };

// Takes the empty line that ends a block without looking past it: on a socket the folding
// check would otherwise wait for bytes that a finished response never sends.
Peek TakeEmptyLine(std::istream& in)
{
    using Traits = std::char_traits<char>;
    std::streambuf* sb = in.rdbuf();
    if (!in.good() || sb == nullptr)
        return Peek::kNothing;
    try {
        Traits::int_type c = sb->sgetc();
        if (Traits::eq_int_type(c, Traits::eof())) {
            in.setstate(std::ios_base::eofbit | std::ios_base::failbit);
            return Peek::kNothing;
        }
        if (Traits::eq_int_type(c, '\n')) {
            sb->sbumpc();
            // Reading through the buffer leaves gcount() alone, and Read() adds gcount() to its
            // total.
            SetConsumedCount(in, 1);
            return Peek::kEmptyLine;
        }
        if (!Traits::eq_int_type(c, '\r'))
            return Peek::kLine;
        // The CR must be taken out to see the byte behind it. If that is no LF, the CR goes back
        // so that ReadUntil() gets the line whole; if it cannot go back, the stream is marked bad,
        // as a byte would be missing.
        sb->sbumpc();
        if (Traits::eq_int_type(sb->sgetc(), '\n')) {
            sb->sbumpc();
            SetConsumedCount(in, 2);
            return Peek::kEmptyLine;
        }
        if (Traits::eq_int_type(sb->sputbackc('\r'), Traits::eof())) {
            in.setstate(std::ios_base::badbit);
            return Peek::kNothing;
        }
        return Peek::kLine;
    } catch (...) {
        in.setstate(std::ios_base::badbit);
        return Peek::kNothing;
    }
}

} // namespace

const char* HttpMethodName(int32_t method)
{
    if (method < 0 || method >= static_cast<int32_t>(std::size(kMethodNames)))
        return kMethodNames[0];
    return kMethodNames[method];
}

// Packs the version as major * 1000 + minor: "HTTP/1.1" gives 1001, and "HTTP/2", without a dot,
// gives 2000. 0 means the text was refused.
int32_t HttpVersion::Parse(const TString& text)
{
    if (!text.StartsWith("HTTP/", 5))
        return 0;
    uint32_t pos = 5;
    int64_t major = 0;
    int64_t minor = 0;
    if (!ReadDecimal(text, pos, major))
        return 0;
    const uint32_t dot = text.FindChar('.', pos);
    if (dot != TString::npos) {
        pos = dot + 1;
        if (!ReadDecimal(text, pos, minor))
            return 0;
    }
    const int64_t version = major * 1000 + minor;
    return version > 0x7FFFFFFF ? 0 : static_cast<int32_t>(version);
}

TString HttpVersion::Format(int32_t version)
{
    if (version == k11)
        return TString("HTTP/1.1");
    TString out;
    // 1000 gives 1000 / 1000 = 1 and 1000 % 1000 = 0, hence "HTTP/1.0".
    out.Format("HTTP/%d.%d", version / 1000, version % 1000);
    return out;
}

// Capitalizes the first letter and each one after a separator and lowers the others, so
// "content-LENGTH" becomes "Content-Length". Names that differ only in case thus end up as the
// same key.
TString HttpHeaders::NormalizeName(const TString& name)
{
    TString out(name.c_str(), name.length());
    char* p = out.MakeUnique();
    bool upNext = true;
    for (uint32_t i = 0; p && i < out.length(); ++i) {
        const char c = Lower(p[i]);
        p[i] = upNext ? Upper(c) : c;
        upNext = c == ' ' || c == '-' || c == '_' || c == ':' || c == '\\' || c == '/' || c == '\t' || c == '\r' ||
                 c == '\n';
    }
    out.Unlock();
    return out;
}

TString HttpHeaders::Normalize(const TString& name, int nameMode)
{
    if (nameMode == kNameCanonical)
        return NormalizeName(name);
    // A mode outside the known range leaves the name as it came.
    if (nameMode < kNameLower || nameMode > kNameCapital)
        return name;
    TString out(name.c_str(), name.length());
    char* p = out.MakeUnique();
    for (uint32_t i = 0; p && i < out.length(); ++i) {
        if (nameMode == kNameUpper || (nameMode == kNameCapital && i == 0))
            p[i] = Upper(p[i]);
        else
            p[i] = Lower(p[i]);
    }
    out.Unlock();
    return out;
}

HttpHeaders::Result HttpHeaders::Read(std::istream& in, CDeck& set, int valueMode, int nameMode, int64_t limit)
{
    set.Clear();
    int64_t count = 0;
    TString line; // one block for every line: the name and value are copied out of it
    for (;;) {
        switch (TakeEmptyLine(in)) {
        case Peek::kEmptyLine:
            count += in.gcount();
            // A negative limit means none. The empty line counts too, and a block of exactly limit
            // bytes passes.
            return limit >= 0 && count > limit ? Result::kOverLimit : Result::kEnded;
        case Peek::kNothing: return Result::kFailed;
        case Peek::kLine: break;
        }
        // A whole line at once, so an endless or cut line fails here instead of leaving half a
        // header in the stream.
        ReadUntil(line, in, valueMode, kMaxLine + 1);
        if (in.fail())
            return LineOverLimit(in) ? Result::kOverLimit : Result::kFailed;
        count += in.gcount();
        if (limit >= 0 && count > limit)
            return Result::kOverLimit;
        if (line.empty())
            return Result::kEnded;

        const uint32_t colon = line.FindChar(':');
        // A line without a usable name ends the block just as the empty line does: it has been
        // consumed, and the headers before it stay in the set.
        if (colon == TString::npos || colon > kMaxName)
            return Result::kEnded; // not a header
        uint32_t first = 0;
        uint32_t last = colon;
        while (first < last && IsBlank(line[first]))
            ++first;
        while (last > first && IsBlank(line[last - 1]))
            --last;
        const TString name = line.Substr(first, last - first);
        if (name.empty() || !NameCharsAllowed(name))
            return Result::kEnded;

        uint32_t start = colon + 1;
        while (start < line.length() && IsBlank(line[start]))
            ++start;
        TString value = line.Substr(start);
        if (valueMode != kLineCrLfKeepFold) {
            uint32_t end = value.length();
            while (end > 0 && IsBlank(value[end - 1]))
                --end;
            value.Resize(end);
            // Each turn removes only the CR of a fold, so "a\r\n b" becomes "a\n b". The LF that
            // stays makes IsWritable() refuse such a value.
            for (uint32_t i = value.Find("\r\n", 0, 2); i != TString::npos; i = value.Find("\r\n", i, 2))
                value.Erase(i, 1);
        }
        set.Insert(Normalize(name, nameMode), value);
    }
}

bool HttpHeaders::IsWritable(const CDeck& set)
{
    for (const auto& it : set.Order()) {
        const TString& name = it->first;
        const TString& value = it->second;
        if (name.empty())
            return false;
        for (uint32_t i = 0; i < name.length(); ++i) {
            const unsigned char c = static_cast<unsigned char>(name[i]);
            // A colon in the name would move the point where a reader splits the line.
            if (c < 33 || c > 126 || c == ':')
                return false;
        }
        for (uint32_t i = 0; i < value.length(); ++i) {
            if (value[i] == '\r' || value[i] == '\n' || value[i] == '\0')
                return false;
        }
    }
    return true;
}

bool HttpHeaders::Write(std::ostream& out, const CDeck& set)
{
    // Checking the whole set first means a bad entry cannot leave half a block on the stream. An
    // empty set passes and writes just the closing empty line.
    if (!IsWritable(set))
        return false;
    for (const auto& it : set.Order()) {
        out.write(it->first.c_str(), it->first.length());
        out.write(": ", 2);
        out.write(it->second.c_str(), it->second.length());
        out.write("\r\n", 2);
    }
    out.write("\r\n", 2);
    return static_cast<bool>(out);
}
