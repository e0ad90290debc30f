#pragma once
// A connected CSock as a standard stream. Writes gather in the put area (8192 bytes by
// default) and leave on flush or when the area is full, so a request line and its headers go
// out in one send. Reads come through the get area, which takes back any amount of put-back
// text, so a line reader can fail on a half-arrived line and try again once more has come.
#include <cstdint>
#include <istream>
#include <memory>
#include <streambuf>
#include <vector>

#include "framework/sock.h"

class CSockStreamBuf : public std::streambuf {
public:
    static constexpr uint32_t kDefaultSize = 8192;

    // Sizes of -1 mean the default. The socket, when given, is not owned.
    explicit CSockStreamBuf(CSock* sock = nullptr, int32_t getSize = -1, int32_t putSize = -1);
    ~CSockStreamBuf() override;
    CSockStreamBuf(const CSockStreamBuf&) = delete;
    CSockStreamBuf& operator=(const CSockStreamBuf&) = delete;

    // Refused when a socket is already attached.
    bool Attach(CSock* sock, bool owns, int32_t getSize = -1, int32_t putSize = -1);
    // Flushes, closes the socket (destroying it when owned) and detaches it; false when
    // there was none.
    bool Close();
    CSock* Socket() const { return m_sock; }
    // Keeps unread and unsent text.
    void SetSizes(int32_t getSize, int32_t putSize);

protected:
    int_type overflow(int_type c) override;
    int_type pbackfail(int_type c) override;
    int_type underflow() override;
    std::streamsize xsputn(const char* s, std::streamsize n) override;
    int sync() override;

private:
    bool SendPut();
    void ResetPutPointers(size_t pending);

    CSock* m_sock = nullptr;
    bool m_owns = false;
    std::vector<char> m_get;
    uint32_t m_getCapacity = kDefaultSize;
    std::vector<char> m_put;
    uint32_t m_putCapacity = kDefaultSize;
};

class CSockStream : public std::iostream {
public:
    CSockStream();
    explicit CSockStream(CSock* sock, bool owns = false, int32_t getSize = -1, int32_t putSize = -1);
    ~CSockStream() override;

    CSockStreamBuf& Buffer() { return *m_buf; }
    bool Attach(CSock* sock, bool owns, int32_t getSize = -1, int32_t putSize = -1)
    {
        return m_buf->Attach(sock, owns, getSize, putSize);
    }
    bool Close() { return m_buf->Close(); }

private:
    std::unique_ptr<CSockStreamBuf> m_buf;
};
