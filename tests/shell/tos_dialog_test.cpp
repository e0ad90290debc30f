/*
 * Drives the modal terms-of-service dialog and checks that only its Agree button counts as
 * consent. Run() blocks in its own event loop, so each test first queues a zero-delay timer that
 * acts once the dialog is open. The agreement text comes from a file in the program folder, and a
 * missing file leads to an error box and its own result. RunTermsOfService() wraps the dialog and
 * also copes with a parent that disappears meanwhile.
 */
#include "shell/tos_dialog.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "platform/sys/folders.h"
#include "platform/ui/button.h"
#include "platform/ui/message_box.h"
#include "shell_fixture.h"

namespace {

class TosTest : public shelltest::ProgramFolderTest {
protected:
    void WriteAgreement()
    {
        // One placeholder occurs twice, so a replacement that stops at the first match would be
        // noticed.
        shelltest::WriteFile(folder / "agreement.txt", "#name# Terms\r\n\r\nPlay fair at #company#. #name#!\r\n");
    }
};

TEST_F(TosTest, OnlyTheAgreeButtonAgrees)
{
    WriteAgreement();
    const std::pair<const char*, std::function<void(CTosDlg&)>> cases[] = {
        {"Agree", [](CTosDlg& d) { QTest::mouseClick(d.Button(CTosDlg::kAgree)->QtButton(), Qt::LeftButton); }},
        {"Disagree", [](CTosDlg& d) { QTest::mouseClick(d.Button(CTosDlg::kDisagree)->QtButton(), Qt::LeftButton); }},
        {"Escape", [](CTosDlg& d) { QTest::keyClick(d.TextEdit(), Qt::Key_Escape); }},
        {"close box", [](CTosDlg& d) { d.Close(); }},
    };
    for (const auto& [name, act] : cases) {
        CTosDlg dialog(nullptr);
        bool shown = false;
        // The dialog is the timer's context, so the call is dropped if the dialog dies first. The
        // copy act = act is needed because C++17 lambdas cannot capture a structured binding
        // directly.
        QTimer::singleShot(0, &dialog, [&, act = act] {
            shown = dialog.IsShown();
            act(dialog);
        });
        const int result = dialog.Run();
        EXPECT_TRUE(shown) << name;
        EXPECT_EQ(result, std::string(name) == "Agree" ? CTosDlg::kAgree : CTosDlg::kDisagree) << name;
        EXPECT_FALSE(dialog.IsShown()) << name;
    }
    EXPECT_TRUE(boxes.empty());
}

TEST_F(TosTest, ShowsTheAgreementWithTheBrandNameFilledIn)
{
    WriteAgreement();
    CTosDlg dialog(nullptr);
    QString text;
    QTimer::singleShot(0, &dialog, [&] {
        text = dialog.TextEdit()->toPlainText();
        dialog.Close();
    });
    dialog.Run();
    // The file's CR LF pairs come back from the text edit as single line feeds.
    EXPECT_EQ(text, "FerrowPoker Terms\n\nPlay fair at FerrowPoker. FerrowPoker!\n");
    EXPECT_TRUE(dialog.TextEdit()->isReadOnly());
    EXPECT_EQ(dialog.Title(), "Terms of Service Agreement");
    // Placeholders match by case, so "#NAME#" stays as it is.
    EXPECT_EQ(CTosDlg::FillBrandName("#name##company##NAME#", "X"), "XX#NAME#");
}

TEST_F(TosTest, AMissingFileShowsItsBoxAndEndsAsCancelDoes)
{
    CTosDlg dialog(nullptr);
    bool shown = false;
    QTimer::singleShot(0, &dialog, [&] { shown = dialog.IsShown(); });
    EXPECT_EQ(dialog.Run(), CTosDlg::kMissingFileResult);
    EXPECT_EQ(CTosDlg::kMissingFileResult, 2);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Agreement file corrupt or missing\nPlease download latest software.");
    EXPECT_EQ(boxes[0].caption, "Error");
    // Lets the queued timer fire if it has not yet done so; shown then stays false only if the
    // dialog never opened.
    QCoreApplication::processEvents();
    EXPECT_FALSE(shown);
    EXPECT_EQ(RunTermsOfService(nullptr), CTosDlg::kMissingFileResult);
    EXPECT_EQ(boxes.size(), 2u);
}

TEST_F(TosTest, RunTermsOfServiceGivesThePressedButton)
{
    WriteAgreement();
    for (const int button : {CTosDlg::kAgree, CTosDlg::kDisagree}) {
        QTimer::singleShot(0, [button] {
            // RunTermsOfService() creates its dialog itself, so the test has to look for it among
            // the top-level widgets.
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (auto* d = dynamic_cast<CTosDlg*>(w); d && d->IsShown())
                    QTest::mouseClick(d->Button(button)->QtButton(), Qt::LeftButton);
            }
        });
        EXPECT_EQ(RunTermsOfService(nullptr), button);
    }
}

TEST_F(TosTest, AParentDestroyedWhileTheDialogIsOpenIsNoConsent)
{
    WriteAgreement();
    auto parent = std::make_unique<ui::Window>();
    parent->show();
    bool shown = false;
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* d = dynamic_cast<CTosDlg*>(w); d && d->IsShown())
                shown = true;
        }
        // Destroys the parent from inside the dialog's own event loop. The result is then an empty
        // optional, which cannot be mistaken for a button.
        parent.reset();
    });
    EXPECT_EQ(RunTermsOfService(parent.get()), std::nullopt);
    EXPECT_TRUE(shown);

    // The same while the error box of a missing agreement is open.
    std::remove((folder / "agreement.txt").c_str());
    parent = std::make_unique<ui::Window>();
    // Destroys the parent while the box is being answered and records into the same list. The
    // Cancel answer must not turn into a result: the lost parent takes precedence.
    ui::SetMessageBoxHook([&](const ui::MessageBoxRequest& r) {
        boxes.push_back(r);
        parent.reset();
        return ui::Answer::Cancel;
    });
    EXPECT_EQ(RunTermsOfService(parent.get()), std::nullopt);
    EXPECT_EQ(boxes.size(), 1u);
}

} // namespace
