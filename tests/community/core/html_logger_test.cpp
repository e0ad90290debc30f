/*
 * Runs the hand log through its static interface, with real pages in a temporary folder. A hand is
 * stored with Overwrite under its key, then AddEntry writes the page and, when archiving is due or
 * forced, moves the held hands to a file named after the clock. The logger is one shared instance,
 * so the fixture creates and configures it before a test and destroys it afterwards. Clock,
 * notifier and page writer are callbacks into the fixture, which lets a test stop time, count
 * messages and make chosen writes fail. Load goes the other way and fills the log from a page.
 */
#include "shared/html_logger.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <set>
#include <sys/stat.h>

#include "shared/history_key.h"
#include "shared/history_page_parser.h"
#include "shared/history_page_writer.h"
#include "platform/sys/atomic_file.h"
#include "history_fixture.h"
#include "temp_folder.h"

namespace {

// A folder that cannot be opened gives the same empty set as an empty one. The set makes
// comparisons independent of the order readdir returns.
std::set<std::string> FilesIn(const std::string& folder)
{
    std::set<std::string> names;
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (const dirent* e = ::readdir(dir)) {
            const std::string name = e->d_name;
            if (name != "." && name != "..")
                names.insert(name);
        }
        ::closedir(dir);
    }
    return names;
}

// Returns the keys oldest first, as CHtmlLogger::Keys does, although the page lists the newest on
// top. A page that does not parse fails the test but does not stop it.
std::vector<std::string> KeysOf(const std::string& page)
{
    std::vector<std::string> keys;
    size_t pos = 0;
    EXPECT_TRUE(ParseContents(page, pos, keys));
    return keys;
}

class HtmlLoggerTest : public testing::Test {
protected:
    // Also called by hand in the middle of a test, after DestroyInstance, to act as a restart; it
    // must therefore set up the logger completely by itself.
    void SetUp() override
    {
        CHtmlLogger::CreateInstance();
        const HistoryLayout layout = HistoryLayout::Standard();
        // One index serves both arrays, so contentsWidths needs at least as many entries as
        // titles.
        for (size_t i = 0; i < layout.titles.size(); ++i) {
            CHtmlLogger::SetColumnTitle(static_cast<int>(i), layout.titles[i]);
            CHtmlLogger::SetColumnWidth(static_cast<int>(i), layout.contentsWidths[i]);
        }
        CHtmlLogger::SetOption(layout.sectionColumns);
        for (size_t i = 0; i < layout.sectionWidths.size(); ++i)
            CHtmlLogger::SetColumnAttr(static_cast<int>(i), layout.sectionWidths[i]);
        // The lambda reads the member at the time of the call, so a test changes the time by
        // assigning to clock. The second function supplies the moment when the first returns an
        // empty text.
        CHtmlLogger::SetClock([this] { return clock; }, HistoryLocalMoment);
        CHtmlLogger::SetNotifier([this](const std::string& text, const std::string& caption) {
            told.push_back(text);
            captions.push_back(caption);
        });
        // Plain writes keep hundreds of rewrites quick; the atomic writer has its own tests.
        CHtmlLogger::SetPageWriter([this](const std::string& path, std::string_view bytes) {
            // Asked on every write, so a test can swap failWrites halfway. The writer's result is
            // 0 for success or an errno value.
            if (failWrites(path))
                return EIO;
            WriteWholeFile(path, std::string(bytes));
            return 0;
        });
    }
    // The callbacks hold this fixture's address, so the logger goes before the members they use
    // are destroyed.
    void TearDown() override { CHtmlLogger::DestroyInstance(); }

    // Ends one hand as a table does.
    bool Hand(int id, const std::string& table = "Alder", std::vector<std::string> lines = {})
    {
        // No lines means the standard three-line hand, so a hand without lines cannot be made
        // through this helper.
        if (lines.empty())
            lines = {"Hand #" + std::to_string(id), "Ann\tposts\t$1\tblind", "Bob\tfolds"};
        // The clock usually stands still within a test, so the table and id are what keep two keys
        // apart. Ownership of the lines passes to the logger.
        CHtmlLogger::Overwrite(HistoryKey(clock, table, std::to_string(id), "$1/$2"),
                               std::make_unique<CHtmlLogger::Lines>(std::move(lines)));
        // False means that a write failed or was refused; the hand itself is in the log by then.
        return CHtmlLogger::AddEntry(page, false);
    }

