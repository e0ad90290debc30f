/*
 * Drives the message dispatcher with hand-made server messages and checks what reaches each taker.
 * The fakes for the host and the tables write their calls as short text lines into one shared log,
 * so a single comparison shows who was called and in what order, while two recording sinks keep
 * what is sent on the game and list links. Message boxes are answered by a hook, which can also
 * run code inside the box to imitate events in a modal loop. Most tests feed one or more messages,
 * then compare the log, the sent messages and the account. The last test checks how screen names
 * become folder names, without a dispatcher.
 */
#include "shell/message_dispatcher.h"
#include "shell/brand_texts.h"
#include "shell/player_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <utility>

#include <QEventLoop>
#include <QTimer>

#include "dispatch_fakes.h"
#include "gfx/ticker.h"
#include "gfx/ticker_controller.h"
#include "shell_fixture.h"
#include "tests/protocol/recording_sink.h"

using namespace dispatchtest;

namespace {

// Member order matters here: the log is built before the fakes that write to it, and the host,
// table map and sinks before the dispatcher that is given them. Destruction runs the other way, so
// the dispatcher goes before what it was given.
class DispatcherTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Points the per-user data folder into this test's temporary directory, so the log-in
        // tests create their player folders there. The last argument overwrites a value already in
        // the environment.
        setenv("XDG_DATA_HOME", m_dir.Path().c_str(), 1);
        // The box is logged before the pending action runs, so what happens inside the box appears
        // after its "box:" line. The action is moved out of m_duringBox before it is called, so a
        // second box opened by the action itself would not run it again.
        ui::SetMessageBoxHook([this](const ui::MessageBoxRequest& r) {
            m_log.push_back("box:" + r.caption);
            m_boxTexts.push_back(r.text);
            if (m_duringBox)
                std::exchange(m_duringBox, {})();
            return ui::Answer::Ok;
        });
        // T1 is the one table open at the start of each dispatcher test. It takes one of the
        // places counted by the table limit.
        m_tables.Set("T1", &m_t1);
    }
    // The hook captures this fixture, so it has to be removed before the fixture is destroyed.
    void TearDown() override { ui::SetMessageBoxHook({}); }

    // Builds a message ready to be handed over: the dispatcher takes the unique_ptr. With the name
    // left empty the message belongs to no particular table.
    std::unique_ptr<CQZMessage> Msg(int32_t type, const char* name = "",
                                    std::initializer_list<std::pair<const char*, const char*>> keys = {})
    {
        auto m = std::make_unique<CQZMessage>(type, TString(name));
        for (const auto& [k, v] : keys)
            m->Set(k, v);
        return m;
    }

    shelltest::TempDir m_dir;
    Log m_log;
    FakeHost m_host{m_log};
    TableWindowMap m_tables;
    FakeTable m_t1{m_log, "T1"};
    RecordingSink m_game;
    RecordingSink m_list;
    MessageDispatcher m_dispatcher{m_host, m_tables, m_game, m_list};
    std::vector<std::string> m_boxTexts;
    // Runs once inside the next box, as the box's modal loop would run other events.
    std::function<void()> m_duringBox;
};

// What the game link was sent: "type/name/key=value".
std::vector<std::string> Sent(RecordingSink& sink)
{
    // Taking also empties the sink, so each call reports only what was sent since the last one.
    // Tests use a bare call to discard traffic they don't care about. The listed keys are the ones
    // the expectations spell out, as in "53/T1/A=1".
    return sink.Take({"R", "S", "A", "LC", "N"});
}

// One message and the full log it must produce. An empty expected list means that no taker may
// hear of it.
struct RouteCase {
    const char* label;
    int32_t type;
    const char* name;
    std::vector<std::pair<const char*, const char*>> keys;
    std::vector<std::string> expected;
};

