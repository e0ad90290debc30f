// The local room against the client's own connection threads (verified TLS on the game
// link) and against raw frames where a client would never send them.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "protocol/comm_thread.h"
#include "protocol/data_comm_thread.h"
#include "protocol/message_types.h"
#include "server/peer.h"
#include "server/room/accounts.h"
#include "server/room/game_desk.h"
#include "server/room/room.h"
#include "server/wire.h"
#include "tests/server/link_fixture.h"

namespace {

// Bob's line leaves out the chips column on purpose, to show that it is optional and counts as
// zero.
constexpr char kAccounts[] = "# name password cash chips\n"
                             "demo  demo123  1250.50  5000\n"
                             "bob   pw       0\n";

// The marker keeps a missing field apart from one that is present but empty, which a plain empty
// string would not.
std::string Field(const CQZMessage& message, const char* key)
{
    TString value;
    return message.Get(key, value) ? ToStd(value) : "<absent>";
}

// Without a context the game link speaks plain bytes, which the raw-socket tests need; the tests
// that use GameClient pass true, since that client expects TLS.
std::unique_ptr<room::Room> OpenRoom(bool tls, room::RoomOptions options = {})
{
    auto context = tls ? std::make_unique<server::TlsServerContext>(Pki().serverCert, Pki().serverKey) : nullptr;
    return std::make_unique<room::Room>(room::Accounts::Parse(kAccounts, "test"), std::move(context), options);
}

// A repeat log-in differs only by the extra field R = 1. The room then leaves out the welcome,
// news and settings that follow a first log-in.
CQZMessage LogInRequest(const char* name, const char* password, bool repeat = false)
{
    CQZMessage m(msgtype::kLogin);
    if (repeat)
        m.Set("R", "1");
    m.Set("N", name);
    m.Set("P", password);
    m.Set("S", "03537");
    m.Set("S1", "");
    m.Set("S2", "");
    return m;
}

TString Address(uint16_t port)
{
    TString address;
    address.Format("127.0.0.1:%u", unsigned(port));
    return address;
}

// The client's game connection, verifying the room's certificate with "ca.pem".
class GameClient {
public:
    // Declared before the thread, so it is destroyed after it: the thread works on this frame for
    // as long as it runs.
    FakeFrame frame;
    std::unique_ptr<CCommThread> thread;

    explicit GameClient(uint16_t port)
    {
        // The address, TLS setting and certificate folder must be in place before StartThread,
        // because the thread connects with them on its own.
        frame.game.addresses = {Address(port)};
        frame.game.ssl = true;
        frame.game.programFolder = ProgramFolder(true);
        thread = std::make_unique<CCommThread>(frame);
        thread->StartThread();
    }
    ~GameClient()
    {
        // Joining without the stop request first would wait on a thread that has no reason to end.
        // Leaving a scope therefore also ends the client's link, which the buddy test uses.
        thread->RequestStop();
        thread->Join();
    }

    void Send(const CQZMessage& message) { thread->Link().Queue().Push(std::make_unique<CQZMessage>(message), false); }

    using Messages = std::vector<std::unique_ptr<CQZMessage>>;

    // Waits until the messages besides the link-up that have arrived satisfy `enough`, and
    // returns them.
    Messages TakeUntil(const std::function<bool(const Messages&)>& enough)
    {
        // Messages are moved out of the frame as they come, and `enough` sees the whole collection
        // at each poll, not just the new part. If time runs out, the result is whatever has
        // arrived, so callers must check it themselves.
        Messages got;
        Eventually([&] {
            for (auto& m : frame.TakeMessages())
                if (m->Type() != msgtype::kGameLinkUp)
                    got.push_back(std::move(m));
            return enough(got);
        });
        return got;
    }
    // May return more than `count`, since everything waiting in the frame is taken at once. An
    // exact comparison of the types then also catches surplus messages that came in the same
    // batch.
    Messages Take(size_t count)
    {
        return TakeUntil([count](const Messages& got) { return got.size() >= count; });
    }

