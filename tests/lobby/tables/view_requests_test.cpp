/*
 * Drives ViewRequests and the player caches by direct calls and compares what they send, as text
 * and in order. View lists, the game link and table players each have a recording sink of their
 * own, so a test can read one kind of traffic alone. Request bits persist between calls until a
 * poll, which is why the order of calls inside a test matters. The player tests feed hand-made
 * replies to a cache, which fills the texts, and let ViewRequests consult that cache before it
 * asks for a table.
 */
#include "lobby/tables/view_requests.h"

#include <gtest/gtest.h>

#include "lobby/tables/player_panes.h"
#include "protocol/message.h"
#include "tests/protocol/recording_sink.h"

namespace {

using Lines = std::vector<std::string>;

struct RequestsFixture : ::testing::Test {
    RecordingSink list;
    RecordingSink game;
    RecordingSink players;
    GameSwitches switches;
    // The sinks and switches are declared first because this object is built on them. The switches
    // come through a callback, so a test can change them midway and the next request sees the new
    // values.
    ViewRequests requests{{list, game, players}, [this] { return switches; }};
};

TEST_F(RequestsFixture, OneRequestOfAKindPerPollPeriod)
{
    requests.SetCurrentView(6);
    requests.RequestViewList(6);
    requests.RequestViewList(6);
    EXPECT_EQ(list.Take(), Lines{"195"});
    // Bit 6 stands for view 6: 1 << 6 = 0x40. While it is set, a second RequestViewList(6) sends
    // nothing.
    EXPECT_EQ(requests.Mask(), 0x40u);
    // A poll sends even though the bit is already set, so two polls give two more requests.
    requests.PollCurrentView();
    requests.PollCurrentView();
    EXPECT_EQ(list.Take(), (Lines{"195", "195"}));
}

TEST_F(RequestsFixture, RingViewBecomesItsPlayMoneyViewWhileThatPaneShows)
{
    requests.SetCurrentView(2);
    ASSERT_TRUE(requests.SetPane(pane::kPlayMoney));
    requests.PollCurrentView();
    // Ring views 0 to 5 have play-money partners 13 higher: 2 + 13 = 15.
    EXPECT_EQ(requests.CurrentView(), 15);
    EXPECT_EQ(list.Take(), Lines{"215"});
    EXPECT_EQ(requests.Mask(), 0x4u); // shared with real-money view 2
    // An unknown pane is refused and the current one stays as it was.
    EXPECT_FALSE(requests.SetPane(4));
    EXPECT_EQ(requests.Pane(), pane::kPlayMoney);
}

TEST_F(RequestsFixture, SwitchedOffGamesAskForNothing)
{
    // Views 16 to 18 are the partners of 3 to 5 (16 - 13 = 3), so they depend on the same
    // switches.
    for (int view : {3, 4, 5, 16, 17, 18})
        requests.RequestViewList(view);
    EXPECT_TRUE(list.Take().empty());
    switches.badugi = true;
    // This goes out although view 3 was refused above with no poll since. A refused request must
    // therefore leave no bit set, or the game would stay silent after being switched on.
    requests.RequestViewList(3);
    switches.sevenCard = true;
    requests.RequestViewList(18);
    EXPECT_EQ(list.Take(), (Lines{"222", "236"}));
}

TEST_F(RequestsFixture, AllListsGoOutOnceTheRegisteredOnTheGameLink)
{
    int emptied = 0;
    requests.SetBeforeRegisteredRequest([&] { ++emptied; });
    // With a switch off, some of the twelve lists expected below would be missing.
    switches = {true, true};
    requests.RequestAllLists();
    // The second call finds every kind already asked for: it sends nothing and does not run the
    // callback again.
    requests.RequestAllLists();
    EXPECT_EQ(list.Take(), (Lines{"147", "208", "215", "222", "229", "236", "195", "210", "217", "197", "212", "219"}));
    EXPECT_EQ(game.Take(), Lines{"205"});
    EXPECT_EQ(emptied, 1);
    // Thirteen bits, 0 to 12: twelve for the requests on the list link and one for the request on
    // the game link.
    EXPECT_EQ(requests.Mask(), 0x1FFFu);
}

struct PlayersFixture : RequestsFixture {
    std::array<RingPlayerCache, 6> caches;
    PlayerPaneTexts texts;
    TString selected = "17";

    // Passes the two callbacks a request needs: one gives the selected table's id, the other lets
    // that game's cache fill the texts.
    void Request(int game)
    {
        requests.RequestTablePlayers(
            game, [this](int) { return selected; },
            [this](int g, const TString& id) { return caches[static_cast<size_t>(g)].Show(id, texts); });
    }

    // Builds a seated reply: two rows give U0N=p0, U0B=$0, U1N=p1, U1B=$1. The count in "R" is
    // passed separately from the rows really written.
    static CQZMessage Seated(const char* id, int rows, const char* count)
    {
        CQZMessage message(67, id);
        message.Set("R", count);
        for (int i = 0; i < rows; ++i) {
            message.Set(TString(("U" + std::to_string(i) + "N").c_str()), TString(("p" + std::to_string(i)).c_str()));
            message.Set(TString(("U" + std::to_string(i) + "B").c_str()), TString(("$" + std::to_string(i)).c_str()));
        }
        return message;
    }

