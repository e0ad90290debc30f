/*
 * Drives the hand history window, its clear dialog, the hand summary and the tool that owns the
 * window, using real files in a temporary folder. Hands go through the log into an HTML page, the
 * window loads that page, and the tests read back the laid-out document, the files and the
 * settings. Message boxes and the clear dialog are answered by hooks, which also record what was
 * asked. Settings, hooks, the written flag and the log's keys are shared by the process, so the
 * fixture resets the settings and hooks around each test, and the tests put the flag and keys in a
 * known state where they matter.
 */
#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFrame>
#include <QTextLayout>
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <memory>

#include "shared/history_key.h"
#include "shared/history_page_writer.h"
#include "shared/html_logger.h"
#include "community/history/clear_history_dlg.h"
#include "community/history/hand_history_dlg.h"
#include "community/history/hand_history_tools.h"
#include "community/history/hand_summary_dlg.h"
#include "platform/sys/atomic_file.h"
#include "platform/ui/button.h"
#include "platform/ui/html_view.h"
#include "platform/ui/message_box.h"
#include "shell/community_tools.h"
#include "shell/settings.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Counts levels of nested frames, with the given frame as the first: a root without children gives
// 1, a root holding a table gives 2, and a table inside that table gives 3.
int Depth(QTextFrame* frame)
{
    int deepest = 0;
    for (QTextFrame* child : frame->childFrames())
        deepest = std::max(deepest, Depth(child));
    return deepest + 1;
}

// Holds one log, one window and one page in a folder of its own. The hooks answer with boxAnswer
// and clearAnswer, so a test sets these before the call that asks.
class HandHistoryWindowTest : public testing::Test {
protected:
    // The hooks are in place before the window is made, so that no box can stop the test to wait
    // for a user.
    void SetUp() override
    {
        ResetSettingsForTesting();
        ui::SetMessageBoxHook([this](const ui::MessageBoxRequest& r) {
            boxes.push_back(r.text);
            return boxAnswer;
        });
        CClearHHDlg::SetAnswerHook([this](CClearHHDlg&) {
            ++asked;
            return clearAnswer;
        });
        // The window asks this callback for the page's path; returning true says that there is
        // one.
        window = std::make_unique<CHandHistoryDlg>(log, [this](std::string& path) {
            path = page;
            return true;
        });
    }
    // The window goes first, while the log and the hooks it may use are still there. The hooks
    // hold a pointer to this fixture, so they must be taken out before it is destroyed.
    void TearDown() override
    {
        window.reset();
        CClearHHDlg::SetAnswerHook({});
        ui::SetMessageBoxHook({});
        ResetSettingsForTesting();
    }

    // Only the hand number varies, so two hands differ in their key by that alone. The time given
    // here is the text that a later test looks for in the contents.
    std::string Key(int id) const { return HistoryKey("Jan 5 13:04:09", "Alder", std::to_string(id), "$1/$2"); }

    // Ends one hand as a table does.
    void Hand(int id, std::vector<std::string> lines = {})
    {
        // The default hand is a title and twelve rows of tabbed columns, so twenty hands give 260
        // lines, enough to make the page scroll.
        if (lines.empty()) {
            lines = {"Hand #" + std::to_string(id)};
            for (int i = 0; i < 12; ++i)
                lines.push_back("Ann\tbets\t$" + std::to_string(i) + "\tround " + std::to_string(i));
        }
        // The setting is read again for each hand, so a test that needs archiving must set it
        // before calling Hand.
        log.SetArchiveMode(GetSettingBool("ArchiveHandHistory") ? 1 : 0);
        log.Overwrite(Key(id), std::make_unique<std::vector<std::string>>(std::move(lines)));
        // A failed assertion here leaves this helper but not the test that called it.
        ASSERT_TRUE(log.AddEntry(page, false));
    }

    // Whatever lies in the folder beside the current page counts as an archive, so a stray file
    // would raise the count too.
    std::vector<std::string> Archives() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder.Path())) {
            if (entry.path().filename() != "CurrentHandHistory.html")
                names.push_back(entry.path().filename().string());
        }
        return names;
    }

    // Members are built in this order and destroyed in reverse: the page's path needs the folder,
    // and the window is given the log.
    TempFolder folder;
    std::string page = folder / "CurrentHandHistory.html";
    HandHistoryLog log{MessageBoxNotice()};
    std::unique_ptr<CHandHistoryDlg> window;
    std::vector<std::string> boxes;
    ui::Answer boxAnswer = ui::Answer::Ok;
    // Cancel by default, so an unexpected question deletes nothing.
    ClearAnswer clearAnswer = ClearAnswer::Cancel;
    int asked = 0;
};

