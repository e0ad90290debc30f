// The standard controls driven as a person would: what reaches the parent, and that server
// text stays literal and byte-exact.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QClipboard>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

#include "platform/ui/button.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/error_sink.h"
#include "platform/ui/list_box.h"
#include "platform/ui/multi_line_edit.h"
#include "platform/ui/radio_button.h"
#include "platform/ui/static_text.h"
#include "platform/ui/tree_ctrl.h"

namespace {

// A shown window that records, in order of arrival, each command id and each (id, code) notice its
// controls send up. The tests compare these lists, so an empty one proves that a change made by
// the program stayed silent.
class Parent : public ui::Window {
public:
    Parent()
    {
        MoveTo(ui::Rect{0, 0, 400, 300});
        Show();
    }
    std::vector<uint32_t> commands;
    std::vector<std::pair<uint32_t, uint32_t>> notes;

protected:
    void OnCommand(uint32_t id) override { commands.push_back(id); }
    void OnNotify(uint32_t id, uint32_t code) override { notes.emplace_back(id, code); }
};

// Puts a control at x 10 with a width of 200 and shows it, so that mouse and key events can reach
// it. The same pointer comes back, which lets a test create and place a control in one expression.
template <class T>
T* Place(T* control, int top, int height = 24)
{
    control->MoveTo(ui::Rect{10, top, 210, top + height});
    control->Show();
    return control;
}

// Clicks near the left edge at half height. A check box or radio button has its mark there, while
// a click in the blank space right of its text would not count.
void Click(ui::Button& b)
{
    QTest::mouseClick(b.QtButton(), Qt::LeftButton, {}, QPoint(6, b.height() / 2));
}

// The same text twice: as Windows-1252 bytes, the form the controls take and return, and as the
// Unicode text Qt should hold. The accent, the euro sign and the curly quotes are single bytes
// above 0x7F, so a mix-up with UTF-8 or Latin-1 would show.
const std::string k1252 = "caf\xE9 \x80 5 \x93quoted\x94";
const QString kUnicode = QString::fromUtf8("café € 5 “quoted”");

TEST(Buttons, APersonsClickReachesTheParentAsItsCommandAndTheProgramsCheckDoesNot)
{
    Parent parent;
    auto* push = Place(new ui::PushButton(&parent, 1005, "&Log In"), 10);
    auto* box = Place(new ui::CheckBox(&parent, 1040, "Sit Out Next Hand"), 40);
    Click(*push);
    Click(*box);
    EXPECT_EQ(parent.commands, (std::vector<uint32_t>{1005, 1040}));
    EXPECT_EQ(box->GetCheck(), 1);
    box->SetCheck(0); // the server's away state mirrored into the box
    EXPECT_EQ(box->GetCheck(), 0);
    // Still the two commands from the clicks. If SetCheck sent one as well, a state mirrored from
    // the server would go back to it as the person's choice.
    EXPECT_EQ(parent.commands.size(), 2u);

    // "&" stays a mnemonic; a disabled button takes no click.
    EXPECT_EQ(push->QtButton()->shortcut(), QKeySequence(Qt::ALT | Qt::Key_L));
    push->Enable(false);
    Click(*push);
    EXPECT_EQ(parent.commands.size(), 2u);

    box->SetText(k1252);
    EXPECT_EQ(box->Text(), k1252);
    EXPECT_EQ(box->QtButton()->text(), kUnicode);
}

// The last constructor argument is the group number. All four buttons share one parent, so that
// number alone keeps the pairs apart: the clicks on 1085 and 1086 exclude each other and leave
// 1115 checked.
TEST(Buttons, RadioButtonsOfOneGroupExcludeEachOtherAndOtherGroupsAreApart)
{
    Parent parent;
    auto* one = Place(new ui::RadioButton(&parent, 1085, "one table", 0), 10);
    auto* any = Place(new ui::RadioButton(&parent, 1086, "any table", 0), 40);
    auto* play = Place(new ui::RadioButton(&parent, 1115, "Play money", 1), 70);
    auto* real = Place(new ui::RadioButton(&parent, 1116, "Real money", 1), 100);
    play->SetCheck(1);
    Click(*one);
    Click(*any);
    EXPECT_EQ(parent.commands, (std::vector<uint32_t>{1085, 1086}));
    EXPECT_EQ(one->GetCheck(), 0);
    EXPECT_EQ(any->GetCheck(), 1);
    EXPECT_EQ(play->GetCheck(), 1);

    // SetCheck excludes within the group just as a click does.
    one->SetCheck(1);
    EXPECT_EQ(any->GetCheck(), 0);
    real->SetCheck(1);
    EXPECT_EQ(play->GetCheck(), 0);
    // A group may be left with none checked, also through the base class.
    static_cast<ui::Button*>(real)->SetCheck(0);
    EXPECT_EQ(real->GetCheck(), 0);
    EXPECT_EQ(play->GetCheck(), 0);
    EXPECT_EQ(one->GetCheck(), 1);
}

TEST(Static, ShowsMarkupAndAmpersandsAsLiteralTextAndKeepsTheBytes)
{
    Parent parent;
    const std::string markup = "<b>Lucky</b> &amp; <img src=x>";
    auto* label = Place(new ui::Static(&parent, 1008, markup), 10);
    // A QLabel left at its default format guesses from the tags whether a text is rich text, so
    // the format has to be fixed for server text to stay literal.
    EXPECT_EQ(label->Label()->textFormat(), Qt::PlainText);
    EXPECT_EQ(label->Text(), markup);
    // Rendered as rich text the tags would vanish and the line would be much narrower.
    const QFontMetrics metrics(label->Label()->font());
    EXPECT_GE(label->sizeHint().width(), metrics.horizontalAdvance(QString::fromLatin1(markup.c_str())));

    label->SetText(k1252);
    EXPECT_EQ(label->Text(), k1252);
    EXPECT_EQ(label->Label()->text(), kUnicode);

    // One style word sets two separate Qt properties: the first two flags become the alignment,
    // kWordBreak becomes word wrap.
    label->SetStyle(ui::Static::kRight | ui::Static::kVCenter | ui::Static::kWordBreak);
    EXPECT_EQ(label->Label()->alignment(), Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_TRUE(label->Label()->wordWrap());
}

// Follows one selection through changes of the rows. "Dealer Only" is chosen at row 1, moves to
// row 2 when a row is inserted before it, and keeps its data 30 there. The selection belongs to
// the row and not to the position.
TEST(ComboBox, RowsKeepTheirDataAndSelectionAndOnlyThePersonsChoiceNotifies)
{
    Parent parent;
    auto* combo = Place(new ui::ComboBox(&parent, 1158), 10);
    EXPECT_EQ(combo->AddString("All", 10), 0);
    EXPECT_EQ(combo->CurSel(), -1); // filling selects nothing
    EXPECT_EQ(combo->AddString("Dealer Only", 30), 1);
    EXPECT_TRUE(combo->SetCurSel(1));
    EXPECT_EQ(combo->InsertString(1, k1252, 20), 1);
    EXPECT_EQ(combo->CurSel(), 2); // still the row it was
    EXPECT_EQ(combo->ItemText(1), k1252);
    EXPECT_EQ(combo->ItemData(2), 30);
    EXPECT_TRUE(combo->SetItemData(0, -7));
    EXPECT_EQ(combo->ItemData(0), -7);

    // Out of range: refused, nothing changes.
    EXPECT_FALSE(combo->SetCurSel(3));
    EXPECT_EQ(combo->DeleteString(3), -1);
    EXPECT_EQ(combo->ItemText(-1), "");
    EXPECT_EQ(combo->CurSel(), 2);
    EXPECT_TRUE(parent.notes.empty());

    combo->setFocus();
    // Key Up moves from row 2 to row 1. It arrives as a real key event, so it counts as the
    // person's choice and sends the one notice this test expects.
    QTest::keyClick(combo->Combo(), Qt::Key_Up);
    EXPECT_EQ(combo->CurSel(), 1);
    ASSERT_EQ(parent.notes.size(), 1u);
    EXPECT_EQ(parent.notes[0], std::make_pair(1158u, uint32_t(ui::kNotifySelChange)));

    // The return value is the number of rows left, three less one. Neither this deletion nor
    // ResetContent adds a notice, although both change what is selected or shown.
    EXPECT_EQ(combo->DeleteString(1), 2);
    EXPECT_EQ(combo->CurSel(), -1); // the chosen row is gone, no other is chosen for the person
    combo->ResetContent();
    EXPECT_EQ(combo->Count(), 0);
    EXPECT_EQ(parent.notes.size(), 1u);
}

// Records each (previous, now) pair given to the selection hook, then runs the base version, so
// the override adds to the tree's usual handling instead of replacing it.
class RecordingTree : public ui::TreeCtrl {
public:
    using TreeCtrl::TreeCtrl;
    std::vector<std::pair<ui::TreeItem, ui::TreeItem>> changes;

protected:
    void OnSelChanged(ui::TreeItem previous, ui::TreeItem now) override
    {
        changes.emplace_back(previous, now);
        TreeCtrl::OnSelChanged(previous, now);
    }
};

// Collects the texts of the direct children in their current order. The walk goes from the first
// child along its siblings until a handle of 0 says there are no more; grandchildren are not
// visited.
std::vector<std::string> Children(const ui::TreeCtrl& tree, ui::TreeItem parent)
{
    std::vector<std::string> texts;
    for (ui::TreeItem i = tree.ChildItem(parent); i; i = tree.NextSiblingItem(i))
        texts.push_back(tree.ItemText(i));
    return texts;
}

// Builds Holdem (data 0) with the children Lim and NL (data 3), puts $1/$2 under NL, and Omaha
// (data 1) beside Holdem. The handles taken here are used through sorting and deleting, so they
// must keep naming the same items wherever those move.
TEST(TreeCtrl, ItemsAreWalkedSortedAndDeletedByHandle)
{
    Parent parent;
    auto* tree = Place(new ui::TreeCtrl(&parent, 1300), 10, 200);
    const ui::TreeItem holdem = tree->InsertItem("Holdem", ui::kTreeRoot, 0);
    const ui::TreeItem omaha = tree->InsertItem("Omaha", ui::kTreeRoot, 1);
    const ui::TreeItem lim = tree->InsertItem("Lim", holdem);
    const ui::TreeItem nl = tree->InsertItem("NL", holdem, 3);
    const ui::TreeItem stakes = tree->InsertItem("$1/$2", nl);
    ASSERT_TRUE(holdem && omaha && lim && nl && stakes);
    // No item has the handle 9999, so nothing is added and 0 comes back. Zero means "no item"
    // throughout: a top-level item's parent is 0 as well.
    EXPECT_EQ(tree->InsertItem("orphan", 9999), 0u);
    EXPECT_EQ(Children(*tree, ui::kTreeRoot), (std::vector<std::string>{"Holdem", "Omaha"}));
    EXPECT_EQ(tree->ParentItem(stakes), nl);
    EXPECT_EQ(tree->ParentItem(holdem), 0u);
    EXPECT_EQ(tree->ChildCount(holdem), 2);
    EXPECT_EQ(tree->ItemData(nl), 3);

    // Sorting moves subtrees whole and keeps what was open and selected.
    tree->Expand(holdem);
    tree->Expand(nl);
    tree->SelectItem(stakes);
    // True puts a before b, so larger data comes first: Omaha with 1 goes before Holdem with 0,
    // and NL with 3 goes before Lim.
    const auto byData = [&](ui::TreeItem a, ui::TreeItem b) { return tree->ItemData(a) > tree->ItemData(b); };
    ASSERT_TRUE(tree->SortChildren(holdem, byData));
    ASSERT_TRUE(tree->SortChildren(ui::kTreeRoot, byData));
    EXPECT_EQ(Children(*tree, ui::kTreeRoot), (std::vector<std::string>{"Omaha", "Holdem"}));
    EXPECT_EQ(Children(*tree, holdem), (std::vector<std::string>{"NL", "Lim"}));
    EXPECT_EQ(tree->ChildItem(nl), stakes);
    EXPECT_TRUE(tree->IsExpanded(holdem));
    EXPECT_TRUE(tree->IsExpanded(nl));
    EXPECT_EQ(tree->SelectedItem(), stakes);

    // Deleting takes the subtree; its handles are refused afterwards.
    ASSERT_TRUE(tree->DeleteItem(nl));
    // The child stakes is checked too, because it went with nl without being named. A dead handle
    // reads as an empty text, refuses changes, and gives 0 when used as a parent.
    for (ui::TreeItem gone : {nl, stakes}) {
        EXPECT_EQ(tree->ItemText(gone), "");
        EXPECT_FALSE(tree->SetItemData(gone, 1));
        EXPECT_FALSE(tree->SelectItem(gone));
        EXPECT_EQ(tree->InsertItem("x", gone), 0u);
    }
    // The selected item was inside the deleted subtree. The selection becomes empty and does not
    // pass to a neighbour.
    EXPECT_EQ(tree->SelectedItem(), 0u);
    EXPECT_EQ(Children(*tree, holdem), (std::vector<std::string>{"Lim"}));

    tree->SetItemText(lim, k1252);
    EXPECT_EQ(tree->ItemText(lim), k1252);
    // The list holds one picture, so 0 is its only valid index; -1 is what an item without a
    // picture reports.
    tree->SetImageList({ui::Bitmap(16, 16, ui::Rgb(255, 0, 0))});
    EXPECT_TRUE(tree->SetItemImage(lim, 0));
    EXPECT_EQ(tree->ItemImage(lim), 0);
    EXPECT_EQ(tree->ItemImage(omaha), -1);
    tree->DeleteAllItems();
    EXPECT_EQ(tree->ChildItem(ui::kTreeRoot), 0u);
    EXPECT_EQ(tree->ItemText(omaha), "");
    // Selecting, sorting and deleting were all done by the program here, so the parent heard
    // nothing.
    EXPECT_TRUE(parent.notes.empty());
}

TEST(TreeCtrl, APersonsSelectionReachesTheControlThenTheParentAndTheProgramsDoesNot)
{
    Parent parent;
    auto* tree = Place(new RecordingTree(&parent, 1301), 10, 200);
    const ui::TreeItem a = tree->InsertItem("Holdem");
    const ui::TreeItem b = tree->InsertItem("Omaha");
    tree->SelectItem(a);
    tree->setFocus(); // focus alone moves Qt's current item: no selection by the person
    EXPECT_TRUE(tree->changes.empty());

    QTreeWidget* view = tree->Tree();
    // visualItemRect answers in viewport coordinates, so the click has to go to the viewport and
    // not to the tree widget. Top-level item 1 is Omaha.
    const QRect row = view->visualItemRect(view->topLevelItem(1));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, row.center());
    EXPECT_EQ(tree->SelectedItem(), b);
    ASSERT_EQ(tree->changes.size(), 1u);
    // The previous item is the one the program selected, although that selection itself was not
    // reported.
    EXPECT_EQ(tree->changes[0], std::make_pair(a, b));
    ASSERT_EQ(parent.notes.size(), 1u);
    EXPECT_EQ(parent.notes[0], std::make_pair(1301u, uint32_t(ui::kNotifySelChange)));

    // The program selects an item and then deletes it while it is selected; the count stays at the
    // one change made by the click.
    tree->SelectItem(a);
    tree->DeleteItem(a);
    EXPECT_EQ(tree->changes.size(), 1u);
}

// Throws from the selection hook. The hook runs inside Qt's event handling, which exceptions must
// not pass through, so the tree itself has to catch this one.
class ThrowingTree : public ui::TreeCtrl {
public:
    using TreeCtrl::TreeCtrl;

protected:
    void OnSelChanged(ui::TreeItem, ui::TreeItem) override { throw std::out_of_range("bad position"); }
};

TEST(TreeCtrl, AHookThatThrowsIsReportedAndTheTreeGoesOn)
{
    std::vector<std::string> reports;
    // The sink holds a reference to the local list, so it is replaced again before the test ends;
    // a later report would otherwise write to a list that is gone.
    ui::SetErrorSink([&](std::string_view text) { reports.emplace_back(text); });
    Parent parent;
    auto* tree = Place(new ThrowingTree(&parent, 1302), 10, 200);
    tree->InsertItem("Holdem");
    const ui::TreeItem b = tree->InsertItem("Omaha");
    QTreeWidget* view = tree->Tree();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualItemRect(view->topLevelItem(1)).center());
    ui::SetErrorSink({});
    // The click's selection stands although the hook failed, and the failure was reported once,
    // with the exception's own text in it.
    EXPECT_EQ(tree->SelectedItem(), b);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("bad position"), std::string::npos);
}

