/*
 * Checks the binary packet form in both directions: requests that CQZMessage encodes, and frames
 * that ParseBinary takes from the front of a receive buffer. A frame is a 13-byte header, holding
 * marker, body length, compression flag and type, followed by the body, with numbers in big-endian
 * order. ParseBinary waits for a whole frame, removes one frame that it decodes or drops, or calls
 * the stream broken and leaves the buffer alone. Further tests hold the inflate limit and the
 * mapping between list kinds and type numbers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "protocol/binary_form.h"
#include "protocol/message.h"
#include "tests/protocol/wire_bytes.h"

namespace {

using namespace std::string_literals;

// Returns what Write hands back: a binary frame or, for types without a binary form, the same text
// that SerializeText gives.
std::string Encode(CQZMessage m)
{
    TString out;
    return ToStd(m.Write(out, true));
}

// Builds the 13 header bytes (4 + 4 + 1 + 4) of an uncompressed frame. The length counts the body
// alone.
std::string Header(uint32_t length, uint32_t type)
{
    return WireBytes().U32(0xFFFFFFFFu).U32(length).U8(0).U32(type).str();
}

TEST(BinaryRequests, EncodeToTheDocumentedBytes)
{
    // The s suffix matters: without it the string would end at the first zero byte. 74 is 0x4A.
    EXPECT_EQ(Encode(CQZMessage(74)), "\xFF\xFF\xFF\xFF\x00\x00\x00\x00\x00\x00\x00\x00\x4A"s);

    CQZMessage details(198);
    details.Set("T", "1234");
    EXPECT_EQ(Encode(details), Header(4, 198) + "\x00\x00\x04\xD2"s);
}

TEST(BinaryRequests, EncodeEachFamily)
{
    // The kinds fall into three groups. Plain lists send an empty body even when given "99"; the
    // table kinds send the constructor's text as a 32-bit number, 70000 being 0x00011170; the last
    // two send field T, or an empty body when T is not set.
    for (int member = 0; member < kListFamilyMembers; ++member) {
        SCOPED_TRACE(member);
        for (ListKind kind : {ListKind::kRingList, ListKind::kSttList, ListKind::kMttList}) {
            const int32_t type = ListTypeOf(kind, member);
            EXPECT_EQ(Encode(CQZMessage(type, "99")), Header(0, type));
        }
        for (ListKind kind : {ListKind::kTablePlayers, ListKind::kTableWaiting}) {
            const int32_t type = ListTypeOf(kind, member);
            EXPECT_EQ(Encode(CQZMessage(type, "70000")), Header(4, type) + "\x00\x01\x11\x70"s);
        }
        for (ListKind kind : {ListKind::kSttPlayers, ListKind::kTourneyDetails}) {
            const int32_t type = ListTypeOf(kind, member);
            CQZMessage withT(type);
            withT.Set("T", "5");
            EXPECT_EQ(Encode(withT), Header(4, type) + "\x00\x00\x00\x05"s);
            EXPECT_EQ(Encode(CQZMessage(type)), Header(0, type));
        }
    }
    EXPECT_EQ(Encode(CQZMessage(86)), Header(0, 86));
}

TEST(BinaryRequests, OtherTypesTravelAsTheTextBody)
{
    // 205 (registered tourneys) included: it goes to the game server in text form.
    for (int32_t type : {205, 75, 63}) {
        CQZMessage m(type, "T1");
        m.Set("A", "1");
        EXPECT_EQ(Encode(m), ToStd(m.SerializeText()));
    }
}

// The second frame must have length 0, which shows that the four bytes of the first are gone. The
// type comes from BeginBinary, not from the message's own 3.
TEST(BinaryRequests, BuilderResetsAfterFinish)
{
    CQZMessage m(3);
    m.BeginBinary(500);
    m.AppendU32(0x01020304);
    EXPECT_EQ(ToStd(m.FinishBinary()), Header(4, 500) + "\x01\x02\x03\x04"s);
    m.BeginBinary(501);
    EXPECT_EQ(ToStd(m.FinishBinary()), Header(0, 501));
}

TEST(BinaryFrames, WaitForAWholeFrame)
{
    const std::string frame = BinaryFrame(144, WireBytes().U32(1).U32(2).str());
    // The frame has 13 + 8 = 21 bytes. The cuts leave nothing, a header one byte short, a header
    // without its body, and a frame one byte short. The buffer must stay as it was, so that more
    // bytes can be added and the parse tried again.
    for (size_t cut : {size_t(0), size_t(12), size_t(13), frame.size() - 1}) {
        SCOPED_TRACE(cut);
        TString buffer = TString(frame.substr(0, cut));
        CQZMessage m;
        EXPECT_EQ(m.ParseBinary(buffer), FrameResult::kIncomplete);
        EXPECT_EQ(m.Type(), -1);
        EXPECT_EQ(buffer.length(), cut);
    }
}

TEST(BinaryFrames, TakeOneFrameAtATime)
{
    TString buffer =
        TString(BinaryFrame(144, WireBytes().U32(7).U32(0x80000000u).str()) + BinaryFrame(11, "") + "\xFF\xFF"s);
    CQZMessage first;
    ASSERT_EQ(first.ParseBinary(buffer), FrameResult::kMessage);
    EXPECT_EQ(first.Type(), 144);
    TString value;
    EXPECT_TRUE(first.Get("L", value));
    EXPECT_EQ(ToStd(value), "7");
    EXPECT_TRUE(first.Get("T", value));
    // Numbers are read as signed 32-bit values, so 0x80000000 becomes -2147483648.
    EXPECT_EQ(ToStd(value), "-2147483648");

    CQZMessage second;
    ASSERT_EQ(second.ParseBinary(buffer), FrameResult::kMessage);
    EXPECT_EQ(second.Type(), 11);
    EXPECT_EQ(ToStd(buffer), "\xFF\xFF"s);
}

TEST(BinaryFrames, DropWhatCannotBeDecoded)
{
    // Enough bytes for the count, but row 0 names a string longer than the body.
    const std::string ring = WireBytes().U8(0).U32(1).U32(5).U16(300).Raw(std::string(30, 'x')).str();
    struct Case {
        const char* what;
        std::string frame;
    };
    // These frames have a valid marker and length, so their end is known even though the contents
    // are bad. Row counts of 2^31 and 2^31-1 lie on both sides of the signed limit: the first is
    // negative as an int32_t, the second overflows 32 bits once multiplied by a row size.
    const Case cases[] = {
        {"unknown type", BinaryFrame(99, "abc")},
        {"type with the sign bit", BinaryFrame(0x80000093u, "")},
        {"pair cut short", BinaryFrame(144, WireBytes().U32(1).str())},
        {"row cut short", BinaryFrame(147, ring)},
        {"row cut short, compressed", BinaryFrame(147, ring, true)},
        {"2^31 rows in 20 bytes", BinaryFrame(208, WireBytes().U8(1).U32(0x80000000u).Raw("0123456789abcde").str())},
        {"2^31-1 rows in 20 bytes", BinaryFrame(67, WireBytes().U32(9).U32(0x7FFFFFFFu).Raw("0123456789ab").str())},
        {"string longer than the body", BinaryFrame(198, WireBytes().U32(1).U16(500).Raw("abc").str())},
        {"not a zlib stream", WireBytes().U32(0xFFFFFFFFu).U32(4).U8(1).U32(147).Raw("nope").str()},
        {"zlib stream cut short",
         [] {
             // The header gives the length of the halved stream, so the framing holds and only
             // inflating fails.
             std::string z = ZlibCompress(std::string(3000, 'x'));
             z.resize(z.size() / 2);
             return WireBytes().U32(0xFFFFFFFFu).U32(uint32_t(z.size())).U8(1).U32(147).Raw(z).str();
         }()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NetworkLogCapture log;
        // The bytes after the bad frame must survive, since parsing goes on from them.
        TString buffer = TString(c.frame + "next");
        CQZMessage m;
        EXPECT_EQ(m.ParseBinary(buffer), FrameResult::kDropped);
        EXPECT_EQ(m.Type(), -1);
        EXPECT_EQ(m.Fields().size(), 0u);
        EXPECT_EQ(ToStd(buffer), "next");
        EXPECT_EQ(log.Lines(), std::vector<std::string>{kInvalidPacketText});
    }
}

// With a wrapped 32-bit sum, 0xFFFFFFF5 + 13 would be 2 and the frame would look complete. No
// frame end can be trusted here, so the 13 + 3 = 16 bytes stay in the buffer.
TEST(BinaryFrames, RefuseAStreamThatCannotBeFramed)
{
    // A body length above the cap, even one that would wrap 13 + length in 32 bits.
    for (uint32_t length : {kMaxBinaryBodyLength + 1, 0xFFFFFFFFu, 0xFFFFFFF5u}) {
        NetworkLogCapture log;
        TString buffer = TString(Header(length, 147) + "abc");
        CQZMessage m;
        EXPECT_EQ(m.ParseBinary(buffer), FrameResult::kBroken);
        EXPECT_EQ(buffer.length(), 16u);
        EXPECT_EQ(log.Lines().size(), 1u);
    }
    // Only the last bit of the marker is wrong; length and type would be accepted.
    TString badMarker = TString(WireBytes().U32(0xFFFFFFFEu).U32(0).U8(0).U32(11).str());
    CQZMessage m;
    EXPECT_EQ(m.ParseBinary(badMarker), FrameResult::kBroken);
}

TEST(BinaryFrames, InflateWithinTheLimit)
{
    // 20000 bytes need a second buffer size; 524288 is the largest body accepted.
    for (size_t size : {size_t(20000), size_t(kMaxInflatedLength)}) {
        const std::string plain(size, 'q');
        const std::string z = ZlibCompress(plain);
        std::vector<uint8_t> out;
        ASSERT_TRUE(InflatePacketBody(reinterpret_cast<const uint8_t*>(z.data()), z.size(), out));
        EXPECT_EQ(std::string(out.begin(), out.end()), plain);
    }
    const std::string tooBig = ZlibCompress(std::string(kMaxInflatedLength + 1, 'q'));
    std::vector<uint8_t> out;
    EXPECT_FALSE(InflatePacketBody(reinterpret_cast<const uint8_t*>(tooBig.data()), tooBig.size(), out));
    EXPECT_TRUE(out.empty());

    // A ring list whose rows inflate past the limit is dropped as a whole.
    WireBytes rows;
    rows.U8(1).U32(70000);
    for (uint32_t i = 0; i < 70000; ++i)
        rows.U32(i).U8(1).Str("a");
    ASSERT_GT(rows.size(), kMaxInflatedLength);
    TString buffer = TString(BinaryFrame(147, rows.str(), true));
    CQZMessage m;
    // Dropped and not broken: the compressed length is within the body cap, so the frame can be
    // skipped whole.
    EXPECT_EQ(m.ParseBinary(buffer), FrameResult::kDropped);
    EXPECT_TRUE(buffer.empty());
}

TEST(BinaryFrames, ALoweredInflateCapHoldsLikeTheRealOne)
{
    SetMaxInflatedLengthForTesting(1000);
    for (const auto& [size, fits] : {std::pair{size_t(1000), true}, std::pair{size_t(1001), false}}) {
        const std::string z = ZlibCompress(std::string(size, 'q'));
        std::vector<uint8_t> out;
        EXPECT_EQ(InflatePacketBody(reinterpret_cast<const uint8_t*>(z.data()), z.size(), out), fits) << size;
        EXPECT_EQ(out.size(), fits ? size : 0u) << size;
    }
    // The limit is global to the process. Passing 0 brings back the built-in one, as the 20000
    // bytes below show; without this, later tests would run with 1000.
    SetMaxInflatedLengthForTesting(0);
    const std::string z = ZlibCompress(std::string(20000, 'q'));
    std::vector<uint8_t> out;
    EXPECT_TRUE(InflatePacketBody(reinterpret_cast<const uint8_t*>(z.data()), z.size(), out));
}

TEST(BinaryFrames, ListTypeFamilies)
{
    // Rows follow the numeric order of ListKind and columns are family members. The first column
    // is irregular; from member 1 on, the type is 208 + 7 * (member - 1) + kind, so kind 3 of
    // member 2 is 208 + 7 + 3 = 218.
    const int32_t expected[7][6] = {
        {147, 208, 215, 222, 229, 236}, {67, 209, 216, 223, 230, 237},  {195, 210, 217, 224, 231, 238},
        {196, 211, 218, 225, 232, 239}, {197, 212, 219, 226, 233, 240}, {198, 213, 220, 227, 234, 241},
        {151, 214, 221, 228, 235, 242},
    };
    for (int k = 0; k < 7; ++k)
        for (int member = 0; member < kListFamilyMembers; ++member) {
            const ListKind kind = static_cast<ListKind>(k);
            EXPECT_EQ(ListTypeOf(kind, member), expected[k][member]);
            EXPECT_EQ(ListKindOf(expected[k][member]), kind);
        }
    // 207 and 243 lie just outside the regular block of 208 to 242, and 146 and 199 just outside
    // the older numbers.
    for (int32_t other : {0, 11, 144, 146, 199, 205, 207, 243, -1})
        EXPECT_FALSE(ListKindOf(other).has_value()) << other;
}

} // namespace
