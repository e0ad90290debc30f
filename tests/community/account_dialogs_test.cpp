// The profile page, the change-of-password dialog and the support dialog, offscreen.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTimer>

#include "community/account/change_password_dlg.h"
#include "community/account/support_dlg.h"
#include "community/profile/profile_tab.h"
#include "community_fixture.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/edit_box.h"
#include "platform/ui/multi_line_edit.h"
#include "platform/ui/radio_button.h"
#include "protocol/message_lines.h"
#include "shell/brand_texts.h"
#include "tests/protocol/recording_sink.h"

namespace {

using communitytest::CommunityTest;

// Fixture for the profile page. The page writes to a recording sink, and its save question is
// replaced by a callback that counts the calls and answers with answerYes, so a test can tell
// being asked from being allowed to leave. The sink and the lobby window are declared before the
// page, so they outlive it.
class ProfilePageTest : public CommunityTest {
protected:
    ProfilePageTest() : tab(&sink)
    {
        tab.Create(&lobby);
        tab.SetAsk([this] {
            ++asked;
            return answerYes;
        });
    }
    // Builds a type 175 message from the given fields and feeds it to the page. A failed ASSERT
    // here returns from this helper alone; the test that called it runs on.
    void Load(std::string_view fields)
    {
        CQZMessage items;
        ASSERT_TRUE(ParseMessageLine("175 \"\" " + std::string(fields), items));
        tab.LoadItems(items);
    }
    // Index 0 is the location edit, the one that ITEM0 fills. The cast is unchecked, so the index
    // must keep naming an edit box.
    ui::EditBox& Location() { return *static_cast<ui::EditBox*>(tab.FieldEdit(0)); }

