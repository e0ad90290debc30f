// The line a later start of the client hands the running one, in pieces as a socket delivers
// them: the first byte sets the piece size. The result never depends on the pieces; a line is
// taken whole and only when it fits, and a refused line gives nothing.
#include <algorithm>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_check.h"
#include "platform/sys/hand_over_line.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const size_t piece = size_t(data[0]) * 37 + 1;
    const char* text = reinterpret_cast<const char*>(data + 1);
    const size_t length = size - 1;
    using State = platform::HandOverLine::State;

    platform::HandOverLine whole, pieces;
    const State once = whole.Feed(text, length);
    State state = State::Reading;
    for (size_t at = 0; at < length; at += piece)
        state = pieces.Feed(text + at, std::min(piece, length - at));
    Check(state == once && pieces.Line() == whole.Line());

    const std::string input(text, length);
    const size_t end = input.find('\n');
    if (once == State::Done) {
        const std::string sent = input.substr(0, end);
        Check(end != std::string::npos && end <= platform::HandOverLine::kMaxLength);
        Check(sent.find('\0') == std::string::npos && sent.find(whole.Line()) != std::string::npos);
        Check(whole.Line().find('\n') == std::string::npos);
    } else {
        Check(whole.Line().empty() || once == State::Reading);
        Check(once == State::Refused || end == std::string::npos);
    }
    return 0;
}
