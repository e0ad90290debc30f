// The notes editor on the generated skin: what it shows, what the player's typing does, and
// the saved notes' tooltip.
#include "community/notes/player_note_dlg.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <map>
#include <string>

#include "community/notes/note_list.h"
#include "gfx/qz_button.h"
#include "community_fixture.h"
#include "gfx/sheet_table.h"
#include "gfx/skin_colors.h"
#include "platform/sys/clock.h"
#include "platform/sys/folders.h"
#include "platform/ui/edit_box.h"
#include "platform/ui/multi_line_edit.h"
#include "shell/skin_look.h"

namespace {

using communitytest::CommunityTest;
using communitytest::CountNear;
using communitytest::ExpectPicture;
using communitytest::ExpectSkinButton;
using communitytest::Shot;

// Puts the editor on a notes file in the test's own folder. The callback given to the editor
// counts its requests to be closed, since the editor leaves the closing to its owner.
class NoteEditorTest : public CommunityTest {
protected:
    NoteEditorTest() : editor([this] { ++closeRequests; }) {}

    // An editor on a file that holds these notes, saved in this order.
    void OpenWith(const std::vector<std::pair<std::string, std::string>>& notes)
    {
        // The folder has to exist before the file can be opened in it.
        ASSERT_TRUE(platform::MakeFolders(m_dir / "docs/PlayerNotes"));
        CPlayerNoteFile file;
        ASSERT_TRUE(file.Open(NotesPath("demo")));
        for (const auto& [name, text] : notes) {
            PlayerNoteRecord record = file.AddRecord(name);
            record.text = text;
            // Writing at the append offset puts each record behind the last, so the file keeps the
            // order of the argument and any sorting seen later is the editor's work.
            ASSERT_TRUE(file.WriteRecord(record, file.AppendOffset()));
        }
        // Closed first, so the editor opens a finished file that nothing else holds.
        file.Close();
        ASSERT_TRUE(editor.OpenEditor(NotesPath("demo"), ""));
    }

    CPlayerNote editor;
    int closeRequests = 0;
};

TEST_F(NoteEditorTest, TheEditorShowsTheNoteOnTheSkin)
{
    OpenWith({{"Bob", "Raises every button"}, {"alice", "Tight"}});
    EXPECT_EQ(editor.Title(), "Player Note - alice");
    EXPECT_EQ(editor.List().Count(), 2);
    // Bob was saved first and "B" (66) sorts before "a" (97) by byte value, so alice on top can
    // come neither from file order nor from a plain byte comparison.
    EXPECT_EQ(editor.List().ItemText(0), "alice") << "sorted without regard to case";
    EXPECT_EQ(editor.List().CurSel(), 0);
    EXPECT_EQ(editor.TextEdit().Text(), "Tight");

    const QImage shot = Shot(editor);
    shot.save(FP_SHOT_DIR "/notes.png");
    // The backdrop where nothing stands and its gold frame; the skin's Save button.
    ExpectPicture(shot, SkinFrame(kSheetBackgrounds, 2),
                  {QPoint(3, 3), QPoint(450, 300), QPoint(690, 410), QPoint(300, 405)});
    ExpectSkinButton(shot, {124, 378}, 0x71);
    // The headers in the skin's header colour, the text on its light field, no desktop grey.
    EXPECT_GT(CountNear(shot, QRect(24, 16, 100, 20), SkinColors::Get(kSkinPnHeader)), 20);
    EXPECT_GT(CountNear(shot, QRect(470, 16, 100, 20), SkinColors::Get(kSkinPnHeader)), 20);
    // The area has 400 x 150 = 60000 pixels, so more than half of it must be the light field.
    EXPECT_GT(CountNear(shot, QRect(30, 200, 400, 150), 0xECF8FF, 6), 30000);
    EXPECT_GT(CountNear(shot, QRect(116, 44, 200, 16), SkinColors::Get(kSkinPnDynamic)), 10) << "created stamp";
}

// Counts the work done in the saved-notes list while the open editor should be at rest.
struct WorkCounter : QObject {
    std::map<int, int> events;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint)
            ++events[int(event->type())];
        return QObject::eventFilter(watched, event);
    }
};