TEST_F(HandHistoryWindowTest, ALinkOpensThePageAtThatHandsSection)
{
    // The page puts the newest hand first. Hand 3 therefore lies far down among the twenty, and
    // hand 1 lies below it.
    for (int id = 1; id <= 20; ++id)
        Hand(id);
    std::string link;
    ASSERT_TRUE(log.FindLinkInFile(page, "3", link));
    window->ShowFor(link, nullptr, true, true);
    // The scroll positions below depend on the page being laid out in a window with its real size.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    // Each section's table stands on its own: nested ones take the layout minutes on a long page.
    EXPECT_LE(Depth(window->View()->document()->rootFrame()), 2);
    QScrollBar* bar = window->View()->verticalScrollBar();
    const int atThree = bar->value();
    EXPECT_GT(atThree, 0);

    // An older hand sits further down the page; the top is the contents.
    ASSERT_TRUE(log.FindLinkInFile(page, "1", link));
    window->ShowFor(link, nullptr, true, true);
    EXPECT_GT(bar->value(), atThree);
    // An empty link also resets the position: the window was left at hand 1 and must go back to
    // the top.
    window->ShowFor("", nullptr, true, true);
    EXPECT_EQ(bar->value(), 0);
}

TEST_F(HandHistoryWindowTest, TheContentsKeepEachTitleAndEntryToOneLine)
{
    Hand(1);
    window->ShowFor("", nullptr, false, true);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    QTextDocument* document = window->View()->document();
    document->documentLayout()->documentSize(); // lays it out
    for (const char* text : {"Idx", "Date/Time", "Table Name", "Stakes", "[Jan 5 13:04:09]"}) {
        // A text that is missing gives a null cursor, which has no block to measure, hence the
        // assertion before the line count is read.
        const QTextCursor found = document->find(QString::fromLatin1(text));
        ASSERT_FALSE(found.isNull()) << text;
        // A column that is too narrow would wrap the text and give two lines or more.
        EXPECT_EQ(found.block().layout()->lineCount(), 1) << text;
    }
    // Side by side, not run under one another.
    const auto left = [&](const char* text) {
        // Gives the left edge in document coordinates. It does not check the search result itself,
        // but relies on the loop above having found these texts.
        return document->documentLayout()->blockBoundingRect(document->find(QString::fromLatin1(text)).block()).left();
    };
    EXPECT_LT(left("Idx"), left("Date/Time"));
    EXPECT_LT(left("Date/Time"), left("Table Name"));
}

TEST_F(HandHistoryWindowTest, WithoutALinkAMissingPageIsWrittenEmptyAndShown)
{
    // The folder is new and no hand has been written, so the page compared below can only come
    // from ShowFor.
    ASSERT_FALSE(fs::exists(page));
    window->ShowFor("", nullptr, false, true);
    EXPECT_EQ(ReadWholeFile(page), EmptyHistoryPage());
    EXPECT_TRUE(window->IsShown());
    // The tick timer runs while the window is shown and stops when it closes.
    EXPECT_TRUE(window->HasTimer(CHandHistoryDlg::kTickTimer));
    window->Close();
    EXPECT_FALSE(window->IsShown());
    EXPECT_FALSE(window->HasTimer(CHandHistoryDlg::kTickTimer));
}

TEST_F(HandHistoryWindowTest, TheTickReloadsOnlyARewrittenPage)
{
    Hand(1);
    window->ShowFor("", nullptr, false, true);
    Hand(2);
    // Rewritten behind the log's back: no reload until the log says so.
    WriteWholeFile(page, EmptyHistoryPage());
    // Takes the flag that writing hand 2 raised. The tick then sees nothing new and must keep
    // showing hand 1, although the file on disk is now the empty page.
    CHtmlLogger::TakeWrittenFlag(true);
    window->Tick();
    EXPECT_NE(window->View()->toPlainText().indexOf("Hand #1"), -1);
    // Goes through the log, which raises the flag again, so the next tick has to load the page.
    Hand(3);
    window->Tick();
    EXPECT_NE(window->View()->toPlainText().indexOf("Hand #3"), -1);
}

