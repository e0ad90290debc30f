// The interim lobby merges the room's lists off the GUI thread and shows each list's rows.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QTest>

#include "lobby/core/game_names.h"
#include "lobby/holdem_ring_panel.h"
#include "lobby/interim_lobby.h"
#include "lobby/lists/multi_tourney_list_ctrl.h"
#include "lobby/lists/stt_list_ctrl.h"
#include "lobby/lists/table_list_ctrl.h"
#include "lobby/tree/qz_tree_ctrl.h"
#include "protocol/message.h"
#include "protocol/message_types.h"
#include "server/room/catalog.h"
#include "server/room/lists/list_server.h"
#include "server/room/lists/tourney_lists.h"

namespace {

// Takes the server's answer as a binary frame and parses it back, so the lobby is fed messages
// that have been through the wire format.
std::unique_ptr<CQZMessage> Reply(room::lists::ListServer& server, int32_t type)
{
    TString buffer(server.Answer(uint32_t(type), {}).frame);
    auto m = std::make_unique<CQZMessage>();
    EXPECT_EQ(m->ParseBinary(buffer), FrameResult::kMessage);
    return m;
}

TEST(InterimLobby, ShowsHowManyRowsEachListHolds)
{
    // The switches are set by a free function and outlive the window, so the test sets the ones it
    // depends on and does not rely on what ran before.
    SetGameSwitches({true, true});
    InterimLobbyWindow lobby({}, {});
    // -1 means that no list has arrived yet, as distinct from a list with 0 rows.
    EXPECT_EQ(lobby.RingRows(0), -1);
    room::lists::ListServer server;
    // The game link's 205 may come before the MTT lists that hold its tourneys.
    lobby.OnTourneyListMessage(std::make_unique<CQZMessage>(room::lists::RegisteredTourneysMessage()));
    // The ids are known but no MTT list holds them yet, so the count is 0. It has to reach 3 below
    // without a second 205.
    EXPECT_EQ(lobby.RegisteredRows(), 0);
    for (int game = 0; game < kRingGames; ++game) {
        lobby.OnRingGameList(ListFamily(game), Reply(server, ListTypeOf(ListKind::kRingList, game)));
        // An update afterwards changes no count.
        lobby.OnRingGameList(ListFamily(game), Reply(server, ListTypeOf(ListKind::kRingList, game)));
    }
    for (int list = 0; list < kTourneyLists; ++list) {
        lobby.OnTourneyListMessage(Reply(server, ListTypeOf(ListKind::kSttList, list)));
        lobby.OnTourneyListMessage(Reply(server, ListTypeOf(ListKind::kMttList, list)));
    }
    // The merges run on another thread; the time limit makes a stuck one fail the test instead of
    // hanging it.
    ASSERT_TRUE(lobby.WaitForMerges(std::chrono::seconds(10)));
    // Work queued for the GUI thread is delivered here, before the counts and the panel's lists
    // are read.
    QCoreApplication::processEvents();

    for (int game = 0; game < kRingGames; ++game)
        EXPECT_EQ(size_t(lobby.RingRows(game)), room::RingTablesOf(room::Family(game)).size()) << game;
    for (int list = 0; list < kTourneyLists; ++list) {
        EXPECT_EQ(size_t(lobby.SttRows(list)), room::TourneysOf(room::Family(list), false).size());
        EXPECT_EQ(lobby.MttRows(list), 9); // one of ten is for another skin
    }
    // Registered tourneys are found in the MTT lists as they arrive.
    EXPECT_EQ(lobby.RegisteredRows(), 3);
    // The Holdem tourney lists show their rows, each with its tree.
    HoldemRingPanel& panel = *lobby.RingPanel();
    EXPECT_EQ(size_t(panel.SttList().ItemCount()), room::TourneysOf(room::Family::kHoldem, false).size());
    EXPECT_EQ(panel.MttList().ItemCount(), 9);
    // FindChildByText gives 0 when the tree has no such item.
    EXPECT_NE(panel.Tree(HoldemRingPanel::kSttView).FindChildByText("Holdem"), 0u);
    EXPECT_NE(panel.Tree(HoldemRingPanel::kMttView).FindChildByText("Holdem"), 0u);
    const std::string text = lobby.CountsText();
    EXPECT_NE(text.find("Hold'em: " + std::to_string(room::RingTablesOf(room::Family::kHoldem).size())),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("Registered tourneys: 3"), std::string::npos);
}

TEST(InterimLobby, TheButtonsShowOneListAtATime)
{
    InterimLobbyWindow lobby({}, {});
    HoldemRingPanel& panel = *lobby.RingPanel();
    EXPECT_EQ(panel.CurrentView(), HoldemRingPanel::kRingView);
    // Takes whichever button comes first, to have a valid pointer; the loop then moves to the one
    // wanted. In a Qt button text "&&" stands for a plain ampersand, so the label reads "Sit &
    // Go".
    auto* stt = lobby.findChild<QAbstractButton*>(QString(), Qt::FindChildrenRecursively);
    ASSERT_NE(stt, nullptr);
    for (QAbstractButton* b : lobby.findChildren<QAbstractButton*>())
        if (b->text() == "Sit && Go")
            stt = b;
    QTest::mouseClick(stt, Qt::LeftButton);
    EXPECT_EQ(panel.CurrentView(), HoldemRingPanel::kSttView);
    EXPECT_TRUE(stt->isChecked());
    // The lobby is not shown in this test, so isVisible would be false for both lists. isVisibleTo
    // tells whether a list would appear once the lobby is shown.
    EXPECT_TRUE(panel.SttList().isVisibleTo(&lobby));
    EXPECT_FALSE(panel.List().isVisibleTo(&lobby));
}

TEST(InterimLobby, ListsOfGamesSwitchedOffAreNotShown)
{
    SetGameSwitches({false, false});
    InterimLobbyWindow lobby({}, {});
    EXPECT_EQ(lobby.CountsText().find("Badugi"), std::string::npos);
    EXPECT_EQ(lobby.CountsText().find("7 Card"), std::string::npos);
    // Turned back on for tests that run later in the same process. The checks above are EXPECTs,
    // so a failure does not skip this line.
    SetGameSwitches({true, true});
}

} // namespace
