/*
 * Drives a whole CommunityHub against real files in the fixture's temporary folder: dispatched
 * status messages, statistics, hand history archives and player notes. Each test prepares files or
 * queues box answers, acts through the hub, then reads back files, recorded boxes or the editor's
 * state. Answers must be queued before the call that raises the box. Some tests hold the hub in an
 * inner scope, because destroying it is one of the steps under test.
 */
#include "community/community_hub.h"

#include <gtest/gtest.h>

#include <QTest>
#include <cstdio>
#include <filesystem>

#include "community/core/stats_file.h"
#include "community/notes/player_note_dlg.h"
#include "shared/note_record.h"
#include "community_fixture.h"
#include "protocol/message_handlers.h"
#include "protocol/message_lines.h"

namespace {

using communitytest::CommunityTest;

class HubTest : public CommunityTest {
protected:
    // The editor's note, as the player would type it and save.
    static void WriteNote(CPlayerNote& editor, const std::string& name, const std::string& text)
    {
        editor.Model().Add(name);
        editor.Model().TextChanged(text);
        // A failed ASSERT returns only from this helper, so the calling test still goes on to its
        // own checks.
        ASSERT_TRUE(editor.Model().Save());
    }
};

TEST_F(HubTest, BuddyStatusesReachTheListMadeLaterAndNoneGoesToAGoneHub)
{
    // The result tells whether a handler took the status, which is how the test sees registrations
    // come and go.
    const auto dispatch = [](const std::string& fields) {
        CQZMessage status;
        EXPECT_TRUE(ParseMessageLine("187 \"\" " + fields, status));
        return DispatchMessageToHandlers(status);
    };
    {
        CommunityHub hub;
        // The first status makes the list; the next goes to the list's own registration.
        EXPECT_TRUE(dispatch("N=Ann S=1"));
        EXPECT_TRUE(dispatch("N=Bert S=0"));
        EXPECT_TRUE(hub.Buddies().FindBuddy(TString("Ann")));
        EXPECT_TRUE(hub.Buddies().FindBuddy(TString("Bert")));
    }
    {
        // This hub never receives a status, so the list is never made. Its early registration must
        // still end with it.
        CommunityHub unused;
    }
    EXPECT_FALSE(dispatch("N=Cid S=1"));
}

TEST_F(HubTest, StatisticsLoadAtLogInAndAreSavedAtTeardown)
{
    {
        CommunityHub hub;
        hub.Stats().LoadGameStats(TString("demo"));
        // No save is called and no event loop is run here, so the 128 bytes checked below have to
        // be written as the hub is destroyed.
        hub.Stats().CountGameStat(GameStat::Hand, "RHN9N");
    }
    EXPECT_EQ(ReadWholeFile(StatsPath("demo")).size(), 12u + 116u);

    CommunityHub again;
    again.Stats().LoadGameStats(TString("demo"));
    EXPECT_EQ(again.Stats().File().GetRecord("RHN9N")[kHandsPlayed], 1u);
}

TEST_F(HubTest, AScreenNameCannotLeaveTheStatisticsFolder)
{
    {
        CommunityHub hub;
        // The slash is stored as %2F and the dots stay, which turns the name into a plain file
        // name in the same folder. StatsPath does no encoding, so the check below spells the name
        // already encoded.
        hub.Stats().LoadGameStats(TString("../evil"));
        hub.Stats().CountGameStat(GameStat::Hand, "RHN9N");
    }
    EXPECT_EQ(ReadWholeFile(StatsPath("..%2Fevil")).size(), 12u + 116u);
}

TEST_F(HubTest, ACountIsSavedSoonAfterAndLogOutSavesAtOnce)
{
    CommunityHub::Options options;
    // A delay of 0 still leaves the save to the event loop, not to the count itself. That is why
    // it can be seen pending until qWaitFor runs the loop.
    options.statsSaveDelayMs = 0;
    CommunityHub hub(options);
    hub.Stats().LoadGameStats(TString("demo"));
    EXPECT_FALSE(hub.Stats().IsSavePending());
    hub.Stats().CountGameStat(GameStat::Hand, "RHN9N");
    EXPECT_TRUE(hub.Stats().IsSavePending());
    EXPECT_TRUE(QTest::qWaitFor([&] { return ReadWholeFile(StatsPath("demo")).size() == 128u; }, 5000));
    EXPECT_FALSE(hub.Stats().IsSavePending());

    hub.Stats().CountGameStat(GameStat::Hand, "PON6N");
    // No loop runs between this call and the checks, so the write happens inside it and the
    // pending save is dropped. The file grows from 128 to 360 bytes: the second game adds 232,
    // twice the 116 of the first.
    hub.Stats().SaveGameStats();
    EXPECT_FALSE(hub.Stats().IsSavePending());
    EXPECT_EQ(ReadWholeFile(StatsPath("demo")).size(), 360u);
}

TEST_F(HubTest, AFailedLogOutSaveIsToldAndTheCountsAreKeptForTheNextSave)
{
    CommunityHub hub;
    hub.Stats().LoadGameStats(TString("demo"));
    hub.Stats().CountGameStat(GameStat::Hand, "RHN9N");
    hub.Stats().SaveGameStats();
    const std::string before = ReadWholeFile(StatsPath("demo"));
    ASSERT_EQ(before.size(), 128u);
    hub.Stats().CountGameStat(GameStat::Hand, "PON6N");

    // The folder's place taken by a file: no write can succeed there.
    const std::string folder = std::filesystem::path(StatsPath("demo")).parent_path();
    ASSERT_EQ(std::rename(folder.c_str(), (folder + ".away").c_str()), 0);
    WriteWholeFile(folder, "");
    // Each failed write raises one box. Retry leads to a second write and a second box, where
    // Cancel ends the call with both records still in memory.
    Answer({ui::Answer::Retry, ui::Answer::Cancel});
    hub.Stats().SaveGameStats();
    ASSERT_EQ(m_boxes.size(), 2u) << "Retry tries again and tells again";
    EXPECT_EQ(m_boxes[0].caption, "Stats file error");
    EXPECT_EQ(m_boxes[0].buttons, ui::Buttons::RetryCancel);
    EXPECT_EQ(hub.Stats().File().Records().size(), 2u);

    // The file must go before the folder can take its name back. The earlier 128 bytes are then
    // found unchanged.
    ASSERT_EQ(std::remove(folder.c_str()), 0);
    ASSERT_EQ(std::rename((folder + ".away").c_str(), folder.c_str()), 0);
    EXPECT_EQ(ReadWholeFile(StatsPath("demo")), before);
    hub.Stats().SaveGameStats();
    EXPECT_EQ(m_boxes.size(), 2u);
    EXPECT_EQ(ReadWholeFile(StatsPath("demo")).size(), 360u) << "both games' counts saved once the disk is back";
}

TEST_F(HubTest, AStatisticsFileOfAnotherVersionIsToldOnceAndMovedAside)
{
    std::string header(12 + 116, '\0');
    // The version is read from the start of the file, so a 7 in the first byte of otherwise zero
    // bytes makes it version 7.
    header[0] = 7;
    std::filesystem::create_directories(std::filesystem::path(StatsPath("demo")).parent_path());
    WriteWholeFile(StatsPath("demo"), header);

    Answer({ui::Answer::Ok});
    CommunityHub hub;
    hub.Stats().LoadGameStats(TString("demo"));
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].text, "Got version 7, expecting version 1...");
    EXPECT_EQ(m_boxes[0].caption, "Stats file error");
    EXPECT_EQ(m_boxes[0].icon, ui::Icon::Exclamation);
    EXPECT_EQ(ReadWholeFile(StatsPath("demo") + ".v7"), header) << "kept whole beside";

    hub.Stats().LoadGameStats(TString("demo"));
    EXPECT_EQ(m_boxes.size(), 1u) << "the next log-in meets no foreign file";
}