TEST_F(NoteEditorTest, AnOpenEditorComesToRest)
{
    OpenWith({{"Bob", "Raises every button"}, {"alice", "Tight"}, {"carl", ""}});
    // Lets the work that opening has queued run out before the counting starts.
    for (int i = 0; i < 50; ++i)
        QCoreApplication::processEvents();
    WorkCounter counter;
    QListWidget* list = editor.List().List();
    list->installEventFilter(&counter);
    // A filter sees only the object it is installed on, so the viewport, the scroll bars and the
    // other children need it as well.
    for (QObject* child : list->findChildren<QObject*>())
        child->installEventFilter(&counter);
    // Twenty more rounds without input: a layout that keeps triggering itself would post new
    // events here.
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    // Lists the events as type x count, so a failure tells which kind of work went on.
    std::string seen;
    for (const auto& [type, count] : counter.events)
        seen += std::to_string(type) + "x" + std::to_string(count) + " ";
    EXPECT_TRUE(counter.events.empty()) << seen;
}

TEST_F(NoteEditorTest, TheSavedNotesScrollSidewaysOnlyForANameWiderThanTheList)
{
    OpenWith({{"Bob", ""}, {"alice", ""}});
    // The bar can only count as visible once the window around it is shown.
    editor.Show();
    QScrollBar* bar = editor.List().List()->horizontalScrollBar();
    EXPECT_EQ(bar->maximum(), 0);
    EXPECT_FALSE(bar->isVisible());

    // 32 wide letters make a name broader than the list.
    editor.NewNameEdit().SetText(std::string(32, 'W'));
    editor.Command(CPlayerNote::kAddNote);
    // The new entry changes the scroll range when the list is next laid out, which happens in
    // event processing.
    QCoreApplication::processEvents();
    EXPECT_GT(bar->maximum(), 0);
    EXPECT_TRUE(bar->isVisible());
}

TEST_F(NoteEditorTest, TypingIsCountedAndAnOverlongPasteIsCutWithABox)
{
    OpenWith({{"Bob", ""}});
    QPlainTextEdit* text = editor.TextEdit().Edit();
    // Exactly the limit: 1024 characters fit, none are left over, and no box may appear.
    text->insertPlainText(QString(1024, u'x'));
    EXPECT_TRUE(m_boxes.empty());
    EXPECT_EQ(editor.Model().Available(), "0 Characters");
    EXPECT_EQ(editor.Title(), "Player Note - Bob (Modified)");

    text->setPlainText(QString());
    // The answer must be set before the paste, because the box comes up and is answered inside
    // that call.
    Answer({ui::Answer::Ok});
    // One character over the limit. The paste is not refused: its first 1024 characters stay and
    // one box tells the player.
    text->insertPlainText(QString(1025, u'y'));
    EXPECT_EQ(Captions(), std::vector<std::string>{"Text Entry error"});
    EXPECT_EQ(editor.TextEdit().Text(), std::string(1024, 'y'));
    EXPECT_EQ(editor.Model().Available(), "0 Characters");
}

TEST_F(NoteEditorTest, EscapeAsksAndCancelKeepsTheNote)
{
    OpenWith({{"Bob", "one"}});
    editor.TextEdit().Edit()->insertPlainText(QStringLiteral(" two"));
    Answer({ui::Answer::Cancel});
    // Sent to the text field, where the focus is while typing, to show that Escape works from
    // there. The event lives on the stack and sendEvent does not take it over, so it can be sent
    // twice.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(editor.TextEdit().Edit(), &escape);
    EXPECT_EQ(Captions(), std::vector<std::string>{"Save Note?"});
    EXPECT_EQ(editor.List().CurSel(), 0);
    EXPECT_EQ(editor.Title(), "Player Note - Bob (Modified)");

    Answer({ui::Answer::No});
    QCoreApplication::sendEvent(editor.TextEdit().Edit(), &escape);
    // No drops the change and leaves the note: nothing is selected, the title is bare and the
    // field is disabled.
    EXPECT_EQ(editor.List().CurSel(), -1);
    EXPECT_EQ(editor.Title(), "Player Note");
    EXPECT_FALSE(editor.TextEdit().IsEnabled());
}

