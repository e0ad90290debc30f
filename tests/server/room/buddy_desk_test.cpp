/*
 * Plays log-ins, log-outs and requests against BuddyDesk and reads what comes back by two routes:
 * messages in the answer to the person asking, and messages pushed to other people through a
 * callback. Time is passed in as milliseconds, so delayed events are tested without waiting. The
 * tests cover the demo account's made-up buddies, presence and its privacy setting, the profile
 * and the password. Later steps in a test build on the state left by earlier ones.
 */
#include <gtest/gtest.h>

#include "protocol/message_types.h"
#include "server/room/catalog.h"
#include "server/room/buddy_desk.h"

namespace {

// The marker tells a missing field from one that is present but empty, a difference several checks
// rely on.
std::string Field(const CQZMessage& m, const char* key)
{
    TString value;
    return m.Get(key, value) ? ToStd(value) : "<absent>";
}

CQZMessage Request(int32_t type, std::initializer_list<std::pair<const char*, std::string>> fields = {})
{
    CQZMessage m(type);
    for (const auto& [key, value] : fields)
        m.Set(key, TString(value));
    return m;
}

// Bundles the desk with its accounts and a record of what it pushes to others. The callback holds
// the address of this object, so it must not be copied or moved. `desk` comes last because it is
// built from `accounts` and its callback writes to `delivered`; both must exist before it and
// outlive it.
struct Desk {
    room::Accounts accounts = room::Accounts::Parse("demo demo123 0\nann a 0\nbob b 0\n", "test");
    std::vector<std::pair<room::PersonId, CQZMessage>> delivered;
    room::BuddyDesk desk;

    // The second option is the delay in milliseconds before Bert comes online.
    explicit Desk(bool seeds)
        : desk(accounts, {seeds, 10000},
               [this](room::PersonId person, const CQZMessage& m) { delivered.emplace_back(person, m); })
    {}

    // The log-in reply has to be in the answer first: the desk puts the privacy setting BA into
    // that message and adds one message per buddy after it.
    room::DeskAnswer LogIn(room::PersonId person, const std::string& account, uint64_t now = 0)
    {
        room::DeskAnswer answer;
        answer.messages.push_back(CQZMessage(msgtype::kLogin));
        desk.LogIn(person, account, now, answer);
        return answer;
    }
    room::DeskAnswer Ask(room::PersonId person, const CQZMessage& request)
    {
        room::DeskAnswer answer;
        // True means the desk took the request; somebody who is not logged in gets false.
        EXPECT_TRUE(desk.Answer(person, request, answer));
        return answer;
    }
};

} // namespace

TEST(BuddyDesk, DemoBuddiesAtLogInAndBertAfterTheDelay)
{
    Desk d(true);
    const room::DeskAnswer in = d.LogIn(1, "demo", 5000);
    // The log-in reply and three buddies. The checks below go by position: Ann, Bert, Cleo.
    ASSERT_EQ(in.messages.size(), 4u);
    EXPECT_EQ(Field(in.messages[0], "BA"), "ALL");
    const CQZMessage& ann = in.messages[1];
    EXPECT_EQ(Field(ann, "N"), "Ann");
    EXPECT_EQ(Field(ann, "S"), "1");
    EXPECT_EQ(Field(ann, "T0"), room::kDemoTableName);
    EXPECT_EQ(Field(ann, "I0"), std::to_string(room::kDemoTableId));
    EXPECT_EQ(Field(ann, "T1"), "<absent>");
    EXPECT_EQ(Field(in.messages[2], "N"), "Bert");
    EXPECT_EQ(Field(in.messages[2], "S"), "0");
    EXPECT_EQ(Field(in.messages[2], "T0"), "<absent>");
    EXPECT_EQ(Field(in.messages[3], "N"), "Cleo");

    // Logged in at 5000 with a delay of 10000, so Bert is due at 15000. One millisecond earlier
    // Due adds nothing.
    EXPECT_EQ(d.desk.NextMs(1), 15000u);
    room::DeskAnswer early;
    d.desk.Due(1, 14999, early);
    EXPECT_TRUE(early.messages.empty());
    room::DeskAnswer due;
    d.desk.Due(1, 15000, due);
    ASSERT_EQ(due.messages.size(), 1u);
    EXPECT_EQ(Field(due.messages[0], "N"), "Bert");
    EXPECT_EQ(Field(due.messages[0], "S"), "1");
    // The largest value means nothing is waiting for this person.
    EXPECT_EQ(d.desk.NextMs(1), UINT64_MAX);

    // Bert stays online for a later log-in, which has nobody left to wait for.
    const room::DeskAnswer again = d.LogIn(2, "demo", 20000);
    EXPECT_EQ(Field(again.messages[2], "S"), "1");
    EXPECT_EQ(d.desk.NextMs(2), UINT64_MAX);

    // He leaves with the demo's last link and comes again after its next log-in.
    d.desk.LogOut(1);
    // Persons 1 and 2 are both links of the demo account, so it takes this second log-out to send
    // Bert offline and start the delay afresh: 30000 + 10000 = 40000.
    d.desk.LogOut(2);
    const room::DeskAnswer later = d.LogIn(3, "demo", 30000);
    EXPECT_EQ(Field(later.messages[2], "S"), "0");
    EXPECT_EQ(d.desk.NextMs(3), 40000u);
}