    // Must stay ahead of page, whose initializer uses it: members are initialized in the order of
    // their declaration.
    TempFolder dir;
    std::string page = dir / "CurrentHandHistory.html";
    std::string clock = "Jan 5 13:04:09";
    std::vector<std::string> told;
    std::vector<std::string> captions;
    std::function<bool(const std::string&)> failWrites = [](const std::string&) { return false; };
};

TEST_F(HtmlLoggerTest, ArchivingOffKeepsTheNewestHundred)
{
    // One more than the log keeps, so exactly one hand has to go.
    for (int id = 1; id <= 101; ++id)
        ASSERT_TRUE(Hand(id));
    const auto keys = CHtmlLogger::Keys();
    ASSERT_EQ(keys.size(), 100u);
    // The oldest was dropped, which leaves ids 2 to 101.
    EXPECT_EQ(keys.front(), HistoryKey(clock, "Alder", "2", "$1/$2"));
    const std::string text = ReadWholeFile(page);
    EXPECT_EQ(KeysOf(text), keys);
    // The index counts the rows on the page and not the hands played: id 101 stands in row 100.
    EXPECT_NE(text.find("<td width=\"3%\">100</td><td  width=\"20%\"><a href=\"#[Jan 5 13:04:09]~Alder~101~"),
              std::string::npos);
    EXPECT_EQ(FilesIn(dir.Path()), std::set<std::string>{"CurrentHandHistory.html"});
    EXPECT_EQ(CHtmlLogger::TakeArchivedFlag(true), 0);
}

TEST_F(HtmlLoggerTest, ASectionPastTheCapIsToldOnceAndStaysWholeOnThePage)
{
    // Two lines that fit, each about 1,000 characters of section text; 40 of them do not.
    const auto hand = [](int rows) {
        std::vector<std::string> lines{"Hand"};
        // The varying row number lets the check further down find the very last row, 39, in the
        // page.
        for (int i = 0; i < rows; ++i)
            lines.push_back("row " + std::to_string(i) + " " + std::string(900, 'x'));
        lines.push_back("the last line");
        return lines;
    };
    ASSERT_TRUE(Hand(1, "Alder", hand(2)));
    EXPECT_TRUE(told.empty());
    // The hand is logged in spite of the message, hence true.
    ASSERT_TRUE(Hand(2, "Birch", hand(40)));
    EXPECT_EQ(told, std::vector<std::string>{"Error logging data"});
    EXPECT_EQ(captions, std::vector<std::string>{"Log error"});
    // The next rewrites still hold the long hand to its end, and the page reads back whole.
    ASSERT_TRUE(Hand(3));
    ASSERT_TRUE(Hand(4));
    // Later rewrites contain the long section again but must not repeat the message.
    EXPECT_EQ(told.size(), 1u);
    const std::string text = ReadWholeFile(page);
    EXPECT_NE(text.find("row 39 "), std::string::npos);
    EXPECT_NE(text.find("Birch~2~"), std::string::npos);
    // Loading replaces what the log holds, so the four keys counted next come from the page and
    // not from memory.
    ASSERT_TRUE(CHtmlLogger::Load(page));
    EXPECT_EQ(CHtmlLogger::Keys().size(), 4u);
}

