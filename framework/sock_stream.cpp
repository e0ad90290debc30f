/*
 * Puts a C++ stream on top of a CSock, with one buffer for input and one for output. Writes gather
 * in the put area and go out through SendPut when it fills, on a flush, before underflow fetches
 * input and on Close. The stream pointers point into m_get and m_put, so a step that swaps or
 * resizes either vector must set them again.
 */
#include "framework/sock_stream.h"

#include "framework/stream_flags.h"

#include <algorithm>
#include <cstring>
#include <ios>

namespace {

uint32_t SizeOf(int32_t requested)
{
    // Size 0 becomes one character, since an area without room could never take or deliver any.
    if (requested < 0)
        return CSockStreamBuf::kDefaultSize;
    return requested == 0 ? 1u : static_cast<uint32_t>(requested);
}

} // namespace

CSockStreamBuf::CSockStreamBuf(CSock* sock, int32_t getSize, int32_t putSize) : m_sock(sock)
{
    SetSizes(getSize, putSize);
}

CSockStreamBuf::~CSockStreamBuf()
{
    Close();
}

bool CSockStreamBuf::Attach(CSock* sock, bool owns, int32_t getSize, int32_t putSize)
{
    if (m_sock)
        return false;
    m_sock = sock;
    m_owns = owns;
    SetSizes(getSize, putSize);
    return true;
}

bool CSockStreamBuf::Close()
{
    if (!m_sock)
        return false;
    // Pending output has to go while the socket is still open; a failed send doesn't stop the
    // closing. A socket that isn't owned is closed as well, only not deleted.
    SendPut();
    m_sock->Close();
    if (m_owns)
        delete m_sock;
    m_sock = nullptr;
    m_owns = false;
    setg(nullptr, nullptr, nullptr);
    m_get.clear();
    ResetPutPointers(0);
    return true;
}

void CSockStreamBuf::SetSizes(int32_t getSize, int32_t putSize)
{
    m_getCapacity = SizeOf(getSize);
    m_putCapacity = SizeOf(putSize);

    // Unread input survives a smaller size: with 25 characters unread and a new size of 10 the
    // buffer gets 25. It is copied before the swap because gptr points into the old vector.
    const size_t unread = gptr() ? static_cast<size_t>(egptr() - gptr()) : 0;
    std::vector<char> get(std::max<size_t>(m_getCapacity, unread));
    if (unread)
        std::memcpy(get.data(), gptr(), unread);
    m_get.swap(get);
    setg(m_get.data(), m_get.data(), m_get.data() + unread);

    const size_t pending = pbase() ? static_cast<size_t>(pptr() - pbase()) : 0;
    std::vector<char> put(std::max<size_t>(m_putCapacity, pending));
    if (pending)
        std::memcpy(put.data(), pbase(), pending);
    m_put.swap(put);
    ResetPutPointers(pending);
}

// Without a socket there is no put area, so the first write fails and the stream goes bad.
void CSockStreamBuf::ResetPutPointers(size_t pending)
{
    if (!m_sock) {
        setp(nullptr, nullptr);
        return;
    }
    setp(m_put.data(), m_put.data() + std::max<size_t>(m_putCapacity, pending));
    pbump(static_cast<int>(pending));
}

bool CSockStreamBuf::SendPut()
{
    const size_t pending = pbase() ? static_cast<size_t>(pptr() - pbase()) : 0;
    if (pending == 0)
        return true;
    if (!m_sock)
        return false;
    uint32_t sent = 0;
    const bool ok = m_sock->Send(pbase(), static_cast<uint32_t>(pending), &sent);
    // What went out leaves the area; the rest stays for the next try.
    const size_t left = pending - std::min<size_t>(sent, pending);
    // Of 100 pending with 60 sent, the last 40 move to the front; the ranges may overlap, hence
    // memmove.
    if (left)
        std::memmove(m_put.data(), pbase() + sent, left);
    if (m_put.size() > m_putCapacity && left <= m_putCapacity)
        m_put.resize(m_putCapacity);
    ResetPutPointers(left);
    return ok;
}

int CSockStreamBuf::sync()
{
    return SendPut() ? 0 : -1;
}

