/*
 * Drives the note editor without a window, on a real note file. Edits stay in the model until
 * Save, and leaving a changed note by selection, Escape or closing first puts a question through
 * the prompt callback. The fixture answers from a script and records the titles, so a test can
 * check both what was asked and what followed. SavedText reads the file separately, which shows
 * the difference between the text in the editor and the text on disk.
 */
#include "community/core/note_editor_model.h"

#include <gtest/gtest.h>

#include <deque>

#include "note_fixture.h"
#include "temp_folder.h"

namespace {

class NoteEditorTest : public ::testing::Test {
protected:
    // The names are out of order and mixed in case so that the editor's sorting shows.
    NoteEditorTest() { WriteWholeFile(path, NoteFileBytes({"carl", "Bob", "anna"})); }
    // Every question is answered from the script (Ok once it runs out) and remembered.
    NoteAnswer Answer(const NotePrompt& p)
    {
        asked.push_back(p.title);
        // Ok suits messages that offer no choice; a test that expects a real question has to fill
        // the script first.
        if (script.empty())
            return NoteAnswer::Ok;
        const NoteAnswer a = script.front();
        script.pop_front();
        return a;
    }
    std::string SavedText(const std::string& name) const
    {
        // A file object of its own reads the disk afresh, so unsaved edits in the editor cannot
        // slip into the result.
        CPlayerNoteFile file;
        int64_t offset = 0;
        PlayerNoteRecord r;
        return file.Open(path) && file.FindRecord(name, offset, r) ? r.text : "(none)";
    }

