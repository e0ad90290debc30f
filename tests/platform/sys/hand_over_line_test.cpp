/*
 * Feeds byte pieces to a line reader and checks the state and text it ends with. Each row of one
 * table gets a fresh reader, so no row sees bytes left by another. A finished line comes out
 * trimmed, an unfinished one can be read as far as it got, and a refused one leaves an empty line.
 */
#include "platform/sys/hand_over_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using State = platform::HandOverLine::State;

TEST(HandOverLine, TakesTheFirstLineWholeOrNotAtAll)
{
    // One slash and kMaxLength - 1 letters make exactly kMaxLength bytes, the longest line still
    // taken.
    const std::string atCap = "/" + std::string(platform::HandOverLine::kMaxLength - 1, 'a');
    struct Case {
        const char* label;
        std::vector<std::string> pieces;
        State state;
        std::string line;
    };
    // The NUL row gives its length, 13 + 1 + 3 + 1 = 18 bytes, because a string built from the
    // bare literal would stop at the NUL.
    const Case cases[] = {
        {"a path", {"/tmp/a b.replay\n"}, State::Done, "/tmp/a b.replay"},
        {"nothing: the lobby comes up", {"\n"}, State::Done, ""},
        {"in pieces", {"/tmp/", "a b.re", "play", "\n"}, State::Done, "/tmp/a b.replay"},
        {"line end and blanks trimmed", {" /tmp/x.replay \r\n"}, State::Done, "/tmp/x.replay"},
        {"what follows the line is not read", {"/tmp/x\n/etc/passwd\n", "more"}, State::Done, "/tmp/x"},
        {"no line end yet", {"/tmp/x.replay"}, State::Reading, "/tmp/x.replay"},
        {"a line at the cap", {atCap + "\n"}, State::Done, atCap},
        // Past the cap, even with its end in the same piece: a cut path would name another file.
        {"a line past the cap", {atCap + "b\n"}, State::Refused, ""},
        {"past the cap in pieces", {atCap, "b", "\n"}, State::Refused, ""},
        {"a sender that never ends its line", {atCap, std::string(100000, 'x')}, State::Refused, ""},
        {"a NUL inside", {std::string("/tmp/x.replay\0.sh\n", 18)}, State::Refused, ""},
    };
    for (const Case& c : cases) {
        platform::HandOverLine line;
        State state = State::Reading;
        // Pieces keep coming after Done or Refused, so both states have to hold through later
        // calls.
        for (const std::string& piece : c.pieces)
            state = line.Feed(piece.data(), piece.size());
        EXPECT_EQ(state, c.state) << c.label;
        EXPECT_EQ(line.Current(), c.state) << c.label;
        EXPECT_EQ(line.Line(), c.line) << c.label;
    }
}

} // namespace