TEST_F(HandHistoryWindowTest, TheArchivedCaptionLasts120Ticks)
{
    SetSettingBool("ArchiveHandHistory", true);
    Hand(1);
    window->ShowFor("", nullptr, false, true);
    window->Command(CHandHistoryDlg::kClear);
    // With archiving on, the hands are saved without asking, so the clear dialog must not come up.
    EXPECT_EQ(asked, 0);
    window->Tick();
    EXPECT_EQ(window->Title(), "Hand History (Archived)");
    // The tick above was the first to show the caption, so the loop adds the remaining 119. The
    // one after the loop is number 121 and brings the plain title back.
    for (int tick = 1; tick < CHandHistoryDlg::kArchivedTicks; ++tick)
        window->Tick();
    EXPECT_EQ(window->Title(), "Hand History (Archived)");
    window->Tick();
    EXPECT_EQ(window->Title(), "Hand History");
}

TEST_F(HandHistoryWindowTest, LowDiskAsksBeforeArchivingIsTurnedOn)
{
    struct Case {
        int freeMegabytes;
        ui::Answer answer;
        bool asks;
        bool on;
    };
    // The limit lies between 15 and 16 megabytes. The last row answers No and still ends with
    // archiving on, which shows that nothing was asked at 16.
    for (const Case& c : {Case{15, ui::Answer::No, true, false}, Case{15, ui::Answer::Yes, true, true},
                          Case{16, ui::Answer::No, false, true}}) {
        // Starts the row with archiving off, since the one before may have left it on.
        SetSettingBool("ArchiveHandHistory", false);
        boxes.clear();
        boxAnswer = c.answer;
        window->SetFreeSpaceProbe([&] { return c.freeMegabytes; });
        window->ShowFor("", nullptr, false, true);
        window->ArchiveBox()->SetCheck(1); // as the click leaves it
        window->Command(CHandHistoryDlg::kArchiveBox);
        EXPECT_EQ(boxes.size(), c.asks ? 1u : 0u) << c.freeMegabytes;
        EXPECT_EQ(GetSettingBool("ArchiveHandHistory"), c.on) << c.freeMegabytes;
        // After a No the box must be unticked again, or it would show a setting that is not in
        // force.
        EXPECT_EQ(window->ArchiveBox()->GetCheck(), c.on ? 1 : 0) << c.freeMegabytes;
    }
    // Turning it off asks nothing.
    boxes.clear();
    window->ArchiveBox()->SetCheck(0);
    window->Command(CHandHistoryDlg::kArchiveBox);
    EXPECT_TRUE(boxes.empty());
    EXPECT_FALSE(GetSettingBool("ArchiveHandHistory"));
}

TEST_F(HandHistoryWindowTest, ServerTextInALineShowsAsText)
{
    // The table escapes what the server sent.
    Hand(1, {"Hand #1", "&lt;img src=x&gt;\tshows\tAs\tKs"});
    window->ShowFor("", nullptr, false, true);
    // Finding the tag as plain text rules out two errors: unescaped, it would have become an image
    // and left no text, and escaped twice, it would still read "&lt;".
    EXPECT_NE(window->View()->toPlainText().indexOf("<img src=x>"), -1);
}