    // The first message that matches, passing over the others (the rest of a log-in, news) that
    // may come before it or not, as the threads run.
    std::unique_ptr<CQZMessage> TakeFirst(const std::function<bool(const CQZMessage&)>& match)
    {
        // Everything collected up to the match is consumed, including the messages passed over, so
        // a later call finds only what arrives afterwards.
        Messages got = TakeUntil([&](const Messages& sofar) {
            return std::any_of(sofar.begin(), sofar.end(), [&](const auto& m) { return match(*m); });
        });
        for (auto& m : got)
            if (match(*m))
                return std::move(m);
        // Stands in when nothing matched, so that callers may dereference the result; its fields
        // read as "<absent>" and the comparison fails instead of crashing.
        return std::make_unique<CQZMessage>(0);
    }
};

std::vector<int32_t> Types(const std::vector<std::unique_ptr<CQZMessage>>& messages)
{
    std::vector<int32_t> types;
    for (const auto& m : messages)
        types.push_back(m->Type());
    return types;
}

// A plain client socket wrapped in the scripted peer's framing helpers.
std::unique_ptr<server::Peer> Connect(uint16_t port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(port);
    // Any failure gives null with the descriptor closed. The stop test relies on that null to see
    // that the port no longer accepts connections.
    if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        if (fd >= 0)
            ::close(fd);
        return nullptr;
    }
    return std::make_unique<server::Peer>(fd);
}

// Connects and exchanges the version; the status is the room's answer.
std::unique_ptr<server::Peer> Greet(uint16_t port, uint32_t version, uint32_t& status)
{
    std::unique_ptr<server::Peer> peer = Connect(port);
    std::string bytes;
    // The client speaks first: four bytes of version, then four bytes of status back. Null means
    // the exchange itself failed and leaves `status` untouched; a refused version still returns
    // the peer, so that the caller can watch the link close.
    if (!peer || !peer->Send(server::BigEndian32(version)) || !peer->Read(4, bytes))
        return nullptr;
    status = server::ReadBigEndian32(bytes);
    return peer;
}

TEST(RoomLogIn, AcceptedOverVerifiedTlsWithBalancesWelcomeAndNews)
{
    auto room = OpenRoom(true);
    GameClient client(room->GamePort());
    // The link-up message, 999, must be in before a request is sent. TakeUntil filters it out, so
    // it never shifts the indexes below.
    ASSERT_TRUE(client.frame.WaitFor("message 999"));
    client.Send(LogInRequest("demo", "demo123"));

    const auto got = client.Take(8);
    ASSERT_EQ(Types(got), (std::vector<int32_t>{msgtype::kLogin, msgtype::kPlayMoneyBalance, msgtype::kDepositResult,
                                                msgtype::kServerTimeAndMessage, msgtype::kNews,
                                                msgtype::kListPollInterval, msgtype::kPingTime, msgtype::kAlert}));
    EXPECT_EQ(Field(*got[0], "R"), "O");
    EXPECT_EQ(Field(*got[0], "N"), "demo");
    EXPECT_EQ(Field(*got[0], "RS"), "0");
    EXPECT_EQ(Field(*got[1], "AVAIL"), "5000");
    EXPECT_EQ(Field(*got[2], "DOLLARBALANCE"), "1250.50");
    EXPECT_EQ(Field(*got[2], "CURRENCYCODE"), "USD");
    EXPECT_NE(Field(*got[3], "MESSAGEDAY"), "<absent>");
    // A missing T would make stoll throw, and the bound rejects zero or a small counter in place
    // of a clock reading.
    EXPECT_GT(std::stoll(Field(*got[3], "T")), 1600000000LL);
    EXPECT_NE(Field(*got[4], "M0"), "<absent>");
}

TEST(RoomLogIn, RefusalsSendOnlyTheReplyAndTheLinkStaysUsable)
{
    auto room = OpenRoom(true);
    GameClient client(room->GamePort());
    ASSERT_TRUE(client.frame.WaitFor("message 999"));
    // Wrong password, password in the wrong case, unknown name and empty fields all get the same
    // code and text, so the reply does not tell which part was wrong.
    const std::vector<std::pair<const char*, const char*>> refused = {
        {"demo", "wrong"}, {"demo", "DEMO123"}, {"nobody", "demo123"}, {"", ""}};
    for (const auto& [name, password] : refused)
        client.Send(LogInRequest(name, password));
    client.Send(LogInRequest("bob", "pw"));

    // Four refusals of one message each, then the eight messages of bob's log-in, make twelve.
    // Bob's reply is therefore at index 4 and his play-money balance at index 5.
    const auto got = client.Take(refused.size() + 8);
    ASSERT_EQ(Types(got), (std::vector<int32_t>{63, 63, 63, 63, 63, 173, 176, 146, 189, 203, 172, 190}));
    for (size_t i = 0; i < refused.size(); ++i) {
        SCOPED_TRACE(refused[i].first);
        EXPECT_EQ(Field(*got[i], "R"), room::kLoginRefused);
        EXPECT_EQ(Field(*got[i], "M"), room::kLoginRefusedText);
        EXPECT_EQ(Field(*got[i], "N"), "<absent>");
    }
    EXPECT_EQ(Field(*got[4], "R"), "O");
    EXPECT_EQ(Field(*got[5], "AVAIL"), "0"); // no chips column
}

