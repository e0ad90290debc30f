#include "protocol/frame_cutter.h"

#include "protocol/binary_form.h"
#include "protocol/diagnostics.h"

namespace {

constexpr uint32_t kLengthBytes = 4;
// The marker is checked once this much is buffered, as the server's frames always have it.
constexpr uint32_t kMarkerCheckBytes = 11;

} // namespace

TString BigEndianBytes(uint32_t value)
{
    const char bytes[4] = {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
    return TString(bytes, 4);
}

uint32_t ReadBigEndian(const char* bytes)
{
    const auto* p = reinterpret_cast<const uint8_t*>(bytes);
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

// Frames are taken by position and the buffer is shortened once, so a read that brings many
// small frames costs one move of the remainder.
CutResult CutTextFrames(TString& buffer, const std::function<void(TString body)>& take, uint32_t* tooLong,
                        uint32_t maxLength)
{
    uint32_t at = 0;
    CutResult result = CutResult::kWaiting;
    while (buffer.length() - at > kLengthBytes) {
        const uint32_t length = ReadBigEndian(buffer.c_str() + at);
        if (length > maxLength) {
            if (tooLong)
                *tooLong = length;
            result = CutResult::kBroken;
            break;
        }
        if (buffer.length() - at - kLengthBytes < length)
            break;
        take(buffer.Substr(at + kLengthBytes, length));
        at += kLengthBytes + length;
    }
    if (result == CutResult::kBroken || at == buffer.length())
        buffer.Clear();
    else if (at > 0)
        buffer.Erase(0, at);
    return result;
}

CutResult CutBinaryFrames(TString& buffer, const std::function<void(std::unique_ptr<CQZMessage>)>& take)
{
    while (buffer.length() >= kMarkerCheckBytes) {
        if (ReadBigEndian(buffer.c_str()) != BinaryMessageHeader::kMarker) {
            NetworkLog(kInvalidPacketText);
            buffer.Clear();
            return CutResult::kBroken;
        }
        auto message = std::make_unique<CQZMessage>();
        switch (message->ParseBinary(buffer)) {
        case FrameResult::kIncomplete: return CutResult::kWaiting;
        case FrameResult::kBroken: buffer.Clear(); return CutResult::kBroken;
        // The frames behind a dropped one go on at once rather than after the next read.
        case FrameResult::kDropped: continue;
        case FrameResult::kMessage: take(std::move(message)); break;
        }
    }
    return CutResult::kWaiting;
}
