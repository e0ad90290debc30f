/*
 * Implements an in-memory stream whose get and put areas point straight into the block of a
 * TString. Within the text the standard buffer operations move the pointers themselves; the
 * virtuals step in when an area is used up or absent. Each change of the text follows one order:
 * take both positions as offsets, change m_str, then call SetAreas, because the change may move
 * the block and leave the old pointers dangling. m_textShared holds back the put area while the
 * text still belongs to a string given to str().
 */
#include "framework/string_stream.h"

#include <algorithm>
#include <cstring>

#include "framework/stream_flags.h"

namespace {

uint32_t ModeWord(std::ios_base::openmode mode)
{
    return ((mode & std::ios_base::in) ? 1u : 0u) | ((mode & std::ios_base::out) ? 2u : 0u);
}

} // namespace

template <class Ch, class Traits, class Alloc>
TStringBuf<Ch, Traits, Alloc>::TStringBuf(std::ios_base::openmode mode) : m_mode(ModeWord(mode))
{
    SetAreas(0, 0);
}

template <class Ch, class Traits, class Alloc>
typename TStringBuf<Ch, Traits, Alloc>::String TStringBuf<Ch, Traits, Alloc>::str() const
{
    // The put operation writes straight into the block, so never share it while it can.
    if (this->pptr() < this->epptr())
        return String(m_str.c_str(), m_str.length());
    // Sharing is fine here: with no room in the put area, the next write must go through a
    // virtual, which changes m_str by its own methods, or follow a SetAreas, which detaches first.
    return m_str;
}

template <class Ch, class Traits, class Alloc>
void TStringBuf<Ch, Traits, Alloc>::str(const String& s, std::ios_base::openmode mode)
{
    m_str.Clear();
    m_mode = ModeWord(mode);
    m_str = s;
    // Must be set before SetAreas, which would otherwise detach the block at once and copy the
    // text.
    m_textShared = true;
    SetAreas(0, 0);
}

template <class Ch, class Traits, class Alloc>
uint32_t TStringBuf<Ch, Traits, Alloc>::ReadPos() const
{
    // Without a get area both pointers are null and the result is 0.
    return static_cast<uint32_t>(this->gptr() - this->eback());
}

template <class Ch, class Traits, class Alloc>
uint32_t TStringBuf<Ch, Traits, Alloc>::WritePos() const
{
    // The standard operations advance pptr without touching m_writePos, so the field counts only
    // while there is no put area.
    return this->pbase() ? static_cast<uint32_t>(this->pptr() - this->pbase()) : m_writePos;
}

// Rebuilds both areas from offsets and cuts each offset to the text's length. Needed after each
// change of m_str, its mode or a position.
template <class Ch, class Traits, class Alloc>
void TStringBuf<Ch, Traits, Alloc>::SetAreas(uint32_t readPos, uint32_t writePos)
{
    const uint32_t len = m_str.length();
    // The put area writes into the block itself, so only a block of our own gets one; until
    // then every write goes through overflow or xsputn, whose change of the text copies it.
    const bool putArea = (m_mode & kWrite) && !m_textShared;
    if (putArea && len)
        m_str.Detach(); // str() may have shared it since
    // Fetched after Detach, which may have moved the text to another block.
    Ch* p = const_cast<Ch*>(m_str.c_str());
    if (m_mode & kRead)
        this->setg(p, p + std::min(readPos, len), p + len);
    else
        this->setg(nullptr, nullptr, nullptr);
    m_writePos = std::min(writePos, len);
    if (putArea) {
        // The area ends at the text's length, not at its capacity, so appending a single character
        // goes through overflow each time.
        this->setp(p, p + len);
        this->pbump(static_cast<int>(m_writePos));
    } else {
        this->setp(nullptr, nullptr);
    }
}

template <class Ch, class Traits, class Alloc>
typename TStringBuf<Ch, Traits, Alloc>::int_type TStringBuf<Ch, Traits, Alloc>::overflow(int_type c)
{
    // An eof argument carries no character to store; 0 merely differs from eof and so reports
    // success.
    if (Traits::eq_int_type(c, Traits::eof()))
        return 0;
    if (!(m_mode & kWrite))
        return Traits::eof();
    const uint32_t readPos = ReadPos();
    const uint32_t writePos = WritePos();
    const uint32_t cap = m_str.capacity();
    // Grow by a tenth so that appending many small pieces seldom needs a new block.
    if (m_str.length() == cap && cap)
        m_str.Reserve(cap + cap / 10);
    const Ch ch = Traits::to_char_type(c);
    // Reached inside the text when there is no put area yet: after str() with abc, putting X gives
    // Xbc and the write position becomes 1.
    if (writePos < m_str.length())
        m_str.Replace(writePos, 1, &ch, 1);
    else
        m_str.Append(&ch, 1);
    // The text is now the buffer's own, so SetAreas may open the put area.
    m_textShared = false;
    SetAreas(readPos, writePos + 1);
    return c;
}