TEST_F(HandHistoryWindowTest, ClearEmptiesThePageOnlyOnceTheHandsAreSafeOrDeleted)
{
    // The first three fields are the situation, the last three the outcome. The dialog comes up
    // exactly when archiving is off. For example, with archiving on and the archive failing,
    // nothing is asked, nothing is cleared and no archive is left.
    struct Case {
        bool archiving;
        ClearAnswer answer;
        bool archiveWrites;
        bool asks;
        bool cleared;
        bool archived;
    };
    const Case cases[] = {
        {true, ClearAnswer::Cancel, true, false, true, true},
        {true, ClearAnswer::Cancel, false, false, false, false},
        {false, ClearAnswer::ArchiveAndClear, true, true, true, true},
        {false, ClearAnswer::ArchiveAndClear, false, true, false, false},
        {false, ClearAnswer::DeleteAndClear, true, true, true, false},
        {false, ClearAnswer::DeleteAndClear, false, true, true, false},
        {false, ClearAnswer::Cancel, true, true, false, false},
        {false, ClearAnswer::Cancel, false, true, false, false},
    };
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(row++);
        // Removes the archives of the row before, so that the count below belongs to this row.
        for (const std::string& name : Archives())
            fs::remove(folder / name);
        // Fails for paths other than the page itself. The archive can thus fail while the page can
        // still be written, and a page left as it was is the window's decision, not another failed
        // write.
        CHtmlLogger::SetPageWriter([&](const std::string& path, std::string_view bytes) {
            if (path != page && !c.archiveWrites)
                return EIO;
            return platform::WriteFileAtomically(path, bytes, 0600, platform::FileMode::KeepOld);
        });
        // Rows that end uncleared leave their two keys behind; without this the next row would
        // start with more than two.
        log.ClearEntries();
        SetSettingBool("ArchiveHandHistory", c.archiving);
        Hand(1);
        Hand(2);
        const std::string before = ReadWholeFile(page);
        asked = 0;
        boxes.clear();
        clearAnswer = c.answer;

        window->Command(CHandHistoryDlg::kClear);

        EXPECT_EQ(asked, c.asks ? 1 : 0);
        EXPECT_EQ(Archives().size(), c.archived ? 1u : 0u);
        if (c.cleared) {
            EXPECT_EQ(ReadWholeFile(page), EmptyHistoryPage());
            EXPECT_TRUE(CHtmlLogger::Keys().empty());
        } else {
            // When the hands were not saved, both the bytes on disk and the two keys must survive,
            // so that clearing can be tried again.
            EXPECT_EQ(ReadWholeFile(page), before);
            EXPECT_EQ(CHtmlLogger::Keys().size(), 2u);
        }
        // A failed archive is told once, by the log or by the window.
        const bool failed = !c.archiveWrites && (c.archiving || c.answer == ClearAnswer::ArchiveAndClear);
        EXPECT_EQ(boxes.size(), failed ? 1u : 0u);
    }
}

TEST_F(HandHistoryWindowTest, TheSummarySitsOverItsTableAndGoesWithIt)
{
    // Held by a plain pointer because the test itself deletes the table further down, to see what
    // goes with it.
    auto* table = new ui::Window(nullptr, ui::WindowKind::TopLevel);
    table->SetClientSize({796, 576});
    table->move(100, 80);
    table->Show();
    // The table's other windows (its side panel, its boxes) are never taken for its summary.
    auto* panel = new ui::Window(table, ui::WindowKind::Dialog);
    CHandSummaryDlg* summary = CHandSummaryDlg::PlaceBesideTable("Ann wins <b>$10</b>", table);
    ASSERT_NE(summary, nullptr);
    // The two classes differ, so both pointers are turned into their common base to compare
    // identity.
    EXPECT_NE(static_cast<QObject*>(summary), static_cast<QObject*>(panel));
    EXPECT_EQ(CHandSummaryDlg::Of(table), summary);
    EXPECT_TRUE(summary->IsShown());
    // The tags come back as typed, so the summary treats its text as plain text and not as HTML.
    EXPECT_EQ(summary->TextEdit()->toPlainText().toStdString(), "Ann wins <b>$10</b>");
    const QRect over = table->frameGeometry();
    EXPECT_EQ(summary->frameGeometry().top(), over.top());
    // One pixel of slack, because centring an odd width over an even one has to round.
    EXPECT_NEAR(summary->frameGeometry().center().x(), over.center().x(), 1);

    summary->Command(CHandSummaryDlg::kClose);
    EXPECT_FALSE(summary->IsShown());
    // Closing only hides the summary. The next text for the same table must reuse that object
    // instead of making a second one.
    EXPECT_EQ(CHandSummaryDlg::PlaceBesideTable("next", table), summary);
    EXPECT_TRUE(summary->IsShown());

    // This pointer becomes null when its object is destroyed, which proves that deleting the table
    // took the summary along.
    QPointer<CHandSummaryDlg> watch(summary);
    delete table;
    EXPECT_TRUE(watch.isNull());
    EXPECT_EQ(CHandSummaryDlg::PlaceBesideTable("none", nullptr), nullptr);
}

TEST(HandHistoryTools, TheWindowIsMadeOnFirstUseAndHiddenAtLogOut)
{
    HandHistoryTools tools;
    EXPECT_EQ(tools.Window(), nullptr);
    // Hiding has to work before a window was ever made, as at a log-out where the history was not
    // opened.
    tools.HideHandHistory();
    tools.ShowHandHistory("", nullptr, true, true);
    ASSERT_NE(tools.Window(), nullptr);
    EXPECT_TRUE(tools.Window()->IsShown());
    tools.HideHandHistory();
    // The window object is kept after hiding, but its timer must stop.
    EXPECT_FALSE(tools.Window()->IsShown());
    EXPECT_FALSE(tools.Window()->HasTimer(CHandHistoryDlg::kTickTimer));
}

} // namespace
