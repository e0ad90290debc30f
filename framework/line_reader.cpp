#include "framework/line_reader.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <istream>
#include <string>

#include "framework/stream_flags.h"
#include "framework/stream_strings.h"

namespace {

using Traits = std::char_traits<char>;
// Beside the format word; 1 = last line over its limit. Handed out by the library for the
// same reason as the format word's slot.
int LineStatusIndex()
{
    static const int index = std::ios_base::xalloc();
    return index;
}
constexpr uint32_t kChunk = 4096;

bool IsEof(Traits::int_type c)
{
    return Traits::eq_int_type(c, Traits::eof());
}

// The get area of any stream buffer. Its accessors are protected, but a pointer to them formed
// through a derived class is a pointer to a member of the buffer itself, usable on any buffer.
struct GetArea : std::streambuf {
    static const char* Begin(std::streambuf& sb) { return (sb.*&GetArea::eback)(); }
    static const char* Next(std::streambuf& sb) { return (sb.*&GetArea::gptr)(); }
    static const char* End(std::streambuf& sb) { return (sb.*&GetArea::egptr)(); }
    static void Skip(std::streambuf& sb, int n) { (sb.*&GetArea::gbump)(n); }
};

// Collects the stored characters in chunks (one string growth per chunk) and remembers what
// was taken from the stream, so an incomplete line goes back exactly as it came, escapes and
// folded line ends included.
class LineSink {
public:
    explicit LineSink(TString& out) : m_out(out), m_base(out.length()) {}

    uint64_t Stored() const { return m_stored; }

    // Taken from the stream and stored as they came, many at once.
    void StoreRun(const char* chars, uint32_t n)
    {
        Flush();
        m_out.Append(chars, n);
        m_stored += n;
        if (m_rawKept)
            m_raw.append(chars, n);
    }
    // Taken from the stream and stored as it came.
    void Store(char c)
    {
        Push(c);
        if (m_rawKept)
            m_raw.push_back(c);
    }
    // Taken from the stream, not stored (escape backslash, folded line end and blanks).
    void TakenOnly(char c)
    {
        KeepRaw();
        m_raw.push_back(c);
    }
    // Stored without being taken (the blank a fold becomes).
    void StoreMade(char c)
    {
        KeepRaw();
        Push(c);
    }

    void Finish() { Flush(); }

    // Puts back everything taken and leaves out as it was; false when the stream refused.
    bool Undo(std::istream& in)
    {
        Flush();
        bool ok;
        if (m_rawKept) {
            ok = PutBack(in, m_raw.data(), m_raw.data() + m_raw.size());
        } else {
            const char* first = m_out.c_str() + m_base;
            ok = PutBack(in, first, m_out.c_str() + m_out.length());
        }
        m_out.Resize(m_base);
        return ok;
    }

private:
    void Push(char c)
    {
        m_chunk[m_used++] = c;
        ++m_stored;
        if (m_used == kChunk)
            Flush();
    }
    void Flush()
    {
        if (m_used != 0) {
            m_out.Append(m_chunk, m_used);
            m_used = 0;
        }
    }
    void KeepRaw()
    {
        if (m_rawKept)
            return;
        m_rawKept = true; // until now everything taken was stored unchanged
        m_raw.assign(m_out.c_str() + m_base, m_out.length() - m_base);
        m_raw.append(m_chunk, m_used);
    }

    TString& m_out;
    const uint32_t m_base;
    char m_chunk[kChunk];
    uint32_t m_used = 0;
    uint64_t m_stored = 0;
    bool m_rawKept = false;
    std::string m_raw;
};

enum class LineEnd { kTerminated, kIncomplete, kOverLimit };

bool IsBlank(Traits::int_type c)
{
    return Traits::eq_int_type(c, ' ') || Traits::eq_int_type(c, '\t');
}

// The characters that need a look of their own in a mode; the rest are stored as they come.
// The characters that need a look of their own in a mode (one to three of them); the rest are
// stored as they come.
class Specials {
public:
    Specials(int mode, char delimiter, bool escapes)
    {
        switch (mode) {
        case kLineLf: Add('\n'); break;
        case kLineCrOrLf:
        case kLineLfDropCr:
            Add('\r');
            Add('\n');
            break;
        case kLineDelimiter:
            Add(delimiter);
            Add('\n');
            break;
        default: Add('\r'); break; // CR alone, and the CR LF modes
        }
        if (escapes)
            Add('\\');
    }