template <class Ch, class Traits, class Alloc>
std::streamsize TStringBuf<Ch, Traits, Alloc>::xsputn(const Ch* s, std::streamsize n)
{
    if (!(m_mode & kWrite) || n <= 0)
        return 0;
    // Checked before the cast below, which would cut a larger count to 32 bits.
    if (static_cast<uint64_t>(n) > String::kMaxLength)
        return 0;
    const uint32_t count = static_cast<uint32_t>(n);
    const uint32_t readPos = ReadPos();
    const uint32_t writePos = WritePos();
    const uint32_t cap = m_str.capacity();
    // With capacity 1000 and length 990, a piece of 50 reserves 1100 first. A piece of 100 or more
    // is left to Replace to make room for.
    if (cap - m_str.length() < count && count < cap / 10)
        m_str.Reserve(cap + cap / 10);
    try {
        m_str.Replace(writePos, 0, s, count);
    } catch (const std::length_error&) {
        return 0; // the stream reports it as a failed write
    }
    m_textShared = false;
    SetAreas(readPos, writePos + count);
    return n;
}

template <class Ch, class Traits, class Alloc>
typename TStringBuf<Ch, Traits, Alloc>::int_type TStringBuf<Ch, Traits, Alloc>::underflow()
{
    // Everything is in the get area already.
    if (this->gptr() && this->gptr() < this->egptr())
        return Traits::to_int_type(*this->gptr());
    return Traits::eof();
}

template <class Ch, class Traits, class Alloc>
std::streamsize TStringBuf<Ch, Traits, Alloc>::xsgetn(Ch* s, std::streamsize n)
{
    if (n <= 0 || !this->gptr())
        return 0;
    const std::streamsize left = this->egptr() - this->gptr();
    const std::streamsize count = std::min(n, left);
    Traits::copy(s, this->gptr(), static_cast<size_t>(count));
    // setg takes pointers, whereas gbump would narrow the count to int.
    this->setg(this->eback(), this->gptr() + count, this->egptr());
    return count;
}

// Called when the standard put-back finds no earlier character or a different one.
template <class Ch, class Traits, class Alloc>
typename TStringBuf<Ch, Traits, Alloc>::int_type TStringBuf<Ch, Traits, Alloc>::pbackfail(int_type c)
{
    if (!(m_mode & kRead))
        return Traits::eof();
    const bool eof = Traits::eq_int_type(c, Traits::eof());
    const uint32_t readPos = ReadPos();
    const uint32_t writePos = WritePos();
    const Ch ch = Traits::to_char_type(c);
    if (readPos > 0) {
        if (!eof) {
            // With abc read up to position 2, putting back X gives aXc and position 1.
            m_str.Replace(readPos - 1, 1, &ch, 1);
            m_textShared = false;
        }
        SetAreas(readPos - 1, writePos);
        // For an eof argument this returns some other value, since eof would report failure.
        return Traits::not_eof(c);
    }
    if (eof)
        return Traits::eof();
    // Before the first character: insert, so a reader can put back anything it took.
    m_str.Replace(0, 0, &ch, 1);
    m_textShared = false;
    // The inserted character shifts the text by one, so the write position moves along to stay
    // before the same character.
    SetAreas(0, writePos + 1);
    return c;
}

template <class Ch, class Traits, class Alloc>
typename TStringBuf<Ch, Traits, Alloc>::pos_type
TStringBuf<Ch, Traits, Alloc>::seekoff(off_type off, std::ios_base::seekdir dir, std::ios_base::openmode which)
{
    const pos_type fail = pos_type(off_type(-1));
    const bool in = (which & std::ios_base::in) && (m_mode & kRead);
    const bool out = (which & std::ios_base::out) && (m_mode & kWrite);
    // Moving both positions relative to the current one is refused, as the two may differ and only
    // one result can be returned.
    if ((!in && !out) || (in && out && dir == std::ios_base::cur))
        return fail;
    const int64_t len = m_str.length();
    // For a text of 10 characters, an offset of -3 from the end gives 7.
    auto target = [&](int64_t current) -> int64_t {
        const int64_t base = dir == std::ios_base::beg ? 0 : dir == std::ios_base::end ? len : current;
        return base + off;
    };
    int64_t readPos = ReadPos();
    int64_t writePos = WritePos();
    if (in)
        readPos = target(readPos);
    if (out)
        writePos = target(writePos);
    // Checked before SetAreas, which would cut a position beyond the end instead of refusing it.
    // Exactly len is valid: reading there meets the end and writing appends.
    if (readPos < 0 || readPos > len || writePos < 0 || writePos > len)
        return fail;
    SetAreas(static_cast<uint32_t>(readPos), static_cast<uint32_t>(writePos));
    return pos_type(off_type(in ? readPos : writePos));
}

template <class Ch, class Traits, class Alloc>
typename TStringBuf<Ch, Traits, Alloc>::pos_type TStringBuf<Ch, Traits, Alloc>::seekpos(pos_type pos,
                                                                                        std::ios_base::openmode which)
{
    // A position of -1, as a failed tell returns, lands below 0 and is refused.
    return seekoff(off_type(pos), std::ios_base::beg, which);
}

template <class Ch, class Traits, class Alloc>
TStringStream<Ch, Traits, Alloc>::TStringStream() : std::basic_iostream<Ch, Traits>(nullptr)
{
    // The base is built before m_buf exists, so it starts with a null buffer, which sets badbit.
    // init attaches the real one and clears that state.
    this->init(&m_buf);
    // Makes EndLine write CR LF on these streams.
    AddStreamFormatFlags(*this, stream_flags::kCrLf);
}

// The member definitions are visible only here, so another character type needs its own
// instantiation beside these to link.
template class TStringBuf<char>;
template class TStringStream<char>;
