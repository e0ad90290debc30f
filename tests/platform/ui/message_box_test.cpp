// Real boxes on the offscreen platform, with the test programs' default hook set aside.
#include "platform/ui/message_box.h"

#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/ui/error_sink.h"
#include "platform/ui/window.h"

namespace {

// Opens real message boxes and checks the answer for each way of closing them, then the cases
// where no box may wait for a person. The fixture swaps the default hook for an empty one around
// its test, and OpenBox finds the box that the blocking call has put up. The plain tests keep the
// default hook, or set their own hook, error sink and off-thread policy, which are global and must
// be put back afterwards.
class RealBoxes : public ::testing::Test {
protected:
    // Setting the default hook returns the previous one, which TearDown needs so that later tests
    // again fail on an unanswered box.
    void SetUp() override { m_saved = ui::SetDefaultMessageBoxHook({}); }
    void TearDown() override { ui::SetDefaultMessageBoxHook(m_saved); }

    static QMessageBox* OpenBox()
    {
        // Hidden boxes are passed over, so a null result also serves as proof that the box has
        // closed.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible())
                return box;
        }
        return nullptr;
    }

private:
    ui::MessageBoxHook m_saved;
};

TEST_F(RealBoxes, TheAnswerIsTheButtonAndAnOwnerDestroyedMeanwhileIsCancel)
{
    struct Case {
        const char* label;
        ui::Buttons buttons;
        std::function<void(QMessageBox*, std::unique_ptr<ui::Window>&)> act;
        ui::Answer expected;
    };
    const auto click = [](QMessageBox::StandardButton b) {
        return [b](QMessageBox* box, std::unique_ptr<ui::Window>&) { box->button(b)->click(); };
    };
    // The last row has no Cancel button at all, yet losing the owner still answers Cancel.
    const Case cases[] = {
        {"Yes", ui::Buttons::YesNo, click(QMessageBox::Yes), ui::Answer::Yes},
        {"No", ui::Buttons::YesNoCancel, click(QMessageBox::No), ui::Answer::No},
        {"Retry", ui::Buttons::RetryCancel, click(QMessageBox::Retry), ui::Answer::Retry},
        {"Escape", ui::Buttons::OkCancel,
         [](QMessageBox* box, std::unique_ptr<ui::Window>&) { QTest::keyClick(box, Qt::Key_Escape); },
         ui::Answer::Cancel},
        {"owner destroyed", ui::Buttons::YesNo, [](QMessageBox*, std::unique_ptr<ui::Window>& owner) { owner.reset(); },
         ui::Answer::Cancel},
        {"owner destroyed, OK only", ui::Buttons::Ok,
         [](QMessageBox*, std::unique_ptr<ui::Window>& owner) { owner.reset(); }, ui::Answer::Cancel},
    };
    for (const Case& c : cases) {
        auto owner = std::make_unique<ui::Window>();
        owner->show();
        bool plain = false;
        // MessageBox blocks, so the action is queued first and runs from the box's own event loop.
        QTimer::singleShot(0, [&] {
            QMessageBox* box = OpenBox();
            ASSERT_NE(box, nullptr) << c.label;
            // The text contains a bold tag, and plain format makes the box show it literally.
            plain = box->textFormat() == Qt::PlainText;
            c.act(box, owner);
        });
        EXPECT_EQ(ui::MessageBox(owner.get(), "<b>Leave</b> the table?", "Table", c.buttons), c.expected) << c.label;
        EXPECT_TRUE(plain) << c.label;
        EXPECT_EQ(OpenBox(), nullptr) << c.label;
    }
}

TEST(MessageBox, TestProgramsFailABoxThatNobodyAnswers)
{
    EXPECT_NONFATAL_FAILURE(ui::MessageBox(nullptr, "Really?", "Unexpected"),
                            "a message box nobody answers: \"Unexpected\": Really?");
}

TEST(MessageBox, OffTheGuiThreadDebugBuildsStopAndReleaseBuildsAnswerCancel)
{
    std::vector<std::string> errors;
    ui::SetErrorSink([&](std::string_view text) { errors.emplace_back(text); });
    ui::SetMessageBoxHook([](const ui::MessageBoxRequest&) { return ui::Answer::Yes; });
    ui::SetOffThreadBoxPolicy(ui::OffThreadBoxPolicy::Cancel);
    // The start value differs from both Cancel and the hook's Yes, so the result must come from
    // the call. Joining the thread makes it ready to read.
    ui::Answer answer = ui::Answer::Ok;
    std::thread([&] { answer = ui::MessageBox(nullptr, "Rebuy?", "Worker", ui::Buttons::YesNo); }).join();
    EXPECT_EQ(answer, ui::Answer::Cancel); // not even the hook is asked
    EXPECT_EQ(errors, std::vector<std::string>{"message box off the GUI thread: Worker: Rebuy?"});
    // The sink holds a reference to the local error list, so it is cleared before that list goes
    // away.
    ui::SetErrorSink({});

    // This style runs the test program afresh for the child process, which suits a statement that
    // starts a thread.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The sink prints to stderr because the death test matches its pattern against the child's
    // stderr.
    EXPECT_DEATH(
        {
            ui::SetErrorSink(
                [](std::string_view text) { std::fprintf(stderr, "%.*s\n", int(text.size()), text.data()); });
            ui::SetOffThreadBoxPolicy(ui::OffThreadBoxPolicy::Abort);
            std::thread([] { ui::MessageBox(nullptr, "Rebuy?", "Worker"); }).join();
        },
        "message box off the GUI thread: Worker: Rebuy\\?");
    ui::SetMessageBoxHook({});
#ifdef NDEBUG
    ui::SetOffThreadBoxPolicy(ui::OffThreadBoxPolicy::Cancel);
#else
    ui::SetOffThreadBoxPolicy(ui::OffThreadBoxPolicy::Abort);
#endif
}

} // namespace