TEST(RoomLogIn, RepeatAfterReconnectionGetsReplyAndBalancesOnly)
{
    auto room = OpenRoom(true);
    GameClient client(room->GamePort());
    ASSERT_TRUE(client.frame.WaitFor("message 999"));
    // Names compare without case; the reply carries the account's own spelling.
    client.Send(LogInRequest("DEMO", "demo123", true));
    client.Send(LogInRequest("demo", "demo123", true));

    // Three messages for each of the two log-ins. The second is accepted on a link that is already
    // logged in.
    const auto got = client.Take(6);
    ASSERT_EQ(Types(got), (std::vector<int32_t>{63, 173, 176, 63, 173, 176}));
    EXPECT_EQ(Field(*got[0], "R"), "O");
    EXPECT_EQ(Field(*got[0], "N"), "demo");
}

TEST(RoomTables, OpenedAfterTheLogInAndOnRequestByName)
{
    room::RoomOptions options;
    // Pairs a screen name with the title of a table that the room opens for that person after the
    // log-in, without a request.
    options.opens = {{"demo", "Local Hold'em"}};
    auto room = OpenRoom(true, options);
    GameClient client(room->GamePort());
    ASSERT_TRUE(client.frame.WaitFor("message 999"));
    client.Send(LogInRequest("demo", "demo123"));
    // The request carries the table's number as the message name. It is queued right behind the
    // log-in, so its answer must come after the log-in's own messages.
    client.Send(CQZMessage(msgtype::kTableRequest, "10002"));

    // Each opened table then tells its state; computer players deal while a person watches, so
    // the first table's hand may already run when the second answer goes out.
    auto got = client.TakeUntil([](const GameClient::Messages& sofar) {
        const auto isOpen = [](const auto& m) { return m->Type() == msgtype::kOpenTable; };
        const auto isFirstState = [](const auto& m) { return m->Type() == 7 && ToStd(m->Name()) == "10001"; };
        return std::count_if(sofar.begin(), sofar.end(), isOpen) == 2 &&
               std::any_of(sofar.begin(), sofar.end(), isFirstState);
    });
    ASSERT_GE(got.size(), 9u);
    const std::vector<int32_t> types = Types(got);
    // Only the first nine types have a fixed order: eight of the log-in, then the first opened
    // table. What follows mixes table play with the second answer, so it is searched rather than
    // compared by position.
    EXPECT_EQ(std::vector<int32_t>(types.begin(), types.begin() + 9),
              (std::vector<int32_t>{63, 173, 176, 146, 189, 203, 172, 190, msgtype::kOpenTable}));
    std::vector<std::string> opened, stated;
    for (const auto& m : got) {
        if (m->Type() == msgtype::kOpenTable)
            opened.push_back(ToStd(m->Name()) + " " + Field(*m, "N") + " " + Field(*m, "QZ"));
        if (m->Type() == 7)
            stated.push_back(ToStd(m->Name()));
    }
    EXPECT_EQ(opened, (std::vector<std::string>{"10001 Local Hold'em PLAY", "10002 Aster REAL"}));
    EXPECT_NE(std::find(stated.begin(), stated.end(), "10001"), stated.end());
}