TEST(Clipboard, CarriesTheSystemsTextOnTheGuiThreadOnly)
{
    ASSERT_TRUE(ui::SetClipboardText(k1252));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), kUnicode);
    EXPECT_EQ(ui::ClipboardText(), k1252);
    // Starts as true, so the false checked below must come from the refused call. The join makes
    // sure the thread has written it before it is read.
    bool setElsewhere = true;
    std::thread([&] { setElsewhere = ui::SetClipboardText("x"); }).join();
    EXPECT_FALSE(setElsewhere);
    EXPECT_EQ(ui::ClipboardText(), k1252);
}

// Rows in the order they are added and the order the sorted box should show them in; name labels a
// failure.
struct SortCase {
    const char* name;
    std::vector<std::string> added;
    std::vector<std::string> shown;
};

TEST(ListBox, ASortedBoxPlacesEachRowByItsTextIgnoringCase)
{
    const std::vector<SortCase> cases = {
        {"in order", {"alice", "bob"}, {"alice", "bob"}},
        {"case ignored", {"carl", "Bob", "alice", "Dave"}, {"alice", "Bob", "carl", "Dave"}},
        {"equal texts keep their order", {"bob", "Bob", "BOB", "a"}, {"a", "bob", "Bob", "BOB"}},
        {"prefix first", {"Bobby", "bob", "Bo"}, {"Bo", "bob", "Bobby"}},
        {"digits and spaces before letters", {"b", "1a", " z", "A"}, {" z", "1a", "A", "b"}},
        {"cp1252 bytes kept", {"z", k1252, "Caf"}, {"Caf", k1252, "z"}},
    };
    for (const SortCase& c : cases) {
        SCOPED_TRACE(c.name);
        Parent parent;
        // The box is a local declared after its parent, so it is destroyed first. The third
        // argument makes it sorted.
        ui::ListBox box(&parent, 1200, true);
        for (size_t i = 0; i < c.added.size(); ++i) {
            // AddString returns the row where the text landed, not the count. In the second case
            // carl, Bob and alice each land at 0 and Dave at 3. Reading text and data back at that
            // row proves the two moved together.
            const int at = box.AddString(c.added[i], intptr_t(i));
            EXPECT_EQ(box.ItemText(at), c.added[i]);
            EXPECT_EQ(box.ItemData(at), intptr_t(i));
        }
        std::vector<std::string> shown;
        for (int i = 0; i < box.Count(); ++i)
            shown.push_back(box.ItemText(i));
        EXPECT_EQ(shown, c.shown);
    }

    // Unsorted, rows stay where they were put.
    Parent parent;
    // Without the third argument the box is unsorted: b and a keep their order, and c inserted at
    // 0 pushes them to rows 1 and 2.
    ui::ListBox plain(&parent, 1201);
    plain.AddString("b");
    plain.AddString("a");
    EXPECT_EQ(plain.InsertString(0, "c"), 0);
    EXPECT_EQ(plain.ItemText(2), "a");
}