    // The first special character in [first, last), or last. A library search per character
    // kind rather than a test per character: each later search only covers what is left before
    // the first hit so far.
    const char* FirstIn(const char* first, const char* last) const
    {
        for (int i = 0; i < m_count && first != last; ++i) {
            if (const void* hit = std::memchr(first, m_chars[i], static_cast<size_t>(last - first)))
                last = static_cast<const char*>(hit);
        }
        return last;
    }

private:
    void Add(char c)
    {
        if (std::find(m_chars, m_chars + m_count, c) == m_chars + m_count)
            m_chars[m_count++] = c;
    }
    char m_chars[3] = {};
    int m_count = 0;
};

// Stores the run of ordinary characters at the front of the get area, as far as the limit lets
// it go, without a call per character.
void TakeRun(std::streambuf& sb, LineSink& sink, const Specials& specials, uint64_t limit, std::streamsize& taken)
{
    const char* next = GetArea::Next(sb);
    const char* end = GetArea::End(sb);
    if (next == nullptr || next >= end || sink.Stored() >= limit)
        return;
    const uint64_t room = std::min<uint64_t>(limit - sink.Stored(), INT32_MAX);
    const char* stop = specials.FirstIn(next, next + std::min<uint64_t>(room, static_cast<uint64_t>(end - next)));
    const auto n = static_cast<int>(stop - next);
    if (n == 0)
        return;
    sink.StoreRun(next, static_cast<uint32_t>(n));
    GetArea::Skip(sb, n);
    taken += n;
}

LineEnd ScanLine(std::streambuf& sb, LineSink& sink, int mode, uint64_t limit, char delimiter, bool escapes,
                 std::streamsize& taken)
{
    const Specials specials(mode, delimiter, escapes);
    for (;;) {
        TakeRun(sb, sink, specials, limit, taken);
        Traits::int_type c = sb.sgetc();
        if (IsEof(c))
            return LineEnd::kIncomplete;
        char ch = Traits::to_char_type(c);

        if (escapes && ch == '\\') {
            sb.sbumpc();
            ++taken;
            sink.TakenOnly('\\');
            c = sb.sgetc();
            if (IsEof(c))
                return LineEnd::kIncomplete;
            if (sink.Stored() >= limit)
                return LineEnd::kOverLimit;
            sb.sbumpc();
            ++taken;
            sink.Store(Traits::to_char_type(c));
            continue;
        }

        bool ends = false;
        switch (mode) {
        case kLineCr: ends = ch == '\r'; break;
        case kLineLf:
        case kLineLfDropCr: ends = ch == '\n'; break;
        case kLineCrOrLf: ends = ch == '\r' || ch == '\n'; break;
        case kLineDelimiter:
            ends = ch == delimiter;
            if (!ends && ch == '\n')
                return LineEnd::kIncomplete; // the LF stays in the stream
            break;
        default: break;
        }
        if (ends) {
            sb.sbumpc();
            ++taken;
            return LineEnd::kTerminated;
        }

        const bool crLfModes =
            mode == kLineLfDropCr || mode == kLineCrLf || mode == kLineCrLfFold || mode == kLineCrLfKeepFold;
        if (crLfModes && ch == '\r') {
            sb.sbumpc();
            ++taken;
            c = sb.sgetc();
            if (!Traits::eq_int_type(c, '\n')) {
                // A bare CR is data (or, at the end of the input, goes back with the rest).
                if (!IsEof(c) && sink.Stored() >= limit) {
                    sink.TakenOnly('\r');
                    return LineEnd::kOverLimit;
                }
                sink.Store('\r');
                if (IsEof(c))
                    return LineEnd::kIncomplete;
                continue;
            }
            sb.sbumpc();
            ++taken;
            if (mode == kLineCrLfFold || mode == kLineCrLfKeepFold) {
                if (IsBlank(sb.sgetc())) {
                    if (mode == kLineCrLfFold) {
                        sink.TakenOnly('\r');
                        sink.TakenOnly('\n');
                        while (IsBlank(c = sb.sgetc())) {
                            sb.sbumpc();
                            ++taken;
                            sink.TakenOnly(Traits::to_char_type(c));
                        }
                        if (sink.Stored() >= limit)
                            return LineEnd::kOverLimit;
                        sink.StoreMade(' ');
                    } else {
                        if (sink.Stored() + 2 > limit) {
                            sink.TakenOnly('\r');
                            sink.TakenOnly('\n');
                            return LineEnd::kOverLimit;
                        }
                        sink.Store('\r');
                        sink.Store('\n');
                    }
                    continue;
                }
            }
            return LineEnd::kTerminated;
        }

        if (sink.Stored() >= limit)
            return LineEnd::kOverLimit;
        sb.sbumpc();
        ++taken;
        sink.Store(ch);
    }
}

void SetOverLimit(std::ios_base& stream, bool over)
{
    long& word = stream.iword(LineStatusIndex());
    word = over ? 1 : 0;
}

} // namespace