    TempFolder dir;
    std::string path = dir / "demo.pnt";
    std::deque<NoteAnswer> script;
    std::vector<std::string> asked;
    // Declared last: its callback uses script and asked, which are therefore built before it and
    // destroyed after it.
    NoteEditorModel editor{[this](const NotePrompt& p) { return Answer(p); }, FixedClock()};
};

TEST_F(NoteEditorTest, OpensOnTheFirstNoteOfTheSortedList)
{
    ASSERT_TRUE(editor.Open(path, ""));
    // The order ignores case; by bytes, "Bob" would come before "anna".
    EXPECT_EQ(editor.Names(), (std::vector<std::string>{"anna", "Bob", "carl"}));
    EXPECT_EQ(editor.Selection(), 0);
    EXPECT_EQ(editor.Text(), "about anna");
    EXPECT_EQ(editor.Caption(), "Player Note - anna");
    // "about anna" has 10 characters, so 1014 of the 1024 are left.
    EXPECT_EQ(editor.Available(), std::to_string(1024 - 10) + " Characters");
    EXPECT_TRUE(asked.empty());
}

TEST_F(NoteEditorTest, SwitchingWithChangesDoesWhatTheAnswerSays)
{
    struct Case {
        NoteAnswer answer;
        int selection; // after the switch was asked for
        const char* shown; // the text in the editor
        const char* savedAnna; // anna's text in the file
    } cases[] = {
        {NoteAnswer::Yes, 1, "about Bob", "edited"},
        {NoteAnswer::No, 1, "about Bob", "about anna"},
        {NoteAnswer::Cancel, 0, "edited", "about anna"},
    };
    for (const Case& c : cases) {
        // The Yes case changes the file, so each case starts from a fresh one.
        WriteWholeFile(path, NoteFileBytes({"carl", "Bob", "anna"}));
        ASSERT_TRUE(editor.Open(path, ""));
        editor.TextChanged("edited");
        EXPECT_EQ(editor.Caption(), "Player Note - anna (Modified)");
        script = {c.answer};
        asked.clear();
        // Yes saves and moves on, No drops the edit and moves on, Cancel stays at position 0 with
        // the edit intact.
        editor.SelectionChange(1);
        EXPECT_EQ(asked, std::vector<std::string>{"Save Note?"});
        EXPECT_EQ(editor.Selection(), c.selection) << int(c.answer);
        EXPECT_EQ(editor.Text(), c.shown) << int(c.answer);
        EXPECT_EQ(SavedText("anna"), c.savedAnna) << int(c.answer);
    }
}

TEST_F(NoteEditorTest, CloseAndEscapeAskAndCancelKeepsTheNote)
{
    ASSERT_TRUE(editor.Open(path, ""));
    EXPECT_TRUE(editor.ConfirmClose()) << "nothing changed: nothing asked";
    // A changed name counts as a modification just like changed text.
    editor.NameChanged("anne");
    // Used up in order by ConfirmClose, the first Escape and the second Escape.
    script = {NoteAnswer::Cancel, NoteAnswer::Cancel, NoteAnswer::No};
    EXPECT_FALSE(editor.ConfirmClose());
    editor.Escape();
    EXPECT_EQ(editor.Name(), "anne") << "Escape asked, and Cancel kept the edit";
    EXPECT_EQ(editor.Selection(), 0);
    editor.Escape();
    EXPECT_EQ(asked.size(), 3u);
    // Once the edit is given up, Escape leaves no note selected and the editor disabled.
    EXPECT_EQ(editor.Selection(), -1);
    EXPECT_FALSE(editor.Enabled());
    EXPECT_EQ(editor.Caption(), "Player Note");
    EXPECT_EQ(SavedText("anna"), "about anna");
}

TEST_F(NoteEditorTest, TheTextIsLimitedTo1024Characters)
{
    ASSERT_TRUE(editor.Open(path, ""));
    editor.TextChanged(std::string(1024, 'x'));
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(editor.Available(), "0 Characters");
    // One character too many brings a message, and the text is cut to the first 1024 instead of
    // being refused.
    editor.TextChanged(std::string(1025, 'y'));
    EXPECT_EQ(asked, std::vector<std::string>{"Text Entry error"});
    EXPECT_EQ(editor.Text(), std::string(1024, 'y'));
    EXPECT_EQ(editor.Available(), "0 Characters");
    ASSERT_TRUE(editor.Save());
    EXPECT_EQ(SavedText("anna"), std::string(1024, 'y'));
}

TEST_F(NoteEditorTest, ASeatPlayersNoteIsNewUntilSavedAndWrittenOnlyThen)
{
    const std::string before = ReadWholeFile(path);
    ASSERT_TRUE(editor.Open(path, "dave"));
    EXPECT_EQ(editor.Caption(), "Player Note - dave (New Note)");
    EXPECT_EQ(editor.Created(), "Jan 5, 2026  13:04:09");
    // The new note is not in the list yet, so no row can be selected.
    EXPECT_EQ(editor.Selection(), -1);
    EXPECT_TRUE(editor.ConfirmClose()) << "an untouched new note asks nothing";
    EXPECT_EQ(ReadWholeFile(path), before);

    editor.TextChanged("limps");
    ASSERT_TRUE(editor.Save());
    EXPECT_EQ(editor.Caption(), "Player Note - dave");
    EXPECT_EQ(editor.Names(), (std::vector<std::string>{"anna", "Bob", "carl", "dave"}));
    // After the save "dave" sorts behind the three others, at position 3.
    EXPECT_EQ(editor.Selection(), 3);
    EXPECT_EQ(SavedText("dave"), "limps");
    EXPECT_EQ(editor.NoteText("dave"), "limps");
}

TEST_F(NoteEditorTest, AFailedSaveStaysModifiedAndRefusesTheClose)
{
    ASSERT_TRUE(editor.Open(path, ""));
    editor.TextChanged("edited");
    {
        // Until the end of this block, files cannot grow past 100 bytes, while three notes need 16
        // + 3 * 1122 = 3382.
        const FileSizeLimit limit(100);
        EXPECT_FALSE(editor.Save());
        script = {NoteAnswer::Yes};
        // Yes leads to another save, which fails too, so closing would lose the edit and is
        // refused.
        EXPECT_FALSE(editor.ConfirmClose());
    }
    EXPECT_EQ(editor.Caption(), "Player Note - anna (Modified)");
    EXPECT_EQ(SavedText("anna"), "about anna");
    // The first title comes from Save, the other two from the close: its question, then its own
    // failed save.
    EXPECT_EQ(asked, (std::vector<std::string>{"Player note error", "Save Note?", "Player note error"}));
    // The disk back, the same Save keeps what was typed.
    EXPECT_TRUE(editor.Save());
    EXPECT_EQ(SavedText("anna"), "edited");
}

TEST_F(NoteEditorTest, RemovingSelectsTheNextOrTheLastAndAddingSavesAtOnce)
{
    ASSERT_TRUE(editor.Open(path, ""));
    editor.SelectionChange(2);
    script = {NoteAnswer::No};
    editor.Remove();
    EXPECT_EQ(editor.Names().size(), 3u) << "No keeps it";
    // One answer for this removal and one for the next.
    script = {NoteAnswer::Yes, NoteAnswer::Yes};
    editor.Remove();
    EXPECT_EQ(editor.Names(), (std::vector<std::string>{"anna", "Bob"}));
    EXPECT_EQ(editor.Name(), "Bob") << "the last was removed: the one before";
    editor.SelectionChange(0);
    // "anna" at position 0 goes, and "Bob" moves up into it.
    editor.Remove();
    EXPECT_EQ(editor.Name(), "Bob") << "the same position";

    asked.clear();
    editor.Add("");
    EXPECT_EQ(asked, std::vector<std::string>{"Player note error"});
    editor.Add("eve");
    EXPECT_EQ(editor.Caption(), "Player Note - eve");
    // Found with an empty text, not "(none)": Add wrote the record without waiting for a Save.
    EXPECT_EQ(SavedText("eve"), "");
    EXPECT_EQ(editor.Names(), (std::vector<std::string>{"Bob", "eve"}));

    script = {NoteAnswer::Yes, NoteAnswer::Yes};
    editor.Remove();
    editor.Remove();
    EXPECT_TRUE(editor.Names().empty());
    EXPECT_FALSE(editor.Enabled());
    // With the last note gone the file shrinks to its 16-byte header, with a count of 0.
    EXPECT_EQ(ReadWholeFile(path), NoteHeaderBytes(1, 0, 1122, 16));
}

TEST_F(NoteEditorTest, ADamagedFileIsSaidOnceAndNothingIsWritten)
{
    // The first header number is 2 where the editor's own files have 1, which makes the file
    // read-only although its record can be read.
    const std::string bytes = NoteHeaderBytes(2, 1, 1122, 16) + NoteBytes("anna", "old");
    WriteWholeFile(path, bytes);
    ASSERT_TRUE(editor.Open(path, ""));
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_TRUE(editor.ReadOnly());
    EXPECT_EQ(editor.Text(), "old");
    // Nothing after the opening says it again: no change is taken, offered or asked about.
    editor.TextChanged("new");
    EXPECT_FALSE(editor.Modified());
    EXPECT_FALSE(editor.Save());
    // Neither this nor Remove may bring up a message or a question: the number of prompts stays at
    // one.
    editor.Add("bob");
    editor.Remove();
    EXPECT_TRUE(editor.ConfirmClose());
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_EQ(editor.Names(), std::vector<std::string>{"anna"});
    EXPECT_EQ(ReadWholeFile(path), bytes);
}

} // namespace
