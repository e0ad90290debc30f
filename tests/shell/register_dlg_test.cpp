// The sign-up dialog: one registration however often OK is pressed, the terms' answers, the
// room's reply, and what a character outside Windows-1252 gets.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/button.h"
#include "shell/tos_dialog.h"
#include "platform/ui/edit_box.h"
#include "protocol/message_handlers.h"
#include "protocol/message_types.h"
#include "shell/settings.h"
#include "shell/signup/register_dlg.h"
#include "tests/shell/backdrop_layout.h"
#include "tests/shell/field_look.h"
#include "tests/shell/shell_fixture.h"

namespace {

// Takes ownership of each message and keeps it in sending order, so a test can read it after the
// dialog has let go of it. Send reports success each time.
class RecordingSink : public MessageSink {
public:
    bool Send(std::unique_ptr<CQZMessage> message) override
    {
        sent.push_back(std::move(message));
        return true;
    }
    std::vector<std::unique_ptr<CQZMessage>> sent;
};

// Builds a shown dialog for each test, wired to the recording sink. The sink is declared before
// the dialog and so outlives it.
class RegisterDlgTest : public shelltest::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        // The machine GUID is stored in the user's settings: the test's own.
        setenv("XDG_CONFIG_HOME", folder.Path().c_str(), 1);
        ResetSettingsForTesting();
        dialog = std::make_unique<CRegisterDlgKVR>(nullptr, sink);
        // Stands in for the terms box. The member is read at the time of the call, so a test can
        // change the answer between two submits.
        dialog->runTerms = [this](CRegisterDlgKVR&) { return terms; };
        dialog->Show();
    }
    void TearDown() override
    {
        // The dialog goes first, while the settings and the program folder are still in place.
        dialog.reset();
        ResetSettingsForTesting();
        ProgramFolderTest::TearDown();
    }
    // Puts one password in both password fields, so the repeat check has nothing to object to. The
    // name goes to the Qt line as a QString, which lets a test enter characters that a narrow
    // string in the Windows code page could not hold.
    void Fill(const QString& name, const char* password = "newpass", const char* email = "new@example.com")
    {
        dialog->Edit(CRegisterDlgKVR::kNameEdit)->Line()->setText(name);
        dialog->Edit(CRegisterDlgKVR::kPasswordEdit)->SetText(password);
        dialog->Edit(CRegisterDlgKVR::kRepeatEdit)->SetText(password);
        dialog->Edit(CRegisterDlgKVR::kLocationEdit)->SetText("Town");
        dialog->Edit(CRegisterDlgKVR::kEmailEdit)->SetText(email);
    }
    // "<absent>" keeps a missing key apart from an empty value, and at() throws when fewer
    // messages were sent than the test expects.
    std::string Sent(size_t i, const char* key) const
    {
        TString v;
        return sink.sent.at(i)->Get(key, v) ? ToStd(v) : "<absent>";
    }

    RecordingSink sink;
    std::unique_ptr<CRegisterDlgKVR> dialog;
    int terms = CTosDlg::kAgree;
};

// On the skin's picture the five rows fill the upper panel and the button the lower one; no
// row lies across a panel's edge, and the fields are the skin's cream.
TEST_F(RegisterDlgTest, RowsOnTheUpperPanelButtonOnTheLowerNothingAcrossAnEdge)
{
    // Comparing with an empty list, not just its size, makes a failure print the offending
    // entries.
    EXPECT_EQ(shelltest::ControlsAcrossPanelEdges(*dialog), std::vector<std::string>{});
    EXPECT_EQ(shelltest::PlainFields(*dialog), std::vector<std::string>{});
    // The loop relies on the edit ids being consecutive from the name to the e-mail.
    for (uint32_t id = CRegisterDlgKVR::kNameEdit; id <= CRegisterDlgKVR::kEmailEdit; ++id)
        EXPECT_TRUE(shelltest::OnPanel(*dialog->Edit(id), account_backdrop::kUpperTop, account_backdrop::kUpperBottom))
            << id;
}

TEST_F(RegisterDlgTest, TwoOksSendOneRegistration)
{
    Fill("newbie");
    dialog->Submit();
    dialog->Submit();
    ASSERT_EQ(sink.sent.size(), 1u);
    EXPECT_EQ(sink.sent[0]->Type(), msgtype::kSignUp);
    EXPECT_EQ(Sent(0, "N"), "newbie");
    EXPECT_TRUE(dialog->IsWaitingForReply());
    EXPECT_TRUE(boxes.empty());
}

TEST_F(RegisterDlgTest, TheTermsDecide)
{
    Fill("newbie");
    // An interrupted terms box ends the attempt without a word, while a refusal explains itself in
    // a box. Neither leaves the dialog waiting, so the same fields can be submitted again.
    terms = CRegisterDlgKVR::kTermsInterrupted;
    dialog->Submit();
    EXPECT_TRUE(sink.sent.empty());
    EXPECT_TRUE(boxes.empty());
    terms = CTosDlg::kDisagree;
    dialog->Submit();
    EXPECT_TRUE(sink.sent.empty());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "You cannot register unless you agree to the terms of service.");
}

