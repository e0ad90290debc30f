// The standard controls driven as a person would: what reaches the parent, and that server
// text stays literal and byte-exact.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QClipboard>
#include <QLabel>
#include <QTabBar>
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
#include "platform/ui/radio_button.h"
#include "platform/ui/static_text.h"
#include "platform/ui/tab_strip.h"
#include "platform/ui/tree_ctrl.h"

namespace {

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

template <class T>
T* Place(T* control, int top, int height = 24)
{
    control->MoveTo(ui::Rect{10, top, 210, top + height});
    control->Show();
    return control;
}

void Click(ui::Button& b)
{
    QTest::mouseClick(b.QtButton(), Qt::LeftButton, {}, QPoint(6, b.height() / 2));
}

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
    EXPECT_EQ(label->Label()->textFormat(), Qt::PlainText);
    EXPECT_EQ(label->Text(), markup);
    // Rendered as rich text the tags would vanish and the line would be much narrower.
    const QFontMetrics metrics(label->Label()->font());
    EXPECT_GE(label->sizeHint().width(), metrics.horizontalAdvance(QString::fromLatin1(markup.c_str())));

    label->SetText(k1252);
    EXPECT_EQ(label->Text(), k1252);
    EXPECT_EQ(label->Label()->text(), kUnicode);

    label->SetStyle(ui::Static::kRight | ui::Static::kVCenter | ui::Static::kWordBreak);
    EXPECT_EQ(label->Label()->alignment(), Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_TRUE(label->Label()->wordWrap());
}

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
    QTest::keyClick(combo->Combo(), Qt::Key_Up);
    EXPECT_EQ(combo->CurSel(), 1);
    ASSERT_EQ(parent.notes.size(), 1u);
    EXPECT_EQ(parent.notes[0], std::make_pair(1158u, uint32_t(ui::kNotifySelChange)));

    EXPECT_EQ(combo->DeleteString(1), 2);
    EXPECT_EQ(combo->CurSel(), -1); // the chosen row is gone, no other is chosen for the person
    combo->ResetContent();
    EXPECT_EQ(combo->Count(), 0);
    EXPECT_EQ(parent.notes.size(), 1u);
}

TEST(TabStrip, APersonsTabChangeNotifiesAndTheProgramsDoesNot)
{
    Parent parent;
    auto* tabs = Place(new ui::TabStrip(&parent, 1200), 10, 30);
    EXPECT_EQ(tabs->CurSel(), -1);
    EXPECT_EQ(tabs->InsertItem(-1, "Lobby"), 0);
    EXPECT_EQ(tabs->InsertItem(-1, "Tables"), 1);
    EXPECT_EQ(tabs->InsertItem(1, "&Chat"), 1);
    EXPECT_EQ(tabs->CurSel(), 0);
    EXPECT_TRUE(tabs->SetCurSel(2));
    EXPECT_FALSE(tabs->SetCurSel(3));
    EXPECT_EQ(tabs->ItemText(2), "Tables");
    EXPECT_TRUE(parent.notes.empty());

    QTest::mouseClick(tabs->Bar(), Qt::LeftButton, {}, tabs->Bar()->tabRect(1).center());
    EXPECT_EQ(tabs->CurSel(), 1);
    ASSERT_EQ(parent.notes.size(), 1u);
    EXPECT_EQ(parent.notes[0], std::make_pair(1200u, uint32_t(ui::kNotifySelChange)));

    EXPECT_TRUE(tabs->DeleteItem(1));
    tabs->DeleteAllItems();
    EXPECT_EQ(tabs->ItemCount(), 0);
    EXPECT_EQ(parent.notes.size(), 1u);
}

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

std::vector<std::string> Children(const ui::TreeCtrl& tree, ui::TreeItem parent)
{
    std::vector<std::string> texts;
    for (ui::TreeItem i = tree.ChildItem(parent); i; i = tree.NextSiblingItem(i))
        texts.push_back(tree.ItemText(i));
    return texts;
}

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
    for (ui::TreeItem gone : {nl, stakes}) {
        EXPECT_EQ(tree->ItemText(gone), "");
        EXPECT_FALSE(tree->SetItemData(gone, 1));
        EXPECT_FALSE(tree->SelectItem(gone));
        EXPECT_EQ(tree->InsertItem("x", gone), 0u);
    }
    EXPECT_EQ(tree->SelectedItem(), 0u);
    EXPECT_EQ(Children(*tree, holdem), (std::vector<std::string>{"Lim"}));

    tree->SetItemText(lim, k1252);
    EXPECT_EQ(tree->ItemText(lim), k1252);
    tree->SetImageList({ui::Bitmap(16, 16, ui::Rgb(255, 0, 0))});
    EXPECT_TRUE(tree->SetItemImage(lim, 0));
    EXPECT_EQ(tree->ItemImage(lim), 0);
    EXPECT_EQ(tree->ItemImage(omaha), -1);
    tree->DeleteAllItems();
    EXPECT_EQ(tree->ChildItem(ui::kTreeRoot), 0u);
    EXPECT_EQ(tree->ItemText(omaha), "");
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
    const QRect row = view->visualItemRect(view->topLevelItem(1));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, row.center());
    EXPECT_EQ(tree->SelectedItem(), b);
    ASSERT_EQ(tree->changes.size(), 1u);
    EXPECT_EQ(tree->changes[0], std::make_pair(a, b));
    ASSERT_EQ(parent.notes.size(), 1u);
    EXPECT_EQ(parent.notes[0], std::make_pair(1301u, uint32_t(ui::kNotifySelChange)));

    tree->SelectItem(a);
    tree->DeleteItem(a);
    EXPECT_EQ(tree->changes.size(), 1u);
}

class ThrowingTree : public ui::TreeCtrl {
public:
    using TreeCtrl::TreeCtrl;

protected:
    void OnSelChanged(ui::TreeItem, ui::TreeItem) override { throw std::out_of_range("bad position"); }
};

TEST(TreeCtrl, AHookThatThrowsIsReportedAndTheTreeGoesOn)
{
    std::vector<std::string> reports;
    ui::SetErrorSink([&](std::string_view text) { reports.emplace_back(text); });
    Parent parent;
    auto* tree = Place(new ThrowingTree(&parent, 1302), 10, 200);
    tree->InsertItem("Holdem");
    const ui::TreeItem b = tree->InsertItem("Omaha");
    QTreeWidget* view = tree->Tree();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualItemRect(view->topLevelItem(1)).center());
    ui::SetErrorSink({});
    EXPECT_EQ(tree->SelectedItem(), b);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("bad position"), std::string::npos);
}

TEST(Clipboard, CarriesTheSystemsTextOnTheGuiThreadOnly)
{
    ASSERT_TRUE(ui::SetClipboardText(k1252));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), kUnicode);
    EXPECT_EQ(ui::ClipboardText(), k1252);
    bool setElsewhere = true;
    std::thread([&] { setElsewhere = ui::SetClipboardText("x"); }).join();
    EXPECT_FALSE(setElsewhere);
    EXPECT_EQ(ui::ClipboardText(), k1252);
}

} // namespace