    RecordingSink sink;
    ui::Window lobby;
    CLobbyProfileTab tab;
    int asked = 0;
    bool answerYes = false;
};

TEST_F(ProfilePageTest, LoadsEditsSavesAndAsksUntilTheRoomConfirms)
{
    // ITEM11 comes empty, yet the age list must show 18-29, and that same text goes out later as
    // AGE.
    Load("ITEM0=Leeds ITEM4=\"chess\\r\\nwalks\" ITEM10=Female ITEM11=\"\"");
    EXPECT_EQ(Location().Text(), "Leeds");
    EXPECT_EQ(tab.GetValue(4), "chess\r\nwalks");
    EXPECT_EQ(tab.AgeList().ItemText(tab.AgeList().CurSel()), "18-29");
    EXPECT_EQ(tab.Gender(CLobbyProfileTab::kFemale).GetCheck(), 1);
    EXPECT_TRUE(tab.CanLeave());
    EXPECT_EQ(asked, 0) << "nothing edited";

    Location().SetText("York");
    tab.Gender(CLobbyProfileTab::kNotSpecified).SetCheck(1);
    tab.SaveProfile();
    // A save sends the untouched fields too, such as the hobby, and "not specified" goes out as an
    // empty GENDER. Take lists the named fields after the message type and empties the record,
    // which is why the later Take sees one 72 and not two.
    EXPECT_EQ(sink.Take({"LOCATION", "HOBBY", "GENDER", "AGE"}),
              std::vector<std::string>{"72/LOCATION=York/HOBBY=chess\r\nwalks/GENDER=/AGE=18-29"});
    // The answer is still No here, so CanLeave asks but sends nothing and the edits stay pending
    // for the next steps.
    tab.OnSaveResult(false);
    tab.CanLeave();
    EXPECT_EQ(asked, 1) << "an ERROR leaves the edits unsaved";
    tab.CanLeave(true);
    EXPECT_EQ(asked, 1) << "the lobby closing asks nothing";
    answerYes = true;
    tab.CanLeave();
    EXPECT_EQ(sink.Take(), std::vector<std::string>{"72"}) << "Yes saves";
    tab.OnSaveResult(true);
    tab.CanLeave();
    // The second question was the one answered Yes. After the good reply this last CanLeave finds
    // nothing pending, so the count stays at 2.
    EXPECT_EQ(asked, 2);
}

TEST_F(ProfilePageTest, TheLobbyRoutesItsAnswersAndSaveToThePage)
{
    // The calls go through the base class, the way the lobby reaches its pages.
    CLobbyTab& page = tab;
    CQZMessage items;
    ASSERT_TRUE(ParseMessageLine("175 \"\" ITEM0=Leeds", items));
    EXPECT_TRUE(page.OnServerMessage(items));
    EXPECT_EQ(Location().Text(), "Leeds");
    Location().SetText("York");
    EXPECT_TRUE(page.OnPageCommand(CLobbyProfileTab::kSave));
    EXPECT_EQ(sink.Take({"LOCATION"}), std::vector<std::string>{"72/LOCATION=York"});
    EXPECT_FALSE(page.OnPageCommand(1013)) << "the chat's Send is not the page's";

    CQZMessage failed, saved;
    ASSERT_TRUE(ParseMessageLine("174 \"\" RESULT=ERROR", failed));
    ASSERT_TRUE(ParseMessageLine("174 \"\" RESULT=OK", saved));
    EXPECT_TRUE(page.OnServerMessage(failed));
    // With answerYes false the page still lets the user leave; No refuses the save, not the
    // leaving.
    EXPECT_TRUE(page.CanLeave());
    EXPECT_EQ(asked, 1) << "leaving after an ERROR still asks";
    page.OnPageCommand(CLobbyProfileTab::kSave);
    page.OnServerMessage(saved);
    page.CanLeave();
    EXPECT_EQ(asked, 1) << "a good reply makes the edits saved";
}

TEST_F(ProfilePageTest, EditsTakeAtMost255Characters)
{
    // insert() acts like typing, so the edit's length limit and validation apply: 300 characters
    // are cut to 255.
    Location().Line()->insert(QString(300, 'x'));
    EXPECT_EQ(Location().Text().size(), 255u);
    Location().SetText("");
    // The whole insert is refused, not just the letters that don't fit: the o with an accent
    // exists in Windows-1252, yet the edit stays empty.
    Location().Line()->insert(QString::fromUtf8("Łódź"));
    EXPECT_EQ(Location().Text(), "") << "characters outside Windows-1252 are refused";
    Location().Line()->insert(QString::fromUtf8("Zürich"));
    // Text() gives one byte per character, so the u with two dots is the single byte FC.
    EXPECT_EQ(Location().Text(), "Z\xFCrich");
}

class PasswordTest : public CommunityTest {
protected:
    RecordingSink sink;
};

TEST_F(PasswordTest, OkSendsOnlyMatchingNewPasswords)
{
    CChgPasswd dialog(nullptr, &sink);
    communitytest::Shot(dialog).save(FP_SHOT_DIR "/change-password.png");
    // One answer for each of the two refusals below. The fixture fails the test on a box without
    // an answer and on an answer left over.
    Answer({ui::Answer::Ok, ui::Answer::Ok});
    dialog.Edit(CChgPasswd::kNew).SetText("Secret");
    dialog.Edit(CChgPasswd::kAgain).SetText("secret");
    dialog.Command(CChgPasswd::kOk);
    // The repeated password is still "secret", so the two differ as well; the blank check has to
    // come before the comparison to give the second text.
    dialog.Edit(CChgPasswd::kNew).SetText("");
    dialog.Command(CChgPasswd::kOk);
    EXPECT_EQ(sink.Take(), std::vector<std::string>{});
    ASSERT_EQ(m_boxes.size(), 2u);
    EXPECT_EQ(m_boxes[0].text, "New password reentered incorrectly.");
    EXPECT_EQ(m_boxes[1].text, "New password cannot be blank.");
    EXPECT_EQ(m_boxes[1].caption, "Password error");

    dialog.Edit(CChgPasswd::kNew).SetText("secret");
    // DoModal blocks in its own event loop, so OK is queued first and runs inside that loop. The
    // repeat edit still holds "secret" from above and now matches.
    QTimer::singleShot(0, &dialog, [&] { dialog.Command(CChgPasswd::kOk); });
    EXPECT_EQ(dialog.DoModal(), CChgPasswd::kOk);
    EXPECT_EQ(sink.Take({"P", "N"}), std::vector<std::string>{"81/P=/N=secret"});
    EXPECT_EQ(dialog.Edit(CChgPasswd::kCurrent).Line()->maxLength(), 16);
    EXPECT_EQ(dialog.Edit(CChgPasswd::kCurrent).Line()->echoMode(), QLineEdit::Password);
}

TEST_F(PasswordTest, SupportShowsTheAddressCopiesItAndOpensOnce)
{
    CSupportDlg dialog;
    EXPECT_EQ(dialog.AddressText(), ToStd(Brand().supportEmail));
    int second = 0;
    QTimer::singleShot(0, &dialog, [&] {
        // While the first dialog is up, a second DoModal returns -1 at once instead of opening.
        second = CSupportDlg().DoModal();
        dialog.Command(CSupportDlg::kCopy);
        dialog.close();
    });
    dialog.DoModal();
    EXPECT_EQ(second, -1);
    // The dialog object is still alive here, so IsOpen follows the modal run and not the object's
    // lifetime.
    EXPECT_FALSE(CSupportDlg::IsOpen());
    EXPECT_EQ(ui::ClipboardText(), ToStd(Brand().supportEmail));
}

} // namespace
