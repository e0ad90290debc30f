// Reading a replay file from disk: which refusals speak and which stay silent.
#include <gtest/gtest.h>

#include "protocol/replay_file.h"
#include "shell/frame_replay.h"
#include "tests/shell/shell_fixture.h"

namespace {

using FrameReplayTest = shelltest::ProgramFolderTest;

TEST_F(FrameReplayTest, RefusalsAndTheirBoxes)
{
    CQZMessage table(6, "Cedar");
    // One hand of two packets, which is why a load that succeeds must hand back exactly two
    // messages.
    const std::string good = EncodeReplay({{ToStd(table.SerializeText()), ToStd(table.SerializeText())}});
    std::string damaged = good;
    damaged[3] = char(0xFF); // a header longer than the file
    std::string tooLarge = good;
    // Padding a good file to one byte past the limit leaves its beginning valid, so the size alone
    // has to cause the refusal.
    tooLarge.resize(kReplayMaxFileBytes + 1, '\0');
    struct Case {
        const char* name;
        std::string bytes;
        bool loads;
        const char* box; // null: none
    } cases[] = {
        {"hand.REPLAY", good, true, nullptr},
        {"hand.replay.txt", good, false, nullptr},
        {"damaged.replay", damaged, false, "Replay file is damaged..."},
        {"large.replay", tooLarge, false, "Replay file is too large..."},
    };
    // The first name shows that the extension matches in any letter case, the second that only the
    // last extension counts. A wrong extension is refused without a box, while a file with the
    // right one and bad content explains itself.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The boxes gather in the fixture; without this the count of one would include the earlier
        // cases.
        boxes.clear();
        shelltest::WriteFile(folder / c.name, c.bytes);
        std::vector<CQZMessage> packets;
        std::vector<size_t> hands;
        EXPECT_EQ(LoadReplayFile(folder / c.name, packets, hands), c.loads);
        EXPECT_EQ(packets.size(), c.loads ? 2u : 0u);
        if (c.box) {
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].text, c.box);
            EXPECT_EQ(boxes[0].caption, "Replay Error");
        } else {
            EXPECT_TRUE(boxes.empty());
        }
    }
    boxes.clear();
    std::vector<CQZMessage> packets;
    std::vector<size_t> hands;
    // The name has the right extension, so the silence here comes from the failed open and not
    // from the name check.
    EXPECT_FALSE(LoadReplayFile(folder / "missing.replay", packets, hands));
    EXPECT_TRUE(boxes.empty()) << "a file that does not open fails silently";
}

} // namespace
