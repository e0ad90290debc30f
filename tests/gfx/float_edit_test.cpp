/*
 * Checks which amounts the edit box takes, both as whole texts through SetText and as keys typed
 * into its inner line. In either case refused input must leave the earlier text, and when typing
 * also the caret, as they were.
 */
#include "gfx/float_edit.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "control_fixture.h"

namespace {

TEST(FloatEdit, AcceptsAmountsOnly)
{
    // Seven digits fit without a '.', but only six before one and two after it. Unfinished texts
    // such as "", ".5" and "12." must pass, since typing goes through them.
    const std::pair<const char*, bool> cases[] = {
        {"1234567", true}, {"123456.78", true}, {"0.5", true},        {"", true},       {".5", true},
        {"12.", true},     {"12345678", false}, {"1234567.8", false}, {"1.234", false}, {"1.2.3", false},
        {"12a", false},    {"-1", false},       {" 1", false},        {"1,000", false}};
    gfxtest::RecordingWindow parent;
    CFloatEdit edit(&parent);
    for (const auto& [text, ok] : cases) {
        edit.SetText("42");
        edit.SetText(text);
        EXPECT_EQ(edit.Text(), ok ? std::string(text) : "42") << text;
        EXPECT_EQ(CFloatEdit::IsAcceptable(text), ok) << text;
    }
}

class FloatEditTyping : public ::testing::Test {
protected:
    void SetUp() override
    {
        edit.MoveTo(ui::Rect{10, 10, 150, 34});
        parent.show();
        edit.setFocus();
    }
    gfxtest::RecordingWindow parent;
    // Declared after its parent so that it is destroyed first; Qt would otherwise have the parent
    // delete a member.
    CFloatEdit edit{&parent};
};

TEST_F(FloatEditTyping, RefusedKeysLeaveTextAndCaretInPlace)
{
    // The 'a' is refused, and so is the '6' as a third decimal, which leaves six characters with
    // the caret behind them.
    QTest::keyClicks(edit.Line(), "12a3.456");
    EXPECT_EQ(edit.Text(), "123.45");
    EXPECT_EQ(edit.Line()->cursorPosition(), 6);

    edit.SetSel(1, 1);
    QTest::keyClicks(edit.Line(), "x");
    EXPECT_EQ(edit.Text(), "123.45");
    EXPECT_EQ(edit.Line()->cursorPosition(), 1);
    QTest::keyClicks(edit.Line(), "9");
    EXPECT_EQ(edit.Text(), "1923.45");
    EXPECT_EQ(edit.Line()->cursorPosition(), 2);
    // Six digits before the '.' are the most; deleting is always fine.
    QTest::keyClicks(edit.Line(), "99");
    EXPECT_EQ(edit.Text(), "199923.45");
    QTest::keyClicks(edit.Line(), "9");
    EXPECT_EQ(edit.Text(), "199923.45");
    QTest::keyClick(edit.Line(), Qt::Key_End);
    // Nine characters take nine backspaces, passing through "199923." on the way.
    for (int i = 0; i < 9; ++i)
        QTest::keyClick(edit.Line(), Qt::Key_Backspace);
    EXPECT_EQ(edit.Text(), "");
    EXPECT_EQ(edit.LastAccepted(), "");
}

TEST_F(FloatEditTyping, SelectAllThenTypeReplaces)
{
    edit.SetText("250");
    edit.SetSel(0, -1);
    int start = -1, end = -1;
    edit.GetSel(start, end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 3);
    QTest::keyClicks(edit.Line(), "7.5");
    EXPECT_EQ(edit.Text(), "7.5");
}

} // namespace
