/*
 * Drives CGameStatsFile through real files and checks the bytes on disk, then the mapping from a
 * button caption to counters. An object starts with Load, gathers Count, SetOption and ResetRecord
 * calls in memory and writes them with Save; a second object loading the same path shows what
 * survived. Hand-built images cover cut-short and foreign-version files, which have to be kept
 * under another name before a save may replace them. The fixture owns the clock and the log that
 * the objects call back into.
 */
#include "community/core/stats_file.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "shared/le_bytes.h"
#include "shared/stats_action.h"
#include "note_fixture.h"
#include "temp_folder.h"

namespace {

std::string RecordBytes(const std::string& code, uint32_t hands)
{
    CGameStatsRecord r;
    // The copy checks no length, so a code must fit the record's array; the five-character codes
    // used here do.
    std::copy(code.begin(), code.end(), r.code.begin());
    r.counters[kHandsPlayed] = hands;
    const StatsRecordBytes image = EncodeStatsRecord(r);
    return std::string(reinterpret_cast<const char*>(image.data()), image.size());
}

// Twelve bytes: the version, the record size 116, then the option bytes from offset 8. Option 0 is
// set to 3 so that a test can tell the options were read.
std::string StatsHeader(uint32_t version)
{
    std::string h(12, '\0');
    PutLe32(reinterpret_cast<uint8_t*>(h.data()), version);
    PutLe32(reinterpret_cast<uint8_t*>(h.data()) + 4, 116);
    h[8] = 3;
    return h;
}

// With this gap records start 232 bytes apart, at 12, 244 and so on. It lies between records only,
// so a file of one record ends at 128.
const std::string kGap(116, '\0');

class StatsFileTest : public ::testing::Test {
protected:
    CGameStatsFile Make()
    {
        // Both callbacks refer to the fixture, so changing now moves the clock of objects already
        // made, and none of them may outlive the fixture.
        return CGameStatsFile([this] { return now; }, [this](const std::string& line) { log += line + "\n"; });
    }