TEST(RoomTables, ABoughtInPersonIsDealtInAndAnswersItsQuery)
{
    room::RoomOptions options;
    options.opens = {{"demo", "Local Hold'em"}};
    options.seatDemo = true;
    options.tables.botDelayMinMs = options.tables.botDelayMaxMs = 0;
    // Short but not zero: without any pause the computer players' hands run back to back in one
    // step of the loop, and on a loaded machine the seat and the queries wait behind them.
    options.tables.pauseMs = 20;
    options.tables.showdownMs = 20;
    options.tables.botTrials = 2;
    auto room = OpenRoom(true, options);
    GameClient client(room->GamePort());
    ASSERT_TRUE(client.frame.WaitFor("message 999"));
    client.Send(LogInRequest("demo", "demo123"));

    std::vector<std::unique_ptr<CQZMessage>> got;
    // Drains the frame into `got`, then tells whether the type has come at any time so far, not
    // just in this batch. Nothing is thrown away, so the order of arrival can still be checked
    // later.
    const auto arrived = [&](int32_t type) {
        for (auto& m : client.frame.TakeMessages())
            got.push_back(std::move(m));
        return std::any_of(got.begin(), got.end(), [&](const auto& m) { return m->Type() == type; });
    };
    // Posting queries are answered by posting, the first action query by folding.
    size_t answered = 0;
    bool folded = false;
    ASSERT_TRUE(Eventually([&] {
        // Called for its draining alone; the loop below decides by itself when the wait is over.
        arrived(4);
        for (; answered < got.size(); ++answered) {
            const CQZMessage& m = *got[answered];
            if (m.Type() != 4 || folded)
                continue;
            EXPECT_EQ(ToStd(m.Name()), "10001");
            CQZMessage answer(75, m.Name());
            // Q is copied from the query so that the room can match the answer to it. The same "a"
            // button serves both kinds: it posts on a posting query and folds when the query's T
            // is "ACTION", which ends the loop.
            answer.Set("Q", TString(Field(m, "Q")));
            answer.Set("R", "a");
            answer.Set("T", "BUTTON");
            client.Send(answer);
            folded = Field(m, "T") == "ACTION";
        }
        return folded;
    }));
    // Finds the first message of a type. The iterators hold only until the next call of `arrived`,
    // which may grow the vector.
    const auto type = [&](int32_t t) {
        return std::find_if(got.begin(), got.end(), [&](const auto& m) { return m->Type() == t; });
    };
    // The table opened, its state, the seat, a hand dealt, and the person's turn.
    for (int32_t t : {6, 7, 55, 22, 0, 155, 12, 4})
        EXPECT_NE(type(t), got.end()) << t;
    EXPECT_LT(type(6) - got.begin(), type(7) - got.begin());
    ASSERT_TRUE(Eventually([&] { return arrived(19); })); // the fold, told to the table
    // The buy-in left the play chips in play.
    client.Send(CQZMessage(msgtype::kBalanceRequest));
    // The log-in already brought one 173, so the reply to the request is the second. Accepting the
    // first would read the balance from before the buy-in, hence also the search from the back.
    ASSERT_TRUE(Eventually([&] {
        arrived(173);
        return std::count_if(got.begin(), got.end(), [](const auto& m) { return m->Type() == 173; }) == 2;
    }));
    const auto last = std::find_if(got.rbegin(), got.rend(), [](const auto& m) { return m->Type() == 173; });
    EXPECT_EQ(Field(**last, "INPLAY"), "200");
}

TEST(RoomLinks, KeepAlivesReachBothClientThreadsAndListFramesAreTaken)
{
    room::RoomOptions options;
    // Short enough for several keep-alives to arrive within the wait. Nobody logs in here, so the
    // links carry no log-in traffic to make up the counts.
    options.keepAliveMs = 20;
    auto room = OpenRoom(true, options);
    GameClient game(room->GamePort());
    FakeFrame listFrame;
    listFrame.list.addresses = {Address(room->ListPort())};
    CDataCommThread list(listFrame);
    ASSERT_TRUE(list.StartThread());
    ASSERT_TRUE(listFrame.WaitFor("message 1000"));
    // The client's own list frames (type 86 and keep-alives) do not break the link.
    CQZMessage hello(86), beat(74);
    list.Link().Queue().Push(std::make_unique<CQZMessage>(hello), false);
    list.Link().Queue().Push(std::make_unique<CQZMessage>(beat), false);

    EXPECT_TRUE(Eventually([&] { return game.thread->ReceivedCount() >= 3 && list.ReceivedCount() >= 3; }));
    // A reconnection would announce the link a second time, so a count of one shows that both
    // links lasted through the exchange.
    EXPECT_EQ(listFrame.Count("message 1000"), 1); // never reconnected
    EXPECT_EQ(game.frame.Count("message 999"), 1);
    EXPECT_EQ(game.frame.Count("message 11") + listFrame.Count("message 11"), 0);
    // The list thread has no wrapper like GameClient, so it is stopped and joined by hand before
    // it and its frame go out of scope.
    list.RequestStop();
    list.Join();
}