TEST_F(DispatcherTest, EachTypeReachesItsTakersInTheFixedOrder)
{
    const int32_t kFree = 500; // a type nobody in the chain handles
    RecordingHandler handler(m_log);
    // Only these five types have a handler, so rows for other types, such as 207 or 168, end at
    // the ticker. Type 147 has one on purpose: its row expects just "ring:0", which proves that a
    // list kept by the lobby stops there.
    auto token = RegisterMessageHandler(kFree, &handler);
    auto token36 = RegisterMessageHandler(36, &handler);
    auto token49 = RegisterMessageHandler(49, &handler);
    auto token147 = RegisterMessageHandler(147, &handler);
    auto token206 = RegisterMessageHandler(206, &handler);

    // Values are read strictly. A re-buy time of 9999 is kept and 10000 becomes 60, but " 30" is
    // not a number at all, so the message goes to the table as an ordinary one. In the same way
    // "1x" is no chip flag, and "+1" does not count as the add-on flag, so the plain re-buy is
    // asked.
    const std::vector<RouteCase> cases = {
        {"unset type is dropped", -1, "T1", {}, {}},
        {"chip buttons to the named table only", 206, "T1", {{"RB", "1"}}, {"chips:T1:on"}},
        {"chip buttons for no open table go on", 206, "gone", {{"RB", "0"}}, {"ticker:206", "handler:206"}},
        {"re-buy time out of range becomes 60", 207, "T1", {{"T", "10000"}, {"AO", "1"}}, {"rebuy:T1:addon:60"}},
        {"re-buy time at the top of the range", 207, "T1", {{"T", "9999"}, {"AO", "0"}}, {"rebuy:T1:rebuy:9999"}},
        {"garbled chip flag is no flag", 206, "T1", {{"RB", "1x"}}, {"table:T1:206", "ticker:206", "handler:206"}},
        {"re-buy time with a blank is no time", 207, "T1", {{"T", " 30"}}, {"table:T1:207", "ticker:207"}},
        {"garbled add-on flag asks the re-buy", 207, "T1", {{"T", "30"}, {"AO", "+1"}}, {"rebuy:T1:rebuy:30"}},
        {"ring list kept by the lobby", 147, "T1", {}, {"ring:0"}},
        {"player list family order", 237, "", {}, {"players:5"}},
        {"waiting list family order", 221, "", {}, {"waiting:2"}},
        {"tourney list kept by the lobby", 219, "", {}, {"tourney:0"}},
        {"type 11 ends in the chain", 11, "T1", {}, {}},
        {"frame type with a name skips the table", 49, "T1", {}, {"lobby:chat", "ticker:49", "handler:49"}},
        {"no-name type with a name goes to the table",
         36,
         "T1",
         {{"T", "x"}},
         {"table:T1:36", "ticker:36", "handler:36"}},
        {"server notice without a name", 36, "", {{"T", "hi"}}, {"notice:Attention:hi", "ticker:36", "handler:36"}},
        {"named message to its table, then ticker and handlers",
         kFree,
         "T1",
         {},
         {"table:T1:500", "ticker:500", "handler:500"}},
        {"unknown table name goes on", kFree, "nope", {}, {"ticker:500", "handler:500"}},
        {"manager chat", 168, "", {}, {"manager", "ticker:168"}},
        {"player info to every open table", 78, "", {}, {"info:T1", "ticker:78"}},
        {"logged out", 167, "", {{"REASON", "bye"}}, {"logout:bye", "ticker:167"}},
        {"table opened", 6, "T9", {}, {"open:T9", "ticker:6"}},
        {"table opening refused without a name ends the progress", 6, "", {}, {"progress:100", "ticker:6"}},
    };
    // All rows share one dispatcher and one open table; only the log is reset between them, so a
    // row must not depend on a fresh account.
    for (const RouteCase& c : cases) {
        m_log.clear();
        auto m = Msg(c.type, c.name);
        for (const auto& [k, v] : c.keys)
            m->Set(k, v);
        // The message is gone after the move, so the failure label comes from the row.
        m_dispatcher.OnServerMessage(std::move(m));
        EXPECT_EQ(m_log, c.expected) << c.label;
    }
}

TEST_F(DispatcherTest, TableThatRefusesEndsTheRouteAndAbsentLobbyPassesListsOn)
{
    RecordingHandler handler(m_log);
    auto token = RegisterMessageHandler(500, &handler);
    auto token147 = RegisterMessageHandler(147, &handler);
    // The table's own answer decides whether routing continues. Here it says stop, so neither the
    // ticker nor the handler registered for 500 may appear.
    m_t1.keepRouting = false;
    m_dispatcher.OnServerMessage(Msg(500, "T1"));
    EXPECT_EQ(m_log, (Log{"table:T1:500"}));

    m_log.clear();
    // With a lobby, type 147 ends as "ring:0". Without one nobody keeps the list, and it travels
    // on to the registered handler; the ticker line is missing from this route as well.
    m_host.hasLobby = false;
    m_dispatcher.OnServerMessage(Msg(147));
    EXPECT_EQ(m_log, (Log{"handler:147"}));
}

