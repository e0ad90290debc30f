// A list-server byte stream from arbitrary bytes: frames are taken one by one until the buffer
// runs short or the stream is refused; every frame either decodes or is dropped whole. Bodies
// inflate under a lowered cap, so one at or past it takes 4 KB, not half a megabyte.
#include <cstdint>

#include "protocol/binary_form.h"
#include "protocol/message.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 2000000)
        return 0;
    SetMaxInflatedLengthForTesting(4096);
    TString buffer(reinterpret_cast<const char*>(data), static_cast<uint32_t>(size));
    for (;;) {
        const uint32_t before = buffer.length();
        CQZMessage m;
        const FrameResult result = m.ParseBinary(buffer);
        if (result == FrameResult::kIncomplete || result == FrameResult::kBroken) {
            Check(buffer.length() == before && m.Type() == -1);
            break;
        }
        Check(buffer.length() < before);
        Check(result == FrameResult::kMessage ? m.Type() != -1 : m.Type() == -1 && m.Fields().empty());
    }
    return 0;
}
