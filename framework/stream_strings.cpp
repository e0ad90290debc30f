/*
 * Moves strings straight between a TString and a stream's buffer, passing over the stream's own
 * formatting. WriteString and EndLine choose binary, escaped or plain output from the stream's
 * format word; ReadString takes the binary form and ReadWord the text form. WriteString and the
 * two readers build a sentry first, gather errors in a local state and hand it to setstate last,
 * since setstate may throw. ReadString turns the stream's width into a limit for ReadBinaryString,
 * which leaves the wanted bytes to AppendFrom and the excess to Skip.
 */
#include "framework/stream_strings.h"

#include <algorithm>
#include <istream>
#include <locale>
#include <ostream>

#include "framework/stream_flags.h"

namespace {

// Size of the stack buffers below and so the most that one sgetn call is asked for.
constexpr uint32_t kPiece = 16384;

// Reaches the count that gcount() reports: a member of the stream base, open to derived classes.
struct GcountAccess : std::istream {
#if defined(__GLIBCXX__)
    // Naming the protected member through the derived class satisfies the access check. The
    // pointer still has the base's type, because the member is declared there, so it applies to a
    // plain std::istream without a cast.
    static std::streamsize std::istream::*Member()
    {
        return &GcountAccess::_M_gcount;
    }
#endif
};

// Most significant byte first whatever the machine's byte order: 258 is stored as 00 00 01 02.
void PutU32(char* p, uint32_t v)
{
    p[0] = static_cast<char>(v >> 24);
    p[1] = static_cast<char>(v >> 16);
    p[2] = static_cast<char>(v >> 8);
    p[3] = static_cast<char>(v);
}

uint32_t GetU32(const char* p)
{
    // Read as unsigned, since a plain char may be signed and 0x80 would then widen to 0xFFFFFF80
    // and spoil the higher bytes.
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return (uint32_t{u[0]} << 24) | (uint32_t{u[1]} << 16) | (uint32_t{u[2]} << 8) | uint32_t{u[3]};
}

// Appends up to count bytes as they arrive; returns how many came.
uint64_t AppendFrom(TString& s, std::streambuf& sb, uint64_t count)
{
    char buffer[kPiece];
    uint64_t got = 0;
    while (got < count) {
        const uint32_t piece = static_cast<uint32_t>(std::min<uint64_t>(count - got, kPiece));
        const uint32_t length = s.length();
        if (s.capacity() < length + piece) {
            // Grow geometrically, but never beyond what was announced.
            const uint64_t wanted = std::max<uint64_t>(length + piece, uint64_t{s.capacity()} * 2);
            // With an empty string and 100000 bytes announced, the requests are 16384, 32768 and
            // 65536, then 100000 rather than 131072.
            s.EnsureCapacity(static_cast<uint32_t>(std::min<uint64_t>(wanted, length + (count - got))));
        }
        const std::streamsize n = sb.sgetn(buffer, piece);
        if (n > 0) {
            s.Append(buffer, static_cast<uint32_t>(n));
            got += static_cast<uint64_t>(n);
        }
        // sgetn comes back short only when the source has run out, so another round would gain
        // nothing.
        if (n < static_cast<std::streamsize>(piece))
            break;
    }
    return got;
}

// Reads and discards up to count bytes, and returns fewer when the source ends first.
uint64_t Skip(std::streambuf& sb, uint64_t count)
{
    char buffer[kPiece];
    uint64_t skipped = 0;
    while (skipped < count) {
        const auto piece = static_cast<std::streamsize>(std::min<uint64_t>(count - skipped, kPiece));
        const std::streamsize n = sb.sgetn(buffer, piece);
        skipped += static_cast<uint64_t>(std::max<std::streamsize>(n, 0));
        if (n < piece)
            break;
    }
    return skipped;
}

} // namespace

// Where the library is not libstdc++ this does nothing, and gcount() keeps its former value.
void SetConsumedCount(std::istream& in, std::streamsize count)
{
#if defined(__GLIBCXX__)
    in.*(GcountAccess::Member()) = count;
#else
    (void)in;
    (void)count;
#endif
}

bool stream_detail::NeedsEscape(char c)
{
    return c == '\r' || c == '\n' || c == ':' || c == '\\' || c == 0x08;
}

// Does not flush, unlike std::endl.
std::ostream& EndLine(std::ostream& out)
{
    const uint32_t word = StreamFormatFlags(out);
    if (word & stream_flags::kBinary)
        return out;
    if (word & stream_flags::kCrLf)
        out.write("\r\n", 2);
    else
        out.put('\n');
    return out;
}

std::ostream& WriteString(std::ostream& out, const TString& s)
{
    std::ostream::sentry ok(out);
    if (!ok)
        return out;
    std::ios_base::iostate state = std::ios_base::goodbit;
    try {
        std::streambuf& sb = *out.rdbuf();
        const uint32_t word = StreamFormatFlags(out);
        const auto n = static_cast<std::streamsize>(s.length());
        if (word & stream_flags::kBinary) {
            // The length goes out even for an empty string, as four zero bytes, so that the reader
            // finds a prefix. A failed prefix sets failbit, a failed body badbit.
            char length[4];
            PutU32(length, s.length());
            if (sb.sputn(length, 4) != 4)
                state |= std::ios_base::failbit;
            else if (n != 0 && sb.sputn(s.c_str(), n) != n)
                state |= std::ios_base::badbit;
        } else if (word & stream_flags::kEscapes) {
            using Traits = std::char_traits<char>;
            for (uint32_t i = 0; i < s.length(); ++i) {
                const char c = s[i];
                // The backslash must go out before its character, and the short circuit keeps the
                // character back when the backslash could not be written.
                if ((stream_detail::NeedsEscape(c) && Traits::eq_int_type(sb.sputc('\\'), Traits::eof())) ||
                    Traits::eq_int_type(sb.sputc(c), Traits::eof())) {
                    state |= std::ios_base::failbit;
                    break;
                }
            }
        } else if (n != 0 && sb.sputn(s.c_str(), n) != n) {
            state |= std::ios_base::badbit;
        }
    } catch (...) {
        state |= std::ios_base::badbit;
    }
    if (state != std::ios_base::goodbit)
        out.setstate(state);
    return out; // the sentry flushes a unit-buffered stream
}

