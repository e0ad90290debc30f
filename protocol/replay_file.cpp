/*
 * Converts between replay bytes and parsed messages. DecodeReplay clears the output, lets Decode
 * walk the header and the hand blocks, and clears it again on an error. EncodeReplay writes the
 * same layout from message texts.
 */
#include "protocol/replay_file.h"

#include <cctype>

namespace {

// The caller must have checked that four bytes exist at this offset. The uint8_t casts stop a byte
// such as 0xFF from sign-extending over the others; 00 00 01 02 gives 258.
uint32_t ReadU32(std::string_view bytes, size_t at)
{
    return uint32_t(uint8_t(bytes[at])) << 24 | uint32_t(uint8_t(bytes[at + 1])) << 16 |
           uint32_t(uint8_t(bytes[at + 2])) << 8 | uint32_t(uint8_t(bytes[at + 3]));
}

void WriteU32(std::string& out, uint32_t value)
{
    out.push_back(char(value >> 24));
    out.push_back(char(value >> 16));
    out.push_back(char(value >> 8));
    out.push_back(char(value));
}

// Appends as it reads, so an error can leave earlier packets in the output; DecodeReplay removes
// them.
ReplayError Decode(std::string_view bytes, ReplayData& out)
{
    if (bytes.size() > kReplayMaxFileBytes)
        return ReplayError::kTooLarge;
    if (bytes.size() < 12)
        return ReplayError::kDamaged;
    const uint32_t headerBytes = ReadU32(bytes, 0);
    if (ReadU32(bytes, 4) != 1)
        return ReplayError::kVersion;
    const uint32_t hands = ReadU32(bytes, 8);
    if (hands < 1)
        return ReplayError::kNoHands;
    // The header must hold every hand length and end inside the file.
    if (headerBytes > bytes.size() || (uint64_t(headerBytes) - 12) / 4 < hands || headerBytes < 12)
        return ReplayError::kDamaged;
    // Packets start where the header says it ends, which may lie beyond the hand lengths. Two
    // hands need at least 20 bytes: (20 - 12) / 4 = 2.
    size_t at = headerBytes;
    for (uint32_t hand = 0; hand < hands; ++hand) {
        const uint32_t handBytes = ReadU32(bytes, 12 + size_t(hand) * 4);
        // The offset never passes the end of the file, so this subtraction cannot wrap; comparing
        // at + handBytes instead could overflow where size_t has 32 bits.
        if (handBytes > bytes.size() - at)
            return ReplayError::kDamaged;
        const size_t end = at + handBytes;
        const size_t first = out.packets.size();
        while (at < end) {
            // Packets must fill the hand's block exactly: one to three leftover bytes cannot hold
            // a length and count as damage.
            if (end - at < 4)
                return ReplayError::kDamaged;
            const uint32_t packetBytes = ReadU32(bytes, at);
            at += 4;
            if (packetBytes >= kReplayMaxPacketBytes)
                return ReplayError::kPacketTooLarge;
            if (packetBytes > end - at)
                return ReplayError::kDamaged;
            CQZMessage message;
            // ParseText reports no failure, so even an empty or malformed text adds a message.
            message.ParseText(TString(bytes.data() + at, packetBytes));
            out.packets.push_back(std::move(message));
            at += packetBytes;
        }
        // An empty hand is left out of the index: the hand list would offer a hand with nothing to step.
        if (out.packets.size() > first)
            out.handIndex.push_back(first);
    }
    if (out.handIndex.empty())
        return ReplayError::kNoHands;
    return ReplayError::kNone;
}

} // namespace

bool IsReplayPath(std::string_view path)
{
    const size_t dot = path.rfind('.');
    if (dot == std::string_view::npos)
        return false;
    const std::string_view ext = path.substr(dot + 1);
    static constexpr std::string_view kExt = "replay";
    if (ext.size() != kExt.size())
        return false;
    for (size_t i = 0; i < ext.size(); ++i) {
        // The cast keeps bytes above 127 in the range std::tolower accepts.
        if (std::tolower(uint8_t(ext[i])) != kExt[i])
            return false;
    }
    return true;
}

ReplayError DecodeReplay(std::string_view bytes, ReplayData& out)
{
    out = ReplayData{};
    const ReplayError error = Decode(bytes, out);
    if (error != ReplayError::kNone)
        out = ReplayData{};
    return error;
}

const char* ReplayErrorText(ReplayError error)
{
    switch (error) {
    case ReplayError::kTooLarge: return "Replay file is too large...";
    case ReplayError::kVersion: return "Unsupported repaly file version...";
    case ReplayError::kPacketTooLarge: return "Packet size exceeds 10,000 bytes...";
    case ReplayError::kDamaged: return "Replay file is damaged...";
    case ReplayError::kNone:
    case ReplayError::kNoHands: break;
    }
    return nullptr;
}

// One hand with packets of 5 and 7 bytes gives a header of 16, a hand length of 4 + 5 + 4 + 7 = 20
// and a file of 36 bytes. The decoder's size limits are not applied here.
std::string EncodeReplay(const std::vector<std::vector<std::string>>& hands)
{
    std::string out;
    WriteU32(out, uint32_t(12 + 4 * hands.size()));
    WriteU32(out, 1);
    WriteU32(out, uint32_t(hands.size()));
    for (const auto& hand : hands) {
        size_t bytes = 0;
        for (const std::string& packet : hand)
            bytes += 4 + packet.size();
        WriteU32(out, uint32_t(bytes));
    }
    for (const auto& hand : hands) {
        for (const std::string& packet : hand) {
            WriteU32(out, uint32_t(packet.size()));
            out += packet;
        }
    }
    return out;
}
