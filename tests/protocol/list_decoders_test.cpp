// Every list kind decoded from bodies built field by field from the record tables, plain and
// compressed, for every member of its family.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "protocol/binary_form.h"
#include "protocol/message.h"
#include "tests/protocol/wire_bytes.h"

namespace {

using Fields = std::map<std::string, std::string>;

struct Decoded {
    FrameResult result;
    int32_t type;
    std::string name;
    Fields fields;
};

// Wraps the body in a frame, parses it and copies the outcome into standard strings for comparing.
// The parse must take the whole frame out of the buffer, which is checked here for each caller.
Decoded Decode(int32_t type, const std::string& body, bool compress)
{
    TString buffer = TString(BinaryFrame(uint32_t(type), body, compress));
    CQZMessage m;
    Decoded d;
    d.result = m.ParseBinary(buffer);
    d.type = m.Type();
    d.name = ToStd(m.Name());
    for (const auto& [k, v] : m.Fields())
        d.fields[ToStd(k)] = ToStd(v);
    EXPECT_TRUE(buffer.empty());
    return d;
}

// Runs the check for every member of the kind, with the body plain and compressed.
void ForEachMember(ListKind kind, const std::string& body, const std::string& name, const Fields& expected)
{
    // Members of a family differ in type number alone: the same body must give the same name and
    // fields for each of them.
    for (int member = 0; member < kListFamilyMembers; ++member)
        for (bool compress : {false, true}) {
            SCOPED_TRACE(testing::Message() << "member " << member << (compress ? " compressed" : " plain"));
            const int32_t type = ListTypeOf(kind, member);
            const Decoded d = Decode(type, body, compress);
            EXPECT_EQ(d.result, FrameResult::kMessage);
            EXPECT_EQ(d.type, type);
            EXPECT_EQ(d.name, name);
            EXPECT_EQ(d.fields, expected);
        }
}

// A first byte of 0 marks a full list and adds no U key; the count after it becomes R. Each row
// writes thirteen values, which become _1 to _13 behind the row number, and _14 is "0" with no
// value for it in the body. A one-byte 0xFF and a four-byte 0xFFFFFFFF both come out as "-1", as
// 0_11 and 1_1 show.
TEST(ListDecoders, RingListFull)
{
    WireBytes body;
    body.U8(0).U32(2);
    body.U32(1001).Str("Alpha").Str("HST").Str("1/2").U8(9).Str("4").Str("2").Str("50").Str("25").Str("10");
    body.U8(0xFF).Str("x").Str("y");
    body.U32(0xFFFFFFFFu).Str("").Str("").Str("").U8(0).Str("").Str("").Str("").Str("").Str("").U8(1).Str("").Str("z");
    ForEachMember(ListKind::kRingList, body.str(), "",
                  {{"R", "2"},    {"0_1", "1001"}, {"0_2", "Alpha"}, {"0_3", "HST"}, {"0_4", "1/2"}, {"0_5", "9"},
                   {"0_6", "4"},  {"0_7", "2"},    {"0_8", "50"},    {"0_9", "25"},  {"0_10", "10"}, {"0_11", "-1"},
                   {"0_12", "x"}, {"0_13", "y"},   {"0_14", "0"},    {"1_1", "-1"},  {"1_2", ""},    {"1_3", ""},
                   {"1_4", ""},   {"1_5", "0"},    {"1_6", ""},      {"1_7", ""},    {"1_8", ""},    {"1_9", ""},
                   {"1_10", ""},  {"1_11", "1"},   {"1_12", ""},     {"1_13", "z"},  {"1_14", "0"}});
}

TEST(ListDecoders, RingListUpdate)
{
    WireBytes body;
    // A nonzero first byte is reported as U. An update row carries three values, kept under the
    // numbers they have in a full row: 1001 as _1, 3 as _5 and "7" as _6.
    body.U8(1).U32(1).U32(1001).U8(3).Str("7");
    ForEachMember(ListKind::kRingList, body.str(), "",
                  {{"U", "1"}, {"R", "1"}, {"0_1", "1001"}, {"0_5", "3"}, {"0_6", "7"}});
}

// R is "0" rather than absent, so a reader can tell an empty list from a missing count.
TEST(ListDecoders, EmptyListsKeepTheirCount)
{
    ForEachMember(ListKind::kRingList, WireBytes().U8(0).U32(0).str(), "", {{"R", "0"}});
    ForEachMember(ListKind::kSttList, WireBytes().U8(2).U32(0).str(), "", {{"U", "2"}, {"R", "0"}});
}

TEST(ListDecoders, TablePlayersAndWaitingList)
{
    WireBytes players;
    // The leading number, 4242, becomes the message name instead of a field. Row keys here put a
    // letter before the row number, as in U0I, and an empty string still gets its key, U1L.
    players.U32(4242).U32(2).U32(11).Str("b1").Str("ann").Str("Rome").U32(12).Str("b2").Str("bob").Str("");
    ForEachMember(ListKind::kTablePlayers, players.str(), "4242",
                  {{"R", "2"},
                   {"U0I", "11"},
                   {"U0B", "b1"},
                   {"U0N", "ann"},
                   {"U0L", "Rome"},
                   {"U1I", "12"},
                   {"U1B", "b2"},
                   {"U1N", "bob"},
                   {"U1L", ""}});

    WireBytes waiting;
    // The leading number is read as signed: 0x80000001 is 2147483649, and less 2^32 that is
    // -2147483647.
    waiting.U32(0x80000001u).U32(1).U32(5).Str("cy").Str("Oslo");
    ForEachMember(ListKind::kTableWaiting, waiting.str(), "-2147483647",
                  {{"R", "1"}, {"W0I", "5"}, {"W0N", "cy"}, {"W0L", "Oslo"}});
}

TEST(ListDecoders, SingleTableTourneys)
{
    WireBytes full;
    // Values follow the key order T E B U I D Z S N A, and the two-byte 0xFFFF in U reads as -1.
    full.U8(0).U32(1).Str("t").Str("e").Str("b").U16(0xFFFF).U32(77).U32(3).Str("z").Str("s").Str("n").Str("a");
    ForEachMember(ListKind::kSttList, full.str(), "",
                  {{"R", "1"},
                   {"0T", "t"},
                   {"0E", "e"},
                   {"0B", "b"},
                   {"0U", "-1"},
                   {"0I", "77"},
                   {"0D", "3"},
                   {"0Z", "z"},
                   {"0S", "s"},
                   {"0N", "n"},
                   {"0A", "a"}});

    WireBytes update;
    // An update row has its own order, I D U Z A: the two-byte U follows the two four-byte
    // numbers, while in a full row it precedes them.
    update.U8(1).U32(1).U32(77).U32(4).U16(6).Str("z").Str("a");
    ForEachMember(ListKind::kSttList, update.str(), "",
                  {{"U", "1"}, {"R", "1"}, {"0I", "77"}, {"0D", "4"}, {"0U", "6"}, {"0Z", "z"}, {"0A", "a"}});

    WireBytes players;
    players.U32(77).U32(1).U32(8).Str("dee").Str("Lima").U32(1500).Str("b").U8(2).Str("z").Str("info");
    ForEachMember(ListKind::kSttPlayers, players.str(), "",
                  {{"T", "77"},
                   {"R", "1"},
                   {"0I", "8"},
                   {"0N", "dee"},
                   {"0L", "Lima"},
                   {"0T", "1500"},
                   {"0B", "b"},
                   {"0P", "2"},
                   {"0Z", "z"},
                   {"I", "info"}});
}

// One full multi-table row: the name and skin list vary, the rest is fixed.
void MttFullRow(WireBytes& b, const std::string& name, const std::string& skins)
{
    // The order is T E B U I D Z V R N A C O and then the skin list; the fixed values must stay in
    // step with MttFullFields.
    b.Str("t").Str("e").Str("b").U16(1).U32(90).U32(2).Str("z").U8(1).U16(3).Str(name).Str("a").Str("c").U32(4).Str(
        skins);
}

// Leaves out the Sk key, since a row without a skin list has none; the caller adds it where it is
// due.
Fields MttFullFields(const std::string& row, const std::string& name)
{
    return {{row + "T", "t"}, {row + "E", "e"}, {row + "B", "b"}, {row + "U", "1"}, {row + "I", "90"},
            {row + "D", "2"}, {row + "Z", "z"}, {row + "V", "1"}, {row + "R", "3"}, {row + "N", name},
            {row + "A", "a"}, {row + "C", "c"}, {row + "O", "4"}};
}

TEST(ListDecoders, MultiTableTourneysFilterBySkin)
{
    WireBytes full;
    full.U8(0).U32(4);
    MttFullRow(full, "*Sunday", "ABC:ZKT"); // stored, with its skin key; one '*' removed
    MttFullRow(full, "Big*Game", "ABC:ZKTX"); // other skins only: no keys for row 1
    MttFullRow(full, "**Two", ""); // no list: stored without a skin key
    MttFullRow(full, "La*st", "zkt:ZKT"); // the last code counts too; inner * kept
    // R stays 4 although row 1 yields no keys, and the rows after it keep their numbers 2 and 3.
    Fields expected = {{"R", "4"}, {"0Sk", "ZKT"}, {"3Sk", "ZKT"}};
    expected.merge(MttFullFields("0", "Sunday"));
    expected.merge(MttFullFields("2", "*Two"));
    expected.merge(MttFullFields("3", "La*st"));
    ForEachMember(ListKind::kMttList, full.str(), "", expected);

    WireBytes update;
    update.U8(1).U32(2);
    // The rows have the same shape and the skin list decides: 90 is kept for ZKT, 91 is dropped
    // for QQQ. An update gives no Sk key even on a match.
    update.U32(90).U32(2).U16(5).Str("z").Str("a").U32(6).Str("ZKT");
    update.U32(91).U32(2).U16(5).Str("z").Str("a").U32(6).Str("QQQ");
    ForEachMember(
        ListKind::kMttList, update.str(), "",
        {{"U", "1"}, {"R", "2"}, {"0I", "90"}, {"0D", "2"}, {"0U", "5"}, {"0Z", "z"}, {"0A", "a"}, {"0O", "6"}});
}

TEST(ListDecoders, TourneyDetails)
{
    WireBytes body;
    // The strings s1 to s4 and the 99 give no keys, yet the decoder has to step over them or it
    // would misread the blocks that follow.
    body.U32(555).Str("Final").Str("s1").Str("s2").Str("s3").Str("s4").U32(99);
    // Three blocks follow, each with its own row count and its own letter before the row number:
    // T, P and O. These counts are not reported as fields.
    body.U32(1).U32(31).Str("Table 1").U8(6);
    body.U32(2).U32(1).Str("ann").Str("Rome").U32(300).Str("b").U16(1).Str("z");
    body.U32(2).Str("bob").Str("").U32(0).Str("").U16(0xFFFF).Str("");
    body.U32(1).U32(1).U32(3).Str("$50");
    body.Str("prize info");
    ForEachMember(ListKind::kTourneyDetails, body.str(), "",
                  {{"T", "555"}, {"F", "Final"}, {"T0I", "31"},       {"T0N", "Table 1"}, {"T0C", "6"},
                   {"P0I", "1"}, {"P0N", "ann"}, {"P0L", "Rome"},     {"P0T", "300"},     {"P0B", "b"},
                   {"P0P", "1"}, {"P0Z", "z"},   {"P1I", "2"},        {"P1N", "bob"},     {"P1L", ""},
                   {"P1T", "0"}, {"P1B", ""},    {"P1P", "-1"},       {"P1Z", ""},        {"O0S", "1"},
                   {"O0E", "3"}, {"O0A", "$50"}, {"PI", "prize info"}});
}

TEST(ListDecoders, KeepAliveAndCounters)
{
    for (bool compress : {false, true}) {
        // An empty body is a whole message, and asking for compression must not change that.
        const Decoded keepAlive = Decode(11, "", compress);
        EXPECT_EQ(keepAlive.result, FrameResult::kMessage);
        EXPECT_EQ(keepAlive.type, 11);
        EXPECT_TRUE(keepAlive.fields.empty());
        const Decoded counters = Decode(144, WireBytes().U32(12).U32(345).str(), compress);
        EXPECT_EQ(counters.type, 144);
        EXPECT_EQ(counters.fields, (Fields{{"L", "12"}, {"T", "345"}}));
    }
}

} // namespace
