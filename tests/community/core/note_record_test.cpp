/*
 * Pins the byte layout of a notes record and the rules for reading a file of them. Encoding is
 * checked at absolute offsets, so a moved or resized field shows up even where a round trip would
 * still agree. The layout test then feeds file images, intact and broken, to ReadNoteLayout and
 * compares the number of readable records and the read-only flag.
 */
#include "shared/note_record.h"

#include <gtest/gtest.h>

#include "shared/utc_stamp.h"
#include "note_fixture.h"

TEST(UtcStamp, FormatsMonthDayYearAndTwoBlanksBeforeTheTime)
{
    // Months 0 and 13, just outside the valid range on either side, print as Jan.
    struct Case {
        uint16_t month;
        const char* expected;
    } cases[] = {{1, "Jan 5, 2026  13:04:09"},
                 {12, "Dec 5, 2026  13:04:09"},
                 {0, "Jan 5, 2026  13:04:09"},
                 {13, "Jan 5, 2026  13:04:09"}};
    for (const Case& c : cases)
        EXPECT_EQ(FormatUtcStamp({2026, c.month, 0, 5, 13, 4, 9, 0}), c.expected) << c.month;
}

TEST(NoteRecord, FieldsSitAtTheirOffsetsAndLongValuesAreCut)
{
    const PlayerNoteRecord r{std::string(40, 'c'), "Feb 1, 2026  00:00:00", std::string(40, 'n'),
                             std::string(1100, 't')};
    // The fields start at 0, 32, 64 and 97. The text fills 97 to 1120, and the zero at 1121
    // completes the 1122 bytes.
    const NoteRecordBytes image = EncodeNoteRecord(r);
    EXPECT_EQ(image[30], 'c');
    EXPECT_EQ(image[31], 0) << "a stamp keeps its terminator";
    EXPECT_EQ(image[32], 'F');
    EXPECT_EQ(image[64 + 31], 'n');
    EXPECT_EQ(image[96], 0) << "a name keeps its terminator";
    EXPECT_EQ(image[97], 't');
    EXPECT_EQ(image[1120], 't') << "a full text has no terminator of its own";
    EXPECT_EQ(image[1121], 0);
    const PlayerNoteRecord back = DecodeNoteRecord(image.data());
    EXPECT_EQ(back.created, std::string(31, 'c'));
    EXPECT_EQ(back.name, std::string(32, 'n'));
    EXPECT_EQ(back.text, std::string(1024, 't'));
}

TEST(NoteRecord, FieldsWithoutTerminatorsAreReadWithinTheirSizes)
{
    NoteRecordBytes image;
    // With no zero byte anywhere, only the field sizes can stop the decoder; a search for a
    // terminator would run past the image.
    image.fill('x');
    const PlayerNoteRecord r = DecodeNoteRecord(image.data());
    EXPECT_EQ(r.created.size(), 31u);
    EXPECT_EQ(r.modified.size(), 31u);
    EXPECT_EQ(r.name, std::string(32, 'x'));
    EXPECT_EQ(r.text, std::string(1024, 'x'));
}

TEST(NoteLayout, OnlyAnIntactHeaderIsWritableAndOnlyWholeRecordsAreRead)
{
    struct Case {
        const char* what;
        std::string bytes;
        // With an intact header this is the smaller of its count and the whole records present: 3
        // claimed with 2 present gives 2, 1 claimed with 2 present gives 1.
        uint64_t records;
        // A wrong count leaves the file writable, while version 2, record size 0 or offset 8 does
        // not.
        bool readOnly;
    } cases[] = {
        {"empty", "", 0, false},
        {"header only", NoteHeaderBytes(1, 0, 1122, 16), 0, false},
        {"count drifted up", NoteFileBytes({"a", "b"}, 3), 2, false},
        {"count below the records", NoteFileBytes({"a", "b"}, 1), 1, false},
        {"a record cut short", NoteFileBytes({"a", "b"}).substr(0, 16 + 1122 + 100), 1, false},
        {"stray bytes", "abc", 0, true},
        {"version 2", NoteHeaderBytes(2, 1, 1122, 16) + NoteBytes("a"), 1, true},
        {"record size 0", NoteHeaderBytes(1, 1, 0, 16) + NoteBytes("a"), 1, true},
        {"offset 8", NoteHeaderBytes(1, 1, 1122, 8) + NoteBytes("a"), 0, true},
        {"offset past the end", NoteHeaderBytes(1, 1, 1122, 5000) + NoteBytes("a"), 0, true},
        {"offset near 2^32", NoteHeaderBytes(1, 0xFFFFFFFF, 1122, 0xFFFFFFF0), 0, true},
    };
    for (const Case& c : cases) {
        // Sums on the last case's offset wrap in 32 bits: 0xFFFFFFF0 + 1122 gives 1106.
        const NoteFileLayout layout = ReadNoteLayout(reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size());
        EXPECT_EQ(layout.records, c.records) << c.what;
        EXPECT_EQ(layout.readOnly, c.readOnly) << c.what;
    }
}
