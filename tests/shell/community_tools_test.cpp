/*
 * Exercises the hand history page and the clock text with real files in temporary folders. EndHand
 * stores a hand under its key and then has it written to the page, and the tests read that page
 * back as text. The notice test checks that a callback can enter the logger again, and the clock
 * test checks which source counts when two overlap.
 */
#include "shell/community_tools.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "shared/history_key.h"
#include "shell/server_clock_text.h"
#include "tests/shell/shell_fixture.h"

namespace {

// Reads the bytes unchanged. A file that cannot be opened gives an empty string, so a search in it
// fails and not the reading.
std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Ends one hand as a table does.
void EndHand(CommunityHandHistory& tools, const std::string& path, const std::string& handId, int archive = 0)
{
    // The order matters: the mode is set, the hand is stored by Overwrite, and only then does
    // AddEntry write what was stored.
    tools.SetArchiveMode(archive);
    auto lines = std::make_unique<std::vector<std::string>>(
        std::vector<std::string>{"Hand #" + handId, "Ann\tposts\t$1\tblind", "Bob\tfolds"});
    // The table name contains '&', '<' and '>', so the page shows whether it was escaped.
    // Ownership of the lines moves to the tools.
    tools.Overwrite(HistoryKey("Jan 5 13:04:09", "Alder & <Oak>", handId, "$1/$2"), std::move(lines));
    EXPECT_TRUE(tools.AddEntry(path, false));
}

TEST(BasicCommunityTools, HandsLandOnThePageAndCarryOverALogIn)
{
    shelltest::TempDir dir;
    const std::string path = dir.Path() + "/CurrentHandHistory.html";
    {
        BasicCommunityTools tools;
        ASSERT_TRUE(tools.CreateEmptyLog(path));
        ASSERT_TRUE(tools.LoadLog(path));
        EndHand(tools, path, "1001");
    }
    // A new object stands for the next log-in. It can know hand 1001 only from the file, so
    // finding both hands proves that LoadLog kept the old entry when 1002 was added.
    BasicCommunityTools tools;
    ASSERT_TRUE(tools.LoadLog(path));
    EndHand(tools, path, "1002");
    const std::string page = ReadAll(path);
    EXPECT_NE(page.find("Alder &amp; &lt;Oak&gt;"), std::string::npos);
    EXPECT_NE(page.find(">1001</a>"), std::string::npos);
    EXPECT_NE(page.find(">1002</a>"), std::string::npos);

    std::string link;
    ASSERT_TRUE(tools.FindLinkInFile(path, "1001", link));
    EXPECT_EQ(link,
              "file://" + path + "#" + HistoryAnchor(HistoryKey("Jan 5 13:04:09", "Alder & <Oak>", "1001", "$1/$2")));
    EXPECT_FALSE(tools.FindLinkInFile(path, "1003", link));
}

TEST(BasicCommunityTools, TheFormerMinimalPageLoadsAsAnEmptyLog)
{
    shelltest::TempDir dir;
    const std::string path = dir.Path() + "/CurrentHandHistory.html";
    // This page has a body but no hands or other marks of the log. It must load and then accept a
    // new hand.
    std::ofstream(path, std::ios::binary) << "<html><head><title>Hand History</title></head><body></body></html>\n";
    BasicCommunityTools tools;
    EXPECT_TRUE(tools.LoadLog(path));
    EndHand(tools, path, "7");
    EXPECT_NE(ReadAll(path).find(">7</a>"), std::string::npos);
}

TEST(HandHistoryLog, NoticesShowOnceTheLoggerIsFreeAgain)
{
    shelltest::TempDir dir;
    // The parent folder does not exist, so writing the page must fail and lead to a notice.
    const std::string path = dir.Path() + "/no-such-folder/CurrentHandHistory.html";
    std::vector<std::string> shown;
    // The callback needs the very object it is passed to, which doesn't exist yet. It goes through
    // this pointer, which is set before the first call that can raise a notice.
    HandHistoryLog* log = nullptr;
    HandHistoryLog history([&](const std::string& text, const std::string&) {
        shown.push_back(text);
        // A hand that ends while the box is open: the logger's locks must be free.
        EXPECT_FALSE(log->AddEntry(path, false));
    });
    log = &history;
    history.SetArchiveMode(0);
    history.Overwrite(HistoryKey("Jan 5 13:04:09", "Alder", "1", "$1/$2"),
                      std::make_unique<std::vector<std::string>>(std::vector<std::string>{"Hand #1"}));
    EXPECT_FALSE(history.AddEntry(path, false));
    // The nested AddEntry failed too, yet only one notice was shown, so a failure inside the
    // callback doesn't start an endless chain of boxes.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find(path), std::string::npos);
}

// The hand history is stamped by the lobby's clock while that lobby lives; a lobby that goes
// after a newer one was made leaves the newer one's clock.
TEST(ServerClockText, IsTheLivingLobbysClock)
{
    // Only the addresses count, as the identity of two owners. The equal values show that owners
    // are not compared by content.
    const int first = 0, second = 0;
    EXPECT_EQ(ServerClockText(), "");
    SetServerClockSource(&first, [] { return std::string("Jan 5 13:04:09"); });
    EXPECT_EQ(ServerClockText(), "Jan 5 13:04:09");
    SetServerClockSource(&second, [] { return std::string("Jan 5 13:04:10"); });
    // The first owner is no longer the current one, so its clearing is ignored and the newer clock
    // keeps running.
    ClearServerClockSource(&first);
    EXPECT_EQ(ServerClockText(), "Jan 5 13:04:10");
    ClearServerClockSource(&second);
    EXPECT_EQ(ServerClockText(), "");
}

} // namespace