TEST(ListBox, OnlyThePersonsSelectionNotifiesAndRowsAreFoundByPoint)
{
    Parent parent;
    auto* box = Place(new ui::ListBox(&parent, 1210, true), 10, 200);
    for (const char* name : {"dan", "Ann", "cleo", "Bert"})
        box->AddString(name, intptr_t(name[0]));
    EXPECT_EQ(box->CurSel(), -1);
    // Sorted, the rows are Ann, Bert, cleo, dan, so row 2 is cleo and row 4 is one past the end.
    EXPECT_TRUE(box->SetCurSel(2));
    EXPECT_EQ(box->ItemText(box->CurSel()), "cleo");
    EXPECT_FALSE(box->SetCurSel(4));
    EXPECT_EQ(box->CurSel(), 2);
    // Abe lands at row 0 and cleo moves from 2 to 3. A selection kept by number would now point at
    // Bert.
    box->AddString("Abe"); // the selected row moves down with its text
    EXPECT_EQ(box->ItemText(box->CurSel()), "cleo");
    EXPECT_TRUE(parent.notes.empty());

    QListWidget* list = box->List();
    const QRect row1 = list->visualItemRect(list->item(1));
    // Row rectangles are in viewport coordinates, but ItemFromPoint takes a point in the box's
    // own, so each point is mapped first.
    const QPoint inRow1 = list->viewport()->mapTo(box, row1.center());
    EXPECT_EQ(box->ItemFromPoint(ui::Point{inRow1.x(), inRow1.y()}), 1);
    const QRect last = list->visualItemRect(list->item(box->Count() - 1));
    // Twenty pixels under the last row is blank space. It has to give -1 and not the nearest row.
    const QPoint below = list->viewport()->mapTo(box, QPoint(last.center().x(), last.bottom() + 20));
    EXPECT_EQ(box->ItemFromPoint(ui::Point{below.x(), below.y()}), -1);
    EXPECT_EQ(box->ItemFromPoint(ui::Point{-5, inRow1.y()}), -1);

    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row1.center());
    EXPECT_EQ(box->CurSel(), 1);
    EXPECT_EQ(box->ItemData(1), intptr_t('A'));
    ASSERT_EQ(parent.notes.size(), 1u);
    EXPECT_EQ(parent.notes[0], std::make_pair(1210u, uint32_t(ui::kNotifySelChange)));

    // Five rows less one leaves 4. The deleted row was the selected one, so no row is selected
    // afterwards.
    EXPECT_EQ(box->DeleteString(1), 4);
    EXPECT_EQ(box->CurSel(), -1);
    box->ResetContent();
    EXPECT_EQ(box->Count(), 0);
    EXPECT_EQ(parent.notes.size(), 1u);
}

