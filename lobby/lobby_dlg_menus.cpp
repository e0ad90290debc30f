// The lobby's menu bar, the chat page's help menu and the About box.
#include <QFile>
#include <QPointer>

#include "lobby/lobby_dlg.h"
#include "platform/sys/folders.h"
#include "platform/ui/menu_bar.h"
#include "platform/ui/message_box.h"
#include "protocol/message_types.h"
#include "shell/brand_texts.h"
#include "shell/options_menu.h"
#include "shell/settings.h"
#include "shell/settings_table.h"

namespace {

// Drop-downs by the frame's lobby menu item number; "Refer a Friend" (4) and "Other Products"
// (5) are not in the shipped bar.
constexpr int kLobbyItem = 0, kWaitingItem = 1, kCashierItem = 2, kOptionsItem = 3, kSupportItem = 6,
              kLeaderboardItem = 7, kHelpItem = 8;
constexpr int kItemOfDropDown[] = {kLobbyItem,   kWaitingItem,     kCashierItem, kOptionsItem,
                                   kSupportItem, kLeaderboardItem, kHelpItem};

// Greyed, as the menu resource ships them, until the player has logged in.
constexpr int kLoginDropDowns[] = {kWaitingItem, kCashierItem, kSupportItem};

constexpr uint32_t kCmdSupportForm = 32814, kCmdSupportEmail = 32815;
constexpr uint32_t kFirstOption = 32817, kLastOption = 32900;
constexpr uint32_t kCmdActionPoints = 32799, kCmdWhatsNew = 32810, kCmdRoomLeaderboard = 32941;

struct HelpEntry {
    uint32_t command;
    const char* text;
};
// The help drop-down up to its what's-new entry; the points entry takes the brand's caption.
constexpr HelpEntry kHelpPages[] = {
    {32771, "&Home Page"},   {32795, "House &Rules"},
    {32796, "&Game Rules"},  {32805, "Tournament &Schedule"},
    {32798, "&Buddy List"},  {kCmdActionPoints, "Action &Points"},
    {32800, "&Cashier"},     {32778, "&Frequently asked questions"},
    {32797, "&Tournaments"},
};

// "&" and the brand's points caption without its colons ("&Action Points").
std::string PointsEntryCaption()
{
    std::string points = ToStd(Brand().pointsCaption);
    std::erase(points, ':');
    return "&" + points;
}

bool FileOpens(const char* name)
{
    return QFile::exists(QString::fromStdString(platform::ResolveDataPath(platform::ProgramFolder(), name)));
}

} // namespace

void CLobbyDlg::BuildMenus()
{
    ui::Menu& lobby = m_menu.AppendSubmenu("&Lobby");
    lobby.AppendItem(kCmdLogOut, "&Log Out", ui::Menu::kGrayed);
    lobby.AppendSeparator();
    lobby.AppendItem(kCmdExit, "E&xit");
    ui::Menu& waiting = m_menu.AppendSubmenu("&Waiting List", ui::Menu::kGrayed);
    waiting.AppendItem(kCmdJoinWaitingLists, "Join or see waiting lists");
    waiting.AppendItem(kCmdLeaveAllWaitingLists, "Remove from all waiting lists");
    ui::Menu& cashier = m_menu.AppendSubmenu("&Cashier", ui::Menu::kGrayed);
    cashier.AppendItem(32780, "Deposit");
    cashier.AppendItem(32781, "Cash Out");
    cashier.AppendItem(32782, "Change Acct. Details");
    cashier.AppendItem(32783, "Request statement");
    m_menu.AppendSubmenu("&Options");
    ui::Menu& support = m_menu.AppendSubmenu("&Support", ui::Menu::kGrayed);
    support.AppendItem(kCmdSupportForm, "&Form", ui::Menu::kGrayed);
    support.AppendItem(kCmdSupportEmail, "&Email Address", ui::Menu::kGrayed);
    m_menu.AppendSubmenu("Leader&boards");
    ui::Menu& help = m_menu.AppendSubmenu("&Help");
    for (const HelpEntry& entry : kHelpPages) {
        const bool points = entry.command == kCmdActionPoints && !Brand().pointsCaption.empty();
        help.AppendItem(entry.command, points ? PointsEntryCaption() : std::string(entry.text));
    }
    help.AppendItem(kCmdWhatsNew, "&What's new at " + ToStd(Brand().productName));
    help.AppendItem(kCmdRoomLeaderboard, "Poker Room T&LB");
    help.AppendSeparator();
    help.AppendItem(kCmdAbout, "&About Poker Client...");
}