TEST_F(RegisterDlgTest, TheTermsBoxHoldsTheAgreementAndAMissingFileGoesOn)
{
    std::ofstream(folder / "agreement.txt") << "Terms of #name#.\r\nPlay fair.";
    QString shownText;
    dialog->runTerms = [&](CRegisterDlgKVR& d) {
        // Queued before the terms box opens, the zero timer fires once the box's event loop runs,
        // while Submit is still on the stack. The click then ends that loop; without it the test
        // would hang.
        QTimer::singleShot(0, &d, [&d, &shownText] {
            if (CTosDlg* terms = d.OpenTerms()) {
                shownText = terms->TextEdit()->toPlainText();
                terms->Button(CTosDlg::kAgree)->QtButton()->click();
            }
        });
        return d.RunTermsDialog();
    };
    Fill("newbie");
    dialog->Submit();
    // The placeholder is filled in, and the file's "\r\n" comes back from the text box as a single
    // "\n".
    EXPECT_EQ(shownText, "Terms of FerrowPoker.\nPlay fair.");
    ASSERT_EQ(sink.sent.size(), 1u);
    EXPECT_TRUE(boxes.empty());

    // Without the file: its box, and the registration goes out.
    std::remove((folder / "agreement.txt").c_str());
    // The first dialog is still waiting for its reply and would not send again. The new one also
    // has its own runTerms instead of the lambda above. The sink keeps the first registration, so
    // this one is at index 1.
    dialog = std::make_unique<CRegisterDlgKVR>(nullptr, sink);
    dialog->Show();
    Fill("other");
    dialog->Submit();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Agreement file corrupt or missing\nPlease download latest software.");
    EXPECT_EQ(boxes[0].caption, "Error");
    ASSERT_EQ(sink.sent.size(), 2u);
    EXPECT_EQ(Sent(1, "N"), "other");
}

TEST_F(RegisterDlgTest, HidingTheDialogEndsTheTermsSilently)
{
    std::ofstream(folder / "agreement.txt") << "Terms of #name#.";
    dialog->runTerms = [](CRegisterDlgKVR& d) {
        // Hides the sign-up dialog from inside the terms box's loop, which has to end the box as
        // well, or RunTermsDialog would not return.
        QTimer::singleShot(0, &d, [&d] { d.Hide(); });
        return d.RunTermsDialog();
    };
    Fill("newbie");
    dialog->Submit();
    EXPECT_TRUE(sink.sent.empty());
    EXPECT_TRUE(boxes.empty());
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_EQ(dialog->OpenTerms(), nullptr);
}

TEST_F(RegisterDlgTest, ACharacterOutsideWindows1252IsAFieldError)
{
    // A hex escape runs on for as long as hex digits follow. Here "z" ends it; a letter from a to
    // f in that place would become part of the number.
    Fill(QString::fromUtf8("J\xc5\x91zsef")); // "ő"
    dialog->Submit();
    EXPECT_TRUE(sink.sent.empty());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, kCp1252OnlyText);
    EXPECT_EQ(boxes[0].caption, "Client");
}

TEST_F(RegisterDlgTest, AnAcceptedSignUpStoresTheNameAndLogsIn)
{
    // A stored password beforehand makes the empty one below prove that it was cleared, not merely
    // never written.
    SetSettingString("Password", "old");
    Fill("newbie");
    dialog->Submit();
    CQZMessage reply(msgtype::kSignUp);
    reply.Set("R", "O");
    // Going through the dispatcher also shows that the dialog is registered for the sign-up reply.
    ASSERT_TRUE(DispatchMessageToHandlers(reply));
    EXPECT_FALSE(dialog->IsWaitingForReply());
    EXPECT_EQ(GetSettingString("Username"), "newbie");
    EXPECT_EQ(GetSettingString("Password"), ""); // the box was left unticked
    ASSERT_EQ(sink.sent.size(), 2u);
    EXPECT_EQ(sink.sent[1]->Type(), msgtype::kLogin);
    EXPECT_EQ(Sent(1, "N"), "newbie");
    // The login carries the typed password even though the stored one is now empty.
    EXPECT_EQ(Sent(1, "P"), "newpass");
}

TEST_F(RegisterDlgTest, ARefusalShowsTheRoomsTextAndAllowsAnotherTry)
{
    Fill("Demo");
    dialog->Submit();
    CQZMessage reply(msgtype::kSignUp);
    reply.Set("R", "F");
    reply.Set("M", "Player with name Demo already exists");
    dialog->OnMessage(reply);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Player with name Demo already exists");
    // Starting at -1 means that values left untouched fail the check. The selection 0 to 4 covers
    // the whole of "Demo", ready to be typed over.
    int start = -1, end = -1;
    dialog->Edit(CRegisterDlgKVR::kNameEdit)->GetSel(start, end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 4);
    // The refusal ended the wait, so this submit sends a second message and starts a new wait,
    // which the empty reply below must leave running.
    dialog->Submit();
    EXPECT_EQ(sink.sent.size(), 2u);
    // A reply without "R" changes nothing.
    CQZMessage empty(msgtype::kSignUp);
    dialog->OnMessage(empty);
    EXPECT_TRUE(dialog->IsWaitingForReply());
}

} // namespace