// The player had asked for seat 4 at T1 and for the waiting list of T2 before logging in. The
// accepted reply has to carry out both requests and then clear them, so that a later log-in does
// not repeat them.
TEST_F(DispatcherTest, AcceptedLogInFillsTheAccountAndResumesTheSeat)
{
    m_t1.seated = true;
    m_t1.sitOut = true;
    m_t1.type = 3;
    m_dispatcher.Account().seatRequestTable = "T1";
    m_dispatcher.Account().seatRequestSeat = 4;
    m_dispatcher.Account().waitingListTable = "T2";
    m_dispatcher.OnServerMessage(Msg(63, "", {{"R", "O"}, {"N", "alice"}, {"C", "CAGE7"}, {"VIP", "1"}, {"RS", "1"}}));

    const FrameAccount& a = m_dispatcher.Account();
    EXPECT_TRUE(a.loggedIn);
    EXPECT_EQ(ToStd(a.screenName), "alice");
    EXPECT_EQ(ToStd(a.cashierId), "CAGE7");
    EXPECT_TRUE(a.cashierAvailable);
    EXPECT_TRUE(a.vip);
    EXPECT_TRUE(a.realMoneyBlocked);
    EXPECT_TRUE(a.seatRequestTable.empty());
    EXPECT_TRUE(a.waitingListTable.empty());
    // The table's own row, once the account is whole (after the seat).
    const auto waited = std::find(m_log.begin(), m_log.end(), "waiting list:T2");
    // Needed before the order check: a missing entry would give an index equal to the log's size,
    // which is greater than the seat's index and would let the comparison pass.
    EXPECT_NE(waited, m_log.end());
    EXPECT_GT(waited - m_log.begin(), std::find(m_log.begin(), m_log.end(), "sit:T1:4") - m_log.begin());
    EXPECT_EQ(m_log.front(), "sysinfo");
    EXPECT_NE(std::find(m_log.begin(), m_log.end(), "sit:T1:4"), m_log.end());
    EXPECT_NE(std::find(m_log.begin(), m_log.end(), "login:hide"), m_log.end());
    // Both messages concern T1, which was set up as seated and sitting out.
    EXPECT_EQ(Sent(m_game), (std::vector<std::string>{"89/T1", "53/T1/A=1"}));
    // The player's folder and an empty hand-history page were made.
    EXPECT_EQ(m_host.tools.loadedPath, m_dir.Path() + "/ferrowpoker/alice/CurrentHandHistory.html");
    EXPECT_TRUE(std::filesystem::exists(m_host.tools.loadedPath));
}

// The account is compared by screen name across log-ins. The same name keeps its details even when
// the second reply omits them; a new name must start from nothing, since alice's cashier id or VIP
// mark would otherwise show up for newbie.
TEST_F(DispatcherTest, AnotherAccountKeepsNothingOfTheLastOne)
{
    ui::Window parent(nullptr, ui::WindowKind::TopLevel);
    CQZTicker strip(&parent);
    // The log is not cleared in this test, so these counts cover all log-ins so far: 0 after two
    // replies for alice, 1 after newbie.
    auto forgotten = [this] { return std::count(m_log.begin(), m_log.end(), "forgetbuddies"); };
    auto lobbyForgot = [this] { return std::count(m_log.begin(), m_log.end(), "lobby:forget"); };
    m_dispatcher.OnServerMessage(Msg(63, "", {{"R", "O"}, {"N", "alice"}, {"C", "CAGE7"}, {"VIP", "1"}}));
    m_dispatcher.OnServerMessage(Msg(63, "", {{"R", "O"}, {"N", "alice"}}));
    EXPECT_EQ(forgotten(), 0) << "the same account keeps its buddies across log-ins";
    EXPECT_EQ(lobbyForgot(), 0) << "and the tables it picked in the lobby";
    EXPECT_TRUE(m_dispatcher.Account().cashierAvailable);

    // A sign-up logs the new account in straight after the last one.
    strip.AddItem("News");
    // A buddy alert queued for the old account must not be shown to the new one. The strip is not
    // handed to the dispatcher, yet the log-in has to empty its queue.
    strip.AddAlert("*** Buddy list alert: carol ***");
    ASSERT_EQ(strip.QueuedAlerts(), 1u);
    m_dispatcher.OnServerMessage(Msg(63, "", {{"R", "O"}, {"N", "newbie"}}));
    const FrameAccount& a = m_dispatcher.Account();
    EXPECT_EQ(forgotten(), 1);
    EXPECT_EQ(lobbyForgot(), 1);
    EXPECT_EQ(strip.QueuedAlerts(), 0u);
    EXPECT_TRUE(a.cashierId.empty());
    EXPECT_FALSE(a.cashierAvailable);
    EXPECT_FALSE(a.vip);
    EXPECT_EQ(ToStd(a.screenName), "newbie");
}

