// The player's account from the lobby: the profile read from the room, edited and saved; the
// password changed and the next log-in made with it; the buddy list with the room's buddies and
// one added, and the table a buddy plays at watched from her menu. Then, after the demo logged out, a newcomer's
// sign-up from the log-in dialog: the terms box shows the agreement, Agree logs the new player in at once, and nothing
// the demo picked in the lobby is shown to him. The support dialog with the deployment's address and telephone texts; a
// buddy coming online, told on the news strip. What the player is told no to: a log-in without a
// screen name, sign-ups the dialog refuses and one the room refuses. A buddy's tip, one removed
// behind its question, and who may see the player chosen from the buddy list's menu.
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>

#include <cstdlib>
#include <string>

#include "community/account/change_password_dlg.h"
#include "community/account/support_dlg.h"
#include "community/buddies/buddy_list_ctrl.h"
#include "community/core/buddy_menu.h"
#include "community/buddies/buddy_list_dlg.h"
#include "community/profile/profile_tab.h"
#include "gfx/msg_box.h"
#include "gfx/ticker.h"
#include "lobby/lobby_dlg.h"
#include "lobby/tables/table_tab.h"
#include "lobby/tables/view_requests.h"
#include "lobby/tabs/lobby_page_host.h"
#include "platform/ui/button.h"
#include "platform/ui/edit_box.h"
#include "platform/ui/list_view.h"
#include "platform/ui/menu.h"
#include "platform/ui/window.h"
#include "shell/login_dialog.h"
#include "shell/signup/register_dlg.h"
#include "shell/tos_dialog.h"
#include "table/dialog_table.h"
#include "tests/live/live_scene.h"