// Qt tracks the current row apart from the selected one. A click on a row that is already current
// changes the selection alone, so a box that listened just for a change of the current row would
// miss it.
TEST(ListBox, AClickOnTheCurrentRowThatIsNotSelectedSelectsItAndNotifies)
{
    Parent parent;
    auto* box = Place(new ui::ListBox(&parent, 1215), 10, 100);
    box->AddString("Bert");
    box->AddString("Cleo");
    // As the focus makes it: the first row current, nothing selected.
    QListWidget* list = box->List();
    // NoUpdate moves the current row without touching the selection.
    list->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    EXPECT_EQ(box->CurSel(), -1);
    // Counting starts at the click, whatever the setup above may have sent.
    parent.notes.clear();

    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    EXPECT_EQ(box->CurSel(), 0);
    ASSERT_EQ(parent.notes.size(), 1u);
    EXPECT_EQ(parent.notes[0], std::make_pair(1215u, uint32_t(ui::kNotifySelChange)));
    // Another row: one notice, not one per signal.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    EXPECT_EQ(box->CurSel(), 1);
    EXPECT_EQ(parent.notes.size(), 2u);
}

TEST(ListBox, ScrollsSidewaysOnlyAsFarAsItsExtentAndTellsWhenTheMouseLeaves)
{
    Parent parent;
    auto* box = Place(new ui::ListBox(&parent, 1220), 10, 100);
    box->AddString(std::string(200, 'W'));
    QScrollBar* bar = box->List()->horizontalScrollBar();
    EXPECT_EQ(bar->maximum(), 0); // a long row alone scrolls nothing
    box->SetHorizontalExtent(600);
    EXPECT_EQ(box->HorizontalExtent(), 600);
    // The scroll range is the part of the extent that does not fit: 600 less the width of the
    // viewport. Extent 0 leaves nothing to scroll.
    EXPECT_EQ(bar->maximum(), 600 - box->List()->viewport()->width());
    box->SetHorizontalExtent(0);
    EXPECT_EQ(bar->maximum(), 0);

    EXPECT_TRUE(parent.notes.empty());
    QEvent leave(QEvent::Leave);
    // The event goes to the inner list, which covers the box and is where Qt reports the mouse;
    // the box has to pass it on as its own notice.
    QCoreApplication::sendEvent(box->List(), &leave);
    ASSERT_EQ(parent.notes.size(), 1u);
    EXPECT_EQ(parent.notes[0], std::make_pair(1220u, uint32_t(ui::kNotifyMouseLeave)));

    // Shown and styled, the box comes to rest: its own range never sets off another layout.
    box->List()->setStyleSheet(QStringLiteral("QListWidget { border: 1px solid #D6AC54; background: #FFF8EC; }"));
    box->SetHorizontalExtent(355);
    parent.show();
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    // The spy is made after twenty rounds of events, so changes from showing and styling are not
    // counted. A range change in the next twenty would mean that the box keeps laying itself out
    // again.
    QSignalSpy ranges(bar, &QScrollBar::rangeChanged);
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(ranges.count(), 0);
    EXPECT_EQ(bar->maximum(), 355 - box->List()->viewport()->width());
}