// The strips learn news and alerts from their two message types only, whatever else carries "M".
TEST_F(DispatcherTest, NewsAndAlertsReachTheStripsAndNoOtherTypeDoes)
{
    ui::Window parent(nullptr, ui::WindowKind::TopLevel);
    CQZTicker strip(&parent);
    CTickerController& controller = CTickerController::Instance();
    // The controller is a shared instance, so it is stopped again at the end of the test. The
    // checks before that are non-fatal, which means the stop is reached even when one fails.
    controller.StartTickerController();
    m_dispatcher.OnServerMessage(Msg(msgtype::kNews, "", {{"M0", "Freeroll at 8"}}));
    // Carries the keys of both news and alerts under a type that is neither. Taking it by key
    // alone would leave two news items and two alerts instead of one each.
    m_dispatcher.OnServerMessage(Msg(500, "", {{"M0", "not news"}, {"M", "not an alert"}}));
    m_dispatcher.OnServerMessage(Msg(msgtype::kAlert, "", {{"M", "Big hand at table 3"}}));
    EXPECT_EQ(controller.News(), std::vector<std::string>{"Freeroll at 8"});
    EXPECT_EQ(strip.QueuedAlerts(), 1u);
    controller.StopTickerController();
}

// The reply names a player although it is refused. That name must stay out of the account, or the
// client would show someone who is not logged in.
TEST_F(DispatcherTest, RefusedLogInShowsTheReasonAndLeavesTheAccount)
{
    m_dispatcher.OnServerMessage(Msg(63, "", {{"R", "X"}, {"M", "Bad password"}, {"N", "mallory"}}));
    EXPECT_FALSE(m_dispatcher.Account().loggedIn);
    EXPECT_TRUE(m_dispatcher.Account().screenName.empty());
    EXPECT_NE(std::find(m_log.begin(), m_log.end(), "box:Login"), m_log.end());

    // Without "R" nothing past the machine description runs.
    m_log.clear();
    // This reply has no result, so it is neither an acceptance nor a refusal: no box opens, but
    // the message still goes on to the ticker.
    m_dispatcher.OnServerMessage(Msg(63, "", {{"N", "x"}}));
    EXPECT_EQ(m_log, (Log{"sysinfo", "ticker:63"}));
}

// The requested table is not in the map, so the seat cannot be taken yet. That must not cut the
// log-in short: the steps after the seat, such as the blocked flag and the hand-history page,
// still have to run.
TEST_F(DispatcherTest, SeatForAClosedTableStillSetsTheBlockedFlagAndOpensTheLog)
{
    m_dispatcher.Account().seatRequestTable = "closed";
    m_dispatcher.Account().seatRequestSeat = 2;
    m_dispatcher.OnServerMessage(Msg(63, "", {{"R", "O"}, {"N", "bob"}, {"RS", "1"}}));
    EXPECT_TRUE(m_dispatcher.Account().realMoneyBlocked);
    EXPECT_EQ(ToStd(m_dispatcher.Account().seatRequestTable), "closed"); // still waits
    EXPECT_FALSE(m_host.tools.loadedPath.empty());

    // A later reply without "RS" clears the flag.
    m_dispatcher.OnServerMessage(Msg(63, "", {{"R", "O"}, {"N", "bob"}}));
    EXPECT_FALSE(m_dispatcher.Account().realMoneyBlocked);
}

// The screen name comes from the server and becomes part of a path. With its slash escaped, "../x"
// is the single folder name "..%2Fx"; left as it is, it would climb out of the application's
// folder and create "x" directly in the data directory.
TEST_F(DispatcherTest, HostileScreenNameStaysInsideTheDataFolder)
{
    m_dispatcher.OnServerMessage(Msg(63, "", {{"R", "O"}, {"N", "../x"}}));
    const std::string path = m_host.tools.loadedPath;
    EXPECT_EQ(path, m_dir.Path() + "/ferrowpoker/..%2Fx/CurrentHandHistory.html");
    EXPECT_FALSE(std::filesystem::exists(m_dir.Path() + "/x"));

    // The first log-in left a path here. Clearing it makes an empty value prove that the second
    // name loaded nothing.
    m_host.tools.loadedPath.clear();
    m_dispatcher.OnServerMessage(Msg(63, "", {{"R", "O"}, {"N", ".."}}));
    EXPECT_TRUE(m_host.tools.loadedPath.empty()); // refused: no folder, no log
}

