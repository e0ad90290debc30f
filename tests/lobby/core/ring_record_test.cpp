/*
 * Pins down how ParseTableRow turns one numbered row of a table list message into a
 * LobbyListRecord. The tests build a message from key and value pairs, parse the row whose keys
 * start with "3_" and compare the fields. When the map of stored rows holds the same table id, a
 * partial row is completed from it, so one test parses a full row first and then hands it back as
 * the store for shorter ones.
 */
#include "lobby/core/ring_record.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

#include "protocol/message.h"

namespace {

using Keys = std::initializer_list<std::pair<const char*, const char*>>;

CQZMessage Message(Keys keys)
{
    CQZMessage m(147);
    for (const auto& [k, v] : keys)
        m.Set(TString(k), TString(v));
    return m;
}

LobbyListRecord Parse(Keys keys, const LobbyListMap& rows = {})
{
    LobbyListRecord r;
    // EXPECT and not ASSERT, because a gtest ASSERT needs a function that returns void. After a
    // failure the caller still gets the record and its own checks run on it.
    EXPECT_TRUE(ParseTableRow(r, Message(keys), TString("3_"), rows));
    return r;
}

// An initializer_list only points at its elements; they live as long as this namespace-scope
// constant, so the tests can pass it around by value.
const Keys kFullRow = {{"3_1", "1001"}, {"3_2", "HNL"},   {"3_3", "Alpha"},   {"3_4", "$0.50/$1"}, {"3_5", "4"},
                       {"3_6", "$12"},  {"3_7", "16.40"}, {"3_8", "1,234.5"}, {"3_9", "$12"},      {"3_10", "7"},
                       {"3_11", "6"},   {"3_12", "Real"}, {"3_13", "2.5"},    {"3_14", "1"}};

TEST(ParseTableRow, FullRow)
{
    const LobbyListRecord r = Parse(kFullRow);
    EXPECT_EQ(ToStd(r.tableId), "1001");
    EXPECT_EQ(ToStd(r.tableName), "Alpha");
    EXPECT_EQ(ToStd(r.gameCode), "HNL");
    EXPECT_EQ(ToStd(r.typeText), "NL");
    EXPECT_EQ(ToStd(r.text6), "$12");
    EXPECT_EQ(ToStd(r.players), "4 / 6");
    EXPECT_EQ(r.seats, 6);
    EXPECT_EQ(r.tableClass, 2);
    EXPECT_EQ(r.playMoney, 0);
    EXPECT_EQ(r.lowStake, 50);
    EXPECT_EQ(r.highStake, 100);
    // 16.40 has no exact binary form, so a product with 100 that is cut to an integer can come out
    // one short.
    EXPECT_EQ(r.amount7, 1640); // exact, not 1639
    // The comma is dropped and the single decimal counts as tenths: 1,234.5 becomes 123450
    // hundredths.
    EXPECT_EQ(r.amount8, 123450);
    EXPECT_EQ(r.amount9, 0); // a leading "$" reads 0
    EXPECT_EQ(r.amount10, 700);
    EXPECT_EQ(r.amount13, 250);
    EXPECT_TRUE(r.flag14);
}

TEST(ParseTableRow, RowWithoutTableIdIsSkipped)
{
    LobbyListRecord r;
    // A value set beforehand shows that a refused row leaves the record as it was.
    r.tableName = TString("kept");
    EXPECT_FALSE(ParseTableRow(r, Message({{"3_2", "HST"}, {"4_1", "9"}}), TString("3_"), {}));
    EXPECT_EQ(ToStd(r.tableName), "kept");
}

TEST(ParseTableRow, ReadsOnlyItsOwnKeys)
{
    // The decoys are near misses of real keys: no number, a leading zero, a trailing letter, a
    // number past 14, and prefixes of rows 30, 33 and 2. If one were read, "x" would show up in a
    // field or spoil a count.
    const LobbyListRecord r = Parse({{"3_", "x"},
                                     {"3_03", "x"},
                                     {"3_3x", "x"},
                                     {"3_15", "x"},
                                     {"30_3", "x"},
                                     {"33_3", "x"},
                                     {"3_3", "Alpha"},
                                     {"3_1", "8"},
                                     {"2_5", "x"},
                                     {"3_5", "1"}});
    EXPECT_EQ(ToStd(r.tableId), "8");
    EXPECT_EQ(ToStd(r.tableName), "Alpha");
    EXPECT_EQ(ToStd(r.players), "1 / 0");
    EXPECT_TRUE(r.gameCode.empty());
}

TEST(ParseTableRow, MoneyKindAndStakes)
{
    struct Case {
        const char* stakes;
        const char* field12; // null: absent
        int playMoney;
        int32_t low;
        int32_t high;
    };
    // Field 12 decides the money kind when present, in whatever case. Without it a "$" in the
    // stakes means real money, so "100/200" and "Freeroll" are play money. Stakes without a "/"
    // give 0 for both amounts, as "$5" shows.
    const Case cases[] = {
        {"$0.50/$1", nullptr, 0, 50, 100},
        {"100/200", nullptr, 1, 10000, 20000},
        {"$1,000/$2,000", nullptr, 0, 100000, 200000},
        {"100/200", "REAL", 0, 10000, 20000},
        {"$1/$2", "play", 1, 100, 200},
        {"$1/$2", "rEaL", 0, 100, 200},
        {"Freeroll", nullptr, 1, 0, 0},
        {"$5", nullptr, 0, 0, 0},
        {"1/2/3", nullptr, 1, 100, 200}, // the high stake ends at the second "/"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stakes);
        CQZMessage m = Message({{"3_1", "7"}, {"3_4", c.stakes}});
        // The key is left out altogether for null, since an absent field is what sends the parser
        // to the stakes text.
        if (c.field12)
            m.Set(TString("3_12"), TString(c.field12));
        LobbyListRecord r;
        ASSERT_TRUE(ParseTableRow(r, m, TString("3_"), {}));
        EXPECT_EQ(r.playMoney, c.playMoney);
        EXPECT_EQ(r.lowStake, c.low);
        EXPECT_EQ(r.highStake, c.high);
    }
}

TEST(ParseTableRow, UpdateRowCompletesFromTheStoredRow)
{
    LobbyListMap rows;
    rows[TString("1001")] = Parse(kFullRow);
    const LobbyListRecord r = Parse({{"3_1", "1001"}, {"3_5", "2"}, {"3_6", "$40"}}, rows);
    EXPECT_EQ(ToStd(r.tableName), "Alpha");
    EXPECT_EQ(ToStd(r.gameCode), "HNL");
    EXPECT_EQ(ToStd(r.stakes), "$0.50/$1");
    EXPECT_EQ(r.lowStake, 50);
    EXPECT_EQ(r.highStake, 100);
    EXPECT_EQ(r.amount7, 1640);
    EXPECT_EQ(r.amount8, 123450);
    EXPECT_EQ(r.amount13, 0); // never kept
    // The new count 2 is joined with the 6 seats of the stored row.
    EXPECT_EQ(ToStd(r.players), "2 / 6");
    EXPECT_EQ(ToStd(r.text6), "$40");
    EXPECT_EQ(r.tableClass, 2);
    EXPECT_EQ(r.playMoney, 0); // from the stored stakes
    EXPECT_TRUE(r.flag14);

    // Freeroll stakes leave the stored stakes; a new game code without seats keeps the class.
    const LobbyListRecord f = Parse({{"3_1", "1001"}, {"3_4", "Freeroll"}, {"3_2", "OPL"}}, rows);
    EXPECT_EQ(f.lowStake, 50);
    EXPECT_EQ(f.highStake, 100);
    // The money kind follows the incoming "Freeroll", which has no "$", while the two amounts
    // above stay those of the stored stakes.
    EXPECT_EQ(f.playMoney, 1);
    EXPECT_EQ(ToStd(f.typeText), "PL");
    EXPECT_EQ(f.tableClass, 2);
    EXPECT_EQ(ToStd(f.players), "4 / 6");

    // Another table id starts from nothing.
    const LobbyListRecord n = Parse({{"3_1", "1002"}, {"3_5", "1"}}, rows);
    EXPECT_EQ(ToStd(n.players), "1 / 0");
    EXPECT_TRUE(n.tableName.empty());
    EXPECT_EQ(n.amount7, 0);
}

} // namespace
