/*
 * Drives the log-in dialog with a fake host and attached links, and reads the request back from
 * the game link's queue instead of from a server. Settings live in a temporary folder, so what the
 * dialog stores can be checked and later tests start fresh. The remaining tests cover the address
 * of the password page, the machine's identity values and the place of the fields on the skin's
 * picture.
 */
#include "shell/login_dialog.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QTest>
#include <cstdlib>

#include "dispatch_fakes.h"
#include "platform/sys/config_store.h"
#include "platform/ui/button.h"
#include "shell/brand_texts.h"
#include "shell/login_request.h"
#include "shell/open_address.h"
#include "shell/settings.h"
#include "backdrop_layout.h"
#include "field_look.h"
#include "shell_fixture.h"

using dispatchtest::AttachedLinks;

namespace {

// Stands in for the frame behind the dialog. The flag is the shared state that matters: a log-in
// sets it, and clearing it makes a later repeat send nothing.
class FakeLoginHost : public LoginHost {
public:
    bool LoginFlag() const override { return flag; }
    void SetLoginFlag(bool on) override { flag = on; }
    TString CageId() const override { return cage; }
    void OnLoginCancelled() override { ++cancelled; }
    bool flag = false;
    TString cage = "C1";
    int cancelled = 0;
};

class LoginDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The folder has to be redirected before the settings are reset, so that the next read
        // opens the temporary configuration and not the one of the user running the tests.
        setenv("XDG_CONFIG_HOME", m_dir.Path().c_str(), 1);
        ResetSettingsForTesting();
        ui::SetMessageBoxHook([this](const ui::MessageBoxRequest& r) {
            m_boxes.push_back(r.caption + ":" + r.text);
            return ui::Answer::Ok;
        });
    }
    void TearDown() override
    {
        // The hook holds a pointer to this fixture, so it must be gone before the fixture is.
        ui::SetMessageBoxHook({});
        SetOpenAddressHook({});
    }
    // The fields of the one queued log-in, "key=value" in key order.
    std::vector<std::string> QueuedLogin()
    {
        // Empties the queue, so a second call shows just what was sent in between. Keys are tried
        // in a fixed order and an absent one adds nothing, which makes a missing R visible. The
        // value of S1 is replaced by a star: its presence is checked, not its content.
        std::vector<std::string> out;
        while (auto m = m_links.game.Queue().PopFront()) {
            EXPECT_EQ(m->Type(), 63);
            const CDict& fields = m->Fields();
            for (const char* key : {"N", "P", "R", "S", "S1", "S2"}) {
                TString v;
                if (fields.Get(key, v))
                    out.push_back(std::string(key) + "=" + (std::string(key) == "S1" ? "*" : ToStd(v)));
            }
        }
        return out;
    }

    shelltest::TempDir m_dir;
    std::vector<std::string> m_boxes;
    AttachedLinks m_links;
    FakeLoginHost m_host;
};

TEST_F(LoginDialogTest, ButtonSendsTheRequestAndTheReconnectRepeatsItMarked)
{
    CLoginDlg dlg(m_host, nullptr);
    dlg.NameEdit().SetText("alice");
    dlg.PasswordEdit().SetText("pw");
    dlg.RememberBox()->SetCheck(1);
    QTest::mouseClick(dlg.LoginButton()->QtButton(), Qt::LeftButton);
    EXPECT_TRUE(m_host.flag);
    const std::string skin = "S=" + ToStd(Brand().skinId);
    EXPECT_EQ(QueuedLogin(), (std::vector<std::string>{"N=alice", "P=pw", skin, "S1=*", "S2="}));
    EXPECT_EQ(GetSettingString("Username"), "alice");
    EXPECT_EQ(GetSettingString("Password"), "pw");
    EXPECT_EQ(GetSettingString("RememberPassword"), "1");

    // The repeat uses the name and password of the earlier request and adds R=1, the one
    // difference from the first.
    EXPECT_TRUE(dlg.SendLogin(true));
    EXPECT_EQ(QueuedLogin(), (std::vector<std::string>{"N=alice", "P=pw", "R=1", skin, "S1=*", "S2="}));

    m_host.flag = false; // logged out: nothing goes
    EXPECT_FALSE(dlg.SendLogin(true));
    EXPECT_TRUE(QueuedLogin().empty());
}