// Sends one key press that carries its text, straight to the widget. It needs no focus and no key
// that exists on a keyboard, so characters such as the euro sign can be typed too.
void Type(QWidget* widget, const QString& text)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
    QCoreApplication::sendEvent(widget, &press);
}

TEST(MultiLineEdit, KeepsItsBytesAndLineBreaksAndTheProgramsTextNotifiesNobody)
{
    Parent parent;
    auto* edit = Place(new ui::MultiLineEdit(&parent, 1300, 1024), 10, 120);
    // The byte 0xA0 is a no-break space, which Qt's toPlainText turns into a plain space, so it
    // shows whether the bytes survive the way back. Three line breaks, two of them in a row, make
    // four blocks with one empty.
    const std::string text = "first \xA0line\r\n" + k1252 + "\r\n\r\nlast";
    edit->SetText(text);
    EXPECT_EQ(edit->Text(), text);
    EXPECT_EQ(edit->Edit()->document()->blockCount(), 4);
    EXPECT_TRUE(parent.notes.empty());

    // Puts the cursor behind the last character, so that the typed mark must appear at the end.
    edit->Edit()->moveCursor(QTextCursor::End);
    Type(edit->Edit(), "!");
    EXPECT_EQ(edit->Text(), text + "!");
    ASSERT_EQ(parent.notes.size(), 1u);
    EXPECT_EQ(parent.notes[0], std::make_pair(1300u, uint32_t(ui::kNotifyEditChange)));
}