TEST_F(DispatcherTest, LostTableRequestsAreForgottenAtTheNextGameLinkUp)
{
    // Closes T1, so all four places are free and the four requests alone fill the limit.
    m_tables.Clear();
    for (const char* t : {"1", "2", "3", "4"})
        EXPECT_TRUE(m_dispatcher.CanJoinAnotherTable(t));
    EXPECT_EQ(m_tables.Places().requestsInFlight, 4);
    m_log.clear();
    EXPECT_FALSE(m_dispatcher.CanJoinAnotherTable("5"));
    EXPECT_EQ(m_log, (Log{"box:Table limit reached..."}));

    // The link drops with the four requests unanswered, and comes back.
    Sent(m_game);
    // A new game link means that answers to the old requests will not come. If they stayed
    // counted, the player would be locked out of new tables with none open.
    m_dispatcher.OnServerMessage(Msg(999));
    EXPECT_EQ(m_tables.Places().requestsInFlight, 0);
    Sent(m_game);
    EXPECT_TRUE(m_dispatcher.CanJoinAnotherTable("5"));
    EXPECT_EQ(Sent(m_game), (std::vector<std::string>{"64/5"}));
    // The answer to a counted request gives its place back, taking the count from 1 to 0.
    m_dispatcher.OnServerMessage(Msg(6, "5"));
    EXPECT_EQ(m_tables.Places().requestsInFlight, 0);
    EXPECT_EQ(m_log.back(), "ticker:6");
}

// The server's waiting-list count enters the table-limit sum: out-of-range values must neither
// wrap that sum nor lift the limit. T1 is open, so three more tables fit at most.
TEST_F(DispatcherTest, WaitingListCountFromTheServerKeepsTheTableLimit)
{
    // Each pair is the count sent and the joins still allowed. A count of 2 leaves 4 - 1 - 2 = 1.
    // Negative or unreadable values count as nothing and leave 3. The two large values block all
    // joins: 2147483647 would overflow a 32-bit sum, and 4294967296 would be cut to 0 in 32 bits.
    // The twenty-digit value does not fit 64 bits either and is treated as unreadable.
    const std::pair<const char*, int> cases[] = {
        {"2", 1}, {"-3", 3}, {"2147483647", 0}, {"4294967296", 0}, {"99999999999999999999", 3}, {"2x", 3}, {" 2", 3}};
    for (const auto& [count, joins] : cases) {
        // Requests from the row before are counted in the shared table map, so they are reset
        // here, and a new dispatcher starts each row without an earlier waiting-list count.
        m_tables.Places() = {};
        MessageDispatcher dispatcher{m_host, m_tables, m_game, m_list};
        dispatcher.OnServerMessage(Msg(83, "", {{"R", count}}));
        int joined = 0;
        // The bound of 8 ends the loop if the limit ever stops working. Each join uses a new name,
        // because a table that is already open is handled differently.
        while (joined < 8 && dispatcher.CanJoinAnotherTable(TString::FromInt(100 + joined)))
            ++joined;
        EXPECT_EQ(joined, joins) << "R=" << count;
    }
}

TEST_F(DispatcherTest, RequestThatCannotBeQueuedIsNotCounted)
{
    // Makes the game sink reject what it is given. The request must fail without taking a place,
    // since no answer would ever come to free it.
    m_game.refuse = true;
    EXPECT_FALSE(m_dispatcher.CanJoinAnotherTable("9"));
    EXPECT_EQ(m_tables.Places().requestsInFlight, 0);
}

// Four tables are open, which is the limit. Asking for one of them needs no new place, so it is
// raised without the limit box, and the result is false because nothing is left to join.
TEST_F(DispatcherTest, OpenTableIsOnlyBroughtForwardEvenAtTheLimit)
{
    FakeTable t2(m_log, "T2"), t3(m_log, "T3"), t4(m_log, "T4");
    m_tables.Set("T2", &t2);
    m_tables.Set("T3", &t3);
    m_tables.Set("T4", &t4);
    EXPECT_FALSE(m_dispatcher.CanJoinAnotherTable("T3"));
    EXPECT_EQ(m_log, (Log{"front:T3"}));

    m_log.clear();
    // An offer for a fifth table shows the box and is then declined to the server with type 80.
    m_dispatcher.OnServerMessage(Msg(38, "T9"));
    EXPECT_EQ(m_log, (Log{"box:Table limit reached...", "ticker:38"}));
    EXPECT_EQ(Sent(m_game), (std::vector<std::string>{"80/T9"}));
}

TEST_F(DispatcherTest, LinkUpsSendTheirGreetingsOnce)
{
    // The tab number is what the greeting carries as LC.
    m_host.lobbyFake.currentTab = 1;
    m_dispatcher.OnServerMessage(Msg(999));
    EXPECT_EQ(Sent(m_game), (std::vector<std::string>{"258/LC=1"}));
    EXPECT_EQ(m_log, (Log{"mainlinkup", "keepalive", "ticker:999"}));

    // The second list link-up must repeat neither the type 86 request nor the lobby's list
    // refresh. Both go by the list link, which has its own sink.
    m_dispatcher.OnServerMessage(Msg(1000));
    m_dispatcher.OnServerMessage(Msg(1000));
    EXPECT_EQ(Sent(m_list), (std::vector<std::string>{"86"}));
    EXPECT_EQ(std::count(m_log.begin(), m_log.end(), "lobby:alllists"), 1);
}

