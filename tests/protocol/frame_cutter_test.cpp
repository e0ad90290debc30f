// Cutting receive buffers into frames, fed in every chunk size: what is complete comes out
// once and in order, what is not waits, and what cannot be framed breaks the stream.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "protocol/binary_form.h"
#include "protocol/frame_cutter.h"
#include "tests/protocol/wire_bytes.h"

namespace {

// The big-endian length counts the body alone, not its own four bytes: "ok" becomes 00 00 00 02
// and then the two letters.
std::string TextFrameOf(const std::string& body)
{
    return ToStd(BigEndianBytes(uint32_t(body.size()))) + body;
}

struct Fed {
    std::vector<std::string> bodies;
    bool broken = false;
    size_t left = 0;
};

// Plays the receive loop: each pass appends up to chunk bytes and cuts what is complete, and the
// same buffer carries the unfinished rest into the next pass. Feeding stops at the first broken
// result, so left then shows what the cutter itself kept.
Fed FeedText(const std::string& stream, size_t chunk)
{
    Fed fed;
    TString buffer;
    for (size_t at = 0; at < stream.size() && !fed.broken; at += chunk) {
        buffer.Append(TString(stream.substr(at, chunk)));
        fed.broken =
            CutTextFrames(buffer, [&](TString body) { fed.bodies.push_back(ToStd(body)); }) == CutResult::kBroken;
    }
    fed.left = buffer.length();
    return fed;
}

TEST(FrameCutter, TextFramesInEveryChunkSize)
{
    // A body of exactly the cap length must still pass; the next test announces one byte more.
    const std::vector<std::string> bodies = {"first", std::string(kMaxTextFrameLength, 'm'), "", "x"};
    std::string stream;
    for (const std::string& b : bodies)
        stream += TextFrameOf(b);
    // The empty frame is taken once a fifth byte is there: the one after it.
    for (size_t chunk : {size_t(1), size_t(3), size_t(4), size_t(5), size_t(7), size_t(4096), stream.size()}) {
        SCOPED_TRACE(chunk);
        const Fed fed = FeedText(stream, chunk);
        EXPECT_FALSE(fed.broken);
        EXPECT_EQ(fed.bodies, bodies);
        EXPECT_EQ(fed.left, 0u);
    }
}

TEST(FrameCutter, TextLengthIsLookedAtFromTheFifthByte)
{
    const std::string tooLong = ToStd(BigEndianBytes(kMaxTextFrameLength + 1));
    Fed fed = FeedText(tooLong, 4);
    EXPECT_FALSE(fed.broken) << "four bytes wait";
    EXPECT_EQ(fed.left, 4u);

    fed = FeedText(TextFrameOf("ok") + tooLong + "z", 4096);
    EXPECT_TRUE(fed.broken);
    EXPECT_EQ(fed.bodies, std::vector<std::string>{"ok"}) << "frames before the bad length are kept";
    EXPECT_EQ(fed.left, 0u) << "nothing of a broken stream is kept";

    // The optional third argument receives the length that broke the stream, here the cap plus
    // one.
    uint32_t reported = 0;
    TString buffer = TString(tooLong + "z");
    EXPECT_EQ(CutTextFrames(
                  buffer, [](TString) {}, &reported),
              CutResult::kBroken);
    EXPECT_EQ(reported, kMaxTextFrameLength + 1);
}

TEST(FrameCutter, BinaryFramesBehindADroppedOneComeOutTogether)
{
    const std::string ringList = std::string("\0\0\0\0\0", 5);
    // Four frames in one buffer: 11 is delivered, 5000 is skipped without ending the cut, the
    // compressed 147 is delivered, and the last is cut to 12 bytes, one short of the 13 that
    // marker, length, flag and type take.
    TString buffer = TString(BinaryFrame(11, "") + BinaryFrame(5000, "junk") + BinaryFrame(147, ringList, true) +
                             BinaryFrame(147, ringList).substr(0, 12));
    std::vector<int32_t> types;
    EXPECT_EQ(CutBinaryFrames(buffer, [&](std::unique_ptr<CQZMessage> m) { types.push_back(m->Type()); }),
              CutResult::kWaiting);
    EXPECT_EQ(types, (std::vector<int32_t>{11, 147}));
    EXPECT_EQ(buffer.length(), 12u) << "a marker and a partial header wait";
}

TEST(FrameCutter, BinaryStreamsThatCannotBeFramed)
{
    struct Case {
        const char* name;
        std::string bytes;
        CutResult result;
    };
    // The marker is first looked at with the eleventh byte; ten wait whatever they hold. The
    // marked case of 4 + 4 + 1 + 2 = 11 bytes ends inside the type and waits. The last has its
    // whole header of 13 bytes and breaks on the length, before a body has arrived.
    const Case cases[] = {
        {"10 bytes of anything wait", std::string(10, 'x'), CutResult::kWaiting},
        {"11 bytes without the marker", std::string(11, 'x'), CutResult::kBroken},
        {"11 bytes with the marker wait", WireBytes().U32(0xFFFFFFFFu).U32(0).U8(0).U16(0).str(), CutResult::kWaiting},
        {"a length over the cap", WireBytes().U32(0xFFFFFFFFu).U32(kMaxBinaryBodyLength + 1).U8(0).U32(147).str(),
         CutResult::kBroken},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NetworkLogCapture quiet;
        TString buffer = TString(c.bytes);
        int taken = 0;
        EXPECT_EQ(CutBinaryFrames(buffer, [&](std::unique_ptr<CQZMessage>) { ++taken; }), c.result);
        EXPECT_EQ(taken, 0);
        // A broken stream is emptied, while a waiting one keeps its bytes for the next append.
        EXPECT_EQ(buffer.length(), c.result == CutResult::kBroken ? 0u : c.bytes.size());
    }
}

} // namespace
