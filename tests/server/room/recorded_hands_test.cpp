// The recorded hands under server/room/hands/: one hand of each game as a seated person gets
// it, one message a line. They are what the engine deals for their seed; FP_WRITE_HANDS=1
// writes them again after a change to the engine.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "protocol/message_lines.h"
#include "table_rig.h"

namespace room {
namespace {

const CatalogTable& TableOf(const std::string& code)
{
    for (const CatalogTable& t : RingTables())
        if (t.gameCode == code && !t.Full() && t.players.size() >= 2 && t.seats > 2)
            return t;
    return RingTables().front();
}

// From the person's arrival to the end of the first hand it was dealt into.
std::string FirstHandDealtIn(const std::string& code)
{
    const CatalogTable& table = TableOf(code);
    TableRig rig(table, 1, Manner::kPlays);
    for (uint64_t hands = 2; hands < 20; ++hands) {
        rig.Play(hands);
        size_t start = 0;
        bool dealt = false;
        for (size_t i = 0; i < rig.transcript.size(); ++i) {
            const CQZMessage& m = rig.transcript[i];
            if (m.Type() == 22) {
                if (dealt) {
                    std::vector<CQZMessage> hand(rig.transcript.begin(), rig.transcript.begin() + long(i));
                    (void)start;
                    return "# " + table.gameCode + " at \"" + table.name + "\", seed 1: what a seated person gets.\n" +
                           ToStd(WriteMessageLines(hand));
                }
                start = i;
            }
            dealt = dealt || m.Type() == 12;
        }
    }
    return {};
}

// The first hand of a fixed-limit Badugi table in which the person draws three times and that
// ends in a showdown, from its reset to the next one.
std::string BadugiHandWithDraws()
{
    const CatalogTable& table = TableOf("BST");
    TableRig rig(table, 1, Manner::kPlays);
    rig.Play(60);
    size_t start = 0;
    for (size_t i = 0; i < rig.transcript.size(); ++i) {
        if (rig.transcript[i].Type() != 22)
            continue;
        int rounds = 0;
        int ownDraws = 0;
        bool shown = false;
        TString value;
        for (size_t k = start; k < i; ++k) {
            const CQZMessage& m = rig.transcript[k];
            rounds += m.Type() == 255;
            ownDraws += m.Type() == 4 && m.Get("T", value) && value == TString("DRAW");
            shown = shown || m.Type() == 24;
        }
        if (start > 0 && rounds == 3 && ownDraws == 3 && shown) {
            std::vector<CQZMessage> hand(rig.transcript.begin() + long(start), rig.transcript.begin() + long(i));
            return "# BST at \"" + table.name + "\", seed 1: a hand with three draws and a showdown.\n" +
                   ToStd(WriteMessageLines(hand));
        }
        start = i;
    }
    return {};
}

TEST(RecordedHands, AreWhatTheEngineDealsForTheirSeed)
{
    const bool write = std::getenv("FP_WRITE_HANDS") != nullptr;
    for (const char* code : {"HNL", "HST", "OPL", "LST", "BNL", "SST", "THL"}) {
        SCOPED_TRACE(code);
        const std::string hand = FirstHandDealtIn(code);
        ASSERT_FALSE(hand.empty());
        const std::string path = std::string(FP_SOURCE_DIR) + "/server/room/hands/" + code + ".txt";
        if (write)
            std::ofstream(path, std::ios::binary) << hand;
        std::ifstream in(path, std::ios::binary);
        std::stringstream stored;
        stored << in.rdbuf();
        EXPECT_EQ(stored.str(), hand) << "run with FP_WRITE_HANDS=1 after changing the engine";
        MessageLines lines = ParseMessageLines(stored.str());
        EXPECT_TRUE(lines.badLines.empty());
        EXPECT_GT(lines.messages.size(), 20u);
    }
    const std::string draws = BadugiHandWithDraws();
    ASSERT_FALSE(draws.empty());
    const std::string path = std::string(FP_SOURCE_DIR) + "/server/room/hands/BST-draws.txt";
    if (write)
        std::ofstream(path, std::ios::binary) << draws;
    std::ifstream in(path, std::ios::binary);
    std::stringstream stored;
    stored << in.rdbuf();
    EXPECT_EQ(stored.str(), draws) << "run with FP_WRITE_HANDS=1 after changing the engine";
}

} // namespace
} // namespace room
