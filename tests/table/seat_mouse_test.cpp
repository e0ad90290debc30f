// Clicks on the seats: nothing before the table's state, the player's information for an
// occupied seat, the sit-down or the log-in for a free one.
#include <gtest/gtest.h>

#include <vector>

#include "protocol/message_lines.h"
#include "protocol/message_types.h"
#include "table_rig.h"

namespace {

using tabletest::TableRig;

// Returns the first message of type 7 in the recorded hand. A file that cannot be read, or one
// without such a message, marks the test failed but does not stop it, so the caller then goes on
// with an empty message.
CQZMessage FirstState()
{
    MessageLines lines;
    EXPECT_TRUE(ReadMessageFile(FP_SOURCE_DIR "/tests/table/data/holdem_hand.txt", lines));
    for (CQZMessage& m : lines.messages) {
        if (m.Type() == 7)
            return m;
    }
    ADD_FAILURE() << "no table state in the recorded hand";
    return CQZMessage();
}

TEST(SeatMouse, ClicksOnSeats)
{
    TableRig rig;
    rig->OnSeatClick(0);
    rig->OnSeatClick(3);
    EXPECT_TRUE(rig.host.game.sent.empty()) << "before the first table state";
    EXPECT_TRUE(rig.host.buyIns.empty());

    // The two clicks above must not have been kept for later: after this state one more click
    // makes exactly one sent message.
    CQZMessage state = FirstState();
    rig.Feed(state);
    rig->OnSeatClick(0);
    ASSERT_EQ(rig.host.game.sent.size(), 1u);
    EXPECT_EQ(rig.host.game.sent[0]->Type(), msgtype::kPlayerInfo);
    TString id;
    EXPECT_TRUE(rig.host.game.sent[0]->Get("I", id) && id == "Marlowe");
    EXPECT_EQ(rig->Menus().SelectedPlayer(), "Marlowe");

    rig->OnSeatClick(3);
    ASSERT_EQ(rig.host.buyIns.size(), 1u) << "a free seat opens the buy-in";
    EXPECT_TRUE(rig.host.buyIns[0].sitDown);
    EXPECT_EQ(rig.host.buyIns[0].seat, 3);

    // Seat 5 must add no second buy-in; its number goes to the log-in list instead.
    rig.host.loggedIn = false;
    rig->OnSeatClick(5);
    EXPECT_EQ(rig.host.buyIns.size(), 1u);
    ASSERT_EQ(rig.host.logInSeats.size(), 1u) << "logged out, the seat waits for the log-in";
    EXPECT_EQ(rig.host.logInSeats[0], 5);

    // Seat 42 does not exist, so the count stays at the one request from seat 0.
    rig->OnSeatClick(42);
    EXPECT_EQ(rig.host.game.sent.size(), 1u);
}

} // namespace