CSockStreamBuf::int_type CSockStreamBuf::overflow(int_type c)
{
    if (!m_sock)
        return traits_type::eof();
    if (pptr() == epptr() && !SendPut())
        return traits_type::eof();
    if (traits_type::eq_int_type(c, traits_type::eof()))
        return traits_type::not_eof(c);
    if (pptr() == epptr())
        return traits_type::eof(); // the area is still full
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
    return c;
}

std::streamsize CSockStreamBuf::xsputn(const char* s, std::streamsize n)
{
    if (!m_sock)
        return 0;
    // Counts characters taken into the area, not those sent. With room for 8 and an empty area, 20
    // characters go out as 8 and 8, and 4 stay for a later flush.
    std::streamsize done = 0;
    while (done < n) {
        if (pptr() == epptr() && !SendPut())
            break;
        const std::streamsize room = std::min<std::streamsize>(epptr() - pptr(), n - done);
        if (room <= 0)
            break;
        std::memcpy(pptr(), s + done, static_cast<size_t>(room));
        pbump(static_cast<int>(room));
        done += room;
        if (pptr() == epptr() && !SendPut())
            break;
    }
    return done;
}

CSockStreamBuf::int_type CSockStreamBuf::underflow()
{
    if (!m_sock)
        throw std::ios_base::failure("no socket attached"); // the stream turns bad
    // A request still in the buffer has to reach the peer before the wait for its reply, else both
    // sides would wait.
    if (!SendPut())
        return traits_type::eof();
    if (gptr() && gptr() < egptr())
        return traits_type::to_int_type(*gptr());
    if (m_get.size() < m_getCapacity)
        m_get.resize(m_getCapacity);
    uint32_t got = 0;
    // A time-out and a closed link both end as end of input with an empty area; after a time-out
    // the caller can clear the stream state and read again.
    if (!m_sock->Recv(m_get.data(), m_getCapacity, &got) || got == 0) {
        setg(m_get.data(), m_get.data(), m_get.data());
        return traits_type::eof();
    }
    setg(m_get.data(), m_get.data(), m_get.data() + got);
    return traits_type::to_int_type(*gptr());
}

CSockStreamBuf::int_type CSockStreamBuf::pbackfail(int_type c)
{
    const bool noChar = traits_type::eq_int_type(c, traits_type::eof());
    if (gptr() && gptr() > eback()) {
        gbump(-1);
        if (!noChar)
            *gptr() = traits_type::to_char_type(c);
        return traits_type::not_eof(c);
    }
    if (noChar)
        return traits_type::eof();
    // No room in front: move the unread text back, leaving room for as much again, so that
    // putting back a long line character by character stays linear.
    const size_t unread = gptr() ? static_cast<size_t>(egptr() - gptr()) : 0;
    // With 100 unread the new buffer has 100 free in front, so the next move comes only after 100
    // characters put back, and then with 200 unread.
    const size_t front = std::max<size_t>(64, unread);
    std::vector<char> get(std::max<size_t>(front + unread, m_getCapacity));
    if (unread)
        std::memcpy(get.data() + front, gptr(), unread);
    m_get.swap(get);
    setg(m_get.data(), m_get.data() + front, m_get.data() + front + unread);
    gbump(-1);
    *gptr() = traits_type::to_char_type(c);
    return c;
}

CSockStream::CSockStream() : std::iostream(nullptr), m_buf(std::make_unique<CSockStreamBuf>())
{
    // The base was built with a null buffer, since m_buf didn't exist yet, and so started out bad;
    // setting the buffer clears that state.
    rdbuf(m_buf.get());
    AddStreamFormatFlags(*this, stream_flags::kCrLf);
}

CSockStream::CSockStream(CSock* sock, bool owns, int32_t getSize, int32_t putSize)
    : std::iostream(nullptr), m_buf(std::make_unique<CSockStreamBuf>())
{
    m_buf->Attach(sock, owns, getSize, putSize);
    rdbuf(m_buf.get());
    AddStreamFormatFlags(*this, stream_flags::kCrLf);
}

CSockStream::~CSockStream()
{
    m_buf.reset(); // closes an owned socket before the stream part goes
}