TEST_F(HtmlLoggerTest, ArchivingOnRollsOverAndArchivesInOneSecondNeverReplaceEachOther)
{
    CHtmlLogger::SetArchiveMode(1);
    // A full log alone is no reason to archive; the hand after the hundredth is.
    for (int id = 1; id <= 100; ++id)
        ASSERT_TRUE(Hand(id));
    EXPECT_EQ(CHtmlLogger::TakeArchivedFlag(true), 0);
    ASSERT_TRUE(Hand(101));
    EXPECT_EQ(CHtmlLogger::TakeArchivedFlag(true), 1);
    EXPECT_EQ(CHtmlLogger::TakeWrittenFlag(true), 1);
    // The name is the clock text with '_' for spaces and '-' for colons: "Jan 5 13:04:09" gives
    // Jan_5_13-04-09.
    const auto archived = KeysOf(ReadWholeFile(dir / "Jan_5_13-04-09.html"));
    ASSERT_EQ(archived.size(), 100u);
    EXPECT_EQ(archived.back(), HistoryKey(clock, "Alder", "100", "$1/$2"));
    const std::string text = ReadWholeFile(page);
    // The hand that set off the archive is not part of it but opens the new page, where numbering
    // starts at 1 again.
    EXPECT_EQ(KeysOf(text), std::vector<std::string>{HistoryKey(clock, "Alder", "101", "$1/$2")});
    EXPECT_NE(text.find("<td width=\"3%\">1</td>"), std::string::npos);

    // The same second once more, then a clear before the server's time is known.
    ASSERT_TRUE(CHtmlLogger::AddEntry(page, true));
    // The name for this second is taken, so the archive gets the suffix _2. It holds the single
    // hand 101.
    EXPECT_EQ(KeysOf(ReadWholeFile(dir / "Jan_5_13-04-09_2.html")).size(), 1u);
    // With no server time the archive's name comes from the fallback moment, which yields
    // Mar_7_08-05-09.
    clock.clear();
    ASSERT_TRUE(Hand(102));
    ASSERT_TRUE(CHtmlLogger::AddEntry(page, true));
    EXPECT_EQ(KeysOf(ReadWholeFile(dir / "Mar_7_08-05-09.html")).size(), 1u);
    // A forced archive leaves a page behind that still parses but lists no hands.
    EXPECT_EQ(KeysOf(ReadWholeFile(page)).size(), 0u);
    EXPECT_TRUE(told.empty());
}

TEST_F(HtmlLoggerTest, ForcedArchiveOfAnEmptyLogWritesNothing)
{
    // Having nothing to archive counts as success, yet neither an archive nor an empty page may
    // appear.
    ASSERT_TRUE(CHtmlLogger::AddEntry(page, true));
    EXPECT_TRUE(FilesIn(dir.Path()).empty());
    EXPECT_EQ(CHtmlLogger::TakeWrittenFlag(false), 0);
}

TEST_F(HtmlLoggerTest, AFailedArchiveKeepsEveryHandAndIsToldOnce)
{
    CHtmlLogger::SetArchiveMode(1);
    for (int id = 1; id <= 100; ++id)
        ASSERT_TRUE(Hand(id));
    // Refuses every path but the page's own: archives fail while the page can still be written.
    failWrites = [this](const std::string& path) { return path != page; };
    // The result is false because the archive failed, although the page is written and already
    // shows the hand.
    EXPECT_FALSE(Hand(101));
    EXPECT_FALSE(Hand(102));
    EXPECT_FALSE(CHtmlLogger::AddEntry(page, true));
    // Three failures in a row, one message.
    EXPECT_EQ(told.size(), 1u);
    EXPECT_EQ(CHtmlLogger::TakeArchivedFlag(true), 0);
    // The limit of one hundred gives way here: dropping hands that reached no archive would lose
    // them.
    EXPECT_EQ(CHtmlLogger::Keys().size(), 102u);
    EXPECT_EQ(KeysOf(ReadWholeFile(page)).size(), 102u);

    failWrites = [](const std::string&) { return false; };
    ASSERT_TRUE(Hand(103));
    // The first archive that succeeds takes along all hands held back, 1 to 102; hand 103 starts
    // the new page.
    EXPECT_EQ(KeysOf(ReadWholeFile(dir / "Jan_5_13-04-09.html")).size(), 102u);
    EXPECT_EQ(CHtmlLogger::Keys().size(), 1u);
}

TEST_F(HtmlLoggerTest, AFullDiskAtTheRolloverKeepsThePageAndIsToldOnce)
{
    CHtmlLogger::SetArchiveMode(1);
    for (int id = 1; id <= 100; ++id)
        ASSERT_TRUE(Hand(id));
    const std::string before = ReadWholeFile(page);
    // Here the page fails along with the archive, unlike in the test before.
    failWrites = [](const std::string&) { return true; };
    EXPECT_FALSE(Hand(101));
    EXPECT_FALSE(Hand(102));
    EXPECT_EQ(told.size(), 1u) << "the archive and the page failing on one disk are one failure";
    // The file still shows the first hundred hands while memory is two ahead of it.
    EXPECT_EQ(ReadWholeFile(page), before);
    EXPECT_EQ(CHtmlLogger::Keys().size(), 102u);

    failWrites = [](const std::string&) { return false; };
    ASSERT_TRUE(Hand(103));
    EXPECT_EQ(KeysOf(ReadWholeFile(dir / "Jan_5_13-04-09.html")).size(), 102u);
    EXPECT_EQ(KeysOf(ReadWholeFile(page)).size(), 1u);
}