TEST(MultiLineEdit, TypingAndPastingStopAtTheLimitAndLoseCharactersWithoutACp1252Byte)
{
    Parent parent;
    auto* edit = Place(new ui::MultiLineEdit(&parent, 1310, 1024), 10, 120);
    QPlainTextEdit* qt = edit->Edit();

    // One character more than the limit of 1024: the paste is cut to fit and not refused, and it
    // sends a single notice.
    QGuiApplication::clipboard()->setText(QString(1025, u'n'));
    qt->paste();
    EXPECT_EQ(edit->Text(), std::string(1024, 'n'));
    EXPECT_EQ(parent.notes.size(), 1u);
    Type(qt, "x"); // full: refused whole, nothing changed
    EXPECT_EQ(edit->Text().size(), 1024u);
    EXPECT_EQ(parent.notes.size(), 1u);

    // A break counts two bytes, so it does not fit in the last byte.
    edit->SetText(std::string(1023, 'a'));
    qt->moveCursor(QTextCursor::End);
    Type(qt, "\r");
    EXPECT_EQ(edit->Text().size(), 1023u);
    Type(qt, "b");
    Type(qt, "c");
    EXPECT_EQ(edit->Text(), std::string(1023, 'a') + "b");

    // Pasting into the middle keeps what follows and fills only the room left.
    edit->SetText("head tail");
    edit->SetLimit(12);
    QTextCursor at(qt->document());
    at.setPosition(5);
    qt->setTextCursor(at);
    QGuiApplication::clipboard()->setText("12345");
    qt->paste();
    EXPECT_EQ(edit->Text(), "head 123tail");

    // A limit of 0 does not mean no room: the characters that follow are taken.
    edit->SetLimit(0);
    edit->SetText("");
    parent.notes.clear();
    Type(qt, QString::fromUtf8("€"));
    EXPECT_EQ(edit->Text(), "\x80");
    // The omega has no Windows-1252 byte. It is dropped without a question mark in its place, and
    // since nothing changed there is no second notice.
    Type(qt, QString::fromUtf8("Ω"));
    EXPECT_EQ(edit->Text(), "\x80");
    EXPECT_EQ(parent.notes.size(), 1u);
    // The omega and the emoji fall out and the rest closes up. The emoji is two UTF-16 units in
    // Qt's text, and both have to go.
    QGuiApplication::clipboard()->setText(QString::fromUtf8("a\u03A9b\U0001F600c\u00E9"));
    qt->paste();
    // The literal is split because a, b and c are hex digits and would otherwise be read as part
    // of the \x80 escape.
    EXPECT_EQ(edit->Text(), "\x80"
                            "abc\xE9");
    EXPECT_EQ(qt->toPlainText(), QString::fromUtf8("€abcé"));
}

} // namespace