TEST_F(NoteEditorTest, ANameTakesOnlyWhatTheFileCanHold)
{
    OpenWith({{"Bob", ""}});
    QLineEdit* name = editor.NameEdit().Line();
    // With the whole name selected, the first character typed replaces "Bob".
    name->selectAll();
    // Typed one character at a time, as a keyboard would.
    for (QChar c : QStringLiteral("Jos\u00e9 \u4e2d") + QString(40, u'z')) {
        // The key code is 0, so the field can go only by the event's text.
        QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(name, &key);
    }
    // The accented letter is kept as the single byte E9, and the Chinese character has no such
    // byte and is dropped. "Jos", that byte and the blank make 5 bytes, so 27 of the 40 letters
    // fit in the 32 a name can hold.
    EXPECT_EQ(editor.Model().Name(), "Jos\xe9 " + std::string(27, 'z'));
    EXPECT_EQ(editor.Title(), "Player Note - " + editor.Model().Name() + " (Modified)");
}

TEST_F(NoteEditorTest, TheClosingIsTheOwnersToDecide)
{
    OpenWith({{"Bob", ""}});
    editor.Close();
    // Close passes the request to the owner and does nothing else; CloseEditor is the call that
    // really closes.
    EXPECT_EQ(closeRequests, 1);
    EXPECT_TRUE(editor.IsShown()) << "still open until the owner closes it";
    EXPECT_TRUE(editor.CloseEditor());
    EXPECT_FALSE(editor.IsShown());
}

// A damaged file (a version it does not know) reads, is said once, and offers no change.
TEST_F(NoteEditorTest, ADamagedFileIsSaidOnceAndItsChangesAreOff)
{
    ASSERT_TRUE(platform::MakeFolders(m_dir / "docs/PlayerNotes"));
    {
        CPlayerNoteFile file;
        ASSERT_TRUE(file.Open(NotesPath("demo")));
        PlayerNoteRecord record = file.AddRecord("Bob");
        record.text = "Bluffs the river";
        ASSERT_TRUE(file.WriteRecord(record, file.AppendOffset()));
    }
    // Read after the block above has ended, so the file object is gone before the bytes are
    // changed behind its back.
    std::string bytes = ReadWholeFile(NotesPath("demo"));
    bytes[0] = 2;
    WriteWholeFile(NotesPath("demo"), bytes);

    Answer({ui::Answer::Ok});
    ASSERT_TRUE(editor.OpenEditor(NotesPath("demo"), ""));
    // Opening still succeeds and the note can be read; the box is the only sign of the damage.
    EXPECT_EQ(Captions(), std::vector<std::string>{"Player note error"});
    EXPECT_EQ(editor.TextEdit().Text(), "Bluffs the river");
    for (uint32_t id : {CPlayerNote::kSave, CPlayerNote::kAddNote, CPlayerNote::kRemoveNote})
        EXPECT_FALSE(editor.Button(id).isEnabled()) << id;
    // Read-only instead of disabled, unlike the field for a new name, so the text can still be
    // selected and read.
    EXPECT_TRUE(editor.TextEdit().Edit()->isReadOnly());
    EXPECT_TRUE(editor.NameEdit().Line()->isReadOnly());
    EXPECT_FALSE(editor.NewNameEdit().isEnabled());
    const QImage shot = Shot(editor);
    shot.save(FP_SHOT_DIR "/notes-readonly.png");

    // Typing reaches nothing, and closing asks nothing.
    QTest::keyClicks(editor.TextEdit().Edit(), "more");
    EXPECT_EQ(editor.Model().Text(), "Bluffs the river");
    EXPECT_TRUE(editor.CloseEditor());
    // Still the one box from opening: closing had no change to ask about.
    EXPECT_EQ(m_boxes.size(), 1u);
    // Byte for byte the damaged file, so neither opening nor closing tried to repair or rewrite
    // it.
    EXPECT_EQ(ReadWholeFile(NotesPath("demo")), bytes);
}