bool LineOverLimit(std::ios_base& stream)
{
    return stream.iword(LineStatusIndex()) != 0;
}

bool PutBack(std::istream& in, const char* first, const char* last)
{
    std::streambuf* sb = in.rdbuf();
    if (sb == nullptr)
        return first == last;
    // What a reader takes back is most often still in front of the get area as it was: step
    // back over it at once.
    const auto n = last - first;
    const char* next = GetArea::Next(*sb);
    if (n > 0 && n <= INT32_MAX && next != nullptr && next - GetArea::Begin(*sb) >= n &&
        std::memcmp(next - n, first, static_cast<size_t>(n)) == 0) {
        GetArea::Skip(*sb, -static_cast<int>(n));
        return true;
    }
    while (last != first) {
        if (IsEof(sb->sputbackc(*--last)))
            return false;
    }
    return true;
}

std::istream& ReadLine(TString& out, std::istream& in, int mode, uint32_t limit, char delimiter)
{
    SetOverLimit(in, false);
    if (in.width() > 0)
        limit = static_cast<uint32_t>(std::min<std::streamsize>(in.width(), kNoLineLimit));
    in.width(0);
    const uint32_t word = StreamFormatFlags(in);

    std::istream::sentry ok(in, true);
    if (!ok) {
        SetConsumedCount(in, 0);
        return in;
    }
    const std::ios_base::iostate failed = std::ios_base::eofbit | std::ios_base::failbit;

    if (limit == 0) { // reads nothing
        SetOverLimit(in, true);
        SetConsumedCount(in, 0);
        in.setstate(failed);
        return in;
    }

    if (word & stream_flags::kBinary) {
        stream_detail::BinaryRead r;
        try {
            r = stream_detail::ReadBinaryString(out, *in.rdbuf(), limit == kNoLineLimit ? 0 : limit);
        } catch (...) {
            r.state |= std::ios_base::badbit;
        }
        SetOverLimit(in, r.overLimit);
        SetConsumedCount(in, r.consumed);
        if (r.state != std::ios_base::goodbit)
            in.setstate(r.state);
        return in;
    }

    if (mode < kLineCr || mode > kLineDelimiter)
        mode = (word & stream_flags::kCrLf) ? kLineCrLf : kLineLf;

    LineSink sink(out);
    std::streamsize taken = 0;
    LineEnd end;
    std::ios_base::iostate state = std::ios_base::goodbit;
    try {
        end = ScanLine(*in.rdbuf(), sink, mode, limit, delimiter, (word & stream_flags::kEscapes) != 0, taken);
    } catch (...) {
        end = LineEnd::kIncomplete;
        state |= std::ios_base::badbit;
    }

    if (end == LineEnd::kTerminated) {
        sink.Finish();
        SetConsumedCount(in, taken);
        return in;
    }
    bool restored = false;
    try {
        restored = sink.Undo(in);
    } catch (...) {}
    if (!restored)
        state |= std::ios_base::badbit; // the input cannot be read again as it came
    SetOverLimit(in, end == LineEnd::kOverLimit);
    SetConsumedCount(in, 0);
    in.setstate(state | failed);
    return in;
}

std::istream& ReadUntil(TString& out, std::istream& in, int mode, uint32_t limit, char delimiter)
{
    out.Clear();
    return ReadLine(out, in, mode, limit, delimiter);
}

bool ReadCommitted(std::istream& in, TString& s, TString* second)
{
    if (in.good())
        return true;
    const bool secondToo = second != nullptr && !second->empty();
    if (s.empty() && !secondToo) {
        if (in.rdstate() & std::ios_base::eofbit)
            in.clear();
        return false;
    }
    in.clear();
    bool ok = true;
    if (secondToo)
        ok = PutBack(in, second->c_str(), second->c_str() + second->length());
    if (ok)
        ok = PutBack(in, s.c_str(), s.c_str() + s.length());
    if (!ok)
        in.setstate(std::ios_base::badbit);
    s.Clear();
    if (second != nullptr)
        second->Clear();
    return false;
}