TEST(RoomLinks, VersionIsCheckedPerLink)
{
    auto room = OpenRoom(false);
    struct Case {
        // The game link takes version 31 and the list link 32, and each refuses the other's.
        // Status 1 accepts; status 0 refuses, and the room then closes the link.
        bool game;
        uint32_t version, status;
    } cases[] = {{true, 31, 1}, {true, 32, 0}, {false, 32, 1}, {false, 31, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.game) + " " + std::to_string(c.version));
        // Neither of the two real answers, so a status that was never filled in cannot pass.
        uint32_t status = 99;
        auto peer = Greet(c.game ? room->GamePort() : room->ListPort(), c.version, status);
        ASSERT_TRUE(peer);
        EXPECT_EQ(status, c.status);
        if (c.status == 0) {
            EXPECT_TRUE(peer->WaitClosed());
        }
    }
}

TEST(RoomLinks, UnframableInputClosesTheLink)
{
    auto room = OpenRoom(false);
    // Each input is a bare header with no body behind it, so the room has to refuse on the header
    // alone instead of waiting for more. A list header is 13 bytes: four of marker, four of
    // length, one zero byte and four of type. The bad length is 1048577, one above the cap of
    // 1048576.
    struct Case {
        const char* what;
        bool game;
        std::string bytes;
    } cases[] = {
        {"game frame over 100000", true, server::BigEndian32(100001)},
        {"list bytes without the marker", false, std::string(13, 'x')},
        {"list body over the cap", false,
         server::BigEndian32(0xFFFFFFFFu) + server::BigEndian32((1u << 20) + 1) + std::string(1, '\0') +
             server::BigEndian32(74)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        uint32_t status = 0;
        auto peer = Greet(c.game ? room->GamePort() : room->ListPort(), c.game ? 31 : 32, status);
        ASSERT_TRUE(peer);
        ASSERT_TRUE(peer->Send(c.bytes));
        EXPECT_TRUE(peer->WaitClosed());
    }
    // A game frame of exactly the limit is read, not refused.
    uint32_t status = 0;
    auto peer = Greet(room->GamePort(), 31, status);
    ASSERT_TRUE(peer);
    // Both frames go out in one send. The log-in is understood only if the room consumes exactly
    // 100000 bytes of the first body and keeps the link open after a body that is no proper
    // message.
    ASSERT_TRUE(peer->Send(server::TextFrameOfBody(std::string(100000, 'a')) +
                           server::TextFrame(LogInRequest("demo", "demo123"))));
    CQZMessage reply;
    ASSERT_TRUE(peer->ExpectText(reply));
    EXPECT_EQ(reply.Type(), msgtype::kLogin);
}

TEST(RoomLinks, SilentClientIsDroppedAndStopClosesEveryLink)
{
    room::RoomOptions options;
    // The client sends its version and then nothing, so the limit alone must close the link.
    options.idleLimitMs = 50;
    auto quick = OpenRoom(false, options);
    uint32_t status = 0;
    auto silent = Greet(quick->ListPort(), 32, status);
    ASSERT_TRUE(silent);
    EXPECT_TRUE(silent->WaitClosed());

    // A second room with the default idle limit, so that the closing seen below comes from Stop
    // and not from silence.
    auto room = OpenRoom(false);
    auto game = Greet(room->GamePort(), 31, status);
    auto list = Greet(room->ListPort(), 32, status);
    auto early = Connect(room->GamePort()); // still before its version
    ASSERT_TRUE(game && list && early);
    room->Stop();
    EXPECT_TRUE(game->WaitClosed());
    EXPECT_TRUE(list->WaitClosed());
    EXPECT_TRUE(early->WaitClosed());
    EXPECT_FALSE(Connect(room->GamePort()));
}

TEST(RoomAccounts, FileLines)
{
    // Covers a blank line, an indented comment, both line endings and tabs as separators. The #
    // inside "p#ss" belongs to the password, as it does not begin the line. Amounts become cents:
    // 0.5 gives 50 and 7.25 gives 725.
    const room::Accounts accounts = room::Accounts::Parse("\n  # comment\r\nAnn\tp#ss   0.5\r\ncarl x 12 7.25\n", "f");
    ASSERT_EQ(accounts.Size(), 2u);
    const room::Account* ann = accounts.Find("ANN");
    ASSERT_TRUE(ann);
    EXPECT_EQ(ann->name, "Ann");
    EXPECT_EQ(ann->password, "p#ss");
    EXPECT_EQ(ann->cashCents, 50);
    EXPECT_EQ(ann->chipCents, 0);
    EXPECT_EQ(accounts.Find("carl")->chipCents, 725);
    // Names match whole, not by their beginning.
    EXPECT_FALSE(accounts.Find("car"));
}

TEST(RoomAccounts, BadLinesNameTheirLine)
{
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"a b\n", "f:1: expected"},
        {"# x\na b 1 2 3\n", "f:2: expected"},
        {"a b 12.345\n", "f:1: bad cash amount '12.345'"},
        {"a b -5\n", "bad cash"},
        {"a b 1e3\n", "bad cash"},
        {"a b 5.\n", "bad cash"},
        {"a b 21474836.48\n", "bad cash"},
        {"a b 1 x\n", "f:1: bad chip amount 'x'"},
        {"ann b 1\nANN c 2\n", "f:2: screen name 'ANN' listed twice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            room::Accounts::Parse(c.text, "f");
            // Reached only if Parse did not throw; without it an accepted bad line would pass
            // unnoticed.
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
        }
    }
}