TEST_F(HtmlLoggerTest, AnUnwritableFolderKeepsTheHandsAndIsToldOnce)
{
    // The folder does not exist yet, and the writer is not expected to create it.
    page = dir / "gone/CurrentHandHistory.html";
    CHtmlLogger::SetPageWriter([](const std::string& path, std::string_view bytes) {
        return platform::WriteFileAtomically(path, bytes, 0600, platform::FileMode::KeepOld);
    });
    for (int id = 1; id <= 3; ++id)
        EXPECT_FALSE(Hand(id));
    EXPECT_EQ(told.size(), 1u);
    ASSERT_EQ(::mkdir((dir / "gone").c_str(), 0700), 0);
    // One successful write catches up on the three that failed, since a page is written from
    // everything the log holds.
    ASSERT_TRUE(Hand(4));
    EXPECT_EQ(KeysOf(ReadWholeFile(page)).size(), 4u);
}

TEST_F(HtmlLoggerTest, AWriteCutBeforeTheRenameLeavesTheOldPage)
{
    ASSERT_TRUE(Hand(1));
    const std::string before = ReadWholeFile(page);
    CHtmlLogger::SetPageWriter([](const std::string& path, std::string_view bytes) {
        // The object goes out of scope with its bytes written but never put in place, which must
        // leave neither a changed page nor a stray temporary file.
        platform::AtomicFile file(path);
        file.Write(bytes);
        return EIO; // gone before the rename
    });
    EXPECT_FALSE(Hand(2));
    EXPECT_EQ(ReadWholeFile(page), before);
    EXPECT_EQ(FilesIn(dir.Path()), std::set<std::string>{"CurrentHandHistory.html"});
}

TEST_F(HtmlLoggerTest, KeysAndSectionsComeBackFromThePage)
{
    // The name mixes characters that need escaping with a literal "&amp;", so unescaping once too
    // often would show.
    const std::string odd = "Cedar <&\"~> &amp;";
    const std::string big(40000, 'x');
    ASSERT_TRUE(Hand(1, odd));
    ASSERT_TRUE(Hand(2, "Alder", {"Hand #2", "Ann\t" + big}));
    ASSERT_TRUE(Hand(3));
    ASSERT_TRUE(Hand(4));
    const std::string written = ReadWholeFile(page);
    EXPECT_NE(written.find(big), std::string::npos);

    // The new instance knows nothing of the hands, so whatever the log holds from here on was read
    // from the page.
    CHtmlLogger::DestroyInstance();
    SetUp();
    ASSERT_TRUE(CHtmlLogger::Load(page));
    const auto keys = CHtmlLogger::Keys();
    ASSERT_EQ(keys.size(), 4u);
    EXPECT_EQ(keys[0], HistoryKey(clock, odd, "1", "$1/$2"));
    // No hand was added, so this rewrites the loaded ones; the result has to equal the earlier
    // file byte for byte.
    ASSERT_TRUE(CHtmlLogger::AddEntry(page, false));
    EXPECT_EQ(ReadWholeFile(page), written);

    std::string link;
    // The search goes by the id field of the key; the link is the file's path followed by the
    // anchor of that hand.
    ASSERT_TRUE(CHtmlLogger::FindLinkInFile(page, "1", link));
    EXPECT_EQ(link, "file://" + page + "#" + HistoryAnchor(keys[0]));
    EXPECT_FALSE(CHtmlLogger::FindLinkInFile(page, "77", link));
}