TEST(BuddyDesk, PresenceReachesListersAndObeysPrivacy)
{
    Desk d(false);
    d.LogIn(1, "ann");
    // Type 184 adds a buddy, 185 removes one and 186 sets the privacy. Bob is offline at this
    // point, so the single delivery counted below comes from his log-in.
    d.Ask(1, Request(184, {{"N", "bob"}}));
    d.LogIn(2, "bob");
    ASSERT_EQ(d.delivered.size(), 1u);
    EXPECT_EQ(d.delivered[0].first, 1u);
    EXPECT_EQ(Field(d.delivered[0].second, "N"), "bob");
    EXPECT_EQ(Field(d.delivered[0].second, "S"), "1");

    d.desk.LogOut(2);
    ASSERT_EQ(d.delivered.size(), 2u);
    EXPECT_EQ(Field(d.delivered[1].second, "S"), "0");

    // Under "LIST" bob shows only to those on his own list.
    d.delivered.clear();
    d.LogIn(3, "bob");
    d.Ask(3, Request(186, {{"BA", "LIST"}}));
    d.desk.LogOut(3);
    // Drops what the log-in and log-out of person 3 pushed, leaving just the effect of the next
    // log-in.
    d.delivered.clear();
    // The setting belongs to the account and not to the link: bob returns as person 4 and is still
    // on "LIST".
    const room::DeskAnswer in = d.LogIn(4, "bob");
    EXPECT_EQ(Field(in.messages[0], "BA"), "LIST");
    ASSERT_EQ(d.delivered.size(), 1u);
    EXPECT_EQ(Field(d.delivered[0].second, "S"), "0") << "ann is not on bob's list";
    d.Ask(4, Request(184, {{"N", "Ann"}}));
    // Ann can see bob now that she is on his list. Adding him again in capitals finds the existing
    // entry instead of making a second one.
    const room::DeskAnswer added = d.Ask(1, Request(184, {{"N", "BOB"}}));
    ASSERT_EQ(added.messages.size(), 1u);
    EXPECT_EQ(Field(added.messages[0], "N"), "bob") << "the first spelling stays";
    EXPECT_EQ(Field(added.messages[0], "S"), "1");

    d.Ask(1, Request(185, {{"N", "Bob"}}));
    // Clears earlier pushes so that the log-out alone is measured.
    d.delivered.clear();
    d.desk.LogOut(4);
    EXPECT_TRUE(d.delivered.empty()) << "removed: nobody lists bob";
}

