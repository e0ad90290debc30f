/*
 * Tests the timed message box: the text it shows, and the answers it gives the window that opened
 * it. The clock is set by hand, so a test moves the time and then calls OnTimer itself, while the
 * recording parent collects what is reported to it. A closed box is deleted later, through a
 * posted event, so the tests hold it in a QPointer and run the deferred deletes before they expect
 * null.
 */
#include "gfx/msg_box.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <algorithm>
#include <QFontMetrics>
#include "platform/ui/button.h"
#include <QTest>

#include "control_fixture.h"
#include "platform/sys/clock.h"
#include "platform/ui/text_codec.h"

namespace {

using gfxtest::Received;
using gfxtest::RecordingWindow;

// The message the boxes are told to answer with. A Received of {kAnswer, 7, 1} is this message,
// the number handed over beside it, and the answer.
constexpr uint32_t kAnswer = ui::AppMessage(40);

// deleteLater waits until control returns to an event loop, which a plain test body never does.
// Naming the event type delivers those deletes at once.
void RunDeferredDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class MsgBoxTest : public ::testing::Test {
protected:
    void SetUp() override { platform::SetManualClock(1'000'000); }
    void TearDown() override
    {
        // Closed boxes must go while the parent member still exists and the clock is still the
        // manual one.
        RunDeferredDeletes();
        platform::UseRealClock();
    }
    // An answered box reports twice: the answer a first, then b when it closes.
    std::vector<Received> Answers(intptr_t a, intptr_t b) { return {{kAnswer, 7, a}, {kAnswer, 7, b}}; }

    RecordingWindow parent;
};

TEST(MsgBoxText, RemainingTime)
{
    // Seconds take two digits only behind minutes: 125 is 2 * 60 + 5, so "2 Minutes 05 Seconds".
    // The singular is for exactly 1, and a time already past counts as 0.
    const std::pair<int64_t, const char*> cases[] = {{90, "1 Minute 30 Seconds"},
                                                     {61, "1 Minute 01 Second"},
                                                     {60, "1 Minute 00 Seconds"},
                                                     {59, "59 Seconds"},
                                                     {1, "1 Second"},
                                                     {0, "0 Seconds"},
                                                     {125, "2 Minutes 05 Seconds"},
                                                     {-3, "0 Seconds"}};
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(CQZMsgBox::RemainingText(seconds), text) << seconds;
}

TEST(MsgBoxText, WrapsAtBlanksAndNewlinesAndKeepsLongWordsWhole)
{
    const ui::Font& font = ui::Font::Default();
    const QFontMetrics fm(font.QtFont());
    std::string words;
    for (int i = 0; i < 60; ++i)
        words += "lorem ipsum ";
    const auto lines = CQZMsgBox::WrapText(font, words + "\nend", 800);
    ASSERT_GT(lines.size(), 2u);
    for (const std::string& l : lines)
        EXPECT_LE(fm.horizontalAdvance(ui::ToQString(l)), 800) << l;
    EXPECT_EQ(lines.back(), "end");
    std::string joined;
    for (const std::string& l : lines)
        joined += l + " ";
    // "lorem" has one l, "ipsum" and "end" have none, so 60 repeats must still give 60 after
    // wrapping.
    EXPECT_EQ(std::count(joined.begin(), joined.end(), 'l'), 60); // nothing lost

    const std::string word(400, 'W');
    // Makes sure the word really is too wide; otherwise the next check would pass without any
    // wrapping being put to the test.
    ASSERT_GT(fm.horizontalAdvance(ui::ToQString(word)), 800);
    EXPECT_EQ(CQZMsgBox::WrapText(font, word, 800), std::vector<std::string>{word});
    EXPECT_EQ(CQZMsgBox::WrapText(font, "a\n\nb", 800), (std::vector<std::string>{"a", "", "b"}));
}

TEST_F(MsgBoxTest, CountsDownAndAnswersZeroThenMinusOneAtTheDeadline)
{
    QPointer<CQZMsgBox> box = QZMessageBox(&parent, "Contacting host ?", "Wait", CQZMsgBox::kIconInformation, 90,
                                           kAnswer, 7, CQZMsgBox::kControl1, true);
    EXPECT_EQ(box->ShownText(), "Contacting host ?\n\nTime Left : 1 Minute 30 Seconds");
    EXPECT_EQ(box->windowTitle(), "Wait");
    platform::AdvanceManualClock(1000);
    box->OnTimer(CQZMsgBox::kSecondTimer);
    EXPECT_EQ(box->ShownText(), "Contacting host ?\n\nTime Left : 1 Minute 29 Seconds");
    // 89 of the 90 seconds are now gone after only two ticks. The text follows the clock and not
    // the number of ticks, so a late or lost tick does no harm.
    platform::AdvanceManualClock(88'000);
    box->OnTimer(CQZMsgBox::kSecondTimer);
    EXPECT_EQ(box->ShownText(), "Contacting host ?\n\nTime Left : 1 Second");
    EXPECT_TRUE(parent.messages.empty());

    platform::AdvanceManualClock(1000);
    // The deadline itself, 90 seconds after opening, already ends the box: 0 for the time-out,
    // then -1 for the closing.
    box->OnTimer(CQZMsgBox::kSecondTimer);
    EXPECT_EQ(parent.messages, Answers(0, -1));
    RunDeferredDeletes();
    EXPECT_TRUE(box.isNull());
}

TEST_F(MsgBoxTest, TheRealTimerEndsTheBoxOnceTheClockHasPassed)
{
    QPointer<CQZMsgBox> box = QZMessageBox(&parent, "x", "t", CQZMsgBox::kIconHand, 5, kAnswer, 7);
    // OnTimer is not called here. The box's own timer has to fire while the messages are awaited,
    // and then finds its 5 seconds gone on the manual clock.
    platform::AdvanceManualClock(5000);
    EXPECT_TRUE(gfxtest::WaitForMessages(parent, 2, 5000));
    EXPECT_EQ(parent.messages, Answers(0, -1));
}

TEST_F(MsgBoxTest, ButtonsAnswerAndCloseReportsLast)
{
    struct Case {
        int set;
        int control;
        const char* label;
        intptr_t answer;
    };
    const Case cases[] = {{CQZMsgBox::kYesNo, 1, "Yes", 1},   {CQZMsgBox::kYesNo, 2, "No", 0},
                          {CQZMsgBox::kOkCancel, 1, "OK", 1}, {CQZMsgBox::kOkCancel, 2, "Cancel", 0},
                          {CQZMsgBox::kControl1, 1, "OK", 1}, {CQZMsgBox::kControl2, 2, "Cancel", 0}};
    for (const Case& c : cases) {
        parent.messages.clear();
        QPointer<CQZMsgBox> box = QZMessageBox(&parent, "Sit out?", "", CQZMsgBox::kIconQuestion, 0, kAnswer, 7, c.set);
        ui::PushButton* button = box->Button(c.control);
        EXPECT_EQ(button->Text(), c.label);
        // isVisibleTo asks whether the button would show along with the box, so the check does not
        // depend on the box being on screen.
        EXPECT_TRUE(button->isVisibleTo(box));
        // The skin's button is drawn whole: as wide as its style asks, inside the box.
        EXPECT_GE(button->width(), button->QtButton()->sizeHint().width()) << c.label;
        EXPECT_LE(button->geometry().right(), box->width()) << c.label;
        // Counts on the two-button sets being numbered from kOkCancel up and the one-button sets
        // below it. A new set has to keep to that order.
        const bool pair = c.set >= CQZMsgBox::kOkCancel;
        // 3 - control names the other button: 1 becomes 2, and 2 becomes 1.
        EXPECT_EQ(box->Button(3 - c.control)->isVisibleTo(box), pair);
        if (pair) {
            // QRect::right() is the last column inside the button, so + 1 steps to the first one
            // outside and + 4 is the gap between the two.
            EXPECT_EQ(box->Button(1)->geometry().right() + 1 + 4, box->Button(2)->geometry().left());
        }
        QTest::mouseClick(button->QtButton(), Qt::LeftButton);
        EXPECT_EQ(parent.messages, Answers(c.answer, -1)) << c.label;
        RunDeferredDeletes();
        EXPECT_TRUE(box.isNull());
    }
    // The close box alone answers -1; no time-out means the timer never answers.
    parent.messages.clear();
    QPointer<CQZMsgBox> box = QZMessageBox(&parent, "x", "", CQZMsgBox::kIconInformation, 0, kAnswer, 7);
    platform::AdvanceManualClock(1'000'000);
    box->OnTimer(CQZMsgBox::kSecondTimer);
    EXPECT_TRUE(parent.messages.empty());
    box->Close();
    EXPECT_EQ(parent.messages, (std::vector<Received>{{kAnswer, 7, -1}}));
}

TEST_F(MsgBoxTest, SizesToItsTextUpTo800Pixels)
{
    QPointer<CQZMsgBox> small = QZMessageBox(&parent, "Hi", "");
    // A single word with no blank to wrap at, wider than the limit. The box must stop near 800
    // pixels instead of growing with it.
    QPointer<CQZMsgBox> wide = QZMessageBox(&parent, std::string(400, 'W'), "");
    EXPECT_LT(small->width(), 300);
    EXPECT_GE(wide->width(), 800);
    EXPECT_LT(wide->width(), 800 + 120);
    small->Close();
    wide->Close();
}

TEST_F(MsgBoxTest, OpensOverTheMiddleOfItsParentsWindow)
{
    ui::Window top;
    top.setGeometry(300, 200, 600, 400);
    ui::Window* inner = new ui::Window(&top, ui::WindowKind::Child);
    // The inner window lies well off the middle: its centre is near (335, 525), that of the top
    // window near (600, 400). A box centred on the inner window would fail.
    inner->setGeometry(10, 300, 50, 50);
    top.show();
    QPointer<CQZMsgBox> box = QZMessageBox(inner, "Contacting host ?", "Manager Chat");
    const QPoint centre = box->frameGeometry().center();
    EXPECT_NEAR(centre.x(), top.frameGeometry().center().x(), 2);
    EXPECT_NEAR(centre.y(), top.frameGeometry().center().y(), 2);
    box->Close();
}

TEST_F(MsgBoxTest, AParentThatGoesAwayIsNotReportedTo)
{
    // The parent closes its window in answer to the first report: the box must not touch
    // either of them afterwards.
    auto* table = new RecordingWindow;
    QPointer<CQZMsgBox> box =
        QZMessageBox(table, "Leave?", "", CQZMsgBox::kIconQuestion, 0, kAnswer, 1, CQZMsgBox::kYesNo);
    int seen = 0;
    table->onMessage = [&](const Received&) {
        ++seen;
        delete table;
    };
    QTest::mouseClick(box->Button(1)->QtButton(), Qt::LeftButton);
    // The first report deleted the receiver, so the -1 that would follow is never delivered. The
    // box is null without running deferred deletes because Qt destroys a child along with its
    // parent.
    EXPECT_EQ(seen, 1);
    EXPECT_TRUE(box.isNull());

    // A box whose parent went first reports nothing and still closes cleanly.
    auto* gone = new RecordingWindow;
    CQZMsgBox* orphan = new CQZMsgBox(gone, "x", "", CQZMsgBox::kIconInformation, 0, kAnswer, 1, 0, false);
    // Taken from its parent first, or deleting the window would delete the box too. The box has to
    // notice by itself that its receiver is gone.
    orphan->setParent(nullptr, Qt::Dialog);
    delete gone;
    QPointer<CQZMsgBox> guard(orphan);
    orphan->OnOK();
    RunDeferredDeletes();
    EXPECT_TRUE(guard.isNull());
}

} // namespace
