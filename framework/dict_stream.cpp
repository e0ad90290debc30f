// The two stream forms of the dictionaries: binary (length-prefixed) and header text.
#include <algorithm>
#include <istream>
#include <ostream>

#include "framework/dict.h"
#include "framework/line_reader.h"
#include "framework/stream_flags.h"
#include "framework/stream_strings.h"

using dict_detail::EntryOf;

namespace {

// Gives the stream its format word back however the operation ends.
class FormatWordGuard {
public:
    explicit FormatWordGuard(std::ios_base& stream) : m_stream(stream), m_word(StreamFormatFlags(stream)) {}
    ~FormatWordGuard() { SetStreamFormatFlags(m_stream, m_word); }
    FormatWordGuard(const FormatWordGuard&) = delete;
    FormatWordGuard& operator=(const FormatWordGuard&) = delete;
    uint32_t Word() const { return m_word; }

private:
    std::ios_base& m_stream;
    uint32_t m_word;
};

void WriteCount(std::ostream& out, uint32_t count)
{
    // Four bytes, highest first, so 258 goes out as 00 00 01 02 and CDict::Read rebuilds it on a
    // machine of either byte order.
    std::ostream::sentry ok(out);
    if (!ok)
        return;
    const char bytes[4] = {static_cast<char>(count >> 24), static_cast<char>(count >> 16),
                           static_cast<char>(count >> 8), static_cast<char>(count)};
    try {
        if (out.rdbuf()->sputn(bytes, 4) != 4)
            out.setstate(std::ios_base::failbit);
    } catch (...) {
        out.setstate(std::ios_base::badbit);
    }
}

// Range is the map itself or the deck's vector of iterators. count must equal the number of
// entries in it, because the binary reader goes by the count and has no end mark to stop at.
template <class Range>
std::ostream& WriteEntries(std::ostream& out, const Range& entries, uint32_t count)
{
    {
        FormatWordGuard guard(out);
        if (guard.Word() & stream_flags::kBinary) {
            WriteCount(out, count);
            for (const auto& e : entries) {
                if (!out)
                    break;
                WriteString(out, EntryOf(e).first);
                WriteString(out, EntryOf(e).second);
            }
        } else {
            SetStreamFormatFlags(out, guard.Word() | stream_flags::kEscapes);
            for (const auto& e : entries) {
                if (!out)
                    break;
                WriteString(out, EntryOf(e).first);
                out.write(": ", 2);
                WriteString(out, EntryOf(e).second);
                EndLine(out);
            }
            // The empty line closes the block, so an empty dictionary is written as this line
            // alone.
            EndLine(out);
        }
    }
    if (out.rdbuf() != nullptr && out.rdbuf()->pubsync() == -1)
        out.setstate(std::ios_base::badbit);
    return out;
}

// The key as the header-text writer puts it, for putting an unfinished entry back.
bool PutBackEscapedKey(std::istream& in, const TString& key)
{
    std::streambuf* sb = in.rdbuf();
    // Putting back runs backwards: the last character first, and each backslash after the
    // character it stood before. For an empty key the loop ends at once and the result is true.
    for (uint32_t i = key.length(); i-- > 0;) {
        using Traits = std::char_traits<char>;
        if (Traits::eq_int_type(sb->sputbackc(key[i]), Traits::eof()))
            return false;
        if (stream_detail::NeedsEscape(key[i]) && Traits::eq_int_type(sb->sputbackc('\\'), Traits::eof()))
            return false;
    }
    return true;
}

} // namespace

std::ostream& CDict::Write(std::ostream& out) const
{
    return WriteEntries(out, m_map, m_map.size());
}

// The map is ordered by key, so the deck hands over its vector instead. Read, which the deck
// inherits, then meets the entries in insertion order.
std::ostream& CDeck::Write(std::ostream& out) const
{
    return WriteEntries(out, Order(), static_cast<uint32_t>(Order().size()));
}

