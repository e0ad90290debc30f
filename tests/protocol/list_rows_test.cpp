// Binary lists keep their rows in the body: every key the decoders give answers Get before the
// fields are listed, with the text the listing holds, and keys of no row answer nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "protocol/binary_form.h"
#include "protocol/list_rows.h"
#include "protocol/message.h"
#include "tests/protocol/wire_bytes.h"

namespace {

// Parses a compressed frame of the family's first member and returns the message with its rows not
// yet listed, which the tests below rely on.
CQZMessage Decoded(ListKind kind, const std::string& body)
{
    TString buffer(BinaryFrame(uint32_t(ListTypeOf(kind, 0)), body, true));
    CQZMessage m;
    EXPECT_EQ(m.ParseBinary(buffer), FrameResult::kMessage);
    return m;
}

struct Case {
    const char* name;
    ListKind kind;
    std::string body;
    std::vector<const char*> absent; // keys of no row
};

// Other tests pick a body by position, [0] for the full ring list and [2] for the full multi-table
// list, so reordering the cases would break them.
std::vector<Case> Cases()
{
    WireBytes ring;
    ring.U8(0).U32(2);
    ring.U32(1001).Str("HNL").Str("Alpha").Str("$1/$2").U8(9).Str("4").Str("2").Str("50").Str("25").Str("10");
    ring.U8(6).Str("Real").Str("2.5");
    // The 0xFF in fifth place and the 1 in eleventh are read back in a later test, as "-1" under
    // 1_5 and as a true flag under 1_11.
    ring.U32(0xFFFFFFFFu).Str("").Str("").Str("").U8(0xFF).Str("").Str("").Str("").Str("").Str("").U8(1).Str("");
    ring.Str("z");
    WireBytes update;
    update.U8(3).U32(1).U32(7).U8(200).Str("$9");
    WireBytes mtt;
    mtt.U8(0).U32(3);
    // Row 0 has this skin in its list, row 1 has another skin alone, and row 2 has no list: stored
    // with Sk, not stored, and stored without Sk.
    for (const char* skins : {"ABC:ZKT", "QQQ", ""})
        mtt.Str("t")
            .Str("e")
            .Str("b")
            .U16(1)
            .U32(90)
            .U32(2)
            .Str("z")
            .U8(1)
            .U16(3)
            .Str("*N")
            .Str("a")
            .Str("c")
            .U32(4)
            .Str(skins);
    WireBytes details;
    details.U32(555).Str("Final").Str("s1").Str("s2").Str("s3").Str("s4").U32(99);
    details.U32(1).U32(31).Str("Table 1").U8(6);
    details.U32(1).U32(1).Str("ann").Str("Rome").U32(300).Str("b").U16(1).Str("z");
    details.U32(1).U32(1).U32(3).Str("$50");
    details.Str("prize info");
    // The absent keys are near misses that a loose key parser would answer: 2_1 is past the last
    // row, 0_15 past the last field, 01_1 and 00T have a leading zero, and T1I is past the single
    // table row.
    return {
        {"ring full", ListKind::kRingList, ring.str(), {"2_1", "01_1", "0_15", "0_0", "_1", "1", "0", "0_"}},
        {"ring update", ListKind::kRingList, update.str(), {"0_2", "0_14", "1_1"}},
        {"mtt full", ListKind::kMttList, mtt.str(), {"1T", "1Sk", "2Sk", "3T", "00T", "0", "T"}},
        {"tourney details", ListKind::kTourneyDetails, details.str(), {"T1I", "P0", "O1S", "0I", "TI", "P00I"}},
    };
}

TEST(ListRows, KeysAnswerBeforeTheFieldsAreListed)
{
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        // Two messages come from one body because Fields drops the row form of the message it is
        // called on. Keys are listed from one and asked of the other, whose rows stay in place.
        const CQZMessage lazy = Decoded(c.kind, c.body);
        ASSERT_NE(lazy.Rows(), nullptr);
        CQZMessage listed = Decoded(c.kind, c.body);
        const CDict& fields = listed.Fields();
        EXPECT_EQ(listed.Rows(), nullptr);
        ASSERT_FALSE(fields.empty());
        for (const auto& [key, value] : fields) {
            TString got;
            EXPECT_TRUE(lazy.Get(key, got)) << ToStd(key);
            EXPECT_EQ(ToStd(got), ToStd(value)) << ToStd(key);
        }
        for (const char* key : c.absent) {
            TString got;
            EXPECT_FALSE(lazy.Get(TString(key), got)) << key;
            EXPECT_EQ(fields.Find(TString(key)), fields.end()) << key;
        }
        EXPECT_NE(lazy.Rows(), nullptr); // reading keys lists nothing
        // A copy reads the same rows; listing one lists the same text as the other.
        CQZMessage copy = lazy;
        EXPECT_EQ(ToStd(copy.FieldsText()), ToStd(listed.FieldsText()));
        EXPECT_NE(lazy.Rows(), nullptr);
    }
}