// The frame's chain takes the first group whatever the message's name; a named message of any
// other type is its table's, even when the chain would take it unnamed.
TEST_F(DispatcherTest, NamedMessagesReachTheirTableOnlyOutsideTheFirstGroup)
{
    // For these types only the absence of a table line is checked, because their own effects
    // differ from one to the next.
    const int32_t firstGroup[] = {63, 167, 69, 203, 49, 173, 176, 999, 1000, 83, 10, 38, 6, 31, 146, 175, 174, 149};
    const int32_t unnamedOnly[] = {36, 172, 78, 144, 168, 166, 160, 159, 161, 253};
    for (const int32_t type : firstGroup) {
        m_log.clear();
        m_dispatcher.OnServerMessage(Msg(type, "T1"));
        EXPECT_EQ(std::count(m_log.begin(), m_log.end(), "table:T1:" + T(type)), 0) << type;
    }
    for (const int32_t type : unnamedOnly) {
        m_log.clear();
        m_dispatcher.OnServerMessage(Msg(type, "T1"));
        EXPECT_EQ(m_log, (Log{"table:T1:" + T(type), "ticker:" + T(type)})) << type;
    }
    // Types 160 and 166 send "85" when they come without a name, so an empty link confirms that
    // the frame's own branch did not run for them here.
    EXPECT_TRUE(m_game.sent.empty());
}

// Separates the three visible results of a branch: the calls made, the full text of its boxes and
// the messages sent. The messages are built without a name so that they reach the frame rather
// than a table.
struct BranchCase {
    const char* label;
    int32_t type;
    std::vector<std::pair<const char*, const char*>> keys;
    Log log;
    std::vector<std::string> boxTexts;
    std::vector<std::string> sent; // on the game link
};

// What the player sees and what goes to the server for the frame's own notices and replies.
TEST_F(DispatcherTest, FrameBranchesShowAndSendWhatTheyShould)
{
    const std::string tail = ToStd(Brand().cashierErrorTail);
    // Empty and absent keys are not always alike. An empty E, A or R drops its part of the text,
    // while P counts by being present: it is empty in the first approved deposit and still adds
    // the promotion line. A deposit result with an error description skips the cashier but still
    // informs the buy-in.
    const std::vector<BranchCase> cases = {
        {"watch refused",
         31,
         {},
         {"progress:100", "box:Please wait", "ticker:31"},
         {"Please wait until the current hand is over before trying to watch this table"},
         {}},
        {"deposit failed with the server's error",
         159,
         {{"E", "card declined"}},
         {"box:Deposit failed", "ticker:159"},
         {"There was a problem with your deposit request. Error message:\r\n\r\ncard declined" + tail},
         {}},
        {"deposit failed without an error",
         159,
         {{"E", ""}},
         {"box:Deposit failed", "ticker:159"},
         {"There was a problem with your deposit request." + tail},
         {}},
        {"deposit approved with every part",
         160,
         {{"A", "$50.00"}, {"R", "X17"}, {"P", ""}},
         {"box:Money deposited", "ticker:160"},
         {"Your deposit request for $50.00 has been approved.\r\nReference number: X17\r\n\r\n"
          "Thank you for participating in our promotion!"},
         {"85"}},
        {"deposit approved with empty parts",
         160,
         {{"A", ""}, {"R", ""}},
         {"box:Money deposited", "ticker:160"},
         {"Your deposit request has been approved."},
         {"85"}},
        {"avatar saved",
         161,
         {},
         {"box:Avatar saved", "ticker:161"},
         {"Your avatar selection was successfully saved.\r\nClick 'Zevozo' to start playing poker.\r\n"
          "Click 'Cashier' for all your real money transactions\r\n\r\nIf you have any questions, "
          "please click 'Manager' for live chat with our staff."},
         {}},
        {"cashier available", 166, {{"C", "CAGE9"}}, {"lobby:menustate", "ticker:166"}, {}, {"85"}},
        {"deposit result with an error tells only the buy-in",
         176,
         {{"ERRORDESC", "declined"}, {"EXCHANGERATE", "9"}},
         {"buyin", "ticker:176"},
         {},
         {}},
        {"deposit result", 176, {{"EXCHANGERATE", "1.3"}}, {"lobby:cashier", "buyin", "ticker:176"}, {}, {}},
        {"cashier token reply", 253, {{"ST", "tok"}}, {"token", "ticker:253"}, {}, {}},
    };
    for (const BranchCase& c : cases) {
        m_log.clear();
        m_boxTexts.clear();
        auto m = Msg(c.type);
        for (const auto& [k, v] : c.keys)
            m->Set(k, v);
        m_dispatcher.OnServerMessage(std::move(m));
        EXPECT_EQ(m_log, c.log) << c.label;
        EXPECT_EQ(m_boxTexts, c.boxTexts) << c.label;
        EXPECT_EQ(Sent(m_game), c.sent) << c.label;
    }
}