// Replaces the contents with the entries read. Clear comes first, so after a failure the
// dictionary holds just the entries completed before it, not the old ones. Clear and Reserve are
// virtual, so a CDeck is emptied through its own versions.
std::istream& CDict::Read(std::istream& in)
{
    const std::streamsize width = std::max<std::streamsize>(in.width(), 0);
    Clear();

    if (StreamFormatFlags(in) & stream_flags::kBinary) {
        // The second argument keeps the sentry from skipping white space, since a byte of the
        // count may happen to equal a blank or a line end.
        std::istream::sentry ok(in, true);
        in.width(0);
        if (!ok) {
            SetConsumedCount(in, 0);
            return in;
        }
        std::streambuf& sb = *in.rdbuf();
        std::streamsize consumed = 0;
        std::ios_base::iostate state = std::ios_base::goodbit;
        try {
            char bytes[4];
            const std::streamsize got = sb.sgetn(bytes, 4);
            consumed = std::max<std::streamsize>(got, 0);
            if (got < 4) {
                state = std::ios_base::eofbit | std::ios_base::failbit;
            } else {
                const auto* u = reinterpret_cast<const unsigned char*>(bytes);
                const uint32_t count = (uint32_t{u[0]} << 24) | (uint32_t{u[1]} << 16) | (uint32_t{u[2]} << 8) | u[3];
                // An entry takes at least 8 bytes: the count cannot claim more than what is there.
                const std::streamsize available = std::max<std::streamsize>(sb.in_avail(), 0);
                Reserve(static_cast<uint32_t>(std::min<std::streamsize>(count, available / 8)));
                const uint64_t limit = static_cast<uint64_t>(width);
                for (uint32_t i = 0; i < count && state == std::ios_base::goodbit; ++i) {
                    TString key;
                    TString value;
                    stream_detail::BinaryRead r = stream_detail::ReadBinaryString(key, sb, limit);
                    consumed += r.consumed;
                    state = r.state;
                    if (state != std::ios_base::goodbit)
                        break;
                    r = stream_detail::ReadBinaryString(value, sb, limit);
                    consumed += r.consumed;
                    state = r.state;
                    if (state != std::ios_base::goodbit)
                        break;
                    // Stored only once both strings have come whole, so a key without its value
                    // leaves no entry.
                    Set(key, value);
                }
            }
        } catch (...) {
            state |= std::ios_base::badbit;
        }
        // Done before setstate, which throws when the stream's exception mask asks for it; the
        // consumed count must be in place by then.
        SetConsumedCount(in, consumed);
        if (state != std::ios_base::goodbit)
            in.setstate(state);
        return in;
    }

    FormatWordGuard guard(in);
    SetStreamFormatFlags(in, guard.Word() | stream_flags::kEscapes);
    in.width(0); // the remembered width is passed as the limit instead
    const uint64_t limit = width > 0 ? static_cast<uint64_t>(width) : kNoLineLimit;
    for (;;) {
        TString key;
        ReadUntil(key, in, kLineDelimiter, static_cast<uint32_t>(std::min<uint64_t>(limit, kNoLineLimit)), ':');
        if (LineOverLimit(in))
            return in; // failed: a longer key will not come right with more input
        if (!ReadCommitted(in, key))
            break;
        uint64_t taken = static_cast<uint64_t>(in.gcount());
        bool blank = false;
        // One blank after the colon belongs to the form, so "Key: v" and "Key:v" both give "v",
        // while a second blank is left for ReadLine. The blank is taken straight from the buffer,
        // so taken has to be raised by hand.
        if (std::char_traits<char>::eq_int_type(in.rdbuf()->sgetc(), ' ')) {
            in.rdbuf()->sbumpc();
            blank = true;
            ++taken;
        }
        uint32_t valueLimit = kNoLineLimit;
        // The width bounds the line, not each part: with a width of 20 and 7 characters taken, the
        // value may have 13. A start that used up the whole width gives 0 instead of wrapping
        // round.
        if (width > 0)
            valueLimit = limit > taken ? static_cast<uint32_t>(limit - taken) : 0;
        TString value;
        ReadLine(value, in, kLineDefault, valueLimit, '\r');
        if (in.fail() || in.bad()) {
            // Put the entry's start back too, so the line is not half-consumed.
            std::streambuf* sb = in.rdbuf();
            // The reverse of the reading order: blank, colon, then key. If the buffer refuses one,
            // the rest is left out and badbit tells that the stream stands inside the entry.
            bool ok = !blank || !std::char_traits<char>::eq_int_type(sb->sputbackc(' '), std::char_traits<char>::eof());
            ok = ok && !std::char_traits<char>::eq_int_type(sb->sputbackc(':'), std::char_traits<char>::eof());
            ok = ok && PutBackEscapedKey(in, key);
            if (!ok)
                in.setstate(std::ios_base::badbit);
            return in;
        }
        Set(key, value);
    }

    // The empty line that ends the block, when it is there whole (CR LF, or LF on a stream
    // that ends lines with LF); otherwise nothing is taken.
    if (in.good()) {
        using Traits = std::char_traits<char>;
        std::streambuf& sb = *in.rdbuf();
        const Traits::int_type c = sb.sgetc();
        if (Traits::eq_int_type(c, '\r')) {
            // The CR has to be taken before the next character can be seen, and goes back if no LF
            // follows.
            sb.sbumpc();
            if (Traits::eq_int_type(sb.sgetc(), '\n'))
                sb.sbumpc();
            else
                sb.sputbackc('\r');
        } else if (Traits::eq_int_type(c, '\n') && !(guard.Word() & stream_flags::kCrLf)) {
            sb.sbumpc();
        }
    }
    return in;
}
