// The chat history: markup lines in their formats, the colour attribute, and trimming.
#include "gfx/lobby_chat_ctrl.h"

#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace {

TEST(LobbyChatCtrl, ColourAttribute)
{
    struct Row {
        const char* value;
        ui::ColorRef color;
    };
    const Row rows[] = {
        {"0,128,255", ui::Rgb(0, 128, 255)}, {"300,,x", ui::Rgb(44, 0, 0)}, {"", ui::Rgb(0, 0, 0)},
        {"1,2", ui::Rgb(1, 2, 0)},           {"9,8,7,6", ui::Rgb(9, 8, 7)}, {"256,257,511", ui::Rgb(0, 1, 255)}};
    for (const Row& row : rows)
        EXPECT_EQ(ParseTagColor(row.value), row.color) << row.value;
}

// The format of the character at the start of the first occurrence of text.
QTextCharFormat FormatOf(CLobbyChatCtrl& history, const QString& text)
{
    QTextDocument* doc = history.Edit()->document();
    QTextCursor found = doc->find(text);
    EXPECT_FALSE(found.isNull()) << text.toStdString();
    QTextCursor at(doc);
    at.setPosition(found.selectionStart() + 1);
    return at.charFormat();
}

TEST(LobbyChatCtrl, MarkupFormatsTextUntilItsClosingTag)
{
    ui::Window parent;
    CLobbyChatCtrl history(&parent, 1);
    history.AppendMarkup("<CR>Freeroll</CR> at <B>20:00</B> <c=0,128,255>blue</c> <X>same\r\n", {});
    EXPECT_EQ(history.Text(), "Freeroll at 20:00 blue same\r\n");
    EXPECT_EQ(FormatOf(history, "Freeroll").foreground().color(), QColor(255, 0, 0));
    EXPECT_EQ(FormatOf(history, " at ").foreground().color(), QColor(0, 0, 0));
    EXPECT_EQ(FormatOf(history, "20:00").fontWeight(), QFont::Bold);
    EXPECT_EQ(FormatOf(history, "blue").foreground().color(), QColor(0, 128, 255));
    EXPECT_NE(FormatOf(history, "same").fontWeight(), QFont::Bold);
}

TEST(LobbyChatCtrl, PlainTextKeepsItsBrackets)
{
    ui::Window parent;
    CLobbyChatCtrl history(&parent, 1);
    history.Append("<b>x\r\n", {});
    EXPECT_EQ(history.Text(), "<b>x\r\n");
}

TEST(RichHistory, TrimPoint)
{
    EXPECT_EQ(ui::HistoryTrimPoint("aaaa\nbbbb\n", 15), 0u); // 10 of 15 is not past two thirds
    EXPECT_EQ(ui::HistoryTrimPoint("aaaa\nbbbb\ncc", 15), 5u); // the middle lies in line 2
    EXPECT_EQ(ui::HistoryTrimPoint("aaaaaaaaaaaa", 6), 0u); // one line: nothing to cut
}

TEST(RichHistory, TrimmingPastTwoThirdsKeepsTheLastLines)
{
    ui::Window parent;
    ui::RichHistory history(&parent, 1, 300);
    for (int i = 0; i < 40; ++i) {
        history.TrimPastTwoThirds();
        history.Append("line " + std::to_string(i) + "\r\n", {});
    }
    EXPECT_LE(history.Length(), 300 * 2 / 3 + 10);
    const std::string text = history.Text();
    EXPECT_NE(text.find("line 39\r\n"), std::string::npos);
    EXPECT_EQ(text.find("line 0\r\n"), std::string::npos);
}

// A hidden history keeps what is appended aside: read, trimmed or shown, it holds what a shown
// one holds.
TEST(RichHistory, AHiddenHistoryHoldsWhatAShownOneHolds)
{
    ui::Window parent;
    ui::RichHistory shown(&parent, 1, 300);
    ui::RichHistory hidden(&parent, 2, 300);
    hidden.hide();
    parent.show();
    ASSERT_TRUE(shown.isVisible());
    ASSERT_FALSE(hidden.isVisible());
    for (int i = 0; i < 40; ++i) {
        for (ui::RichHistory* history : {&shown, &hidden}) {
            history->TrimPastTwoThirds();
            ui::CharFormat format;
            format.bold = i % 3 == 0;
            history->Append("line ", format);
            history->Append(std::to_string(i) + "\r\n", {});
        }
        ASSERT_EQ(hidden.Length(), shown.Length()) << i;
    }
    EXPECT_EQ(hidden.Text(), shown.Text());
    EXPECT_EQ(hidden.LineCount(), shown.LineCount());

    // Shown, it puts in what waited before it paints.
    hidden.Append("late\r\n", {});
    auto* edit = static_cast<QTextEdit*>(hidden.Widget());
    EXPECT_EQ(edit->document()->toPlainText().indexOf(QStringLiteral("late")), -1);
    hidden.show();
    EXPECT_NE(edit->document()->toPlainText().indexOf(QStringLiteral("late")), -1);
}

} // namespace