TEST_F(LoginDialogTest, APressWithNoGameLinkYetSaysConnectingAndGoesOutOnceItIsUp)
{
    // With no link attached the press has nowhere to go, so the dialog must keep it as pending
    // instead of dropping it.
    AttachCommLink(nullptr); // the start-up has not started the game link yet
    CLoginDlg dlg(m_host, nullptr);
    dlg.SetLinkState(false);
    EXPECT_EQ(dlg.StatusText(), "Connecting...");
    dlg.NameEdit().SetText("alice");
    dlg.PasswordEdit().SetText("pw");
    dlg.DoLogin();
    EXPECT_TRUE(dlg.IsLoginPending());

    AttachCommLink(&m_links.game);
    dlg.SetLinkState(true);
    EXPECT_EQ(dlg.StatusText(), "");
    // False says that this is no reconnect, so the held request goes out without R. Sending it
    // clears the pending state, and the same call made again therefore queues nothing.
    dlg.OnConnected(false);
    const std::string skin = "S=" + ToStd(Brand().skinId);
    EXPECT_EQ(QueuedLogin(), (std::vector<std::string>{"N=alice", "P=pw", skin, "S1=*", "S2="}));
    EXPECT_FALSE(dlg.IsLoginPending());
    dlg.OnConnected(false); // sent once
    EXPECT_TRUE(QueuedLogin().empty());
    dlg.OnConnected(true); // the next link-up repeats it, marked
    EXPECT_EQ(QueuedLogin(), (std::vector<std::string>{"N=alice", "P=pw", "R=1", skin, "S1=*", "S2="}));
}

TEST_F(LoginDialogTest, EmptyNameIsRefusedAndUncheckedBoxForgetsThePassword)
{
    CLoginDlg dlg(m_host, nullptr);
    // The name is checked before the host's flag is set or anything is queued, so a refusal leaves
    // no trace but its box.
    dlg.DoLogin();
    EXPECT_EQ(m_boxes, (std::vector<std::string>{"Login:Please enter a screen name"}));
    EXPECT_FALSE(m_host.flag);
    EXPECT_TRUE(QueuedLogin().empty());

    dlg.NameEdit().SetText("bob");
    dlg.PasswordEdit().SetText("secret");
    // With the box cleared the log-in still stores its settings, but writes an empty password and
    // a 0 for the box.
    dlg.RememberBox()->SetCheck(0);
    dlg.DoLogin();
    EXPECT_EQ(GetSettingString("Password"), "");
    EXPECT_EQ(GetSettingString("RememberPassword"), "0");
}

TEST_F(LoginDialogTest, ShowingFillsFromTheSettings)
{
    SetSettingString("Username", "carol");
    SetSettingString("Password", "kept");
    SetSettingString("RememberPassword", "0");
    CLoginDlg dlg(m_host, nullptr);
    // Text typed before the dialog shows must give way to the settings: with RememberPassword at 0
    // the field comes up empty, although a password is stored.
    dlg.PasswordEdit().SetText("typed");
    dlg.Show();
    EXPECT_EQ(dlg.NameEdit().Text(), "carol");
    EXPECT_EQ(dlg.PasswordEdit().Text(), "");
    EXPECT_EQ(dlg.RememberBox()->GetCheck(), 0);

    // The settings are read when the dialog is shown, so it is hidden first to make the next Show
    // read the changed value.
    dlg.Show(false);
    SetSettingString("RememberPassword", "1");
    dlg.Show();
    EXPECT_EQ(dlg.PasswordEdit().Text(), "kept");
    EXPECT_EQ(dlg.RememberBox()->GetCheck(), 1);

    dlg.OnCancel();
    EXPECT_EQ(m_host.cancelled, 1);
    EXPECT_FALSE(dlg.IsShown());
}

