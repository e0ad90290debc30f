/*
 * Checks the room's built-in lists of ring tables and tourneys against the rules that the lobby
 * and the tables depend on. The larger tests walk a whole list, check each entry by itself and
 * collect sets of ids, names, codes or states. The sets are then compared with what must be
 * covered, so a gap in the list fails as well as a bad entry. Further tests look up single tables
 * by name or id and read their opening message.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "framework/amount.h"
#include "shared/game_names.h"
#include "server/room/catalog.h"
#include "server/room/table_opening.h"

namespace room {
namespace {

// Reads one side of a stakes text such as "$1" back into cents, leaving out the dollar sign so
// that real and play money go through the same parser.
int32_t StakeCents(const std::string& side)
{
    std::string digits;
    for (char c : side)
        if (c != '$')
            digits += c;
    return ParseAmountStr(TString(digits));
}

TEST(Catalog, RingTablesCoverEveryCodeSeatCountAndMoneyKindTheLobbyKnows)
{
    // The switches are global to the process and affect how game codes are read, so they are set
    // back to their defaults at the end of the test.
    SetGameSwitches({true, true});
    std::set<std::string> codes;
    std::set<std::tuple<std::string, int, bool>> kinds;
    std::set<uint32_t> ids;
    std::set<std::string> names;
    for (const CatalogTable& t : RingTables()) {
        SCOPED_TRACE(t.name);
        // insert reports false for a value already in the set, which makes this a check for
        // duplicates; the same idiom is used for names, seats and tourneys.
        EXPECT_TRUE(ids.insert(t.id).second);
        EXPECT_TRUE(names.insert(t.name).second);
        codes.insert(t.gameCode);
        kinds.insert({t.gameCode, t.seats, t.playMoney});
        // The client's own rules name the code and class the table.
        EXPECT_NE(GetGameName(TString(t.gameCode), true), "");
        EXPECT_NE(ParseGameKind(TString(t.gameCode), t.seats), 0);
        // Real money shows its "$", play chips none; both sides read back as the stakes.
        const size_t slash = t.stakes.find('/');
        ASSERT_NE(slash, std::string::npos);
        // Both sides are truth values: a dollar sign must be present exactly when the table is not
        // for play money.
        EXPECT_EQ(t.stakes.find('$') != std::string::npos, !t.playMoney);
        if (!t.playMoney) {
            EXPECT_TRUE(t.stakes[0] == '$' && t.stakes[slash + 1] == '$');
        }
        EXPECT_EQ(StakeCents(t.stakes.substr(0, slash)), t.lowCents);
        EXPECT_EQ(StakeCents(t.stakes.substr(slash + 1)), t.highCents);
        EXPECT_LT(t.lowCents, t.highCents);
        EXPECT_LT(0, t.minBuyInCents);
        EXPECT_LT(t.minBuyInCents, t.maxBuyInCents);
        // Seated computer players: one per seat, each with a stack the table allows.
        EXPECT_LE(int(t.players.size()), t.seats);
        std::set<std::string> seated;
        for (size_t i = 0; i < t.players.size(); ++i) {
            // Computer players fill the seats from 0 up without gaps, so any free seats are the
            // highest numbers.
            EXPECT_EQ(t.players[i].seat, int(i));
            EXPECT_TRUE(seated.insert(t.players[i].name).second);
            EXPECT_GE(t.players[i].chipsCents, t.minBuyInCents);
            EXPECT_LE(t.players[i].chipsCents, t.maxBuyInCents);
        }
        // Works both ways: a full table must have a waiting list, and a table with a free seat
        // must not.
        EXPECT_EQ(!t.waiting.empty(), t.Full());
        // An average pot needs hands being played, which takes two players; with fewer it must be
        // zero.
        EXPECT_EQ(t.averagePotCents > 0, t.players.size() >= 2);
    }
    EXPECT_EQ(codes.size(), 21u);
    for (const std::string& code : codes) {
        // Codes starting with S or T seat 8 at a full ring and the others 9. With 6 and 2 seats as
        // well, and both kinds of money, each code needs six tables, 126 for the 21 codes.
        const int ring = code[0] == 'S' || code[0] == 'T' ? 8 : 9;
        for (int seats : {ring, 6, 2})
            for (bool play : {false, true})
                EXPECT_TRUE(kinds.count({code, seats, play})) << code << " " << seats << " " << play;
    }
    SetGameSwitches({});
}

TEST(Catalog, OnePrivateTableOpensAsPrivate)
{
    int privateTables = 0;
    for (const CatalogTable& t : RingTables())
        privateTables += t.privateTable ? 1 : 0;
    EXPECT_EQ(privateTables, 1);
    const CatalogTable* vip = FindTable(kPrivateTableName);
    ASSERT_NE(vip, nullptr);
    EXPECT_TRUE(vip->privateTable);
    EXPECT_EQ(vip->id, kPrivateTableId);
    TString flag;
    // The opening message must carry the flag in both cases: "1" for the private table and "0" for
    // an ordinary one, not a missing field.
    EXPECT_TRUE(OpeningMessage(*vip).Get("VIP", flag) && flag == "1");
    EXPECT_TRUE(OpeningMessage(*FindTable(kDemoTableName)).Get("VIP", flag) && flag == "0");
}

TEST(Catalog, EachFamilyHasAFewDozenTablesSomeFullSomeEmpty)
{
    for (int f = 0; f < kFamilies; ++f) {
        const auto tables = RingTablesOf(Family(f));
        SCOPED_TRACE(f);
        EXPECT_GE(tables.size(), 24u);
        EXPECT_LE(tables.size(), 40u);
        int full = 0, empty = 0;
        for (const CatalogTable* t : tables) {
            // Full() is a truth value added as 0 or 1, so this counts the tables.
            full += t->Full();
            empty += t->players.empty();
        }
        EXPECT_GT(full, 2);
        EXPECT_GT(empty, 2);
    }
}

TEST(Catalog, DemoTableIsFoundByIdOrNameInAnyCase)
{
    const CatalogTable* demo = FindTable("Local Hold'em");
    ASSERT_NE(demo, nullptr);
    EXPECT_EQ(demo->id, kDemoTableId);
    EXPECT_EQ(demo->gameCode, "HNL");
    EXPECT_EQ(demo->seats, 9);
    EXPECT_TRUE(demo->playMoney);
    EXPECT_FALSE(demo->Full()); // a person can sit down
    EXPECT_GE(demo->players.size(), 2u); // and hands are dealt before anyone does
    // Digits are looked up as an id. The pointers are compared, so each lookup must lead to the
    // very same entry.
    EXPECT_EQ(FindTable("10001"), demo);
    EXPECT_EQ(FindTable("LOCAL HOLD'EM"), demo);
    // Case is ignored but spaces are not: a trailing one makes it a different name.
    EXPECT_EQ(FindTable("Local Hold'em "), nullptr);
    EXPECT_EQ(FindTable(""), nullptr);
    EXPECT_EQ(FindTable("99"), nullptr);
}

TEST(Catalog, TourneysCarryTheStatesAndNamesTheListsColourSortAndFilter)
{
    std::set<uint32_t> ids, entries;
    // Keyed by whether the tourney has several tables, because the two kinds have different sets
    // of states.
    std::map<bool, std::set<std::string>> statuses;
    std::set<std::string> skins;
    bool fullMtt = false;
    std::string allNames;
    for (const CatalogTourney& t : Tourneys()) {
        EXPECT_TRUE(ids.insert(t.id).second);
        EXPECT_TRUE(entries.insert(t.entryId).second) << t.name;
        // Relies on the order of the enum: tourneys exist just for the families up to this one,
        // the three that the loop near the end goes through.
        EXPECT_LE(int(t.family), int(Family::kOmahaHiLo));
        EXPECT_LE(t.registered, t.maxPlayers) << t.name;
        EXPECT_EQ(t.kind, t.multiTable ? "MULTITOURNEY" : "SINGLETOURNEY");
        statuses[t.multiTable].insert(t.status);
        // The separator keeps a searched word from being found across the end of one name and the
        // start of the next.
        allNames += t.name + "|";
        if (t.multiTable) {
            skins.insert(t.skins);
            fullMtt = fullMtt || t.registered == t.maxPlayers;
            EXPECT_FALSE(t.start.empty());
        }
    }
    // Whole sets are compared, so a new state in the catalog must be added here too. "Canceled"
    // and "Cancelled" are separate states among the multi-table tourneys, and both must occur.
    EXPECT_EQ(statuses[false], (std::set<std::string>{"Open", "In progress", "Finished", "Cancelled"}));
    EXPECT_EQ(statuses[true], (std::set<std::string>{"Registering", "Starts in 25 min", "Starting", "Starting now",
                                                     "In progress", "Finished", "Canceled", "Cancelled"}));
    EXPECT_EQ(skins, (std::set<std::string>{"", "ABC", "XYZ:ZKT", "ZKT"}));
    EXPECT_TRUE(fullMtt);
    for (const char* word : {"Turbo", "Speed", "Feeder", "Freeroll", "Rebuy"})
        EXPECT_NE(allNames.find(word), std::string::npos) << word;
    for (int f = 0; f < 3; ++f)
        for (bool multi : {false, true})
            EXPECT_GE(TourneysOf(Family(f), multi).size(), 5u);
    EXPECT_TRUE(TourneysOf(Family::kBadugi, false).empty());
}

} // namespace
} // namespace room
