#pragma once
// In-memory streams over a TString: the HTTP bodies and the dictionary stream forms are built
// and parsed with them.
#include <ios>
#include <istream>
#include <memory>
#include <streambuf>
#include <string>

#include "framework/tstring.h"

// The get area always spans the whole text and so does the put area, so the platform's own
// get and put operations work inside the text; the virtuals below grow it. A text given by
// str(s) shares its block with s, so there is no put area until the first write copies it: a
// stream that is only read never copies its text.
template <class Ch, class Traits = std::char_traits<Ch>, class Alloc = std::allocator<Ch>>
class TStringBuf : public std::basic_streambuf<Ch, Traits> {
public:
    using Base = std::basic_streambuf<Ch, Traits>;
    using int_type = typename Base::int_type;
    using pos_type = typename Base::pos_type;
    using off_type = typename Base::off_type;
    using String = TBasicString<Ch>;

    static constexpr uint32_t kRead = 1;
    static constexpr uint32_t kWrite = 2;

    explicit TStringBuf(std::ios_base::openmode mode = std::ios_base::in | std::ios_base::out);
    TStringBuf(const TStringBuf&) = delete;
    TStringBuf& operator=(const TStringBuf&) = delete;

    // A copy of the text (shares the block unless the put area could still write into it).
    String str() const;
    // Empties the held text, sets the mode, then takes s; both positions go to the start.
    void str(const String& s, std::ios_base::openmode mode = std::ios_base::in | std::ios_base::out);
    void str(std::ios_base::openmode mode) { str(String(), mode); }

protected:
    int_type overflow(int_type c) override;
    int_type pbackfail(int_type c) override;
    int_type underflow() override;
    std::streamsize xsgetn(Ch* s, std::streamsize n) override;
    std::streamsize xsputn(const Ch* s, std::streamsize n) override;
    pos_type seekoff(off_type off, std::ios_base::seekdir dir,
                     std::ios_base::openmode which = std::ios_base::in | std::ios_base::out) override;
    pos_type seekpos(pos_type pos, std::ios_base::openmode which = std::ios_base::in | std::ios_base::out) override;

private:
    uint32_t ReadPos() const;
    uint32_t WritePos() const;
    void SetAreas(uint32_t readPos, uint32_t writePos);

    uint32_t m_mode = 0;
    uint32_t m_writePos = 0; // while there is no put area
    bool m_textShared = false; // the text came from str(s) and nothing was written since
    String m_str;
};

template <class Ch, class Traits = std::char_traits<Ch>, class Alloc = std::allocator<Ch>>
class TStringStream : public std::basic_iostream<Ch, Traits> {
public:
    using Buf = TStringBuf<Ch, Traits, Alloc>;
    using String = TBasicString<Ch>;

    TStringStream();
    TStringStream(const TStringStream&) = delete;
    TStringStream& operator=(const TStringStream&) = delete;

    Buf* rdbuf() const { return const_cast<Buf*>(&m_buf); }
    String str() const { return m_buf.str(); }
    void str(const String& s) { m_buf.str(s); }

private:
    Buf m_buf;
};

extern template class TStringBuf<char>;
extern template class TStringStream<char>;