TEST(RoomAccounts, Amounts)
{
    struct Case {
        const char* text;
        int32_t cents;
    } cases[] = {{"0", 0}, {"7", 700}, {"7.5", 750}, {"7.05", 705}, {"21474836.47", 2147483647}};
    for (const Case& c : cases) {
        // Starts at a value that no case expects, so that "0" passes only if the call really
        // stores its result.
        int32_t cents = -1;
        EXPECT_TRUE(room::ParseCents(c.text, cents)) << c.text;
        EXPECT_EQ(cents, c.cents) << c.text;
    }
}

} // namespace

TEST(RoomCommunity, BuddyComesOnlineAndANewPasswordLogsIn)
{
    const auto statusOf = [](const char* name) {
        // The name is captured by value because the returned matcher outlives the call that made
        // it.
        return [name](const CQZMessage& m) { return m.Type() == 187 && Field(m, "N") == name; };
    };
    auto room = OpenRoom(true);
    GameClient bob(room->GamePort());
    ASSERT_TRUE(bob.frame.WaitFor("message 999"));
    bob.Send(LogInRequest("bob", "pw"));
    // Waits for the first part of the log-in before going on; anything of it that comes later is
    // passed over by TakeFirst.
    bob.Take(5);
    CQZMessage add(184);
    add.Set("N", "demo");
    bob.Send(add);
    // Adding a buddy brings his present status at once: "0" while he is offline. This message is
    // consumed here, so the "0" expected at the end has to be a new one.
    EXPECT_EQ(Field(*bob.TakeFirst(statusOf("demo")), "S"), "0");

    {
        GameClient demo(room->GamePort());
        ASSERT_TRUE(demo.frame.WaitFor("message 999"));
        demo.Send(LogInRequest("demo", "demo123"));
        demo.Take(5);
        EXPECT_EQ(Field(*bob.TakeFirst(statusOf("demo")), "S"), "1");

        // P carries the current password and N the new one, although N is the screen name in a
        // log-in.
        CQZMessage change(81);
        change.Set("P", "demo123");
        change.Set("N", "fresh1");
        demo.Send(change);
        // Waiting for the notice makes sure that the change has been handled before the scope ends
        // and closes demo's link.
        EXPECT_EQ(Field(*demo.TakeFirst([](const CQZMessage& m) { return m.Type() == msgtype::kServerNotice; }), "T"),
                  "Your password has been changed.");
    }
    EXPECT_EQ(Field(*bob.TakeFirst(statusOf("demo")), "S"), "0") << "demo's link ended";

    GameClient again(room->GamePort());
    ASSERT_TRUE(again.frame.WaitFor("message 999"));
    again.Send(LogInRequest("demo", "demo123"));
    again.Send(LogInRequest("demo", "fresh1"));
    std::vector<std::string> replies;
    again.TakeUntil([&](const GameClient::Messages& sofar) {
        // Each poll passes all messages so far, so the list is rebuilt from the start; appending
        // would count the first reply twice.
        replies.clear();
        for (const auto& m : sofar)
            if (m->Type() == msgtype::kLogin)
                replies.push_back(Field(*m, "R"));
        return replies.size() >= 2;
    });
    // The old password is now refused and the new one accepted, in the order sent, so the change
    // outlives the link on which it was made.
    EXPECT_EQ(replies, (std::vector<std::string>{room::kLoginRefused, "O"}));
}
