/*
 * Tests how ParseTourneyRow fills a CLobbyRow from the keys of one numbered row. A key is the row
 * number followed directly by a letter code, such as 7D or 2Sk. The list kind decides which fields
 * are read, and a stored row with the same tourney id supplies what an update leaves out.
 */
#include "lobby/core/tourney_row.h"

#include <gtest/gtest.h>

#include "shared/game_names.h"
#include "protocol/message.h"

namespace {

CQZMessage Message(std::initializer_list<std::pair<const char*, const char*>> keys)
{
    CQZMessage m(197);
    for (const auto& [k, v] : keys)
        m.Set(TString(k), TString(v));
    return m;
}

TEST(ParseTourneyRow, RequiredKeysAndKind)
{
    CLobbyRow r;
    EXPECT_FALSE(ParseTourneyRow(r, Message({{"7D", "1"}}), 7, TourneyListKind::kStt, {}));
    EXPECT_FALSE(ParseTourneyRow(r, Message({{"7I", "1"}}), 7, TourneyListKind::kStt, {}));
    EXPECT_EQ(r, CLobbyRow());
    EXPECT_EQ(r.kind, 3);

    ASSERT_TRUE(ParseTourneyRow(r, Message({{"7D", "12"}, {"7I", "900"}}), 7, TourneyListKind::kStt, {}));
    EXPECT_EQ(r.kind, 1); // no T and no stored row
    EXPECT_EQ(r.entryId, 12);
    EXPECT_EQ(r.tourneyId, 900);

    TourneyRowMap rows;
    rows[900] = r;
    // r still has kind 1 from the parse above, so a 2 after the next parse can only have come from
    // this stored row.
    rows[900].kind = 2;
    ASSERT_TRUE(ParseTourneyRow(r, Message({{"0D", "13"}, {"0I", "900"}}), 0, TourneyListKind::kStt, rows));
    EXPECT_EQ(r.kind, 2); // kept
    ASSERT_TRUE(ParseTourneyRow(r, Message({{"0D", "13"}, {"0I", "900"}, {"0T", "SINGLETOURNEY"}}), 0,
                                TourneyListKind::kStt, rows));
    // A T key in the message overrides the stored kind 2.
    EXPECT_EQ(r.kind, 3);
}

TEST(ParseTourneyRow, MttKeysAndUpdates)
{
    const CQZMessage full = Message({{"2D", "5"},
                                     {"2I", "77"},
                                     {"2T", "MULTITOURNEY"},
                                     {"2E", "HNL"},
                                     {"2N", "Sunday"},
                                     {"2C", "Jan 5, 14:30"},
                                     {"2B", "$10+$1"},
                                     {"2A", "a"},
                                     {"2U", "12"},
                                     {"2Z", "z"},
                                     {"2V", "1"},
                                     {"2R", "3"},
                                     {"2O", "4"},
                                     {"2F", "f"},
                                     {"2Sk", "ZKT"}});
    CLobbyRow r;
    ASSERT_TRUE(ParseTourneyRow(r, full, 2, TourneyListKind::kMtt, {}));
    EXPECT_EQ(r.kind, 2);
    EXPECT_EQ(ToStd(r.typeText), "NL");
    EXPECT_EQ(ToStd(r.name), "Sunday");
    EXPECT_EQ(ToStd(r.textC), "Jan 5, 14:30");
    EXPECT_EQ(ToStd(r.buyIn), "$10+$1");
    EXPECT_EQ(r.numberO, 4);
    // Joined in the order V, R, F, Sk, the values "1", "3", "f" and "ZKT" give one text, so a
    // mix-up between these fields shows as well.
    EXPECT_EQ(ToStd(r.textV) + ToStd(r.textR) + ToStd(r.textF) + ToStd(r.skin), "13fZKT");

    // The same keys in an STT list fill only the STT fields.
    CLobbyRow s;
    ASSERT_TRUE(ParseTourneyRow(s, full, 2, TourneyListKind::kStt, {}));
    EXPECT_EQ(ToStd(s.name), "Sunday");
    EXPECT_TRUE(s.textC.empty());
    EXPECT_TRUE(s.skin.empty());
    EXPECT_EQ(s.numberO, 0);

    TourneyRowMap rows{{77, r}};
    CLobbyRow u;
    // The update arrives as row 0 although the tourney was first parsed as row 2. The stored row
    // is found by tourney id 77, not by its position in the message, and the new entry id 6
    // replaces the 5.
    ASSERT_TRUE(ParseTourneyRow(u, Message({{"0D", "6"}, {"0I", "77"}, {"0U", "13"}, {"0O", "9"}}), 0,
                                TourneyListKind::kMtt, rows));
    EXPECT_EQ(ToStd(u.name), "Sunday");
    EXPECT_EQ(ToStd(u.textU), "13");
    EXPECT_EQ(u.numberO, 9);
    EXPECT_EQ(u.entryId, 6);
    EXPECT_EQ(ToStd(u.skin), "ZKT");
}

} // namespace