TEST_F(LoginDialogTest, ForgotPasswordEncodesNameAndCage)
{
    // In the query a space becomes a plus, and the characters that would split it are escaped: &
    // as %26, = as %3D and # as %23.
    EXPECT_EQ(ToStd(ForgotPasswordAddress("https://x/p?", "a&b c", "c=1#2", "ZKT")),
              "https://x/p?screenname=a%26b+c&cageid=c%3D1%232&skincode=ZKT");

    std::vector<std::string> opened;
    SetOpenAddressHook([&](const TString& a) { opened.push_back(ToStd(a)); });
    // A bare plus would be read back as a space, so it has to leave as %2B.
    m_host.cage = "+7";
    CLoginDlg dlg(m_host, nullptr);
    dlg.NameEdit().SetText("a&b c");
    dlg.OpenForgotPassword();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], ToStd(Brand().passwordReminderPage) +
                             "screenname=a%26b+c&cageid=%2B7&skincode=" + ToStd(Brand().skinCode));
}

TEST(MachineIdentity, GuidIsKeptWhenValidAndReplacedWhenNot)
{
    shelltest::TempDir dir;
    platform::ConfigStore user(dir / "user.cfg", false);
    const TString first = GetMachineGuid(user);
    ASSERT_EQ(first.length(), 36u);
    // The hexadecimal letters are expected in upper case; the second call must return the stored
    // value, not make another.
    EXPECT_EQ(ToStd(first).find_first_of("abcdef"), std::string::npos) << ToStd(first);
    EXPECT_EQ(ToStd(GetMachineGuid(user)), ToStd(first));

    platform::ConfigKey key;
    ASSERT_EQ(key.Create(user, "Software\\Security"), 0u);
    // The text has the right length of 36 but not the form of an identifier, so a check of the
    // length alone would wrongly keep it.
    key.SetValue("key", "not-a-uuid-but-exactly-36-chars-long");
    key.Close();
    const TString replaced = GetMachineGuid(user);
    EXPECT_EQ(replaced.length(), 36u);
    EXPECT_NE(ToStd(replaced), ToStd(first));
}

// On the skin's picture no row lies across a panel's edge: the form is on the upper panel, its
// fields in the skin's cream.
TEST_F(LoginDialogTest, TheFormSitsOnTheUpperPanelAndNothingCrossesAnEdge)
{
    CLoginDlg dlg(m_host, nullptr);
    // Both helpers return the names of offenders, so comparing with an empty list prints the
    // culprits when the test fails.
    EXPECT_EQ(shelltest::ControlsAcrossPanelEdges(dlg), std::vector<std::string>{});
    EXPECT_EQ(shelltest::PlainFields(dlg), std::vector<std::string>{});
    for (const char* field : {"screenName", "password"}) {
        const QWidget* edit = dlg.findChild<QWidget*>(field);
        ASSERT_NE(edit, nullptr) << field;
        EXPECT_TRUE(shelltest::OnPanel(*edit, account_backdrop::kUpperTop, account_backdrop::kUpperBottom)) << field;
    }
}

TEST(MachineIdentity, SerialCountsOnlyWithElevenCharacters)
{
    shelltest::TempDir dir;
    for (const auto& [serial, expected] : {std::pair<const char*, const char*>{"1234567890", ""},
                                           {"12345678901", "12345678901"},
                                           {"123456789012", ""}}) {
        // Each serial gets a file of its own, so no case reads a value left by the one before.
        // Lengths 10 and 12 sit right beside the accepted 11.
        auto machine = shelltest::MakeMachineHive(dir / (std::string(serial) + ".cfg"), "Software\\PTECH",
                                                  {{"PTSerialNum", serial}});
        EXPECT_EQ(ToStd(GetOtherVendorSerial(*machine)), expected) << serial;
    }
}

} // namespace
