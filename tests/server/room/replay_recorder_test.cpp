// The room records the hands a person is shown as a replay file the client opens: a block
// per finished hand, its first packet the reset, its second the table's state with the
// table's description.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "protocol/replay_file.h"
#include "server/room/replay_recorder.h"
#include "server/room/room_loop.h"

namespace room {
namespace {

// Binary mode keeps the replay's bytes unchanged. A file that cannot be opened reads as an empty
// string.
std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(ReplayRecorder, TheDemoTablesHandsBecomeAReplayFile)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "fp-replay-recorder";
    // Clears what an earlier run left, since the test takes the file's existence as a sign that
    // this run wrote it.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    ReplayRecorder recorder(folder.string());
    Bank bank;
    TableSettings settings;
    settings.botDelayMinMs = settings.botDelayMaxMs = 0;
    RoomLoop loop(
        settings, bank,
        [&](PersonId p, const CQZMessage& m) {
            // The reset is left out here because StartHand gets it from the hook below, together
            // with the state; taking it twice would break the order the blocks are checked for.
            if (m.Type() != 22)
                recorder.Take(p, m);
        },
        [](const std::string&) {});
    loop.SetHandStartHook(
        [&](PersonId p, const CQZMessage& reset, const CQZMessage& state) { recorder.StartHand(p, reset, state); });

    // Must name the same table and person as the Open call, or the loop below would look for the
    // wrong file.
    const std::string path = recorder.PathOf("10001", 7);
    loop.Open(7, "", kDemoTableId);
    uint64_t now = 0;
    ReplayData replay;
    // Ends once two hands are indexed; the bound keeps a room that finishes no hands from running
    // forever.
    for (int round = 0; round < 100000 && replay.handIndex.size() < 2; ++round) {
        const uint64_t next = loop.RunDue(now);
        // The clock is simulated and always moves on: at 500, a next time of 2500 gives 2500, a
        // next time of 500 gives 501, and nothing due gives 1500.
        now = next == kNever ? now + 1000 : std::max(next, now + 1);
        if (std::filesystem::exists(path)) {
            // Decoded after each round, so the file must be complete whenever it exists, also
            // between hands.
            ASSERT_EQ(DecodeReplay(ReadAll(path), replay), ReplayError::kNone);
        }
    }
    ASSERT_EQ(replay.handIndex.size(), 2u) << "two finished hands";
    for (size_t start : replay.handIndex) {
        // Room for the reset, the state and at least one packet of play.
        ASSERT_LT(start + 2, replay.packets.size());
        EXPECT_EQ(replay.packets[start].Type(), 22);
        const CQZMessage& state = replay.packets[start + 1];
        EXPECT_EQ(state.Type(), 7);
        TString value;
        EXPECT_TRUE(state.Get("T", value) && value == TString(FindTable(kDemoTableName)->gameCode));
        EXPECT_TRUE(state.Get("X", value) && value == TString(std::to_string(FindTable(kDemoTableName)->seats)));
        EXPECT_TRUE(state.Get("Y", value) && (value == "PLAY" || value == "REAL"));
        EXPECT_TRUE(state.Get("H", value) && !value.empty());
    }
    EXPECT_NE(replay.packets[replay.handIndex[0] + 1].Name(), TString());
    std::filesystem::remove_all(folder);
}

TEST(ReplayRecorder, AHandIsInTheFileOnceItsPotsArePaid)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "fp-replay-recorder-paid";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    ReplayRecorder recorder(folder.string());
    const std::string path = recorder.PathOf("10001", 7);
    // This 7 is the message type; the 7 passed to the recorder is the person.
    CQZMessage state(7, "10001");
    recorder.StartHand(7, CQZMessage(22, "10001"), state);
    recorder.Take(7, CQZMessage(9, "10001"));
    EXPECT_FALSE(std::filesystem::exists(path)) << "nothing paid yet";
    // The person leaves after the pots are paid: no other hand starts for him there.
    recorder.Take(7, CQZMessage(21, "10001"));
    ReplayData replay;
    ASSERT_EQ(DecodeReplay(ReadAll(path), replay), ReplayError::kNone);
    ASSERT_EQ(replay.handIndex.size(), 1u);
    // The packets are 22, 7, 9 and 21.
    EXPECT_EQ(replay.packets.size(), 4u);
    EXPECT_EQ(replay.packets.back().Type(), 21);
    // The next hand closes the first block with what came after the award.
    recorder.Take(7, CQZMessage(9, "10001"));
    recorder.StartHand(7, CQZMessage(22, "10001"), state);
    ASSERT_EQ(DecodeReplay(ReadAll(path), replay), ReplayError::kNone);
    EXPECT_EQ(replay.handIndex.size(), 1u);
    // The late 9 joins the first block as its fifth packet. The second hand's reset and state are
    // not in the file, as none of its pots is paid.
    EXPECT_EQ(replay.packets.size(), 5u);
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace room