    // Declared before path, which is built from it: members are initialised in this order.
    TempFolder dir;
    std::string path = dir / "PlayerStats/demo.sts";
    platform::SystemTime now{2026, 1, 1, 5, 13, 4, 9, 0};
    std::string log;
};

TEST_F(StatsFileTest, RecordsAre116BytesApartFromOneAnotherByAGapOfTheirOwnSize)
{
    CGameStatsFile stats = Make();
    ASSERT_TRUE(stats.Load("demo", path));
    stats.Count(GameStat::Hand, "RHN9N");
    stats.SetOption(1, 2);
    ASSERT_TRUE(stats.Save());
    std::string bytes = ReadWholeFile(path);
    ASSERT_EQ(bytes.size(), 128u);
    EXPECT_EQ(GetLe32(reinterpret_cast<const uint8_t*>(bytes.data())), 1u);
    EXPECT_EQ(bytes[8 + 1], 2);
    EXPECT_EQ(bytes.substr(12 + 4, 5), "RHN9N");
    // The stamp follows the five code bytes directly: 21 characters and a terminating zero.
    EXPECT_EQ(bytes.substr(12 + 9, 22), std::string("Jan 5, 2026  13:04:09\0", 22));

    stats.Count(GameStat::Fold, "PONDS");
    ASSERT_TRUE(stats.Save());
    bytes = ReadWholeFile(path);
    // Header, record, gap and record: 12 + 116 + 116 + 116.
    ASSERT_EQ(bytes.size(), 360u);
    EXPECT_EQ(bytes.substr(128, 116), kGap);
    EXPECT_EQ(bytes.substr(244 + 4, 5), "RHN9N") << "written in the order of the codes";
    EXPECT_EQ(bytes.substr(12 + 4, 5), "PONDS");
}

TEST_F(StatsFileTest, AMissingFileIsMadeEmptyAtLoadWithoutAWord)
{
    CGameStatsFile stats = Make();
    ASSERT_TRUE(stats.Load("demo", path));
    EXPECT_EQ(access(path.c_str(), F_OK), 0);
    EXPECT_EQ(ReadWholeFile(path), "");
    EXPECT_TRUE(stats.Records().empty());
    EXPECT_EQ(stats.ForeignVersion(), 0);
    EXPECT_EQ(log, "");
    EXPECT_FALSE(stats.Save()) << "no record: the empty file stays";
    EXPECT_EQ(ReadWholeFile(path), "");
}

TEST_F(StatsFileTest, ReadingKeepsTheFirstOfACodeAndOnlyWholeRecords)
{
    struct Case {
        const char* what;
        // 0x201, whose low byte is 1, is read as version 1. Version 0 yields no records, yet
        // counts as neither foreign nor damaged.
        std::string bytes;
        uint32_t rhn9nHands;
        size_t records;
        // Set when the file ends inside the header, a record or a gap. Ending right after the
        // header or after a whole record is no damage.
        bool damaged;
    } cases[] = {
        {"duplicate", StatsHeader(1) + RecordBytes("RHN9N", 7) + kGap + RecordBytes("RHN9N", 9), 7, 1, false},
        {"version 0x201", StatsHeader(0x201) + RecordBytes("RHN9N", 7), 7, 1, false},
        {"cut inside the second",
         StatsHeader(1) + RecordBytes("RHN9N", 7) + kGap + RecordBytes("PHN9N", 1).substr(0, 115), 7, 1, true},
        {"cut inside the gap", StatsHeader(1) + RecordBytes("RHN9N", 7) + kGap.substr(0, 60), 7, 1, true},
        {"cut inside the first", StatsHeader(1) + RecordBytes("RHN9N", 7).substr(0, 50), 0, 0, true},
        {"header only", StatsHeader(1), 0, 0, false},
        {"header cut", StatsHeader(1).substr(0, 5), 0, 0, true},
        {"version 0", StatsHeader(0) + RecordBytes("RHN9N", 7), 0, 0, false},
    };
    for (const Case& c : cases) {
        WriteWholeFile(dir / "demo.sts", c.bytes);
        CGameStatsFile stats = Make();
        ASSERT_TRUE(stats.Load("demo", dir / "demo.sts")) << c.what;
        EXPECT_EQ(stats.Records().size(), c.records) << c.what;
        // at() throws for a code that is not there, so the cases without records must not reach
        // it.
        if (c.records) {
            EXPECT_EQ(stats.Records().at("RHN9N")[kHandsPlayed], c.rhn9nHands) << c.what;
        }
        EXPECT_EQ(stats.ForeignVersion(), 0) << c.what;
        EXPECT_EQ(!stats.DamagedKeptAs().empty(), c.damaged) << c.what;
        // A damaged case leaves its set-aside file in the folder that the next case uses too, so
        // it is removed here.
        if (c.damaged)
            std::remove(stats.DamagedKeptAs().c_str());
    }
}

TEST_F(StatsFileTest, AFileCutShortIsKeptAsideAndWhatItHeldWholeIsSaved)
{
    const std::string bytes = StatsHeader(1) + RecordBytes("RHN9N", 7) + kGap + RecordBytes("PHN9N", 4).substr(0, 80);
    // Hides the fixture's path; this file lies directly in the temporary folder.
    const std::string path = dir / "demo.sts";
    WriteWholeFile(path, bytes);
    CGameStatsFile stats = Make();
    ASSERT_TRUE(stats.Load("demo", path));
    const std::string aside = stats.DamagedKeptAs();
    // DamagedKeptAs gives the original path when the file could not be moved, so a different name
    // shows that it was.
    ASSERT_NE(aside, path);
    EXPECT_EQ(ReadWholeFile(aside), bytes) << "the damaged file is kept byte for byte";
    EXPECT_NE(log.find("damaged"), std::string::npos);
    // The whole first record brings 7 hands and this one makes the 8 expected below; the 80 bytes
    // of the second record are not taken over.
    stats.Count(GameStat::Hand, "RHN9N");
    ASSERT_TRUE(stats.Save());
    CGameStatsFile again = Make();
    ASSERT_TRUE(again.Load("demo", path));
    EXPECT_EQ(again.DamagedKeptAs(), "") << "the saved file reads whole";
    EXPECT_EQ(again.Records().at("RHN9N")[kHandsPlayed], 8u);
    EXPECT_EQ(ReadWholeFile(aside), bytes);
}

TEST_F(StatsFileTest, AFileCutShortThatCannotBeMovedIsNeverSavedOver)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes into a read-only folder";
    const std::string folder = dir / "locked";
    const std::string locked = folder + "/demo.sts";
    const std::string bytes = StatsHeader(1) + RecordBytes("RHN9N", 7) + kGap.substr(0, 3);
    std::filesystem::create_directories(folder);
    WriteWholeFile(locked, bytes);
    // Mode 0500 lets the owner enter the folder and read from it, but not rename or create files
    // there, so Load can read the file but not move it.
    ASSERT_EQ(chmod(folder.c_str(), 0500), 0);
    CGameStatsFile stats = Make();
    ASSERT_TRUE(stats.Load("demo", locked));
    EXPECT_EQ(stats.DamagedKeptAs(), locked);
    // The folder is writable again before Save, so the refusal below comes from what the object
    // remembers of the load, not from the folder's mode.
    chmod(folder.c_str(), 0700);
    stats.Count(GameStat::Hand, "RHN9N");
    EXPECT_FALSE(stats.Save());
    EXPECT_EQ(ReadWholeFile(locked), bytes);
}

