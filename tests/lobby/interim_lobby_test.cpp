// The interim lobby merges the room's lists off the GUI thread and shows each list's rows.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "lobby/core/game_names.h"
#include "lobby/interim_lobby.h"
#include "protocol/message.h"
#include "protocol/message_types.h"
#include "server/room/catalog.h"
#include "server/room/lists/list_server.h"
#include "server/room/lists/tourney_lists.h"

namespace {

std::unique_ptr<CQZMessage> Reply(room::lists::ListServer& server, int32_t type)
{
    TString buffer(server.Answer(uint32_t(type), {}).frame);
    auto m = std::make_unique<CQZMessage>();
    EXPECT_EQ(m->ParseBinary(buffer), FrameResult::kMessage);
    return m;
}

TEST(InterimLobby, ShowsHowManyRowsEachListHolds)
{
    SetGameSwitches({true, true});
    InterimLobbyWindow lobby({}, {});
    EXPECT_EQ(lobby.RingRows(0), -1);
    room::lists::ListServer server;
    for (int game = 0; game < kRingGames; ++game) {
        lobby.OnRingGameList(ListFamily(game), Reply(server, ListTypeOf(ListKind::kRingList, game)));
        // An update afterwards changes no count.
        lobby.OnRingGameList(ListFamily(game), Reply(server, ListTypeOf(ListKind::kRingList, game)));
    }
    for (int list = 0; list < kTourneyLists; ++list) {
        lobby.OnTourneyListMessage(Reply(server, ListTypeOf(ListKind::kSttList, list)));
        lobby.OnTourneyListMessage(Reply(server, ListTypeOf(ListKind::kMttList, list)));
    }
    ASSERT_TRUE(lobby.WaitForMerges(std::chrono::seconds(10)));
    // Registered tourneys are found in the merged lists.
    lobby.OnTourneyListMessage(std::make_unique<CQZMessage>(room::lists::RegisteredTourneysMessage()));
    QCoreApplication::processEvents();

    for (int game = 0; game < kRingGames; ++game)
        EXPECT_EQ(size_t(lobby.RingRows(game)), room::RingTablesOf(room::Family(game)).size()) << game;
    for (int list = 0; list < kTourneyLists; ++list) {
        EXPECT_EQ(size_t(lobby.SttRows(list)), room::TourneysOf(room::Family(list), false).size());
        EXPECT_EQ(lobby.MttRows(list), 9); // one of ten is for another skin
    }
    EXPECT_EQ(lobby.RegisteredRows(), 3);
    const std::string text = lobby.CountsText();
    EXPECT_NE(text.find("Hold'em: " + std::to_string(room::RingTablesOf(room::Family::kHoldem).size())),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("Registered tourneys: 3"), std::string::npos);
}

TEST(InterimLobby, ListsOfGamesSwitchedOffAreNotShown)
{
    SetGameSwitches({false, false});
    InterimLobbyWindow lobby({}, {});
    EXPECT_EQ(lobby.CountsText().find("Badugi"), std::string::npos);
    EXPECT_EQ(lobby.CountsText().find("7 Card"), std::string::npos);
    SetGameSwitches({true, true});
}

} // namespace
