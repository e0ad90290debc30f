/*
 * Checks how an archive's file name is made from a clock text, how a free name is found beside the
 * current page, and how the page is moved there. The local moment from the history fixture keeps
 * the fallback name fixed.
 */
#include "shared/archive_name.h"

#include <gtest/gtest.h>

#include "history_fixture.h"
#include "temp_folder.h"

namespace {

TEST(ArchiveName, NamesFromTheClockText)
{
    // Spaces become underscores, and colons and slashes become hyphens, so the name cannot hold a
    // folder separator. Copy 1 has no number; later copies add theirs, as in _2.
    const struct {
        const char* clock;
        int copy;
        const char* name;
    } cases[] = {
        {"Jan 5 13:04:09", 1, "Jan_5_13-04-09.html"},
        {"Jan 5 13:04:09", 2, "Jan_5_13-04-09_2.html"},
        {"Dec 31 23:59:59", 3, "Dec_31_23-59-59_3.html"},
        {"a/../b", 1, "a-..-b.html"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ArchiveFileName(c.clock, c.copy), c.name);
    EXPECT_EQ(HistoryClockText(HistoryLocalMoment()), "Mar 7 08:05:09");
}

TEST(ArchiveName, TakenNamesGetANumberAndAnEmptyClockUsesLocalTime)
{
    TempFolder dir;
    const std::string page = dir / "CurrentHandHistory.html";
    EXPECT_EQ(FreeArchivePath(page, "Jan 5 13:04:09", HistoryLocalMoment()), dir / "Jan_5_13-04-09.html");
    EXPECT_EQ(FreeArchivePath(page, "", HistoryLocalMoment()), dir / "Mar_7_08-05-09.html");
    WriteWholeFile(dir / "Jan_5_13-04-09.html", "first");
    WriteWholeFile(dir / "Jan_5_13-04-09_2.html", "second");
    // The plain name and _2 are both taken, so the search goes on to _3.
    EXPECT_EQ(FreeArchivePath(page, "Jan 5 13:04:09", HistoryLocalMoment()), dir / "Jan_5_13-04-09_3.html");
}

TEST(ArchiveName, MovingAsideNeverReplacesAnArchive)
{
    TempFolder dir;
    const std::string page = dir / "CurrentHandHistory.html";
    WriteWholeFile(dir / "Jan_5_13-04-09.html", "older");
    WriteWholeFile(page, "current");
    std::string moved;
    ASSERT_EQ(MovePageToArchive(page, "Jan 5 13:04:09", HistoryLocalMoment(), moved), 0);
    EXPECT_EQ(moved, dir / "Jan_5_13-04-09_2.html");
    EXPECT_EQ(ReadWholeFile(moved), "current");
    EXPECT_EQ(ReadWholeFile(dir / "Jan_5_13-04-09.html"), "older");
    // The first move took the page away, so a second one has no source and returns a nonzero code.
    EXPECT_NE(MovePageToArchive(page, "Jan 5 13:04:09", HistoryLocalMoment(), moved), 0); // nothing left to move
}

} // namespace