TEST_F(StatsFileTest, AFileOfAnotherVersionIsMovedAsideBeforeAnythingIsSaved)
{
    const std::string bytes = StatsHeader(2) + RecordBytes("RHN9N", 7);
    WriteWholeFile(dir / "demo.sts", bytes);
    CGameStatsFile stats = Make();
    ASSERT_TRUE(stats.Load("demo", dir / "demo.sts"));
    EXPECT_EQ(stats.ForeignVersion(), 2);
    EXPECT_TRUE(stats.Records().empty());
    // The 3 comes from offset 8 of the header, which is used although the records of version 2 are
    // not.
    EXPECT_EQ(stats.GetOption(0), 3) << "the choices are kept";
    EXPECT_EQ(ReadWholeFile(dir / "demo.sts.v2"), bytes);
    stats.Count(GameStat::Hand, "RHN9N");
    ASSERT_TRUE(stats.Save());
    EXPECT_EQ(ReadWholeFile(dir / "demo.sts.v2"), bytes);
    EXPECT_EQ(ReadWholeFile(dir / "demo.sts").size(), 128u);
}

TEST_F(StatsFileTest, AResetRecordKeepsItsCodeAndItsNewStampThroughASaveAndALoad)
{
    CGameStatsFile stats = Make();
    ASSERT_TRUE(stats.Load("demo", path));
    stats.Count(GameStat::Win, "RHN9N");
    // Later than the time at which Count made the record, so an hour of 20 in the stamp can only
    // come from the reset.
    now.hour = 20;
    stats.ResetRecord("RHN9N");
    ASSERT_TRUE(stats.Save());
    CGameStatsFile again = Make();
    ASSERT_TRUE(again.Load("demo", path));
    const CGameStatsRecord r = again.CopyRecord("RHN9N");
    EXPECT_EQ(r.Code(), "RHN9N");
    EXPECT_EQ(r.Since(), "Jan 5, 2026  20:04:09");
    // A record with nothing but zeros is still written and read back, so a reset is not lost for
    // lack of counts.
    EXPECT_EQ(r.counters, (std::array<uint32_t, kStatsCounterCount>{}));
    EXPECT_EQ(again.Records().size(), 1u) << "looking did not add another";
}