TEST_F(HubTest, ArchivePagesAreNamedByTheServersClock)
{
    CommunityHub::Options options;
    // The clock says 13:04:09 while the hand below is stamped 13:04:01, so the expected file name
    // can come only from the clock.
    options.serverClock = [] { return std::string("Jan 5 13:04:09"); };
    CommunityHub hub(options);
    const std::string page = m_dir / "CurrentHandHistory.html";
    ASSERT_TRUE(hub.HandHistoryPage().CreateEmptyLog(page));
    hub.HandHistoryPage().SetArchiveMode(1);
    hub.HandHistoryPage().Overwrite("[Jan 5 13:04:01]\tAlder\t1001\t$1/$2",
                                    std::make_unique<std::vector<std::string>>(1, "Hand"));
    ASSERT_TRUE(hub.HandHistoryPage().AddEntry(page, true));
    EXPECT_NE(ReadWholeFile(m_dir / "Jan_5_13-04-09.html").find("1001"), std::string::npos);
}

TEST_F(HubTest, TablesFindSavedNotesByExactNameAndNeverOneself)
{
    CommunityHub hub;
    hub.Notes().OpenPlayerNote(TString("demo"), TString());
    ASSERT_NE(hub.Notes().Editor(), nullptr);
    WriteNote(*hub.Notes().Editor(), "Bob", "Calls too much");

    PlayerNoteRecord note;
    ASSERT_TRUE(hub.Notes().GetPlayerNote(TString("demo"), TString("Bob"), note));
    EXPECT_EQ(note.text, "Calls too much");
    // Case counts, an empty name finds nothing, and accounts are kept apart: Bob is known to demo
    // but not to other.
    EXPECT_FALSE(hub.Notes().GetPlayerNote(TString("demo"), TString("bob"), note));
    EXPECT_FALSE(hub.Notes().GetPlayerNote(TString("demo"), TString(), note));
    EXPECT_FALSE(hub.Notes().GetPlayerNote(TString("other"), TString("Bob"), note));

    hub.Notes().ClosePlayerNote();
    // Lets the closed editor's deferred deletion run before Editor() is checked. The next lookup
    // then has no editor to read from, only what was saved.
    Settle();
    EXPECT_EQ(hub.Notes().Editor(), nullptr);
    ASSERT_TRUE(hub.Notes().GetPlayerNote(TString("demo"), TString("Bob"), note));
    EXPECT_EQ(note.text, "Calls too much");

    // A later change by the editor is seen without reopening anything.
    hub.Notes().OpenPlayerNote(TString("demo"), TString());
    ASSERT_NE(hub.Notes().Editor(), nullptr);
    // No Add is needed, because the reopened editor starts on the first saved note, here Bob's.
    hub.Notes().Editor()->Model().TextChanged("Folds to raises");
    ASSERT_TRUE(hub.Notes().Editor()->Model().Save());
    hub.Notes().ClosePlayerNote();
    Settle();
    ASSERT_TRUE(hub.Notes().GetPlayerNote(TString("demo"), TString("Bob"), note));
    EXPECT_EQ(note.text, "Folds to raises");
}

