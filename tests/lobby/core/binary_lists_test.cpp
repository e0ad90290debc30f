// Lists as the list link decodes them (rows left in the body) merge exactly as the same keys set
// one by one: rows, stored maps, codes, groups and tree values alike.
#include <gtest/gtest.h>

#include <string>

#include "lobby/core/merge_ring.h"
#include "lobby/core/merge_tourney.h"
#include "protocol/binary_form.h"
#include "protocol/message.h"
#include "tests/protocol/wire_bytes.h"

namespace {

CQZMessage Decoded(ListKind kind, const std::string& body)
{
    TString buffer(BinaryFrame(uint32_t(ListTypeOf(kind, 0)), body, true));
    CQZMessage m;
    EXPECT_EQ(m.ParseBinary(buffer), FrameResult::kMessage);
    EXPECT_NE(m.Rows(), nullptr);
    return m;
}

// The same message with every row key listed among its fields.
CQZMessage Listed(const CQZMessage& m)
{
    CQZMessage copy = m;
    copy.Fields();
    return copy;
}

void RingRow(WireBytes& b, uint32_t id, const char* code, const char* stakes, uint8_t seated, const char* money)
{
    b.U32(id).Str(code).Str("Table " + std::to_string(id)).Str(stakes).U8(seated).Str("$3").Str("16.40");
    b.Str("1,234.5").Str("").Str("7").U8(6).Str(money).Str("2.5");
}

TEST(BinaryLists, RingListsMergeAsTheirKeys)
{
    WireBytes full;
    full.U8(0).U32(5);
    RingRow(full, 20, "OPL", "$1/$2", 3, "Real");
    RingRow(full, 10, "ONL", "$0.50/$1", 1, "Real");
    RingRow(full, 30, "OPL", "100/200", 0, "Play");
    RingRow(full, 40, "OPL", "$1/$2", 6, "Real");
    RingRow(full, 10, "ONL", "$0.50/$1", 2, "Real"); // a table twice: the later row holds
    WireBytes update;
    update.U8(1).U32(3);
    update.U32(10).U8(5).Str("$9");
    update.U32(30).U8(1).Str("$1"); // no field 12: the stakes say play money
    update.U32(77).U8(2).Str("$4"); // a table not listed before
    const CQZMessage lists[] = {Decoded(ListKind::kRingList, full.str()), Decoded(ListKind::kRingList, update.str())};

    RingGameRows fromRows, fromKeys;
    for (const CQZMessage& m : lists) {
        const MergeResult a = MergeRingList(m, fromRows, 2, 4);
        const MergeResult b = MergeRingList(Listed(m), fromKeys, 2, 4);
        EXPECT_EQ(a.full, b.full);
        EXPECT_EQ(a.realRowCount, b.realRowCount);
        EXPECT_EQ(a.playRowCount, b.playRowCount);
        EXPECT_EQ(a.treeValues, b.treeValues);
        EXPECT_EQ(fromRows.rows, fromKeys.rows);
        EXPECT_EQ(fromRows.groups, fromKeys.groups);
    }
    ASSERT_EQ(fromRows.rows.size(), 5u);
    const LobbyListRecord& t10 = fromRows.rows[TString("10")];
    EXPECT_EQ(ToStd(t10.players), "5 / 6");
    EXPECT_EQ(t10.amount7, 1640);
    EXPECT_EQ(t10.amount8, 123450);
    EXPECT_EQ(fromRows.rows[TString("30")].playMoney, 1);
}

TEST(BinaryLists, TourneyListsMergeAsTheirKeys)
{
    WireBytes body;
    body.U8(0).U32(3);
    int id = 90;
    for (const char* skins : {"ABC:ZKT", "QQQ", ""}) {
        body.Str("MULTITOURNEY").Str("HNL").Str("$5+$0.50").U16(12).U32(uint32_t(id)).U32(uint32_t(id + 1000));
        body.Str("Registering").U8(1).U16(40).Str("*Sunday").Str("5").Str("Jan 5, 14:30").U32(7).Str(skins);
        ++id;
    }
    const CQZMessage m = Decoded(ListKind::kMttList, body.str());
    TourneyRowMap fromRows, fromKeys;
    const MergeResult a = MergeMttList(m, fromRows, 1, 9);
    const MergeResult b = MergeMttList(Listed(m), fromKeys, 1, 9);
    EXPECT_EQ(fromRows, fromKeys);
    EXPECT_EQ(a.treeValues, b.treeValues);
    ASSERT_EQ(fromRows.size(), 2u); // the row for other skins is not stored
    EXPECT_EQ(fromRows[90].tourneyId, 90);
    EXPECT_EQ(ToStd(fromRows[90].skin), "ZKT");
    EXPECT_EQ(ToStd(fromRows[90].name), "Sunday");
    EXPECT_EQ(fromRows[92].tourneyId, 92);
    EXPECT_EQ(ToStd(fromRows[92].skin), "");
}

} // namespace
