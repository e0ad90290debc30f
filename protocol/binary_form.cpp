/*
 * Turns binary list frames into messages and list requests into binary frames. On the way in,
 * ParseBinary checks the header, waits for the whole frame, inflates or copies the body, and hands
 * it to DecodeBinaryBody, which reads it through the bounds-checked BinaryBodyReader. On the way
 * out, SerializeBinary collects the body between BeginBinary and FinishBinary, which puts the
 * header in front; the m_builder fields hold the request meanwhile. Types without a binary form go
 * out as text.
 */
#include "protocol/binary_form.h"

#include <algorithm>
#include <atomic>

#include <zlib.h>

#include "framework/number_text.h"
#include "protocol/diagnostics.h"
#include "protocol/list_rows.h"
#include "protocol/message.h"

namespace {

uint32_t BigEndian32(const uint8_t* p)
{
    // Each byte is widened to unsigned first: as a plain int, a first byte of 0x80 or more would
    // be shifted into the sign bit.
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

void AppendBigEndian32(TString& out, uint32_t value)
{
    const char bytes[4] = {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
    out.Append(bytes, 4);
}

constexpr uint32_t kFirstInflateBuffer = 16384;

std::atomic<uint32_t> g_maxInflated{kMaxInflatedLength};

} // namespace

void SetMaxInflatedLengthForTesting(uint32_t length)
{
    g_maxInflated = length == 0 ? kMaxInflatedLength : length;
}

// ---- header ----

BinaryMessageHeader BinaryMessageHeader::Read(const uint8_t* bytes)
{
    // The caller must supply 13 bytes. The one-byte flag at offset 8 puts the type at offset 9,
    // unaligned, so the fields are read byte by byte and never by casting to a struct.
    BinaryMessageHeader h;
    h.marker = BigEndian32(bytes);
    h.bodyLength = BigEndian32(bytes + 4);
    h.compressed = bytes[8];
    h.type = BigEndian32(bytes + 9);
    return h;
}

void BinaryMessageHeader::AppendTo(TString& out) const
{
    AppendBigEndian32(out, marker);
    AppendBigEndian32(out, bodyLength);
    const char flag = char(compressed);
    out.Append(&flag, 1);
    AppendBigEndian32(out, type);
}

// ---- inflating ----

namespace {

// One stream with a growing output buffer, so a large body is inflated once rather than once
// per buffer size tried.
template <class Bytes>
bool Inflate(const uint8_t* body, size_t length, Bytes& output)
{
    output.clear();
    z_stream z{};
    if (inflateInit(&z) != Z_OK)
        return false;
    // Read once, so the limit stays the same for the whole call. With the standard cap, 1000
    // packed bytes start with a 16384-byte buffer, 10000 with 80000, and 100000 with the full
    // 524288.
    const size_t cap = g_maxInflated;
    // Lists pack about six to one: a first guess near that saves most of the regrowing.
    output.resize(std::clamp<size_t>(length * 8, std::min<size_t>(kFirstInflateBuffer, cap), cap));
    z.next_in = const_cast<Bytef*>(body);
    z.avail_in = static_cast<uInt>(length);
    size_t produced = 0;
    bool ok = false;
    for (;;) {
        // Worked out anew each round, because the resize below may move the buffer. The stream
        // keeps its own state and goes on where it stopped.
        z.next_out = output.data() + produced;
        z.avail_out = static_cast<uInt>(output.size() - produced);
        const int rc = inflate(&z, Z_FINISH);
        produced = output.size() - z.avail_out;
        if (rc == Z_STREAM_END) {
            ok = true;
            break;
        }
        // Output full and more to come: grow within the limit. Anything else (damaged data,
        // a stream cut short) fails.
        if (rc != Z_BUF_ERROR && rc != Z_OK)
            break;
        // Room left in the output means the input ran out before the stream ended, so a larger
        // buffer would not help. A full buffer at the cap means the body is too large.
        if (z.avail_out != 0 || output.size() >= cap)
            break;
        // Doubling takes 16384 to 524288 in five steps; the minimum keeps the last step from
        // passing the cap.
        output.resize(std::min<size_t>(output.size() * 2, cap));
    }
    inflateEnd(&z);
    // Trims the buffer to the bytes written, or empties it on failure so that no partial body
    // reaches the caller.
    output.resize(ok ? produced : 0);
    return ok;
}

} // namespace

bool InflatePacketBody(const uint8_t* body, size_t length, std::vector<uint8_t>& output)
{
    return Inflate(body, length, output);
}

bool InflatePacketBody(const uint8_t* body, size_t length, ListBody& output)
{
    return Inflate(body, length, output);
}

// ---- body reader ----

bool BinaryBodyReader::Take(size_t n, const uint8_t*& at)
{
    // Compares n with what is left instead of forming m_p + n, which could point past the body.
    // The failure flag sticks, so a decoder may make several reads and check once at the end.
    if (m_failed || static_cast<size_t>(m_end - m_p) < n) {
        m_failed = true;
        return false;
    }
    at = m_p;
    m_p += n;
    return true;
}

bool BinaryBodyReader::ReadU8(uint8_t& out)
{
    const uint8_t* at;
    if (!Take(1, at))
        return false;
    out = at[0];
    return true;
}

bool BinaryBodyReader::ReadU16(uint16_t& out)
{
    const uint8_t* at;
    if (!Take(2, at))
        return false;
    out = uint16_t((at[0] << 8) | at[1]);
    return true;
}

bool BinaryBodyReader::ReadU32(uint32_t& out)
{
    const uint8_t* at;
    if (!Take(4, at))
        return false;
    out = BigEndian32(at);
    return true;
}

bool BinaryBodyReader::ReadString(const char*& chars, uint16_t& length)
{
    uint16_t n;
    const uint8_t* at;
    if (!ReadU16(n) || !Take(n, at))
        return false;
    // The characters are not zero-terminated and live only as long as the body; use them with the
    // length.
    chars = reinterpret_cast<const char*>(at);
    length = n;
    return true;
}

bool BinaryBodyReader::Skip(size_t n)
{
    const uint8_t* at;
    return Take(n, at);
}

bool BinaryBodyReader::SkipString()
{
    const char* chars;
    uint16_t length;
    return ReadString(chars, length);
}

// ---- CQZMessage: frames and requests ----

FrameResult CQZMessage::ParseBinary(TString& buffer)
{
    m_type = -1;
    if (buffer.length() < BinaryMessageHeader::kSize)
        return FrameResult::kIncomplete;
    const auto* bytes = reinterpret_cast<const uint8_t*>(buffer.c_str());
    const BinaryMessageHeader header = BinaryMessageHeader::Read(bytes);
    // Checked before waiting for the body, so a wrong length is rejected at once instead of
    // holding the connection for bytes that may not come. kBroken leaves the buffer as it is.
    if (header.marker != BinaryMessageHeader::kMarker || header.bodyLength > kMaxBinaryBodyLength) {
        NetworkLog(kInvalidPacketText);
        return FrameResult::kBroken;
    }
    const uint64_t frameLength = uint64_t(BinaryMessageHeader::kSize) + header.bodyLength;
    if (buffer.length() < frameLength)
        return FrameResult::kIncomplete;

    // The rows stay in the (inflated) body, which the message keeps.
    const uint8_t* body = bytes + BinaryMessageHeader::kSize;
    // A copy of its own, since `body` points into the buffer, which is cut further down.
    ListBody kept;
    bool ok = true;
    if (header.compressed)
        ok = InflatePacketBody(body, header.bodyLength, kept);
    else
        kept.assign(body, body + header.bodyLength);
    if (ok)
        ok = DecodeBinaryBody(header.type, std::move(kept));
    // The frame is removed whether or not it decoded: its length was known, so the next frame
    // starts in the right place. That is what separates kDropped from kBroken. A body of 100 bytes
    // removes 113.
    if (buffer.length() == frameLength)
        buffer.Clear();
    else
        buffer.Erase(0, static_cast<uint32_t>(frameLength));
    if (!ok) {
        // Decoding may have filled in part of the message before it failed; nothing of that may
        // remain.
        m_type = -1;
        m_fields.Clear();
        m_rows.reset();
        m_name.Clear();
        NetworkLog(kInvalidPacketText);
        return FrameResult::kDropped;
    }
    return FrameResult::kMessage;
}

bool CQZMessage::DecodeBinaryBody(uint32_t type, const std::vector<uint8_t>& body)
{
    return DecodeBinaryBody(type, ListBody(body.begin(), body.end()));
}

bool CQZMessage::DecodeBinaryBody(uint32_t type, ListBody body)
{
    // Decoding adds to the fields the message holds.
    TakeRowsIntoFields();
    // Stored in m_rows before decoding, so the reader works on the bytes the message will keep and
    // positions taken from it stay valid. The body is let go again when decoding fails or records
    // no row blocks.
    m_rows = std::make_shared<ListRows>(std::move(body));
    BinaryBodyReader in(m_rows->Data(), m_rows->Size());
    const bool ok = DecodeBody(type, in);
    if (!ok || m_rows->BlockCount() == 0)
        m_rows.reset();
    return ok;
}

TString CQZMessage::SerializeBinary()
{
    // These two consist of the header alone, with a body length of 0.
    if (m_type == msgtype::kKeepAlive || m_type == msgtype::kListHello) {
        BeginBinary(m_type);
        return FinishBinary();
    }
    if (const std::optional<ListKind> kind = ListKindOf(m_type)) {
        BeginBinary(m_type);
        switch (*kind) {
        // These lists are asked for by type alone; the other kinds add one 32-bit number saying
        // which table or tourney is meant.
        case ListKind::kRingList:
        case ListKind::kSttList:
        case ListKind::kMttList: break;
        case ListKind::kTablePlayers:
        case ListKind::kTableWaiting: AppendNameNumber(); break;
        case ListKind::kSttPlayers:
        case ListKind::kTourneyDetails: AppendKeyT(); break;
        }
        return FinishBinary();
    }
    return SerializeText();
}

void CQZMessage::BeginBinary(int32_t type)
{
    m_builderType = type;
    m_builderLength = 0;
    m_builderBody.Clear();
}

void CQZMessage::AppendU32(uint32_t value)
{
    AppendBigEndian32(m_builderBody, value);
    m_builderLength += 4;
}

void CQZMessage::AppendNameNumber()
{
    AppendU32(StrToULong(m_name.c_str(), 10));
}

void CQZMessage::AppendKeyT()
{
    TString t;
    // Without a T field nothing is appended, and the request goes out with an empty body.
    if (Get("T", t))
        AppendU32(StrToULong(t.c_str(), 10));
}

TString CQZMessage::FinishBinary()
{
    BinaryMessageHeader header;
    // AppendU32 adds 4 to m_builderLength for each number it writes, so this matches the body's
    // size. The compressed flag keeps its default 0, as requests are sent unpacked.
    header.bodyLength = m_builderLength;
    header.type = static_cast<uint32_t>(m_builderType);
    TString out;
    out.Reserve(BinaryMessageHeader::kSize + m_builderLength);
    header.AppendTo(out);
    out.Append(m_builderBody);
    m_builderType = -1;
    m_builderLength = 0;
    m_builderBody.Clear();
    return out;
}