// The second refusal arrives with no request left in flight. The count must stay at 0, since a
// negative count would allow one table too many.
TEST_F(DispatcherTest, CashierAndDepositRepliesKeepTheirAccountFields)
{
    m_tables.Places().requestsInFlight = 1;
    m_dispatcher.OnServerMessage(Msg(31));
    m_dispatcher.OnServerMessage(Msg(31));
    EXPECT_EQ(m_tables.Places().requestsInFlight, 0);

    m_dispatcher.OnServerMessage(Msg(166, "", {{"C", "CAGE9"}}));
    m_dispatcher.OnServerMessage(Msg(166)); // without "C" the id stays
    EXPECT_TRUE(m_dispatcher.Account().cashierAvailable);
    EXPECT_EQ(ToStd(m_dispatcher.Account().cashierId), "CAGE9");

    // A rate that comes with an error is ignored. The next reply has an empty ERRORDESC, which
    // counts as no error, so its rate is stored.
    m_dispatcher.OnServerMessage(Msg(176, "", {{"ERRORDESC", "declined"}, {"EXCHANGERATE", "9"}}));
    EXPECT_TRUE(m_dispatcher.Account().exchangeRate.empty());
    m_dispatcher.OnServerMessage(Msg(176, "", {{"ERRORDESC", ""}, {"EXCHANGERATE", "1.3"}}));
    EXPECT_EQ(ToStd(m_dispatcher.Account().exchangeRate), "1.3");
}

// T1 is open but nobody sits there, so only T2 may be told.
TEST_F(DispatcherTest, AllInsTextReachesOnlySeatedTables)
{
    FakeTable t2(m_log, "T2");
    t2.seated = true;
    m_tables.Set("T2", &t2);
    m_dispatcher.OnServerMessage(Msg(10, "", {{"C", "12"}}));
    EXPECT_EQ(m_log, (Log{"allins:T2", "ticker:10"}));
    EXPECT_EQ(ToStd(m_dispatcher.Account().allInsText), "12");

    m_log.clear();
    m_dispatcher.OnServerMessage(Msg(10)); // without "C" the text stays and nobody is told
    EXPECT_EQ(m_log, (Log{"ticker:10"}));
    EXPECT_EQ(ToStd(m_dispatcher.Account().allInsText), "12");
}

// Records how deep the dispatch was that reached it.
class DepthProbe : public CQZMessageReceiver {
public:
    explicit DepthProbe(const MessageDispatcher& d) : m_d(d) {}
    // The depth has to be read during the call, because it is back to 0 once the dispatch returns.
    void OnMessage(CQZMessage&) override { depth = m_d.DispatchDepth(); }
    int depth = 0;

private:
    const MessageDispatcher& m_d;
};

TEST_F(DispatcherTest, AMessageArrivingWhileAHandlersBoxIsOpenIsDispatchedInItsLoop)
{
    DepthProbe probe(m_dispatcher);
    auto token = RegisterMessageHandler(36, &probe);
    // The inner message is posted through a timer so that it really arrives from the nested loop.
    // Calling the dispatcher directly from the box would count as a handler calling back, which
    // debug builds reject.
    m_duringBox = [&] {
        QEventLoop loop; // the box's own loop
        QTimer::singleShot(0, &loop, [&] {
            m_dispatcher.OnServerMessage(Msg(36, "", {{"T", "hi"}}));
            loop.quit();
        });
        loop.exec();
    };
    m_dispatcher.OnServerMessage(Msg(31));
    // The inner message runs its whole route while the outer one waits in its box, so "ticker:31"
    // comes last.
    EXPECT_EQ(m_log, (Log{"progress:100", "box:Please wait", "notice:Attention:hi", "ticker:36", "ticker:31"}));
    // One level is the waiting type 31 message, the second is the type 36 message inside it.
    EXPECT_EQ(probe.depth, 2);
    EXPECT_EQ(m_dispatcher.DispatchDepth(), 0);
}

// A handler that hands a message straight back to the dispatcher breaks the rule that nesting
// comes only from a modal loop; debug builds stop there.
class CallingBack : public CQZMessageReceiver {
public:
    explicit CallingBack(MessageDispatcher& d) : m_d(d) {}
    // Uses 501 while the handler is registered for 500, so the nested message does not come back
    // here. Builds without the check therefore return instead of recursing without end.
    void OnMessage(CQZMessage&) override { m_d.OnServerMessage(std::make_unique<CQZMessage>(501)); }

private:
    MessageDispatcher& m_d;
};

