/*
 * Checks the note file byte by byte: a 16-byte header with the record count, then records of 1122
 * bytes, so record i starts at 16 + i * 1122. AddRecord merely prepares a record; WriteRecord puts
 * it at a given place or at the end, and DeleteRecord closes the gap it leaves. A damaged header
 * makes the file read-only, and a failed write must leave the old bytes and the list in memory as
 * they were. The last test moves a file from an old path to a new one.
 */
#include "community/core/note_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "note_fixture.h"
#include "temp_folder.h"

namespace {

class NoteFileTest : public ::testing::Test {
protected:
    // Writes the bytes as the account's file and opens it.
    void OpenWith(const std::string& bytes)
    {
        WriteWholeFile(path, bytes);
        // A failed assertion leaves just this helper; the calling test goes on with a file that
        // did not open.
        ASSERT_TRUE(file.Open(path));
    }
    std::vector<std::string> Names() const { return file.ListNames(); }

    TempFolder dir;
    std::string path = dir / "demo.pnt";
    CPlayerNoteFile file{FixedClock()};
};

TEST_F(NoteFileTest, ANewAccountGetsTheHeaderAlone)
{
    // Opening a path without a file creates one, with a count of 0.
    ASSERT_TRUE(file.Open(path));
    EXPECT_EQ(ReadWholeFile(path), NoteHeaderBytes(1, 0, 1122, 16));
    EXPECT_TRUE(Names().empty());
    EXPECT_EQ(file.AppendOffset(), 16);
}

TEST_F(NoteFileTest, AddingWritesNothingUntilTheNoteIsSaved)
{
    ASSERT_TRUE(file.Open(path));
    PlayerNoteRecord r = file.AddRecord("Bob");
    EXPECT_EQ(r.created, "Jan 5, 2026  13:04:09");
    EXPECT_EQ(r.modified, r.created);
    EXPECT_EQ(ReadWholeFile(path).size(), 16u) << "an abandoned note leaves the count alone";
    r.text = "calls too much";
    ASSERT_TRUE(file.WriteRecord(r, file.AppendOffset()));
    EXPECT_EQ(file.CurrentOffset(), 16);
    // The encoded temporary lives to the end of the full expression, so the pointer stays valid
    // while the string copies the 1122 bytes.
    EXPECT_EQ(ReadWholeFile(path), NoteHeaderBytes(1, 1, 1122, 16) +
                                       std::string(reinterpret_cast<const char*>(EncodeNoteRecord(r).data()), 1122));
}

TEST_F(NoteFileTest, DeletingTheLastRecordShortensTheFileAndAMiddleOneMovesTheRestDown)
{
    OpenWith(NoteFileBytes({"a", "b", "c"}));
    // The file shrinks from 3382 to 2260 bytes.
    ASSERT_TRUE(file.DeleteRecord("c"));
    EXPECT_EQ(ReadWholeFile(path), NoteFileBytes({"a", "b"}));

    OpenWith(NoteFileBytes({"a", "b", "c"}));
    // "c" moves from offset 2260 down to 1138, the place of "b".
    ASSERT_TRUE(file.DeleteRecord("b"));
    EXPECT_EQ(ReadWholeFile(path), NoteFileBytes({"a", "c"}));
    EXPECT_EQ(Names(), (std::vector<std::string>{"a", "c"}));

    // Having nothing to delete counts as success and leaves the file alone.
    ASSERT_TRUE(file.DeleteRecord("nobody"));
    ASSERT_TRUE(file.DeleteRecord(""));
    EXPECT_EQ(ReadWholeFile(path), NoteFileBytes({"a", "c"}));
}

TEST_F(NoteFileTest, ADriftedCountListsTheRecordsThereAndAppendsAtTheEnd)
{
    // The header claims three records but two are there; the bytes present decide.
    OpenWith(NoteFileBytes({"a", "b"}, 3));
    EXPECT_EQ(Names(), (std::vector<std::string>{"a", "b"}));
    int64_t offset = 0;
    PlayerNoteRecord r;
    EXPECT_FALSE(file.FindRecord("c", offset, r));
    r = file.AddRecord("c");
    r.text = "about c";
    r.created = r.modified = "Jan 1, 2026  00:00:00";
    ASSERT_TRUE(file.WriteRecord(r, CPlayerNoteFile::kAppend));
    // The place follows from the file's length, 2260. Going by the count of 3 would give 3382 and
    // leave a hole.
    EXPECT_EQ(file.CurrentOffset(), 16 + 2 * 1122);
    // NoteFileBytes stamps its records' modified field differently; compare the parts.
    const std::string bytes = ReadWholeFile(path);
    ASSERT_EQ(bytes.size(), 16u + 3 * 1122);
    // The write also sets the count right: 3 for the records now there, not the drifted 3 plus
    // one.
    EXPECT_EQ(bytes.substr(0, 16), NoteHeaderBytes(1, 3, 1122, 16));
    EXPECT_EQ(Names(), (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(NoteFileTest, NamesMatchExactlyAndTheFirstOfTwoAlikeWins)
{
    OpenWith(NoteFileBytes({"Bob", "bob"}));
    int64_t offset = 0;
    PlayerNoteRecord r;
    ASSERT_TRUE(file.FindRecord("bob", offset, r));
    EXPECT_EQ(offset, 16 + 1122);
    EXPECT_EQ(r.text, "about bob");
    EXPECT_FALSE(file.FindRecord("BOB", offset, r));

    // Renaming the second note to the first one's name.
    r.name = "Bob";
    // Two notes may share a name; the file does not refuse the duplicate.
    ASSERT_TRUE(file.WriteRecord(r, 16 + 1122));
    ASSERT_TRUE(file.FindRecord("Bob", offset, r));
    // The search runs from the front, so the renamed record at 1138 can no longer be reached by
    // name.
    EXPECT_EQ(offset, 16);
    EXPECT_EQ(r.text, "about Bob");
    EXPECT_EQ(Names(), (std::vector<std::string>{"Bob", "Bob"}));
}

TEST_F(NoteFileTest, OnlyARecordsOwnPlaceCanBeWritten)
{
    OpenWith(NoteFileBytes({"a", "b"}));
    const std::string before = ReadWholeFile(path);
    // 0 and 8 lie in the header, 17 and 1139 inside a record, and 3382 is one record beyond the
    // append place at 2260.
    for (int64_t where : {int64_t(0), int64_t(8), int64_t(17), int64_t(16 + 1122 + 1), int64_t(16 + 3 * 1122)})
        EXPECT_FALSE(file.WriteRecord(file.AddRecord("x"), where)) << where;
    EXPECT_EQ(ReadWholeFile(path), before);
}

TEST_F(NoteFileTest, ADamagedHeaderOpensReadOnlyAndTheFileStaysByteIdentical)
{
    // In turn: a record size of 0, a header size of 8, and a first number of 2.
    const std::string cases[] = {
        NoteHeaderBytes(1, 1, 0, 16) + NoteBytes("a", "about a"),
        NoteHeaderBytes(1, 1, 1122, 8) + NoteBytes("a", "about a"),
        NoteHeaderBytes(2, 1, 1122, 16) + NoteBytes("a", "about a"),
    };
    for (const std::string& bytes : cases) {
        OpenWith(bytes);
        EXPECT_TRUE(file.IsReadOnly());
        // Appending is refused here and overwriting in the next line.
        EXPECT_FALSE(file.WriteRecord(file.AddRecord("b"), CPlayerNoteFile::kAppend));
        EXPECT_FALSE(file.WriteRecord(file.AddRecord("a"), 16));
        file.DeleteRecord("a"); // refused, or no record of that name to remove
        EXPECT_EQ(ReadWholeFile(path), bytes);
    }
    // What can be read still reads.
    OpenWith(cases[2]);
    int64_t offset = 0;
    PlayerNoteRecord r;
    EXPECT_TRUE(file.FindRecord("a", offset, r));
}

TEST_F(NoteFileTest, AFailedSaveReportsAndLeavesTheOldFile)
{
    OpenWith(NoteFileBytes({"a", "b"}));
    const std::string before = ReadWholeFile(path);
    {
        // The new file would take 3382 bytes, so the write breaks off part of the way.
        const FileSizeLimit limit(100);
        EXPECT_FALSE(file.WriteRecord(file.AddRecord("c"), CPlayerNoteFile::kAppend));
        EXPECT_NE(file.LastError(), 0);
        EXPECT_FALSE(file.DeleteRecord("a"));
    }
    EXPECT_EQ(ReadWholeFile(path), before);
    EXPECT_EQ(Names(), (std::vector<std::string>{"a", "b"})) << "memory keeps what the file holds";
    EXPECT_FALSE(file.Open(dir / "missing/demo.pnt")) << "a file that can be neither read nor made";
}

TEST(MoveOldNoteFile, TheOldCopyGoesOnlyIntoAnEmptyPlaceAndOnlyOnceCopied)
{
    TempFolder dir;
    const std::string old = dir / "old.pnt", now = dir / "new.pnt";
    const std::string notes = NoteFileBytes({"a"});

    WriteWholeFile(old, notes);
    // The target folder is missing, so the copy cannot even be started.
    EXPECT_FALSE(MoveOldNoteFile(old, dir / "missing/new.pnt"));
    EXPECT_EQ(ReadWholeFile(old), notes) << "kept when the copy cannot be made";
    {
        const FileSizeLimit limit(100);
        EXPECT_FALSE(MoveOldNoteFile(old, now));
    }
    EXPECT_EQ(ReadWholeFile(old), notes) << "kept when the copy fails half-way";
    // The half-written copy must be gone as well; left behind, it would pass for newer notes and
    // block the next attempt.
    EXPECT_NE(access(now.c_str(), F_OK), 0);

    WriteWholeFile(now, NoteFileBytes({"b"}));
    EXPECT_FALSE(MoveOldNoteFile(old, now));
    EXPECT_EQ(ReadWholeFile(now), NoteFileBytes({"b"})) << "newer notes are never overwritten";
    EXPECT_EQ(ReadWholeFile(old), notes);

    // A file of zero bytes holds no notes and counts as an empty place, so the move goes ahead.
    WriteWholeFile(now, "");
    EXPECT_TRUE(MoveOldNoteFile(old, now));
    EXPECT_EQ(ReadWholeFile(now), notes);
    EXPECT_NE(access(old.c_str(), F_OK), 0);
}

} // namespace