// The mouse resting on a saved note's name shows its text below the entry, once the entry
// has stayed the same for 2000 ms.
TEST_F(NoteEditorTest, TheSavedNotesTooltipShowsAfterItsDelay)
{
    OpenWith({{"Bob", "Bluffs the river"}, {"Carl", "Never folds"}});
    // With a clock moved by hand, the delay can be tested to the millisecond and without waiting.
    platform::SetManualClock(100000);
    QWidget* viewport = editor.List().List()->viewport();
    const QRect row = editor.List().List()->visualItemRect(editor.List().List()->item(0));
    // Sends the move straight to the viewport, so the test does not depend on where the real mouse
    // is.
    const auto move = [&](QPoint at) {
        QMouseEvent event(QEvent::MouseMove, at, viewport->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &event);
    };
    move(row.center());
    const CToolTip2& tip = editor.List().Tip();
    EXPECT_FALSE(tip.IsTipShown());
    // The text is set at the first move, although the tip itself stays hidden until the delay is
    // over.
    EXPECT_EQ(tip.Text(), "Bluffs the river");
    platform::AdvanceManualClock(1999);
    // The tip is checked for on a mouse move, so time alone is not enough here. One pixel aside
    // stays on the same entry and must not start the delay again: 1999 ms is still too early, and
    // 1 ms more makes it 2000.
    move(row.center() + QPoint(1, 0));
    EXPECT_FALSE(tip.IsTipShown());
    platform::AdvanceManualClock(1);
    move(row.center() + QPoint(2, 0));
    ASSERT_TRUE(tip.IsTipShown());
    // The tip's top left corner belongs at the entry's left edge, on the first pixel row below it,
    // in screen coordinates.
    const QPoint below = viewport->mapToGlobal(QPoint(row.left(), row.bottom() + 1));
    EXPECT_EQ(tip.pos(), below);

    const QImage shot = Shot(const_cast<CToolTip2&>(tip));
    // Takes a pixel near the corner as the background and counts those that differ, which works
    // whatever colours the tip uses.
    const QRgb ground = shot.pixel(1, 1);
    int ink = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            ink += shot.pixel(x, y) != ground;
    EXPECT_GT(ink, 40) << "the note's text is drawn";

    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(viewport, &leave);
    EXPECT_FALSE(tip.IsTipShown());
    platform::UseRealClock();
}

TEST(NoteTip, LongTextsAreBrokenIntoLinesAtBlanks)
{
    EXPECT_EQ(CPlayerNoteList::WrapForTip("short\r\nnote"), "short\nnote");
    // "aaaa bbbb" has 9 characters, and with " cccc" it would have 14, over the 10 allowed. The
    // blank at the break is replaced by the line feed.
    EXPECT_EQ(CPlayerNoteList::WrapForTip("aaaa bbbb cccc", 10), "aaaa bbbb\ncccc");
    // Without a blank to break at, the text is cut at the width: 10, 10 and 5.
    EXPECT_EQ(CPlayerNoteList::WrapForTip(std::string(25, 'x'), 10), "xxxxxxxxxx\nxxxxxxxxxx\nxxxxx");
    const std::string wrapped = CPlayerNoteList::WrapForTip(std::string(1024, 'w'));
    // Walks the lines by their line feeds. The last line has none, so the failed search is clipped
    // to the text's end, and the next start then lies beyond it and ends the loop.
    for (size_t start = 0, nl; start < wrapped.size(); start = nl + 1) {
        nl = std::min(wrapped.find('\n', start), wrapped.size());
        EXPECT_LE(nl - start, 60u);
    }
}

} // namespace