// Loaded sections are written from the page as read: each load must write its own page back,
// whether it is longer or shorter than the one before.
TEST_F(HtmlLoggerTest, EachLoadWritesBackItsOwnPage)
{
    const std::string wide(3000, 'a');
    for (int id = 1; id <= 3; ++id)
        ASSERT_TRUE(Hand(id, "Alder", {"Hand #" + std::to_string(id), "Ann\t" + wide}));
    const std::string longer = dir / "longer.html";
    WriteWholeFile(longer, ReadWholeFile(page));
    // Starts over, so that the second page holds one small hand and is much shorter than the
    // first.
    CHtmlLogger::ClearEntries();
    ASSERT_TRUE(Hand(4, "Birch"));
    const std::string shorter = dir / "shorter.html";
    WriteWholeFile(shorter, ReadWholeFile(page));

    // Goes from short to long and back twice, so bytes left over from a longer page, or sections
    // pointing into the previous one, would show.
    for (const std::string& from : {shorter, longer, shorter, longer}) {
        ASSERT_TRUE(CHtmlLogger::Load(from));
        ASSERT_TRUE(CHtmlLogger::AddEntry(page, false));
        EXPECT_EQ(ReadWholeFile(page), ReadWholeFile(from)) << from;
    }
    // The last page loaded was the longer one with three hands, so this makes four, and the loaded
    // sections must survive next to a new one.
    ASSERT_TRUE(Hand(5, "Birch"));
    EXPECT_EQ(CHtmlLogger::Keys().size(), 4u);
    EXPECT_NE(ReadWholeFile(page).find(wide), std::string::npos);
}

TEST_F(HtmlLoggerTest, PagesThatCannotBeReadBackAreMovedAsideAndReplaced)
{
    // Called on the spot; gives the page of a single hand, from which the cases below are cut or
    // padded.
    const std::string onePage = [&] {
        Hand(1);
        return ReadWholeFile(page);
    }();
    const std::string footer = "</body></html>\r\n";
    auto padded = [&](size_t size) {
        std::string text = onePage.substr(0, onePage.size() - footer.size());
        // Fills up with spaces before the footer so that the whole comes to exactly size bytes.
        // The size asked for must not be below that of onePage, since the subtraction is unsigned.
        text.append(size - text.size() - footer.size(), ' ');
        return text + footer;
    };
    // loads is the expected result of Load, and keys the number of hands in the log afterwards.
    // The last two cases stand on either side of the size limit.
    const struct {
        const char* name;
        std::string text;
        bool loads;
        size_t keys;
    } cases[] = {
        {"empty page", EmptyHistoryPage(), true, 0},
        {"a page of the earlier plain form", "<html><body></body></html>\n", true, 0},
        {"contents without their end", onePage.substr(0, onePage.find("</table>")), false, 0},
        {"exactly 1,000,000 bytes", padded(1000000), true, 1},
        {"1,000,001 bytes", padded(1000001), false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Hand(99)); // the log holds something before every load
        // Emptied for each case, so after the loop it holds what the last one, the page of
        // 1,000,001 bytes, brought up.
        told.clear();
        // Removes the archive of the case before; otherwise the next one would get a suffix and
        // miss the name checked below.
        for (const auto& name : FilesIn(dir.Path()))
            std::remove((dir / name).c_str());
        WriteWholeFile(page, c.text);
        EXPECT_EQ(CHtmlLogger::Load(page), c.loads);
        EXPECT_EQ(CHtmlLogger::Keys().size(), c.keys);
        if (c.loads) {
            // A page that loads is left as it was found, even in the older form.
            EXPECT_EQ(ReadWholeFile(page), c.text);
            continue;
        }
        // The unreadable page was moved to an archive name and an empty one put in its place, so
        // its bytes are not lost.
        EXPECT_EQ(ReadWholeFile(page), EmptyHistoryPage());
        EXPECT_EQ(ReadWholeFile(dir / "Jan_5_13-04-09.html"), c.text);
    }
    // Only the page too large to read is told here; the caller tells of the other.
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("Log file too large read failed."), std::string::npos);
    EXPECT_NE(told[0].find(dir / "Jan_5_13-04-09.html"), std::string::npos);
}

TEST_F(HtmlLoggerTest, APageThatCannotBeReadIsNeverWrittenOver)
{
    ASSERT_EQ(::mkdir(page.c_str(), 0700), 0); // read fails with EISDIR
    int writes = 0;
    // This writer would succeed, so a count of zero shows that the logger itself holds back.
    CHtmlLogger::SetPageWriter([&](const std::string&, std::string_view) {
        ++writes;
        return 0;
    });
    // A read error is not treated like a damaged page: Load reports true and nothing is moved
    // aside, but later writes to this page are refused.
    EXPECT_TRUE(CHtmlLogger::Load(page));
    EXPECT_FALSE(Hand(1));
    EXPECT_FALSE(Hand(2));
    EXPECT_EQ(writes, 0);
    ASSERT_EQ(told.size(), 2u); // the read, then the first refused write
    EXPECT_EQ(CHtmlLogger::Keys().size(), 2u);
}

} // namespace