TEST_F(HubTest, OnlyASeatMenuChoiceOpensThatPlayersNote)
{
    CommunityHub hub;
    // Without the seat menu mark the name is ignored, and with no saved note to show the editor
    // stays disabled.
    hub.Notes().OpenPlayerNote(TString("demo"), TString("Alice"));
    ASSERT_NE(hub.Notes().Editor(), nullptr);
    EXPECT_FALSE(hub.Notes().Editor()->Model().Enabled());
    EXPECT_EQ(hub.Notes().Editor()->Title(), "Player Note");

    hub.Notes().MarkSeatMenuChoice();
    hub.Notes().OpenPlayerNote(TString("demo"), TString("Alice"));
    ASSERT_NE(hub.Notes().Editor(), nullptr);
    EXPECT_EQ(hub.Notes().Editor()->Title(), "Player Note - Alice (New Note)");

    // The mark is taken by that opening: the next one is on the first saved note again.
    hub.Notes().OpenPlayerNote(TString("demo"), TString("Alice"));
    // No answer is queued in this test, so leaving Alice's untouched new note must raise no box.
    ASSERT_NE(hub.Notes().Editor(), nullptr);
    EXPECT_EQ(hub.Notes().Editor()->Title(), "Player Note");
}

TEST_F(HubTest, CancelKeepsTheOpenNoteAndAFailedSaveRefusesTheClose)
{
    CommunityHub hub;
    hub.Notes().OpenPlayerNote(TString("demo"), TString());
    CPlayerNote* editor = hub.Notes().Editor();
    ASSERT_NE(editor, nullptr);
    WriteNote(*editor, "Bob", "first");
    editor->Model().TextChanged("second");

    // Opening again while "second" is unsaved asks first. Cancel drops the request and leaves the
    // same editor object with its text.
    Answer({ui::Answer::Cancel});
    hub.Notes().OpenPlayerNote(TString("demo"), TString());
    EXPECT_EQ(hub.Notes().Editor(), editor);
    EXPECT_EQ(editor->Model().Text(), "second");
    EXPECT_EQ(editor->Title(), "Player Note - Bob (Modified)");

    // The folder goes away: the save fails, the note stays modified and open.
    const std::string folder = m_dir / "docs/PlayerNotes";
    ASSERT_EQ(std::rename(folder.c_str(), (folder + ".away").c_str()), 0);
    // Yes asks for the save, and Ok dismisses the error box raised when it fails. The close is
    // then given up, so the unsaved text is not lost.
    Answer({ui::Answer::Yes, ui::Answer::Ok});
    hub.Notes().ClosePlayerNote();
    EXPECT_EQ(hub.Notes().Editor(), editor);
    EXPECT_EQ(editor->Title(), "Player Note - Bob (Modified)");
    EXPECT_EQ(m_boxes.back().caption, "Player note error");

    ASSERT_EQ(std::rename((folder + ".away").c_str(), folder.c_str()), 0);
    Answer({ui::Answer::Yes});
    hub.Notes().ClosePlayerNote();
    Settle();
    EXPECT_EQ(hub.Notes().Editor(), nullptr);
    PlayerNoteRecord note;
    ASSERT_TRUE(hub.Notes().GetPlayerNote(TString("demo"), TString("Bob"), note));
    EXPECT_EQ(note.text, "second");
}

