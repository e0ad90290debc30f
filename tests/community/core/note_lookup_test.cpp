/*
 * Keeps one NoteLookup over the whole life of a notes file, from missing to written, edited and
 * deleted, and checks that its answers follow the file at each step.
 */
#include "community/core/note_lookup.h"

#include <gtest/gtest.h>

#include "community/core/note_file.h"
#include "note_fixture.h"
#include "temp_folder.h"

TEST(NoteLookup, FindsTheFirstNoteOfANameWithOneRecordReadAndFollowsTheFile)
{
    TempFolder dir;
    const std::string path = dir / "demo.pnt";
    NoteLookup lookup(path);
    PlayerNoteRecord r;
    EXPECT_FALSE(lookup.Find("Bob", r)) << "no file yet";

    // The header claims four records but three follow. Names match by exact case, so "bob" is a
    // note of its own.
    WriteWholeFile(path, NoteFileBytes({"Bob", "bob", "Bob"}, 4));
    ASSERT_TRUE(lookup.Find("Bob", r));
    EXPECT_EQ(r.text, "about Bob");
    ASSERT_TRUE(lookup.Find("bob", r));
    EXPECT_EQ(r.text, "about bob");
    EXPECT_FALSE(lookup.Find("BOB", r));
    EXPECT_FALSE(lookup.Find("", r));
    EXPECT_EQ(lookup.RecordReads(), 2u) << "a name not indexed costs no read";

    // The editor renames the first note; the next lookup sees the file as it now is.
    CPlayerNoteFile file(FixedClock());
    ASSERT_TRUE(file.Open(path));
    PlayerNoteRecord renamed = file.AddRecord("Carl");
    renamed.text = "was Bob";
    // 16 is the offset of the first record, right after the header, so the first Bob is
    // overwritten in place.
    ASSERT_TRUE(file.WriteRecord(renamed, 16));
    ASSERT_TRUE(lookup.Find("Carl", r));
    EXPECT_EQ(r.text, "was Bob");
    ASSERT_TRUE(lookup.Find("Bob", r));
    EXPECT_EQ(r.text, "about Bob") << "now the third record";

    ASSERT_EQ(std::remove(path.c_str()), 0);
    EXPECT_FALSE(lookup.Find("Carl", r));
}
