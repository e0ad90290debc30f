// Replay files from arbitrary bytes: decoding never reads past the file, and what it keeps is
// consistent: every hand starts at a packet that exists, in order, and nothing is kept when
// the file is refused.
#include <cstdint>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "protocol/replay_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ReplayData replay;
    const ReplayError error = DecodeReplay(std::string_view(reinterpret_cast<const char*>(data), size), replay);
    if (error != ReplayError::kNone) {
        Check(replay.packets.empty() && replay.handIndex.empty());
        return 0;
    }
    Check(!replay.handIndex.empty());
    for (size_t i = 0; i < replay.handIndex.size(); ++i) {
        Check(replay.handIndex[i] < replay.packets.size());
        Check(i == 0 || replay.handIndex[i] > replay.handIndex[i - 1]);
    }
    return 0;
}
