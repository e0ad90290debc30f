/*
 * Checks the colours that CSubItemData derives from a ring record or a tourney row. A ring
 * record's background depends on its money kind, while a tourney row stays white and has its text
 * coloured by list kind, words in the name and the skin given to the constructor. ColorRef keeps
 * red in the low byte, so 0xA00000 is blue and 0x0000C8 is red.
 */
#include "lobby/core/row_colors.h"

#include <gtest/gtest.h>

namespace {

TEST(SubItemData, RingBackgroundByMoneyKind)
{
    LobbyListRecord ring;
    EXPECT_EQ(CSubItemData(ring).Back(), 0xFFFFFFu);
    ring.playMoney = 1;
    const CSubItemData play(ring);
    EXPECT_EQ(play.Back(), 0x91C1EEu);
    EXPECT_EQ(play.Text(), 0u);
    EXPECT_EQ(play.SelectedBack(), 0x6A240Au);
    EXPECT_EQ(play.SelectedText(), 0xFFFFFFu);
}

TEST(SubItemData, TourneyTextColours)
{
    struct Case {
        TourneyListKind list;
        const char* name;
        const char* skin;
        ColorRef text;
    };
    // Rows with two reasons for a colour fix the precedence: turbo beats feeder in the STT list,
    // rebuy beats freeroll in the MTT list, and a matching skin beats freeroll there. The skin may
    // be one part of "ABC:ZKT", but its case must match, and the STT list ignores it.
    const Case cases[] = {
        {TourneyListKind::kStt, "Holdem 6-max", "", 0},
        {TourneyListKind::kStt, "Speed Holdem", "", 0xA00000},
        {TourneyListKind::kStt, "holdem turbo", "", 0xA00000},
        {TourneyListKind::kStt, "Feeder turbo", "", 0xA00000},
        {TourneyListKind::kStt, "Feeder", "", 0x0000C8},
        {TourneyListKind::kStt, "Freeroll", "ZKT", 0},
        {TourneyListKind::kMtt, "Sunday rebuy", "", 0x0000C8},
        {TourneyListKind::kMtt, "Rebuy freeroll", "", 0x0000C8},
        {TourneyListKind::kMtt, "FreeRoll", "", 0xA00000},
        {TourneyListKind::kMtt, "Freeroll", "ZKT", 0x008000},
        {TourneyListKind::kMtt, "Sunday", "ABC:ZKT", 0x008000},
        {TourneyListKind::kMtt, "Sunday", "zkt", 0},
        {TourneyListKind::kMtt, "Turbo", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CLobbyRow row;
        row.name = TString(c.name);
        row.skin = TString(c.skin);
        const CSubItemData item(row, c.list, "ZKT");
        EXPECT_EQ(item.Text(), c.text);
        EXPECT_EQ(item.Back(), 0xFFFFFFu);
        EXPECT_EQ(item.Row(), row);
    }
}

} // namespace