TEST_F(DispatcherTest, AHandlerCallingBackDirectlyIsCaughtInDebugBuilds)
{
    // In this style the child process starts the test program again and runs this test from its
    // beginning, SetUp included, so it has a temporary folder of its own.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    CallingBack handler(m_dispatcher);
    auto token = RegisterMessageHandler(500, &handler);
    // The dying child never runs its destructors: it takes its own folder away first.
    EXPECT_DEBUG_DEATH(
        {
            std::filesystem::remove_all(m_dir.Path());
            m_dispatcher.OnServerMessage(Msg(500));
        },
        "loopLevel");
}

// The frame goes away while the limit box is open: the offer is neither declined nor passed
// on, and nothing of the dispatcher is touched again (the sanitizer would say).
TEST_F(DispatcherTest, ADispatcherDestroyedInsideItsBoxGoesNoFurther)
{
    // Together with T1 these fill the limit, so the offer below opens the box in which the
    // dispatcher is destroyed.
    FakeTable t2(m_log, "T2"), t3(m_log, "T3"), t4(m_log, "T4");
    m_tables.Set("T2", &t2);
    m_tables.Set("T3", &t3);
    m_tables.Set("T4", &t4);
    auto owned = std::make_unique<MessageDispatcher>(m_host, m_tables, m_game, m_list);
    // The call is made through a plain pointer because owned is emptied while the call is still
    // running. The pointer must not be used after that call.
    MessageDispatcher* dispatcher = owned.get();
    m_duringBox = [&] { owned.reset(); };
    dispatcher->OnServerMessage(Msg(38, "T9"));
    EXPECT_EQ(owned, nullptr);
    // Compare the limit test above, where the same offer also logs "ticker:38" and sends "80/T9".
    // Both would need members of the destroyed dispatcher.
    EXPECT_EQ(m_log, (Log{"box:Table limit reached..."}));
    EXPECT_TRUE(m_game.sent.empty());
}

// A table's log-in step shows a box in which another table is closed: the reply goes on with
// the tables still open and never calls the closed one.
TEST_F(DispatcherTest, ATableClosedWhileTheLogInReplyVisitsTablesIsSkipped)
{
    FakeTable t2(m_log, "T2");
    t2.seated = true;
    m_tables.Set("T2", &t2);
    // Runs during T1's log-in step and takes T2 out of the map. The test relies on T1 being
    // visited before T2.
    m_t1.onLogin = [&] { m_tables.Remove("T2", &t2); };
    m_dispatcher.OnServerMessage(Msg(63, "", {{"R", "O"}, {"N", "carol"}}));
    EXPECT_NE(std::find(m_log.begin(), m_log.end(), "login:T1"), m_log.end());
    EXPECT_EQ(std::find(m_log.begin(), m_log.end(), "login:T2"), m_log.end());
    // T2 is marked as seated, so a message about it here would mean the closed table was still
    // being served.
    EXPECT_TRUE(Sent(m_game).empty());
    EXPECT_TRUE(m_dispatcher.Account().loggedIn);
}

// Characters that could split or garble a path are replaced by a percent sign and their hex code:
// a slash gives %2F, a tab %09. The percent sign is escaped too, so the names "a/b" and "a%2Fb"
// cannot end up sharing a folder.
TEST(PlayerFolder, ScreenNamesBecomeOneSafeComponent)
{
    const std::pair<const char*, const char*> cases[] = {
        {"alice", "alice"}, {"Bob Smith", "Bob Smith"},  {"a/b", "a%2Fb"}, {"a\\b", "a%5Cb"},
        {"50%", "50%25"},   {"tab\there", "tab%09here"}, {"...", "..."},   {"../..", "..%2F.."},
    };
    for (const auto& [name, expected] : cases) {
        std::string out;
        EXPECT_TRUE(ScreenNamePathComponent(name, out)) << name;
        EXPECT_EQ(out, expected) << name;
    }
    std::string out;
    // The length is given explicitly because a plain C string would end at the zero byte and test
    // only "a".
    EXPECT_TRUE(ScreenNamePathComponent(TString("a\0b", 3), out));
    EXPECT_EQ(out, "a%00b");
    // An empty name or "." would mean the parent folder itself and ".." the one above it. None
    // contains a character to escape, so they are refused outright, whereas "..." is an ordinary
    // name and passes.
    for (const char* refused : {"", ".", ".."})
        EXPECT_FALSE(ScreenNamePathComponent(refused, out)) << refused;
}

} // namespace
