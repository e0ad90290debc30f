// Replay files: the limits at their edges, each damaged form refused with nothing kept, and
// the hand index of what loads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "protocol/replay_file.h"

namespace {

// Builds one packet in the text form. The optional text goes under the key T, and an empty one
// leaves the message without fields.
std::string Packet(int type, const std::string& name, const std::string& fields = {})
{
    CQZMessage m(type, TString(name));
    if (!fields.empty())
        m.Set("T", TString(fields));
    return ToStd(m.SerializeText());
}

// Overwrites four bytes in place, highest byte first, so 5000 becomes 00 00 13 88. The string must
// already reach past at + 3.
void PutU32(std::string& bytes, size_t at, uint32_t value)
{
    bytes[at] = char(value >> 24);
    bytes[at + 1] = char(value >> 16);
    bytes[at + 2] = char(value >> 8);
    bytes[at + 3] = char(value);
}

// One hand of one packet whose message is padded to the given packet length.
std::string OnePacketOf(size_t packetBytes)
{
    std::string packet = Packet(7, "Cedar");
    packet.resize(packetBytes, '\0');
    return EncodeReplay({{packet}});
}

TEST(ReplayFile, PathsAndLimitsAtTheirEdges)
{
    EXPECT_TRUE(IsReplayPath("/home/p/hand.replay"));
    EXPECT_TRUE(IsReplayPath("HAND.REPLAY"));
    EXPECT_FALSE(IsReplayPath("x.replay.txt"));
    EXPECT_FALSE(IsReplayPath("replay"));

    ReplayData data;
    EXPECT_EQ(DecodeReplay(OnePacketOf(9999), data), ReplayError::kNone);
    EXPECT_EQ(data.packets.size(), 1u);
    // A packet of 9999 bytes is the largest accepted. The same data object still holds the packet
    // of the decode before, so the check that follows shows that a refusal also clears old
    // results.
    EXPECT_EQ(DecodeReplay(OnePacketOf(10000), data), ReplayError::kPacketTooLarge);
    EXPECT_TRUE(data.packets.empty());

    // A file of exactly the largest size: one hand of packets filling it.
    std::vector<std::string> hand;
    // The header takes 16 bytes for one hand: three 4-byte fields and one 4-byte offset. Every
    // packet then costs 4 bytes for its length plus its own bytes.
    size_t bytes = 16;
    while (kReplayMaxFileBytes - bytes >= 4 + 9999) {
        hand.push_back(std::string(Packet(7, "Cedar")).append(9999 - Packet(7, "Cedar").size(), '\0'));
        bytes += 4 + 9999;
    }
    // The last packet takes what remains after its own 4-byte length, which brings the file to
    // exactly the limit.
    hand.push_back(
        std::string(Packet(7, "Cedar")).append(kReplayMaxFileBytes - bytes - 4 - Packet(7, "Cedar").size(), '\0'));
    std::string largest = EncodeReplay({hand});
    ASSERT_EQ(largest.size(), kReplayMaxFileBytes);
    EXPECT_EQ(DecodeReplay(largest, data), ReplayError::kNone);
    // One more byte turns the accepted file into a refused one, so the size limit itself is
    // allowed.
    largest.push_back('\0');
    EXPECT_EQ(DecodeReplay(largest, data), ReplayError::kTooLarge);
    EXPECT_STREQ(ReplayErrorText(ReplayError::kTooLarge), "Replay file is too large...");
}

TEST(ReplayFile, HandsAndTheirIndex)
{
    const std::string a = Packet(6, "Cedar", "HNL"), b = Packet(7, "Cedar"), c = Packet(4, "Cedar");
    ReplayData data;
    ASSERT_EQ(DecodeReplay(EncodeReplay({{a, b}, {}, {c}}), data), ReplayError::kNone);
    ASSERT_EQ(data.packets.size(), 3u);
    // The index holds the position of each kept hand's first packet: a and b are packets 0 and 1,
    // so the hand with c starts at 2.
    EXPECT_EQ(data.handIndex, (std::vector<size_t>{0, 2})) << "the empty hand is dropped";
    EXPECT_EQ(data.packets[0].Type(), 6);
    TString code;
    EXPECT_TRUE(data.packets[0].Get("T", code) && code == "HNL");
    EXPECT_EQ(data.packets[2].Type(), 4);
}

TEST(ReplayFile, DamagedFilesAreRefusedWithNothingKept)
{
    // With two hands the header is 12 + 2 * 4 = 20 bytes. The cases below rely on that: offset 0
    // is the header length, 4 the version, 8 the hand count, 12 the first hand's offset and 20 the
    // first packet's length.
    const std::string good = EncodeReplay({{Packet(6, "Cedar"), Packet(7, "Cedar")}, {Packet(7, "Cedar")}});
    struct Case {
        const char* what;
        std::string bytes;
        ReplayError error;
    };
    std::vector<Case> cases;
    // Patches a fresh copy of the good file each time, so every case carries just one damaged
    // field.
    auto with = [&](const char* what, size_t at, uint32_t value, ReplayError error) {
        std::string bytes = good;
        PutU32(bytes, at, value);
        cases.push_back({what, bytes, error});
    };
    with("version 2", 4, 2, ReplayError::kVersion);
    with("no hands", 8, 0, ReplayError::kNoHands);
    // A header of 16 bytes has room for one offset, but the file has two hands and needs 20.
    with("header too short for its hands", 0, 12 + 4, ReplayError::kDamaged);
    with("header past the file", 0, uint32_t(good.size() + 1), ReplayError::kDamaged);
    with("header length below the fixed fields", 0, 4, ReplayError::kDamaged);
    with("a hand past the end", 12, uint32_t(good.size()), ReplayError::kDamaged);
    // 0x40000000 offsets of 4 bytes make 2^32, which is 0 in 32-bit arithmetic, so a size check
    // done in 32 bits could wrongly let this count through.
    with("a hand count beyond the header", 8, 0x40000000, ReplayError::kDamaged);
    with("a packet past its block", 20, 5000, ReplayError::kDamaged);
    cases.push_back({"shorter than a header", good.substr(0, 10), ReplayError::kDamaged});
    cases.push_back({"a block cut inside a length", good.substr(0, good.size() - 2), ReplayError::kDamaged});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ReplayData data;
        EXPECT_EQ(DecodeReplay(c.bytes, data), c.error);
        EXPECT_TRUE(data.packets.empty() && data.handIndex.empty());
    }
    // This error has no text, so code that shows the message must be ready for a null pointer.
    EXPECT_EQ(ReplayErrorText(ReplayError::kNoHands), nullptr);
}

} // namespace