TEST(ListRows, SettingAFieldListsTheRowsFirst)
{
    CQZMessage m = Decoded(ListKind::kRingList, Cases()[0].body);
    // Set turns all rows into fields before it stores the new text, so the untouched second row
    // must come through with its values unchanged.
    m.Set(TString("0_3"), TString("Renamed"));
    EXPECT_EQ(m.Rows(), nullptr);
    TString v;
    ASSERT_TRUE(m.Get(TString("0_3"), v));
    EXPECT_EQ(ToStd(v), "Renamed");
    ASSERT_TRUE(m.Get(TString("1_5"), v));
    EXPECT_EQ(ToStd(v), "-1");
    EXPECT_TRUE(m.GetFlag(TString("1_11")));
}

TEST(ListRows, RowFieldsReadFromTheBody)
{
    const CQZMessage m = Decoded(ListKind::kMttList, Cases()[2].body);
    const ListRows& rows = *m.Rows();
    ASSERT_EQ(rows.BlockCount(), 1u);
    EXPECT_EQ(rows.RowCount(0), 3u);
    EXPECT_TRUE(rows.Stored(0, 0));
    EXPECT_FALSE(rows.Stored(0, 1)); // for other skins
    // A field is found by the part of its key after the row number, N for 0N. One index serves
    // both rows read here, and an unknown name gives -1.
    const BinaryRowLayout& layout = rows.Layout(0);
    ListRow first(rows, 0, 0);
    ListRow last(rows, 0, 2);
    std::string_view v, w;
    ASSERT_TRUE(first.Text(layout.FieldIndex("N"), v));
    EXPECT_EQ(v, "N");
    ASSERT_TRUE(first.Text(layout.FieldIndex("I"), v));
    ASSERT_TRUE(first.Text(layout.FieldIndex("R"), w)); // two numbers read at once
    // v is compared after w was read, so the text of the second number must not have been written
    // over the first.
    EXPECT_EQ(v, "90");
    EXPECT_EQ(w, "3");
    ASSERT_TRUE(first.Text(layout.FieldIndex("Sk"), v));
    EXPECT_EQ(v, "ZKT");
    EXPECT_FALSE(last.Text(layout.FieldIndex("Sk"), v)); // no list, no key
    EXPECT_EQ(layout.FieldIndex("Q"), -1);
}

// Field places are kept in 16 bits from the row's start; a row of over 64 KiB is walked
// instead, and every row of its block still reads right.
TEST(ListRows, FieldsPastSixtyFourKibibytesOfARow)
{
    // The 65000 + 1000 bytes put the fields after the fourth in row 0 beyond 65535, the most 16
    // bits can hold. Row 1 is short, but reading it means getting past the long row correctly.
    const std::string name(65000, 'n'), stakes(1000, '$');
    WireBytes ring;
    ring.U8(0).U32(2);
    for (int row = 0; row < 2; ++row) {
        // The values run from _1 to _13: the 4 is _5, and the 9 behind "10" is _11.
        ring.U32(uint32_t(10 + row)).Str("HNL").Str(row ? "Short" : name).Str(row ? "$1/$2" : stakes).U8(4);
        ring.Str("6").Str("7").Str("8").Str("9").Str("10").U8(9).Str("Real").Str("2.5");
    }
    const CQZMessage m = Decoded(ListKind::kRingList, ring.str());
    const ListRows& rows = *m.Rows();
    const BinaryRowLayout& layout = rows.Layout(0);
    for (uint32_t r = 0; r < 2; ++r) {
        SCOPED_TRACE(r);
        ListRow row(rows, 0, r);
        std::string_view v;
        ASSERT_TRUE(row.Text(layout.FieldIndex("_1"), v));
        EXPECT_EQ(v, r ? "11" : "10");
        ASSERT_TRUE(row.Text(layout.FieldIndex("_4"), v));
        EXPECT_EQ(v, r ? std::string_view("$1/$2") : std::string_view(stakes));
        ASSERT_TRUE(row.Text(layout.FieldIndex("_11"), v));
        EXPECT_EQ(v, "9");
        ASSERT_TRUE(row.Text(layout.FieldIndex("_13"), v));
        EXPECT_EQ(v, "2.5");
    }
    TString text;
    ASSERT_TRUE(m.Get(TString("0_12"), text));
    EXPECT_EQ(ToStd(text), "Real");
}

} // namespace

namespace {

TEST(FormatSigned, AsDecimalText)
{
    // Covers zero, one to ten digits, zeros inside and at the end, and both ends of the range. The
    // lowest value is written as a subtraction because 2147483648 does not fit a 32-bit int.
    for (const int32_t value : {0, 7, 10, 99, 100, 101, 1009, 123456, 2147483647, -1, -10, -100, -2147483647 - 1}) {
        // The longest text, -2147483648, takes 11 characters, so 12 leaves one spare.
        char buf[12];
        EXPECT_EQ(FormatSigned(value, buf), std::to_string(value));
    }
}

} // namespace