// Appends to s without clearing it, so the limit counts what s already holds. Bytes that arrived
// before a failure stay in s.
stream_detail::BinaryRead stream_detail::ReadBinaryString(TString& s, std::streambuf& sb, uint64_t limit)
{
    BinaryRead r;
    const std::ios_base::iostate failed = std::ios_base::eofbit | std::ios_base::failbit;
    char lengthBytes[4];
    const std::streamsize got = sb.sgetn(lengthBytes, 4);
    r.consumed = std::max<std::streamsize>(got, 0);
    if (got < 4) {
        r.state = failed;
        return r;
    }
    const uint64_t n = GetU32(lengthBytes);
    const uint64_t have = s.length();
    uint64_t room = n;
    // With limit 10, 4 characters held and a length of 20, room becomes 6 and the other 14 bytes
    // are skipped below. The sums are 64-bit, so a length near the 32-bit maximum cannot wrap
    // round.
    if (limit != 0 && have + n > limit) {
        room = limit > have ? limit - have : 0;
        r.overLimit = true;
    }
    // Applied after the caller's limit, so it also guards a read without one.
    if (have + room > TString::kMaxLength) {
        room = TString::kMaxLength - have;
        r.overLimit = true;
    }
    const uint64_t read = AppendFrom(s, sb, room);
    r.consumed += static_cast<std::streamsize>(read);
    if (read < room) {
        r.state = failed;
        return r;
    }
    if (r.overLimit) {
        // Skipping the excess leaves the stream at the first byte after this string, although the
        // read is reported as failed.
        r.consumed += static_cast<std::streamsize>(Skip(sb, n - room));
        r.state = failed;
    }
    return r;
}

std::istream& ReadString(TString& s, std::istream& in)
{
    const std::streamsize width = in.width();
    // The width serves one read only, so it is reset before anything can fail.
    in.width(0);
    // The second argument turns off white space skipping; a length or text byte may happen to
    // equal a space.
    std::istream::sentry ok(in, true);
    if (!ok) {
        SetConsumedCount(in, 0);
        return in;
    }
    stream_detail::BinaryRead r;
    try {
        r = stream_detail::ReadBinaryString(s, *in.rdbuf(), width > 0 ? static_cast<uint64_t>(width) : 0);
    } catch (...) {
        // r is assigned only when the reader returns, so after an exception the consumed count is
        // 0.
        r.state |= std::ios_base::badbit;
    }
    // Set before setstate, which throws when the stream's exception mask asks for it; the count is
    // then right for the handler too.
    SetConsumedCount(in, r.consumed);
    if (r.state != std::ios_base::goodbit)
        in.setstate(r.state);
    return in;
}

// Replaces s, where ReadString appends. The white space that ends the word stays in the stream.
std::istream& ReadWord(TString& s, std::istream& in)
{
    const std::streamsize width = in.width();
    in.width(0);
    s.Clear();
    std::istream::sentry ok(in); // skips leading white space
    if (!ok)
        return in;
    using Traits = std::char_traits<char>;
    const auto& ctype = std::use_facet<std::ctype<char>>(in.getloc());
    const bool escapes = StreamFormatFlags(in) & stream_flags::kEscapes;
    std::ios_base::iostate state = std::ios_base::goodbit;
    std::streamsize taken = 0;
    try {
        std::streambuf& sb = *in.rdbuf();
        // The width counts stored characters, so an escaped pair counts once: width 3 on a\:bc
        // gives a:b. A full word stops here without peeking further, so it does not set eofbit.
        while (width <= 0 || taken < width) {
            Traits::int_type c = sb.sgetc();
            if (Traits::eq_int_type(c, Traits::eof())) {
                state |= std::ios_base::eofbit;
                break;
            }
            // Tested before the escape is resolved, so a space after a backslash becomes part of
            // the word.
            if (ctype.is(std::ctype_base::space, Traits::to_char_type(c)))
                break;
            sb.sbumpc();
            if (escapes && Traits::to_char_type(c) == '\\') {
                c = sb.sgetc();
                if (Traits::eq_int_type(c, Traits::eof())) {
                    state |= std::ios_base::eofbit;
                    break;
                }
                sb.sbumpc();
            }
            const char ch = Traits::to_char_type(c);
            s.Append(&ch, 1);
            ++taken;
        }
    } catch (...) {
        state |= std::ios_base::badbit;
    }
    // Without a stored character the read fails, so a loop testing the stream ends.
    if (taken == 0)
        state |= std::ios_base::failbit;
    if (state != std::ios_base::goodbit)
        in.setstate(state);
    return in;
}
