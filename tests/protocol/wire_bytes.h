/*
 * Makes protocol input without going through the code under test, and captures the log that code
 * writes. WireBytes appends numbers with the highest byte first and returns itself, so that calls
 * chain in wire order; BinaryFrame uses it to put a header in front of a body that may be
 * compressed. NetworkLogCapture takes over the log writer for as long as it lives.
 */
#pragma once
// Builds binary-form bodies and frames by hand, field by field, for the protocol tests.
#include <zlib.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "framework/tstring.h"
#include "protocol/diagnostics.h"

class WireBytes {
public:
    WireBytes& U8(uint8_t v)
    {
        m_bytes.push_back(char(v));
        return *this;
    }
    WireBytes& U16(uint16_t v) { return U8(uint8_t(v >> 8)).U8(uint8_t(v)); }
    WireBytes& U32(uint32_t v) { return U16(uint16_t(v >> 16)).U16(uint16_t(v)); }
    WireBytes& Str(std::string_view s)
    {
        // The length prefix has 16 bits, so text over 65535 bytes would get a prefix that does not
        // match what follows.
        U16(uint16_t(s.size()));
        m_bytes.append(s);
        return *this;
    }
    WireBytes& Raw(std::string_view s)
    {
        m_bytes.append(s);
        return *this;
    }
    const std::string& str() const { return m_bytes; }
    size_t size() const { return m_bytes.size(); }

private:
    std::string m_bytes;
};

inline std::string ZlibCompress(const std::string& plain)
{
    // compressBound gives the worst-case size. compress2 then overwrites size with the real one,
    // and the resize below cuts off the rest.
    uLongf size = compressBound(uLong(plain.size()));
    std::string out(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(plain.data()),
                  uLong(plain.size()), Z_BEST_SPEED) != Z_OK)
        throw std::runtime_error("compress2 failed");
    out.resize(size);
    return out;
}

// Header (marker, body length, flag, type) and body; compressed bodies are deflated here.
inline std::string BinaryFrame(uint32_t type, const std::string& body, bool compress = false)
{
    const std::string wire = compress ? ZlibCompress(body) : body;
    WireBytes frame;
    // The length counts the bytes as sent, after compression, and leaves out the 13 bytes of the
    // header.
    frame.U32(0xFFFFFFFFu).U32(uint32_t(wire.size())).U8(compress ? 1 : 0).U32(type).Raw(wire);
    return frame.str();
}

// Collects the network log while it lives.
class NetworkLogCapture {
public:
    NetworkLogCapture()
    {
        // The writer holds a pointer to this object, so the destructor has to put the old one back
        // before m_lines is gone.
        m_old = SetNetworkLogWriter([this](const TString& t) { m_lines.push_back(ToStd(t)); });
    }
    ~NetworkLogCapture() { SetNetworkLogWriter(m_old); }
    const std::vector<std::string>& Lines() const { return m_lines; }

private:
    std::vector<std::string> m_lines;
    DiagnosticsWriter m_old;
};