TEST_F(StatsFileTest, LoggingInAgainAfterALostLinkKeepsTheCounts)
{
    CGameStatsFile stats = Make();
    ASSERT_TRUE(stats.Load("demo", path));
    stats.Count(GameStat::Hand, "RHN9N");
    stats.Count(GameStat::Call, "RHN9N");
    // On disk there is only the empty file made by the first Load, so taking the records from it
    // would lose both counts.
    ASSERT_TRUE(stats.Load("demo", path));
    const CGameStatsRecord r = stats.CopyRecord("RHN9N");
    EXPECT_EQ(r[kHandsPlayed], 1u);
    EXPECT_EQ(r[kCalls], 1u);
    // The call also counts as an action; the hand does not.
    EXPECT_EQ(r[kActions], 1u);

    // Another account's load stores the first one's counts under its own name.
    ASSERT_TRUE(stats.Load("other", dir / "other.sts"));
    EXPECT_TRUE(stats.Records().empty());
    // The header and one record, 12 + 116, written although this test never calls Save itself.
    EXPECT_EQ(ReadWholeFile(path).size(), 128u);
}

TEST_F(StatsFileTest, AFailedSaveIsFalseAndLoggedAndLeavesTheOldFile)
{
    CGameStatsFile stats = Make();
    ASSERT_TRUE(stats.Load("demo", path));
    // Save returns false both when there is no record, as here, and when the write fails, as
    // below.
    EXPECT_FALSE(stats.Save()) << "nothing to save";
    stats.Count(GameStat::Hand, "RHN9N");
    ASSERT_TRUE(stats.Save());
    const std::string before = ReadWholeFile(path);
    stats.Count(GameStat::Hand, "PHN9N");
    {
        // Two records need 360 bytes, so writing stops at 100 and fails. The block ends the limit
        // before the checks that follow.
        const FileSizeLimit limit(100);
        EXPECT_FALSE(stats.Save());
        // The same account again: the counts stay in memory rather than being reloaded.
        EXPECT_FALSE(stats.Load("demo", path));
    }
    // Still the file of the first save: a write that fails half-way must not leave a shortened
    // file under this name.
    EXPECT_EQ(ReadWholeFile(path), before);
    EXPECT_NE(log.find("cannot save"), std::string::npos) << log;
    EXPECT_EQ(stats.Records().size(), 2u);
}

TEST(StatsForAction, TheCaptionIsTriedForFoldCheckCallBetRaiseInThatOrder)
{
    using V = std::vector<GameStat>;
    struct Case {
        // Words are found inside the caption and in any case: "Bet $2" is a bet, and "Check/Fold"
        // is a fold because that word is tried before Check.
        const char* caption;
        // Round 1 counts as pre-flop, 3 to 5 have fold counters of their own, and 6 goes to
        // FoldLate.
        int round;
        // Turns Raise into ReRaise. "Fold to raise" stays a fold even when this is set, since Fold
        // is tried first.
        bool raised;
        // Once this is set, even Call gives an empty list, so a hand already folded gains no
        // further action.
        bool folded;
        V expected;
    } cases[] = {
        {"Fold", 1, false, false, {GameStat::Fold, GameStat::FoldPreFlop}},
        {"FOLD", 3, false, false, {GameStat::Fold, GameStat::FoldRound3}},
        {"fold", 4, false, false, {GameStat::Fold, GameStat::FoldRound4}},
        {"fold", 5, false, false, {GameStat::Fold, GameStat::FoldRound5}},
        {"fold", 6, false, false, {GameStat::Fold, GameStat::FoldLate}},
        {"Fold to raise", 3, true, false, {GameStat::Fold, GameStat::FoldRound3}},
        {"Check/Fold", 3, false, false, {GameStat::Fold, GameStat::FoldRound3}},
        {"Call", 3, false, false, {GameStat::Call}},
        {"Bet $2", 3, false, false, {GameStat::Bet}},
        {"Raise", 3, false, false, {GameStat::Raise}},
        {"Raise", 3, true, false, {GameStat::ReRaise}},
        {"Call", 3, false, true, {}},
        {"Sit Out", 3, false, false, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StatsForAction(c.caption, c.round, c.raised, c.folded), c.expected) << c.caption;
}

} // namespace