TEST_F(HubTest, AnOlderInstallsNotesMoveToTheDocumentsFolderAtFirstUse)
{
    const std::string old = m_dir / "data/ferrowpoker/system/PlayerNotes/demo.pnt";
    std::filesystem::create_directories(std::filesystem::path(old).parent_path());
    NoteFileHeader header;
    header.count = 1;
    const auto head = EncodeNoteHeader(header);
    const NoteRecordBytes record = EncodeNoteRecord({"", "", "Bob", "Calls too much"});
    const std::string bytes = std::string(head.begin(), head.end()) + std::string(record.begin(), record.end());
    WriteWholeFile(old, bytes);

    CommunityHub hub;
    PlayerNoteRecord note;
    // The lookup alone triggers the move, with no editor opened. The bytes arrive unchanged and
    // the old file is gone, which leaves a single copy.
    ASSERT_TRUE(hub.Notes().GetPlayerNote(TString("demo"), TString("Bob"), note));
    EXPECT_EQ(note.text, "Calls too much");
    EXPECT_EQ(ReadWholeFile(NotesPath("demo")), bytes);
    EXPECT_FALSE(std::filesystem::exists(old));
}

TEST_F(HubTest, WithoutAnAccountThereAreNoNotes)
{
    CommunityHub hub;
    // This answers the error box. An empty account gets no editor even when a player is named.
    Answer({ui::Answer::Ok});
    hub.Notes().OpenPlayerNote(TString(), TString("Bob"));
    EXPECT_EQ(hub.Notes().Editor(), nullptr);
    EXPECT_EQ(Captions(), std::vector<std::string>{"Player note error"});
}

} // namespace
