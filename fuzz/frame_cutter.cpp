// Both receive-buffer cutters on arbitrary bytes that arrive in reads of any size: the frames
// taken and where the stream breaks do not depend on how the bytes were split, and what waits
// in the buffer is never more than one frame. The text frames' cap and the inflate cap are
// lowered, so frames at and past them take kilobytes at most, not 100 KB or half a megabyte.
#include <cstdint>
#include <string>
#include <vector>

#include "protocol/binary_form.h"
#include "protocol/frame_cutter.h"
#include "fuzz/fuzz_check.h"

namespace {

struct Cut {
    std::vector<std::string> frames;
    bool broken = false;
};

constexpr uint32_t kInflateCap = 1024;

// Feeds the stream in reads of `step` bytes (0: all at once).
Cut CutText(const uint8_t* data, size_t size, size_t step, uint32_t maxLength)
{
    Cut cut;
    TString buffer;
    for (size_t at = 0; at < size && !cut.broken;) {
        const size_t n = step == 0 ? size : std::min(step, size - at);
        buffer.Append(reinterpret_cast<const char*>(data + at), static_cast<uint32_t>(n));
        at += n;
        uint32_t tooLong = 0;
        cut.broken = CutTextFrames(
                         buffer, [&](TString body) { cut.frames.push_back(ToStd(body)); }, &tooLong, maxLength) ==
                     CutResult::kBroken;
        if (cut.broken)
            Check(buffer.empty() && tooLong > maxLength);
        Check(buffer.length() <= maxLength + 4);
    }
    return cut;
}

Cut CutBinary(const uint8_t* data, size_t size, size_t step)
{
    Cut cut;
    TString buffer;
    for (size_t at = 0; at < size && !cut.broken;) {
        const size_t n = step == 0 ? size : std::min(step, size - at);
        buffer.Append(reinterpret_cast<const char*>(data + at), static_cast<uint32_t>(n));
        at += n;
        cut.broken = CutBinaryFrames(buffer, [&](std::unique_ptr<CQZMessage> m) {
                         Check(m->Type() != -1);
                         cut.frames.push_back(std::to_string(m->Type()) + ":" + m->Name().c_str());
                     }) == CutResult::kBroken;
        if (cut.broken)
            Check(buffer.empty());
        Check(buffer.length() <= BinaryMessageHeader::kSize + kMaxBinaryBodyLength);
    }
    return cut;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2 || size > 300000)
        return 0;
    SetMaxInflatedLengthForTesting(kInflateCap);
    // The first byte is the read size of the split run; the second the text frames' cap (the
    // real one, or 16 bytes to 4 KB).
    const size_t step = size_t(data[0]) + 1;
    const uint32_t maxLength = data[1] == 0 ? kMaxTextFrameLength : uint32_t(data[1]) * 16;
    data += 2;
    size -= 2;

    const Cut wholeText = CutText(data, size, 0, maxLength);
    const Cut splitText = CutText(data, size, step, maxLength);
    Check(wholeText.broken == splitText.broken && wholeText.frames == splitText.frames);

    const Cut wholeBinary = CutBinary(data, size, 0);
    const Cut splitBinary = CutBinary(data, size, step);
    Check(wholeBinary.broken == splitBinary.broken && wholeBinary.frames == splitBinary.frames);
    return 0;
}
