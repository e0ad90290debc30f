/*
 * Feeds client messages to a GameDesk by direct calls, with no socket, and checks the two halves
 * of each DeskAnswer: the messages for the client and the notes for the log. A desk remembers who
 * logged in on it, so the order of calls matters: avatar choices and the sender in table notes
 * need a log-in first, and tables opened at log-in come once per desk. Desks in a test share the
 * fixture's accounts and list of tables to open, and some also get a bank or a file of table
 * names.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "protocol/message_types.h"
#include "server/room/catalog.h"
#include "server/room/game_desk.h"

namespace room {
namespace {

// The marker tells a missing key from one that is present but empty.
std::string Field(const CQZMessage& message, const char* key)
{
    TString value;
    return message.Get(key, value) ? ToStd(value) : "<absent>";
}

// Setting R marks the log-in as a repeated one, which the desk answers with fewer messages.
CQZMessage LogIn(const char* name, bool repeat = false)
{
    CQZMessage m(msgtype::kLogin);
    m.Set("N", name);
    m.Set("P", "pw");
    if (repeat)
        m.Set("R", "1");
    return m;
}

std::vector<int32_t> Types(const DeskAnswer& answer)
{
    std::vector<int32_t> types;
    for (const CQZMessage& m : answer.messages)
        types.push_back(m.Type());
    return types;
}

// Built anew for each test, so an account signed up in one is unknown in the next. The open list
// starts empty, and a test that needs entries fills it before it makes its desk.
struct DeskFixture : ::testing::Test {
    Accounts accounts = Accounts::Parse("demo pw 10 5000\nbob pw 0\n", "test");
    std::vector<OpenOnLogin> opens;
};

TEST_F(DeskFixture, TableRequestByIdOrNameOpensTheTableWithItsDescription)
{
    GameDesk desk(accounts, opens);
    // The id and the name must lead to the same table, and the name is matched without regard to
    // case: the catalog spells it Local Hold'em.
    for (const char* name : {"10001", "local hold'em"}) {
        const DeskAnswer answer = desk.Answer(CQZMessage(msgtype::kTableRequest, name), 0);
        ASSERT_EQ(Types(answer), std::vector<int32_t>{msgtype::kOpenTable});
        const CQZMessage& six = answer.messages[0];
        EXPECT_EQ(ToStd(six.Name()), "10001");
        const std::pair<const char*, const char*> keys[] = {
            {"N", "Local Hold'em"}, {"M", "9"},  {"ET", "HNL"}, {"S", "1/2"},  {"QZ", "PLAY"}, {"NS", "40"},
            {"XS", "200"},          {"NR", "2"}, {"XR", "200"}, {"RT", "200"}, {"VIP", "0"},   {"TRNID", "0"},
        };
        for (const auto& [key, value] : keys)
            EXPECT_EQ(Field(six, key), value) << key;
        ASSERT_EQ(answer.notes.size(), 1u);
        EXPECT_NE(answer.notes[0].find("opened 10001"), std::string::npos) << answer.notes[0];
    }
    // A real-money table says so, with its limits in dollars and cents.
    const CatalogTable* real = nullptr;
    // The loop has no break, so the last table that fits is used; any of them would do, because
    // the checks depend only on the three properties tested here.
    for (const CatalogTable& t : RingTables())
        if (!t.playMoney && t.lowCents == 50 && t.gameCode == "HNL")
            real = &t;
    // Stops the test before a null pointer is followed, should the catalog hold no such table.
    ASSERT_NE(real, nullptr);
    const DeskAnswer answer = desk.Answer(CQZMessage(msgtype::kTableRequest, TString(std::to_string(real->id))), 0);
    EXPECT_EQ(Field(answer.messages.at(0), "QZ"), "REAL");
    EXPECT_EQ(Field(answer.messages.at(0), "S"), "$0.50/$1");
    // NS follows the stakes: 40 at 1/2 and 20 at $0.50/$1, forty times the lower limit in both.
    EXPECT_EQ(Field(answer.messages.at(0), "NS"), "20");

    // A scene's tourney table opens as a multi-table tourney's, its rebuy at the tourney's price.
    GameDesk tourney(accounts, opens, nullptr, {}, {}, 10001);
    // The same request as before, but this desk was given 10001 as its tourney table, so QZ is no
    // longer PLAY and NR is $5 instead of 2.
    const DeskAnswer opened = tourney.Answer(CQZMessage(msgtype::kTableRequest, "10001"), 0);
    EXPECT_EQ(Field(opened.messages.at(0), "QZ"), "MULTITOURNEY");
    EXPECT_EQ(Field(opened.messages.at(0), "NR"), "$5");
}

// What the lobby needs at log-in besides the account: its poll periods, a ping time and an alert.
TEST_F(DeskFixture, ALogInBringsThePollPeriodsThePingAndAnAlert)
{
    GameDesk desk(accounts, opens);
    const DeskAnswer answer = desk.Answer(LogIn("demo"), 0);
    // Returns a pointer into the answer's own messages, valid only while that answer lives, or
    // null when the type is missing. That is why each use is preceded by an ASSERT.
    const auto find = [&](int32_t type) -> const CQZMessage* {
        for (const CQZMessage& m : answer.messages)
            if (m.Type() == type)
                return &m;
        return nullptr;
    };
    const CQZMessage* poll = find(msgtype::kListPollInterval);
    ASSERT_TRUE(poll);
    EXPECT_EQ(Field(*poll, "L"), "10000");
    EXPECT_EQ(Field(*poll, "P"), "5000");
    ASSERT_TRUE(find(msgtype::kPingTime));
    EXPECT_NE(Field(*find(msgtype::kPingTime), "PINGTIME"), "<absent>");
    ASSERT_TRUE(find(msgtype::kAlert));
    EXPECT_NE(Field(*find(msgtype::kAlert), "M"), "<absent>");

    const DeskAnswer out = desk.Answer(CQZMessage(msgtype::kLogout), 0);
    EXPECT_TRUE(out.messages.empty());
    // The note still names the account, so the desk must read the name before it forgets it.
    EXPECT_EQ(out.notes, std::vector<std::string>{"log-out: demo"});
}

TEST_F(DeskFixture, AnAvatarChoiceIsConfirmedWithItsIndex)
{
    GameDesk desk(accounts, opens);
    const auto choose = [&](const char* x) {
        CQZMessage m(73);
        m.Set("X", x);
        return desk.Answer(m, 0);
    };
    EXPECT_TRUE(choose("5").messages.empty()); // before the log-in
    desk.Answer(LogIn("demo"), 0);
    const DeskAnswer chosen = choose("17");
    ASSERT_EQ(Types(chosen), std::vector<int32_t>{msgtype::kAvatarIndex});
    EXPECT_EQ(Field(chosen.messages[0], "AVATARNDX"), "17");
    // The refused values are an empty one, a word, a negative number, 907, and a number too large
    // for 32 bits. Each gets no message at all rather than an error.
    for (const char* bad : {"", "x", "-1", "907", "99999999999"})
        EXPECT_TRUE(choose(bad).messages.empty()) << bad;
}

TEST_F(DeskFixture, UnknownTableGetsAnUnnamedOpeningThatOpensNothing)
{
    GameDesk desk(accounts, opens);
    // An empty name, an unknown id and an unknown name are all answered, but with a nameless
    // opening that lacks the description keys, so the client is not left without a reply.
    for (const char* name : {"", "12", "No Such Table"}) {
        const DeskAnswer answer = desk.Answer(CQZMessage(msgtype::kTableRequest, name), 0);
        ASSERT_EQ(Types(answer), std::vector<int32_t>{msgtype::kOpenTable}) << name;
        EXPECT_EQ(ToStd(answer.messages[0].Name()), "");
        EXPECT_EQ(Field(answer.messages[0], "ET"), "<absent>");
    }
}

TEST_F(DeskFixture, OpenOnLoginFollowsTheFirstLoginOfThatAccountOnly)
{
    // The first entry matches the account demo in spite of its capitals, the second names a table
    // that does not exist, and the third belongs to someone else and must have no effect.
    opens = {{"DEMO", "Local Hold'em"}, {"demo", "nothing here"}, {"carl", "10001"}};
    GameDesk desk(accounts, opens);
    EXPECT_EQ(desk.Account(), "");
    const DeskAnswer first = desk.Answer(LogIn("demo"), 0);
    // The order counts too: the log-in's own eight messages come first and the table last, which
    // is why the next check can take it from the back.
    EXPECT_EQ(Types(first), (std::vector<int32_t>{63, 173, 176, 146, 189, 203, 172, 190, msgtype::kOpenTable}));
    EXPECT_EQ(ToStd(first.messages.back().Name()), "10001");
    EXPECT_EQ(desk.Account(), "demo");
    EXPECT_EQ(first.notes.size(), 3u); // the log-in, the table, the table that is not there

    // A repeated log-in on the same desk brings just the first three messages and does not open
    // the table again.
    EXPECT_EQ(Types(desk.Answer(LogIn("demo", true), 0)), (std::vector<int32_t>{63, 173, 176}));
    // A second desk with the same list shows that the entries go by account: bob has none, so he
    // gets the eight messages and no table.
    GameDesk other(accounts, opens);
    EXPECT_EQ(Types(other.Answer(LogIn("bob"), 0)), (std::vector<int32_t>{63, 173, 176, 146, 189, 203, 172, 190}));
}

TEST_F(DeskFixture, OpenFileNamesTablesOnlyWhileItExists)
{
    const std::string path = ::testing::TempDir() + "desk-open-tables.txt";
    // A file left by an earlier run would spoil the first check, which needs it to be absent.
    std::remove(path.c_str());
    // Makes a new desk on each call, because a desk opens its tables only at its first log-in.
    const auto opened = [&] {
        GameDesk desk(accounts, opens, nullptr, {}, path);
        std::vector<std::string> names;
        for (const CQZMessage& m : desk.Answer(LogIn("demo"), 0).messages)
            if (m.Type() == msgtype::kOpenTable)
                names.push_back(ToStd(m.Name()));
        return names;
    };
    EXPECT_TRUE(opened().empty());
    // The unnamed stream closes at the end of this statement, so the text is on disk before a desk
    // looks for it. The content mixes line endings, a blank line, an id and a name; the expected
    // result is 10022 and then 10001, in file order.
    std::ofstream(path) << "10022\r\n\nLocal Hold'em\n";
    EXPECT_EQ(opened(), (std::vector<std::string>{"10022", "10001"}));
    std::remove(path.c_str());
    EXPECT_TRUE(opened().empty());
}

TEST_F(DeskFixture, TableMessagesAreNotedWithTheirSenderAndAnsweredWithNothing)
{
    GameDesk desk(accounts, opens);
    // The log-in gives the desk the name that the notes below show before the @.
    desk.Answer(LogIn("demo"), 0);
    for (int32_t type : {msgtype::kLeaveTable, msgtype::kSitOut, msgtype::kSitOutTourney}) {
        CQZMessage m(type, "10001");
        m.Set("S", "1");
        const DeskAnswer answer = desk.Answer(m, 0);
        EXPECT_TRUE(answer.messages.empty());
        ASSERT_EQ(answer.notes.size(), 1u);
        EXPECT_EQ(answer.notes[0].rfind("table " + std::to_string(type), 0), 0u) << answer.notes[0];
        EXPECT_NE(answer.notes[0].find("demo@10001"), std::string::npos) << answer.notes[0];
    }
}

} // namespace
} // namespace room

namespace room {
namespace {

CQZMessage SignUpRequest(const char* name, const char* password)
{
    CQZMessage m(msgtype::kSignUp);
    m.Set("N", name);
    m.Set("P", password);
    return m;
}

TEST_F(DeskFixture, ASignUpJoinsTheBookAndTheBankAndLogsIn)
{
    Bank bank(accounts);
    // The bank is built from the same accounts before the desk gets its address, and the account
    // is created only later, so the sign-up itself has to bring the new player into the bank.
    GameDesk desk(accounts, opens, &bank);
    DeskAnswer answer = desk.Answer(SignUpRequest("newbie", "pass"), 0);
    ASSERT_EQ(answer.messages.size(), 1u);
    EXPECT_EQ(Field(answer.messages[0], "R"), "O");
    EXPECT_EQ(answer.notes, std::vector<std::string>{"sign-up: newbie"});

    CQZMessage login(msgtype::kLogin);
    login.Set("N", "newbie");
    login.Set("P", "pass");
    answer = desk.Answer(login, 0);
    ASSERT_GE(answer.messages.size(), 2u);
    EXPECT_EQ(Field(answer.messages[0], "R"), "O");
    // A new account starts with 5000, the figure the buy-in below is taken from.
    EXPECT_EQ(Field(answer.messages[1], "AVAIL"), "5000");
    EXPECT_EQ(desk.Account(), "newbie");
    // The bank holds the new account's chips: it buys in, and the balance follows.
    EXPECT_TRUE(bank.BuyIn("NewBie", true, 100000));
    answer = desk.Answer(CQZMessage(msgtype::kPlayChipsBalanceRequest), 0);
    // The buy-in is counted in hundredths: 100000 is 1000 chips, so 5000 becomes 4000 with 1000 in
    // play. The bank finds the account although NewBie is spelt with other capitals.
    ASSERT_GE(answer.messages.size(), 1u);
    EXPECT_EQ(Field(answer.messages[0], "AVAIL"), "4000");
    EXPECT_EQ(Field(answer.messages[0], "INPLAY"), "1000");
}

TEST_F(DeskFixture, ASignUpIsRefusedForATakenNameOrABadOne)
{
    GameDesk desk(accounts, opens);
    // A null text means that the wording is left open and only the presence of some M is checked.
    struct {
        const char* name;
        const char* password;
        const char* text;
    } const cases[] = {
        {"DEMO", "pass", "Player with name DEMO already exists"}, // another case of a taken name
        {"", "pass", nullptr},
        {"twelve_chars", "pass", nullptr},
        {" lead", "pass", nullptr},
        {"trail ", "pass", nullptr},
        {"short", "abc", nullptr},
    };
    for (const auto& c : cases) {
        // One desk takes all the refusals in turn, so a refused sign-up must not stop the next
        // from being judged.
        const DeskAnswer answer = desk.Answer(SignUpRequest(c.name, c.password), 0);
        ASSERT_EQ(answer.messages.size(), 1u) << c.name;
        EXPECT_EQ(Field(answer.messages[0], "R"), "F") << c.name;
        if (c.text)
            EXPECT_EQ(Field(answer.messages[0], "M"), c.text);
        else
            EXPECT_NE(Field(answer.messages[0], "M"), "<absent>");
    }
    // Still demo and bob: no refused name was added to the book.
    EXPECT_EQ(accounts.Size(), 2u);
}

} // namespace
} // namespace room