namespace live {
namespace {

class AccountScene : public Scene {
protected:
    std::string MachineSettings() override
    {
        return "\"SupportEmail\"=\"help@room.example\"\n"
               "\"SupportPhone2\"=\"Weekdays 9 to 5\"\n";
    }
};

constexpr uint32_t kCmdSupportEmail = 32815;

// The row of the list whose first column reads text; -1 when none does.
int RowOf(ui::ListView& list, const std::string& text)
{
    for (int r = 0; r < list.ItemCount(); ++r)
        if (list.ItemText(r, 0) == text)
            return r;
    return -1;
}

TEST_F(AccountScene, ProfilePasswordAndBuddies)
{
    // The avatar picker that the save offers is not this scene's.
    AnswerBoxes([](const ui::MessageBoxRequest& r) {
        return r.caption == "Profile saved"      ? ui::Answer::No
               : r.buttons == ui::Buttons::YesNo ? ui::Answer::Yes
                                                 : ui::Answer::Ok;
    });
    StartClient();
    LogIn();

    ui::Window& lobby = LobbyTab(lobbytab::kProfile);
    QWidget& location = Named(lobby, "profileLOCATION");
    WaitFor("the profile from the room", [&] { return TextOf(location) == "Leeds"; });
    // The profile as the player edits it (the lobby scene shoots it as the room gave it).
    TypeInto(location, "York");
    Shot(lobby, "profile");
    size_t from = RoomLineCount();
    Click(ById(lobby, CLobbyProfileTab::kSave));
    AwaitRoomLine("profile of 'demo' saved", from);
    WaitFor("the lobby's word that the profile is saved", [&] { return HasBox("profile is successfully saved"); });
    Shot(lobby, "profile-saved");

    InWindow(
        "Change password", [&] { Click(ById(lobby, CLobbyProfileTab::kChangePassword)); },
        [&](ui::Window& window) {
            auto& dialog = dynamic_cast<CChgPasswd&>(window);
            TypeInto(dialog.Edit(CChgPasswd::kCurrent), "demo123");
            TypeInto(dialog.Edit(CChgPasswd::kNew), "ace4king");
            TypeInto(dialog.Edit(CChgPasswd::kAgain), "ace4king");
            Shot(dialog, "change-password");
            Click(ById(dialog, CChgPasswd::kOk));
        });
    AwaitRoomLine("password of 'demo' changed", from);
    CQZMsgBox* notice = nullptr;
    WaitFor("the room's notice of the new password", [&] {
        notice = dynamic_cast<CQZMsgBox*>(FindWindow("Change password"));
        return notice && notice->ShownText().find("Your password has been changed.") != std::string::npos;
    });
    Shot(*notice, "password-changed");
    notice->close();

    // Out, and in again with the new password.
    ShootBox("Confirm Logout", "logout-debug");
    ChooseMenu(lobby, CLobbyDlg::kCmdLogOut);
    ASSERT_TRUE(HasBox("want to logout")) << "no question before the log-out";
    QWidget& loginButton = ById(lobby, CLobbyDlg::kLoginButton);
    WaitFor("the lobby's log-in button", [&] { return loginButton.isVisible(); });
    Click(loginButton);
    LogIn("demo", "ace4king");

    // The room's buddies of the demo, Ann online; Dara added by name.
    InWindow(
        "Buddy List", [&] { LobbyTab(lobbytab::kBuddies); },
        [&](ui::Window& window) {
            auto& buddies = dynamic_cast<CBuddyListDlg&>(window);
            WaitFor("Ann, Bert and Cleo in the buddy list", [&] {
                return RowOf(buddies.List(), "Ann") >= 0 && RowOf(buddies.List(), "Bert") >= 0 &&
                       RowOf(buddies.List(), "Cleo") >= 0;
            });
            from = RoomLineCount();
            TypeInto(buddies.NameEdit(), "Dara");
            Click(ById(buddies, CBuddyListDlg::kAdd));
            AwaitRoomLine("'Dara' added to the buddies of 'demo'", from);
            WaitFor("Dara in the buddy list", [&] { return RowOf(buddies.List(), "Dara") >= 0; });
            Shot(buddies, "buddy-list");

            // Ann's menu offers the table she plays at; watching it opens its window.
            const TableRef annTable = RoomTable(10001);
            ASSERT_EQ(FindTable(annTable), nullptr);
            ChooseFromPopup([&] { ClickRow(buddies.List(), RowOf(buddies.List(), "Ann"), Qt::RightButton); },
                            "Ann's menu", kBuddyFirstWatchCommand, {&buddies, "buddy-menu"});
            CDialogTable& watched = AwaitTable(annTable);
            EXPECT_FALSE(watched.IsSeated());
            buddies.close();
        },
        kBoundMs);
}

TEST_F(AccountScene, SignUp)
{
    AnswerBoxes([](const ui::MessageBoxRequest& r) {
        return r.buttons == ui::Buttons::YesNo ? ui::Answer::Yes : ui::Answer::Ok;
    });
    StartClient();
    // The demo picks a table with players on the lobby's tables page and logs out.
    LogIn();
    ui::Window& tablesPage = LobbyTab(lobbytab::kTables);
    Click(Named(tablesPage, "pane" + std::to_string(pane::kRing)));
    QWidget& tables = AwaitLobbyList(tablesPage, 0, view::kRingViews, "ring tables");
    int row = -1;
    for (int r = 0; r < RowCount(tables) && row < 0; ++r)
        if (std::atoi(CellText(tables, r, 4).c_str()) > 0)
            row = r;
    ASSERT_GE(row, 0) << "no ring table with players";
    ClickRow(tables, row);
    QWidget& firstSeated = Named(tablesPage, "seatedName0");
    WaitFor("the picked table's players", [&] { return !TextOf(firstSeated).empty(); });
    ChooseMenu(tablesPage, CLobbyDlg::kCmdLogOut);
    QWidget& loginButton = ById(tablesPage, CLobbyDlg::kLoginButton);
    WaitFor("the lobby's log-in button", [&] { return loginButton.isVisible(); });
    Click(loginButton);

    ui::Window& login = AwaitWindow("Login");
    Click(ById(login, CLoginDlg::kSignUpLink));
    auto& signUp = dynamic_cast<CRegisterDlgKVR&>(AwaitWindow("Sign Up"));
    ASSERT_TRUE(HasBox("all email addresses will be validated"));
    TypeInto(*signUp.Edit(CRegisterDlgKVR::kNameEdit), "newbie");
    TypeInto(*signUp.Edit(CRegisterDlgKVR::kPasswordEdit), "newbie1");
    TypeInto(*signUp.Edit(CRegisterDlgKVR::kRepeatEdit), "newbie1");
    TypeInto(*signUp.Edit(CRegisterDlgKVR::kLocationEdit), "Localtown");
    TypeInto(*signUp.Edit(CRegisterDlgKVR::kEmailEdit), "newbie@example.com");
    Shot(signUp, "signup");

    const size_t from = RoomLineCount();
    InWindow(
        "Terms of Service Agreement", [&] { Click(ById(signUp, CRegisterDlgKVR::kSubmitButton)); },
        [&](ui::Window& window) {
            auto& terms = dynamic_cast<CTosDlg&>(window);
            const std::string text = terms.TextEdit()->toPlainText().toStdString();
            EXPECT_EQ(text.rfind("FerrowPoker Terms of Service", 0), 0u) << text;
            EXPECT_EQ(text.find('#'), std::string::npos) << "a brand mark left unfilled: " << text;
            Shot(terms, "signup-terms");
            Click(*terms.Button(CTosDlg::kAgree));
        });
    AwaitRoomLine("sign-up: newbie", from);
    AwaitRoomLine("log-in: newbie", from);
    // The lobby welcomes him on his profile, with the place he gave.
    ui::Window& lobby = Lobby();
    WaitFor("the new player's profile", [&] {
        QWidget* location = FindNamed(lobby, "profileLOCATION");
        return location && location->isVisible() && TextOf(*location) == "Localtown";
    });
    Shot(lobby, "signup-done");
    // Nothing the demo picked is shown to the newcomer.
    LobbyTab(lobbytab::kTables);
    EXPECT_EQ(TextOf(firstSeated), "");
    Shot(lobby, "signup-tables");
}

TEST_F(AccountScene, Support)
{
    StartClient();
    LogIn();
    ui::Window& lobby = Lobby();
    InWindow(
        "Customer Support", [&] { ChooseMenu(lobby, kCmdSupportEmail); },
        [&](ui::Window& window) {
            auto& support = dynamic_cast<CSupportDlg&>(window);
            EXPECT_EQ(support.AddressText(), "help@room.example");
            EXPECT_NE(support.PhoneText().find("Weekdays 9 to 5"), std::string::npos) << support.PhoneText();
            Shot(support, "support");
            Click(ById(support, CSupportDlg::kCopy));
            EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "help@room.example");
            PressKey(support, Qt::Key_Escape);
        });
    EXPECT_FALSE(CSupportDlg::IsOpen());
}

TEST_F(AccountScene, BuddyAlert)
{
    StartClient();
    LogIn();
    // The alert waits on the strips behind the news and the room's own alert, which scroll at
    // the slowest speed unless the player picks another: he picks the fastest from a table's
    // strip (the lobby's has no menu), and it applies to every strip.
    ui::Window& lobby = LobbyTab(lobbytab::kTables);
    Click(Named(lobby, "pane" + std::to_string(pane::kRing)));
    QWidget& tables = AwaitLobbyList(lobby, 0, view::kRingViews, "ring tables");
    ClickRow(tables, 0);
    const size_t from = RoomLineCount();
    Click(ById(lobby, CLobbyTableTab::kOpenTableButton));
    const std::string opened = Room().RoomLines()[AwaitRoomLine(": opened ", from)];
    CDialogTable& table = AwaitTable(RoomTable(uint32_t(std::stoul(opened.substr(opened.find(": opened ") + 9)))));
    ASSERT_NE(table.Controls().ticker, nullptr) << "no news strip on the ring table";
    // The strips run the room's news items.
    WaitFor(
        "a news item of the room running on a news strip",
        [] {
            for (CQZTicker* ticker : CQZTicker::All())
                if (ticker->IsInSight() && !ticker->IsAlert() &&
                    (ticker->CurrentText() == "The local room is open." ||
                     ticker->CurrentText() == "Balances shown here are demo money."))
                    return true;
            return false;
        },
        2 * kBoundMs,
        [] {
            std::string seen;
            for (CQZTicker* ticker : CQZTicker::All())
                seen += "\"" + ticker->CurrentText() + (ticker->IsInSight() ? "\" in sight; " : "\"; ");
            return seen;
        });
    ChooseFromPopup([&] { QTest::mouseClick(table.Controls().ticker, Qt::RightButton); }, "the table's news strip menu",
                    CQZTicker::kCmdSpeedMax);
    // Opening the table put the lobby away; the player closes the table and brings it back.
    table.close();
    lobby.showNormal();
    // The room brings the demo's buddy Bert online a while after the log-in.
    AwaitRoomLine("'Bert' comes online");
    CQZTicker* strip = nullptr;
    const auto alerting = [&] {
        for (CQZTicker* ticker : CQZTicker::All())
            if (ticker->IsLobby() && ticker->IsInSight() && ticker->IsAlert() &&
                ticker->CurrentText().find("Bert") != std::string::npos &&
                // In view: it flies in from the strip's end.
                ticker->Position().x >= 0 && ticker->Position().x + ticker->TextSize().cx <= ticker->width())
                strip = ticker;
        return strip != nullptr;
    };
    // The alert flies in once the news item on the strip has passed.
    WaitFor("the lobby's news strip to show the alert of Bert", alerting, 4 * kBoundMs, [&] {
        std::string seen;
        for (CQZTicker* ticker : CQZTicker::All())
            seen += (ticker->IsLobby() ? "lobby: \"" : "table: \"") + ticker->CurrentText() + "\", " +
                    std::to_string(ticker->QueuedAlerts()) + " alerts waiting; ";
        return seen;
    });
    EXPECT_EQ(strip->CurrentText(), "*** Buddy list alert: 'Bert' is now online ***");
    Shot(lobby, "buddy-online");
}

TEST_F(AccountScene, RefusalsAtLogInAndSignUp)
{
    StartClient();
    ui::Window& login = AwaitWindow("Login");
    TypeInto(Named(login, "password"), "demo123");
    const size_t from = RoomLineCount();
    ShootBox("Login", "login-no-name", &login);
    Click(ById(login, CLoginDlg::kLoginButton));
    WaitFor("the word that a screen name is missing", [&] { return HasBox("Please enter a screen name"); });
    EXPECT_EQ(Boxes().back().caption, "Login");
    EXPECT_TRUE(login.isVisible()) << "the log-in dialog went without a name";
    EXPECT_EQ(Room().FindLine("log-in", from), -1) << "a log-in without a name reached the room";

    Click(ById(login, CLoginDlg::kSignUpLink));
    auto& signUp = dynamic_cast<CRegisterDlgKVR&>(AwaitWindow("Sign Up"));
    const auto fill = [&](const std::string& name, const std::string& password, const std::string& repeat) {
        TypeInto(*signUp.Edit(CRegisterDlgKVR::kNameEdit), name);
        TypeInto(*signUp.Edit(CRegisterDlgKVR::kPasswordEdit), password);
        TypeInto(*signUp.Edit(CRegisterDlgKVR::kRepeatEdit), repeat);
        TypeInto(*signUp.Edit(CRegisterDlgKVR::kLocationEdit), "Localtown");
        TypeInto(*signUp.Edit(CRegisterDlgKVR::kEmailEdit), "newbie@example.com");
    };
    // The dialog's own refusals: each says why, and nothing reaches the room.
    const struct {
        const char *name, *password, *repeat, *said;
    } refused[] = {
        {"bad*name", "secret1", "secret1", "Sorry, \"*\" is not a valid character in screen names..."},
        {" newbie", "secret1", "secret1", "Please do not use spaces at the beginning of the screen name"},
        {"newbie", "abc", "abc", "Password should be at least 4 characters long"},
        {"newbie", "secret1", "secret2", "Passwords do not match"},
    };
    for (const auto& row : refused) {
        fill(row.name, row.password, row.repeat);
        const size_t boxes = Boxes().size();
        Click(ById(signUp, CRegisterDlgKVR::kSubmitButton));
        WaitFor(std::string("the refusal \"") + row.said + "\"", [&] { return Boxes().size() > boxes; });
        EXPECT_EQ(Boxes().back().text, row.said);
        EXPECT_EQ(Boxes().back().caption, "Client");
        EXPECT_EQ(FindWindow("Terms of Service Agreement"), nullptr);
    }
    EXPECT_EQ(Room().FindLine("sign-up", from), -1) << "a refused sign-up reached the room";

    // A name the room already holds: the terms agreed, the room says no, the dialog stays.
    fill("demo", "secret1", "secret1");
    ShootBox("Client", "signup-refused-by-room", &signUp);
    InWindow(
        "Terms of Service Agreement", [&] { Click(ById(signUp, CRegisterDlgKVR::kSubmitButton)); },
        [&](ui::Window& window) { Click(*dynamic_cast<CTosDlg&>(window).Button(CTosDlg::kAgree)); });
    AwaitRoomLine("sign-up refused, name taken: 'demo'", from);
    WaitFor("the room's refusal", [&] { return HasBox("Player with name demo already exists"); });
    EXPECT_TRUE(signUp.isVisible()) << "the sign-up dialog went after the room's refusal";
    EXPECT_EQ(Room().FindLine("log-in", from), -1);
}

// Whether the buddy list's Options menu shows its privacy entry of this text ticked.
bool PrivacyTicked(CBuddyListDlg& buddies, const std::string& entry)
{
    bool shown = false, ticked = false;
    ui::Menu::SetTrackHook([&](const ui::Menu& menu, ui::Point) -> uint32_t {
        shown = true;
        QMenu popup;
        menu.FillQMenu(popup);
        for (const QAction* title : popup.actions())
            if (title->menu())
                for (const QAction* action : title->menu()->actions())
                    if (action->text().toStdString() == entry)
                        ticked = action->isChecked();
        return ui::Menu::kNoCommand;
    });
    try {
        Click(ById(buddies, CBuddyListDlg::kOptionsTitle));
        WaitFor("the buddy list's Options menu", [&] { return shown; });
    } catch (...) {
        ui::Menu::SetTrackHook({});
        throw;
    }
    ui::Menu::SetTrackHook({});
    return ticked;
}

TEST_F(AccountScene, BuddyTipRemovedAndPrivacy)
{
    StartClient();
    LogIn();
    InWindow(
        "Buddy List", [&] { LobbyTab(lobbytab::kBuddies); },
        [&](ui::Window& window) {
            auto& buddies = dynamic_cast<CBuddyListDlg&>(window);
            WaitFor("Ann and Cleo in the buddy list",
                    [&] { return RowOf(buddies.List(), "Ann") >= 0 && RowOf(buddies.List(), "Cleo") >= 0; });

            // The pointer rests on Ann: her tip says where she plays.
            HoverRow(buddies.List(), RowOf(buddies.List(), "Ann"));
            CToolTip2& tip = buddies.List().Tip();
            WaitFor("Ann's tip", [&] { return tip.IsTipShown(); });
            EXPECT_EQ(tip.Text(),
                      "'Ann' is online\n -  Playing at a table\n -  Registered for a tournament\n\nRight-click "
                      "for more info...");
            ShotWithPopups(buddies, {&tip}, "buddy-tip");

            // Cleo removed from her menu: No keeps her, Yes removes her, here and at the room.
            size_t from = RoomLineCount();
            const auto removeCleo = [&](ui::Answer answer) {
                AnswerBoxes([answer](const ui::MessageBoxRequest&) { return answer; });
                ChooseFromPopup([&] { ClickRow(buddies.List(), RowOf(buddies.List(), "Cleo"), Qt::RightButton); },
                                "Cleo's menu", kBuddyRemoveCommand);
            };
            removeCleo(ui::Answer::No);
            ASSERT_TRUE(HasBox("Are you sure you want to delete 'Cleo' from your buddy list ?"));
            EXPECT_EQ(Boxes().back().caption, "Delete buddy?");
            EXPECT_GE(RowOf(buddies.List(), "Cleo"), 0) << "Cleo went though the player said No";
            removeCleo(ui::Answer::Yes);
            AwaitRoomLine("'Cleo' removed from the buddies of 'demo'", from);
            EXPECT_EQ(RowOf(buddies.List(), "Cleo"), -1);
            EXPECT_GE(RowOf(buddies.List(), "Ann"), 0);
            Shot(buddies, "buddy-removed");

            // Only the buddies may see the player, then all again: the room is told, the menu ticks it.
            const std::string all = "Allow all users to see me", list = "Allow only users on my buddy list";
            ASSERT_TRUE(PrivacyTicked(buddies, all));
            from = RoomLineCount();
            ChoosePopup(ById(buddies, CBuddyListDlg::kOptionsTitle), CBuddyListDlg::kPrivacyList);
            AwaitRoomLine("privacy of 'demo': LIST", from);
            EXPECT_TRUE(PrivacyTicked(buddies, list));
            EXPECT_FALSE(PrivacyTicked(buddies, all));
            ChoosePopup(ById(buddies, CBuddyListDlg::kOptionsTitle), CBuddyListDlg::kPrivacyAll);
            AwaitRoomLine("privacy of 'demo': ALL", from);
            EXPECT_TRUE(PrivacyTicked(buddies, all));
            buddies.close();
        });
}

} // namespace
} // namespace live