    // Same scheme with a "W" prefix, and names only: waiting players have no amount.
    static CQZMessage Waiting(const char* id, int rows, const char* count)
    {
        CQZMessage message(151, id);
        message.Set("R", count);
        for (int i = 0; i < rows; ++i)
            message.Set(TString(("W" + std::to_string(i) + "N").c_str()), TString(("w" + std::to_string(i)).c_str()));
        return message;
    }
};

TEST_F(PlayersFixture, TheSelectedTableOfTheGameOnScreenIsAskedFor)
{
    Request(0);
    // View 13 is the play-money partner of game 0, so game 0 still counts as on screen. The same
    // table is then asked for a second time: the once-per-period limit on lists does not apply
    // here.
    requests.SetCurrentView(13);
    Request(0);
    Request(1); // not the game on screen
    selected = TString();
    Request(0); // no selection
    EXPECT_EQ(players.Take(), (Lines{"67/17", "67/17"}));
    requests.SetCurrentView(4);
    selected = "9";
    Request(4);
    EXPECT_EQ(players.Take(), Lines{"230/9"}); // players are asked for whatever the switch
}

TEST_F(PlayersFixture, ACachedTableShowsAtOnceAndAsksForNothingUntilTheNextRingList)
{
    EXPECT_TRUE(caches[0].OnSeated(Seated("17", 2, "2"), selected, texts));
    // Emptied so that the names checked below can only have come from the cache during Request.
    texts.Clear();
    Request(0);
    EXPECT_TRUE(players.Take().empty());
    EXPECT_EQ(ToStd(texts.seatedNames[1]), "p1");
    // No waiting reply has arrived for this table, yet the first row says so in words instead of
    // staying blank.
    EXPECT_EQ(ToStd(texts.waitingNames[0]), kNoPlayerWaiting);
    caches[0].Clear();
    Request(0);
    EXPECT_EQ(players.Take(), Lines{"67/17"});
    EXPECT_TRUE(texts.seatedNames[0].empty()); // unknown: cleared
}

TEST_F(PlayersFixture, RowCountsAreHeldToNineSeatedAndEightWaiting)
{
    caches[0].OnSeated(Seated("17", 12, "12"), selected, texts);
    caches[0].OnWaiting(Waiting("17", 12, "12"), selected, texts);
    EXPECT_EQ(ToStd(texts.seatedNames[8]), "p8");
    EXPECT_EQ(ToStd(texts.seatedAmounts[8]), "$8");
    EXPECT_EQ(ToStd(texts.waitingNames[7]), "w7");
    // The waiting column has a ninth row to write to, but the limit of eight leaves it empty.
    EXPECT_TRUE(texts.waitingNames[8].empty());
}

TEST_F(PlayersFixture, RepliesForAnotherTableAreCachedNotShown)
{
    caches[0].OnSeated(Seated("17", 3, "3"), selected, texts);
    EXPECT_FALSE(caches[0].OnSeated(Seated("18", 0, "0"), selected, texts));
    EXPECT_FALSE(caches[0].OnWaiting(Waiting("18", 1, "1"), selected, texts));
    EXPECT_EQ(ToStd(texts.seatedNames[2]), "p2");
    // False even though both replies for table 18 are cached. The texts are filled all the same,
    // as the next two checks show.
    EXPECT_FALSE(caches[0].Show("18", texts));
    EXPECT_EQ(ToStd(texts.seatedNames[0]), kNoPlayersSeated);
    EXPECT_EQ(ToStd(texts.waitingNames[0]), "w0");
}

TEST_F(PlayersFixture, SeatedReplyEmptiesTheCachedWaitingNamesAndWaitingKeepsTheSeated)
{
    caches[0].OnSeated(Seated("17", 2, "2"), selected, texts);
    caches[0].OnWaiting(Waiting("17", 2, "2"), selected, texts);
    EXPECT_EQ(ToStd(texts.seatedNames[1]), "p1");
    EXPECT_EQ(ToStd(texts.waitingNames[1]), "w1");
    // The new reply replaces the whole seated list, so p1 disappears, and the waiting names go
    // with it until another waiting reply comes.
    caches[0].OnSeated(Seated("17", 1, "1"), selected, texts);
    EXPECT_TRUE(texts.seatedNames[1].empty());
    EXPECT_EQ(ToStd(texts.waitingNames[0]), kNoPlayerWaiting);
    // A reply without "R" counts as nobody seated and does not leave the old rows standing.
    CQZMessage none(67, "17");
    caches[0].OnSeated(none, selected, texts);
    EXPECT_EQ(ToStd(texts.seatedNames[0]), kNoPlayersSeated);
    EXPECT_TRUE(texts.seatedAmounts[0].empty());
}

TEST(ViewNumbers, GamesAndKinds)
{
    // Views 13 to 18 fold back by 13, so 15 is game 2 and 17 is kind 4. View 12 lies below that
    // range: it has no ring game and is its own kind.
    EXPECT_EQ(RingGameOfView(15), 2);
    EXPECT_EQ(RingGameOfView(12), -1);
    EXPECT_EQ(ViewRequests::KindOfView(17), 4);
    EXPECT_EQ(ViewRequests::KindOfView(12), 12);
    EXPECT_EQ(ViewRequests::RequestType(11), 219);
}

} // namespace