TEST(BuddyDesk, ProfileAndPassword)
{
    Desk d(true);
    room::DeskAnswer none;
    EXPECT_FALSE(d.desk.Answer(9, Request(71), none)) << "not logged in";
    d.LogIn(1, "demo");
    // Type 71 asks for the profile and 72 saves it. A save names its fields while the reply
    // numbers them: LOCATION returns as ITEM0 and AGE as ITEM11.
    const room::DeskAnswer items = d.Ask(1, Request(71));
    ASSERT_EQ(items.messages.size(), 1u);
    EXPECT_EQ(items.messages[0].Type(), 175);
    EXPECT_EQ(Field(items.messages[0], "ITEM0"), "Leeds");
    EXPECT_EQ(Field(items.messages[0], "ITEM10"), "Female");
    EXPECT_EQ(Field(items.messages[0], "ITEM11"), "30-39");

    EXPECT_EQ(Field(d.Ask(1, Request(72, {{"LOCATION", std::string(256, 'x')}})).messages[0], "RESULT"), "ERROR");
    EXPECT_EQ(Field(d.Ask(1, Request(71)).messages[0], "ITEM0"), "Leeds") << "a refused save stores nothing";
    EXPECT_EQ(Field(d.Ask(1, Request(72, {{"LOCATION", "York"}, {"AGE", "60+"}})).messages[0], "RESULT"), "OK");
    const room::DeskAnswer after = d.Ask(1, Request(71));
    EXPECT_EQ(Field(after.messages[0], "ITEM0"), "York");
    EXPECT_EQ(Field(after.messages[0], "ITEM1"), "") << "a save replaces every entry";
    EXPECT_EQ(Field(after.messages[0], "ITEM11"), "60+");

    // P is the current password and N the new one. A refusal and a success both arrive as text in
    // a message, so the accounts are checked as well to see which password holds.
    const room::DeskAnswer wrong = d.Ask(1, Request(81, {{"P", "nope"}, {"N", "x"}}));
    EXPECT_EQ(wrong.messages[0].Type(), msgtype::kServerNotice);
    EXPECT_NE(Field(wrong.messages[0], "T").find("not been changed"), std::string::npos);
    EXPECT_TRUE(d.accounts.PasswordMatches("demo", "demo123"));
    const room::DeskAnswer changed = d.Ask(1, Request(81, {{"P", "demo123"}, {"N", "fresh1"}}));
    EXPECT_EQ(Field(changed.messages[0], "C"), "Change password");
    EXPECT_EQ(Field(changed.messages[0], "T"), "Your password has been changed.");
    // Account names match in any case.
    EXPECT_TRUE(d.accounts.PasswordMatches("DEMO", "fresh1"));
    EXPECT_FALSE(d.accounts.PasswordMatches("demo", "demo123"));
}

TEST(BuddyDesk, TheLocationGivenAtSignUpStartsTheProfile)
{
    Desk d(false);
    // The location is stored before any log-in and under another spelling of the name, yet bob's
    // profile finds it.
    d.desk.SignedUp("Bob", "Localtown");
    d.LogIn(1, "bob");
    const room::DeskAnswer items = d.Ask(1, Request(71));
    EXPECT_EQ(Field(items.messages[0], "ITEM0"), "Localtown");
    EXPECT_EQ(Field(items.messages[0], "ITEM1"), "");
}

// The busy buddy's status names every place she is at, more than a buddy's menu lists.
TEST(BuddyDesk, BusyBuddyAtSevenTablesAndSixTourneys)
{
    // Built by hand because the Desk helper sets just the first two options and cannot switch the
    // busy buddy on.
    room::Accounts accounts = room::Accounts::Parse("demo demo123 0\n", "test");
    room::BuddyDeskOptions options;
    options.demoSeeds = true;
    options.busyBuddy = true;
    room::BuddyDesk desk(accounts, options, [](room::PersonId, const CQZMessage&) {});
    room::DeskAnswer answer;
    answer.messages.push_back(CQZMessage(msgtype::kLogin));
    desk.LogIn(1, "demo", 0, answer);
    // Points into answer.messages, so that vector must not change while the pointer is in use.
    const CQZMessage* dot = nullptr;
    for (const CQZMessage& m : answer.messages)
        if (Field(m, "N") == "Dot")
            dot = &m;
    ASSERT_NE(dot, nullptr);
    EXPECT_EQ(Field(*dot, "S"), "1");
    // Numbering starts at 0: T6 and I6 are the seventh table and T7 must be missing. In the same
    // way O5 and Y5 are the sixth tourney and O6 must be missing.
    EXPECT_NE(Field(*dot, "T6"), "<absent>");
    EXPECT_NE(Field(*dot, "I6"), "<absent>");
    EXPECT_EQ(Field(*dot, "T7"), "<absent>");
    EXPECT_NE(Field(*dot, "O5"), "<absent>");
    EXPECT_NE(Field(*dot, "Y5"), "<absent>");
    EXPECT_EQ(Field(*dot, "O6"), "<absent>");
    // Without the option the demo's buddies are the usual three.
    Desk usual(true);
    EXPECT_EQ(usual.LogIn(1, "demo").messages.size(), 4u);
}
