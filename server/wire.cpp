/*
 * Builds length-prefixed frames as whole strings, with integers most significant byte first. A
 * text frame is a length and its body. A binary frame has the marker 0xFFFFFFFF where a text frame
 * has its length, and its real length follows.
 */
#include "server/wire.h"

#include <zlib.h>

#include <stdexcept>

namespace server {

std::string BigEndian32(uint32_t value)
{
    const char bytes[4] = {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
    return std::string(bytes, 4);
}

uint32_t ReadBigEndian32(std::string_view bytes)
{
    if (bytes.size() < 4)
        throw std::invalid_argument("ReadBigEndian32: fewer than 4 bytes");
    const auto* p = reinterpret_cast<const uint8_t*>(bytes.data());
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

std::string TextFrameOfBody(std::string_view body)
{
    std::string frame = BigEndian32(static_cast<uint32_t>(body.size()));
    frame.append(body);
    return frame;
}

std::string TextFrame(const CQZMessage& message)
{
    const TString body = message.SerializeText();
    return TextFrameOfBody(std::string_view(body.c_str(), body.length()));
}

std::string BinaryFrame(uint32_t type, std::string_view body, bool compress)
{
    std::string wire(body);
    if (compress) {
        // compressBound gives the worst case; compress2 then sets size to the bytes used, and
        // resize cuts off the rest.
        uLongf size = compressBound(uLong(body.size()));
        wire.assign(size, '\0');
        if (compress2(reinterpret_cast<Bytef*>(wire.data()), &size, reinterpret_cast<const Bytef*>(body.data()),
                      uLong(body.size()), Z_BEST_SPEED) != Z_OK)
            throw std::runtime_error("BinaryFrame: compress2 failed");
        wire.resize(size);
    }
    std::string frame = BigEndian32(0xFFFFFFFFu);
    // Counts the body as sent, after deflating, without the flag and type: a plain 10-byte body
    // gives 10 in a frame of 23 bytes.
    frame += BigEndian32(static_cast<uint32_t>(wire.size()));
    frame += char(compress ? 1 : 0);
    frame += BigEndian32(type);
    frame += wire;
    return frame;
}

} // namespace server
