/*
 * Tests how a table description, sent as keys with text values, becomes typed settings. One test
 * reads a complete message, a table varies stakes, seats, game and type, and the last leaves out
 * one required key at a time.
 */
#include "shared/table_settings.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Keys = std::vector<std::pair<const char*, const char*>>;

CQZMessage TableMessage(const Keys& keys)
{
    CQZMessage message(6, "Local Hold'em");
    for (const auto& [key, value] : keys)
        message.Set(key, value);
    return message;
}

// Blinds are parsed into hundredths, so "$1/$2" gives 100 and 200, while buy-ins and rebuys stay
// text. The structure has no key of its own: it follows from the game code, HNL giving "NL".
TEST(TableSettings, ReadsEveryKeyOfTheDescription)
{
    const CQZMessage message = TableMessage({{"N", "Local Hold'em"},
                                             {"M", "9"},
                                             {"ET", "HNL"},
                                             {"S", "$1/$2"},
                                             {"QZ", "REAL"},
                                             {"NS", "40"},
                                             {"XS", "200"},
                                             {"NR", "10"},
                                             {"XR", "100"},
                                             {"RT", "50"},
                                             {"VIP", "1"},
                                             {"TRNID", "77"}});
    ZevozOettings s;
    ASSERT_TRUE(ParseZevozOettings(message, s));
    EXPECT_EQ(ToStd(s.name), "Local Hold'em");
    EXPECT_EQ(ToStd(s.gameCode), "HNL");
    EXPECT_EQ(ToStd(s.structure), "NL");
    EXPECT_EQ(ToStd(s.stakes), "$1/$2");
    EXPECT_EQ(s.smallBlind, 100);
    EXPECT_EQ(s.bigBlind, 200);
    EXPECT_EQ(s.seats, 9);
    EXPECT_EQ(s.kind, 1);
    EXPECT_EQ(s.tableType, 0);
    EXPECT_EQ(ToStd(s.minBuyIn), "40");
    EXPECT_EQ(ToStd(s.maxBuyIn), "200");
    EXPECT_EQ(ToStd(s.minRebuy), "10");
    EXPECT_EQ(ToStd(s.maxRebuy), "100");
    EXPECT_EQ(ToStd(s.rebuyLimit), "50");
    EXPECT_TRUE(s.vip);
    EXPECT_EQ(s.tourneyId, 77);
}

TEST(TableSettings, StakesSeatsAndTableTypes)
{
    // Stakes drop "$" and thousands commas and count in hundredths: "1,000" becomes 100000.
    // Further decimals are cut, not rounded, so "2.555" gives 255. In these rows 9 seats give kind
    // 1, 6 give 5 and 2 give 9, while 7 or unreadable seats give 0. The types REAL, PLAY,
    // MULTITOURNEY and SINGLETOURNEY map to 0, 1, 2 and 3.
    const struct {
        const char* stakes;
        const char* seats;
        const char* code;
        const char* type;
        int32_t small, big, kind, tableType;
        const char* structure;
    } cases[] = {
        {"1,000/2,000", "6", "OPL", "PLAY", 100000, 200000, 5, 1, "PL"},
        {"$0.25/$0.50", "2", "LST", "MULTITOURNEY", 25, 50, 9, 2, "Lim"},
        {"2.555/5", "9", "HST", "SINGLETOURNEY", 255, 500, 1, 3, "Lim"},
        {"100", "9", "HNL", "REAL", 0, 0, 1, 0, "NL"}, // no "/": no blinds
        {"$/$", "x", "HNL", "REAL", 0, 0, 0, 0, "NL"}, // no digits, no seat count
        {"3/6", "7", "ZNL", "REAL", 300, 600, 0, 0, ""}, // seats or game the rooms do not deal
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stakes);
        ZevozOettings s;
        // Parsing succeeds in each row: unusable stakes, seats or game codes leave zeros or an
        // empty structure and do not reject the message.
        ASSERT_TRUE(ParseZevozOettings(
            TableMessage({{"N", "t"}, {"M", c.seats}, {"ET", c.code}, {"S", c.stakes}, {"QZ", c.type}}), s));
        EXPECT_EQ(ToStd(s.stakes), c.stakes);
        EXPECT_EQ(s.smallBlind, c.small);
        EXPECT_EQ(s.bigBlind, c.big);
        EXPECT_EQ(s.kind, c.kind);
        EXPECT_EQ(s.tableType, c.tableType);
        EXPECT_EQ(ToStd(s.structure), c.structure);
        // These messages carry neither VIP nor TRNID, so both fields show their defaults.
        EXPECT_FALSE(s.vip);
        EXPECT_EQ(s.tourneyId, 0);
    }
}

TEST(TableSettings, NameGameCodeAndTableTypeAreRequired)
{
    // Holds no stakes, as those are not among the required keys. Each round copies all pairs but
    // one, which ties the refusal to that key.
    const Keys full = {{"N", "t"}, {"M", "9"}, {"ET", "HNL"}, {"QZ", "REAL"}};
    for (const char* missing : {"N", "ET", "QZ"}) {
        SCOPED_TRACE(missing);
        Keys keys;
        for (const auto& k : full)
            if (std::string(k.first) != missing)
                keys.push_back(k);
        ZevozOettings s;
        EXPECT_FALSE(ParseZevozOettings(TableMessage(keys), s));
    }
}

} // namespace