void CLobbyDlg::OnMenuOpen(int index, ui::Menu& popup)
{
    if (index < 0 || index >= int(std::size(kItemOfDropDown)))
        return;
    switch (kItemOfDropDown[index]) {
    case kOptionsItem: {
        // Built as it opens: the option rows' check marks follow the settings, and the
        // four-colour deck is offered only when its pictures are there.
        while (popup.ItemCount() > 0)
            popup.DeleteItem(0);
        popup.AppendItem(kCmdHandHistory, "Hand History");
        popup.AppendItem(kCmdPlayerNotes, "Player Notes");
        popup.AppendItem(kCmdPlayerStats, "Player Stats");
        popup.AppendItem(kCmdIgnoreList, "Player Ignore List");
        for (const OptionsMenuEntry& entry : OptionsMenuEntries()) {
            if (entry.separator)
                popup.AppendSeparator();
            else if (entry.command != kCmdFourColorDeck)
                popup.AppendItem(entry.command, entry.caption, entry.checked ? uint32_t(ui::Menu::kChecked) : 0u);
        }
        if (FileOpens("imageFiles\\CardsUp4.bmp") && FileOpens("imageFiles\\SmallCardsUp4.bmp") &&
            FileOpens("imageFiles\\CommCards4.jpg"))
            popup.AppendItem(kCmdFourColorDeck, "Use 4 color deck",
                             GetSettingBool("4ColorCards") ? uint32_t(ui::Menu::kChecked) : 0u);
        // With only the own turn's sound on, the sounds' main switch is not the player's to turn.
        popup.EnableCommand(uint32_t(kFirstOptionMenuId), !GetSettingBool("OnlyMyTurnSound"));
        break;
    }
    case kLeaderboardItem:
        while (popup.ItemCount() > 0)
            popup.DeleteItem(0);
        for (const auto& [caption, command] : m_frame.LeaderboardEntries())
            popup.AppendItem(command, caption);
        break;
    case kSupportItem:
        popup.EnableCommand(kCmdSupportForm, m_frame.IsLoggedIn());
        popup.EnableCommand(kCmdSupportEmail, m_frame.IsLoggedIn());
        break;
    case kLobbyItem: popup.EnableCommand(kCmdLogOut, m_frame.IsLoggedIn()); break;
    default: break;
    }
}

void CLobbyDlg::UpdateMenuLoginState(bool)
{
    // From the frame's own flag, so that log-out (through ResetTabs) greys what log-in enabled.
    const bool loggedIn = m_frame.IsLoggedIn();
    m_menu.EnableCommand(kCmdLogOut, loggedIn);
    for (int item : kLoginDropDowns)
        EnableMenuItem(item, loggedIn);
}

void CLobbyDlg::EnableMenuItem(int item, bool enable)
{
    // Item 0 is the log-in's own entry: greying its whole drop-down would take Exit with it,
    // and nothing enables the drop-down again after the next log-in.
    if (item == kLobbyItem) {
        m_menu.EnableCommand(kCmdLogOut, enable);
        return;
    }
    int position = 0;
    for (int dropDown : kItemOfDropDown) {
        if (dropDown == item) {
            m_menu.EnableItem(position, enable);
            if (m_menuBar)
                m_menuBar->Rebuild();
            return;
        }
        ++position;
    }
}

void CLobbyDlg::OnCommand(uint32_t id)
{
    switch (id) {
    case kCmdLogOut: m_frame.Logout(); return;
    case kCmdExit: Close(); return;
    case kCmdJoinWaitingLists: {
        WaitingListRequest request;
        m_tables->Tourney().RunWaitingListDialog(request);
        return;
    }
    case kCmdLeaveAllWaitingLists:
        m_frame.GameLink().Send(std::make_unique<CQZMessage>(kLeaveAllWaitingListsRequest));
        return;
    case kCmdAbout: OnAppAbout(); return;
    default: break;
    }
    // Hand history, notes and statistics: the frame turns a logged-out player away.
    if ((id == kCmdSupportForm || id == kCmdSupportEmail) && !m_frame.IsLoggedIn())
        return;
    if (id >= kFirstOption && id <= kLastOption && id != kCmdFourColorDeck) {
        m_frame.RunFrameCommand(id);
        // Options change what the lists show: the current view is asked for at once.
        return;
    }
    m_frame.RunFrameCommand(id);
}

void CLobbyDlg::OnAppAbout()
{
    const std::string title = ToStd(Brand().productName);
    const std::string text = title + " Client\n" + "Poker room software\n" + "Built on: " + __DATE__ + " " + __TIME__ +
                             " EST\n" + "Protocol id: 31.32\n" + "Build number: " + ToStd(Brand().buildNumber) + " " +
                             ToStd(Brand().skinCode) + " " + (m_frame.IsBeta() ? "Beta" : "") + "\n" +
                             "This product includes cryptographic software from the OpenSSL Project.";
    ui::MessageBox(this, text, "About " + title);
}

void CLobbyDlg::ShowChatHelpMenu()
{
    ui::Menu menu;
    menu.AppendItem(kCmdHandHistory, "&Hand History");
    menu.AppendItem(kCmdPlayerNotes, "&Player Notes");
    menu.AppendItem(kCmdPlayerStats, "Player &Stats");
    menu.AppendItem(kCmdIgnoreList, "Player &Ignore List");
    menu.AppendSeparator();
    menu.AppendItem(32771, "&Home Page");
    menu.AppendItem(32795, "House &Rules");
    menu.AppendItem(32796, "&Game Rules");
    menu.AppendItem(32805, "Tournament &schedule");
    menu.AppendItem(32798, "&Buddy List");
    menu.AppendItem(kCmdActionPoints, PointsEntryCaption());
    menu.AppendItem(32800, "&Cashier");
    menu.AppendItem(32778, "&Frequently Asked Questions");
    menu.AppendItem(32797, "&Tournaments");
    menu.AppendSeparator();
    const uint32_t greyed = m_frame.IsLoggedIn() ? 0u : uint32_t(ui::Menu::kGrayed);
    menu.AppendItem(kCmdSupportForm, "Support F&orm", greyed);
    menu.AppendItem(kCmdSupportEmail, "Support &Email", greyed);
    QPointer<CLobbyDlg> self(this);
    const QPoint cursor = QCursor::pos();
    const uint32_t chosen = menu.TrackPopup(nullptr, ui::Point{cursor.x(), cursor.y()});
    if (!self)
        return;
    if (GetSettingInt("LoginCount") < 5)
        SetSettingInt("LoginCount", 5);
    TellPages(LobbyEvent::kHelpSeen);
    if (chosen != ui::Menu::kNoCommand)
        OnCommand(chosen);
}
