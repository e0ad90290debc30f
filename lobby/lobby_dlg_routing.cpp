// The frame's calls into the lobby: lists, players, account, chat and the link's state.
#include <QPointer>

#include "gfx/static_label.h"
#include "gfx/static_notify.h"
#include "gfx/qz_button.h"
#include "lobby/core/profile_save_result.h"
#include "lobby/lists/table_list_ctrl.h"
#include "lobby/lobby_client_area.h"
#include "lobby/lobby_dlg.h"
#include "lobby/tables/tourney_details.h"
#include "lobby/window/avatar_index.h"
#include "lobby/window/waiting_list_menu.h"
#include "gfx/image_set.h"
#include "gfx/main_images.h"
#include "gfx/sheet_table.h"
#include "platform/sys/clock.h"
#include "platform/ui/list_view.h"
#include "platform/ui/menu.h"
#include "platform/ui/message_box.h"
#include "protocol/message_field.h"
#include "protocol/message_types.h"
#include "shell/settings.h"

namespace {

// Indexed by the ring game number that RingGameOfView returns, so the order must match that
// numbering. Each entry starts with a space because it is appended to "Real Money" or "Play
// Money": game 2 on a real-money view gives "Real Money Omaha Hi/Lo".
constexpr const char* kGameSuffix[6] = {" Holdem", " Omaha", " Omaha Hi/Lo", " Badugi", " 7 Card", " 7 Card Hi/Lo"};
constexpr const char* kYourAvatar = "Your Avatar";

} // namespace

// --- Lists and players.

void CLobbyDlg::OnRingGameList(ListFamily family, std::unique_ptr<CQZMessage> message)
{
    // Ownership of the message passes on to the tables page here, while the player and waiting
    // lists below are only lent by reference.
    m_tables->OnRingGameList(int(family), std::move(message));
}

void CLobbyDlg::OnTablePlayerList(ListFamily family, std::unique_ptr<CQZMessage> message)
{
    // The page gets a reference, and the message is destroyed when this method returns, so nothing
    // may hold on to it afterwards.
    if (message)
        m_tables->OnTablePlayerList(int(family), *message);
}

void CLobbyDlg::OnTableWaitingList(ListFamily family, std::unique_ptr<CQZMessage> message)
{
    if (message)
        m_tables->OnTableWaitingList(int(family), *message);
}

void CLobbyDlg::OnTourneyListMessage(std::unique_ptr<CQZMessage> message)
{
    m_tables->OnTourneyListMessage(std::move(message));
}

void CLobbyDlg::OnListPollInterval(CQZMessage& message)
{
    // The timer is restarted only when the poll state reports that the message calls for it;
    // otherwise the running timer keeps its period.
    if (m_poll.OnListPollInterval(message))
        SetTimer(kPollTimer, uint32_t(m_poll.PollInterval()));
}

void CLobbyDlg::OnPlayersOnline(CQZMessage& message)
{
    m_clock.OnPlayersOnline(message, platform::MonotonicMs());
    // Cleared before DrawPingTime so that the clock counts as not yet drawn with the new values.
    m_clockDrawn = false;
    DrawPingTime();
    ArmRefresh(); // the clock's seconds may turn at another moment now
}

void CLobbyDlg::OnServerTimeAndMessage(CQZMessage& message)
{
    TString time;
    // Both tests must pass: the field has to be present and read as a whole number of at least 1.
    // A message without a usable time leaves the clock alone but is still offered to the pages.
    if (message.Get("T", time) && ReadInt<int64_t>(message, "T", 1, INT64_MAX)) {
        // The clock keeps the players online: only the time moves.
        CQZMessage players(msgtype::kPlayersOnline);
        // The clock takes its time through the players-online message, so one is built here with
        // the new time and the count the clock already holds. A negative count is sent as 0.
        players.Set("T", time);
        players.Set("L", TString(std::to_string(m_clock.PlayersOnline() < 0 ? 0 : m_clock.PlayersOnline())));
        m_clock.OnPlayersOnline(players, platform::MonotonicMs());
    }
    OfferToPages(message);
}

void CLobbyDlg::OnSeatOffer(CQZMessage& message)
{
    TString table;
    // An offer without a table name is dropped before the window is raised, so it does not disturb
    // the player.
    if (!message.Get("N", table) || table.empty())
        return;
    BringToFront();
    m_tables->Tourney().OnSeatOffer(message);
}

void CLobbyDlg::RequestAllLists()
{
    // The poll state is told that the list link is up before the requests go out.
    m_poll.OnListLinkUp();
    m_tables->RequestAllLists();
}

void CLobbyDlg::RequestTourneyStatus(const TString& id)
{
    m_tables->Tourney().RequestTourneyStatus(id);
}

void CLobbyDlg::OpenTourneyInfo(int32_t tourneyId)
{
    m_tables->Tourney().OpenTourneyInfo(tourneyId);
}

void CLobbyDlg::RestoreTreeSelection()
{
    m_tables->RestoreTreeSelection();
}

void CLobbyDlg::PollCurrentView()
{
    m_tables->PollCurrentView();
}

// --- The pages' messages.

void CLobbyDlg::OfferToPages(CQZMessage& message)
{
    // Pages are asked in tab order and the first one that returns true consumes the message; later
    // pages do not see it. Slots without a mounted page are null and skipped.
    for (CLobbyTab* page : m_pages)
        if (page && page->OnServerMessage(message))
            return;
}

void CLobbyDlg::TellPages(LobbyEvent event)
{
    // Unlike OfferToPages, an event goes to each mounted page, and none of them can stop it.
    for (CLobbyTab* page : m_pages)
        if (page)
            page->OnLobbyEvent(event);
}

void CLobbyDlg::OnLobbyChat(CQZMessage& message)
{
    OfferToPages(message);
}

void CLobbyDlg::OnPlayMoneyBalance(CQZMessage& message)
{
    OfferToPages(message);
}

void CLobbyDlg::OnCashierBalance(CQZMessage& message)
{
    OfferToPages(message);
}

void CLobbyDlg::OnProfileItems(CQZMessage& message)
{
    OfferToPages(message);
}

void CLobbyDlg::OnProfileSaveResult(CQZMessage& message)
{
    // The profile page learns the outcome first: edits count as saved only after a good reply.
    OfferToPages(message);
    const bool ok = ProfileSaveSucceeded(message);
    // The message boxes run their own event loop, in which the lobby may be destroyed. The pointer
    // turns null in that case, and it is tested before SelectTab touches any member.
    QPointer<CLobbyDlg> self(this);
    if (!ok) {
        ui::MessageBox(this,
                       "We have encountered an error while trying to save your profile details. Please try again.",
                       "Failed to save profile details", ui::Buttons::Ok, ui::Icon::Stop);
        return;
    }
    const ui::Answer answer =
        ui::MessageBox(this, "Your profile is successfully saved. Would you like to select your avatar now ?",
                       "Profile saved", ui::Buttons::YesNo, ui::Icon::Question);
    if (self && answer == ui::Answer::Yes)
        SelectTab(lobbytab::kAvatars);
}

void CLobbyDlg::PromptProfileSetup()
{
    SelectTab(lobbytab::kProfile);
}

// --- Avatar.

void CLobbyDlg::OnAvatarIndex(CQZMessage& message)
{
    const int frames = g_gfxSheetTable[kSheetAvatars].frameCount;
    const AvatarChoice choice = ReadAvatarIndex(message, frames);
    // The picture and the picker item are handled separately: a negative value in either one
    // leaves that part as it was.
    if (choice.frame >= 0) {
        m_avatarPicture->SetImage(MakeImageId(kSheetAvatars, choice.frame));
        // Logged out, its place belongs to the log-in button: a late reply must not cover it.
        m_avatarPicture->setVisible(m_shownLoggedIn);
        m_avatarPicture->update();
    }
    if (choice.pickerItem >= 0)
        SelectAvatarItem(choice.pickerItem);
}

void CLobbyDlg::SelectAvatarItem(int item)
{
    if (item < 0 || item >= m_avatarPicker->ItemCount())
        return;
    // The old caption is cleared before the new one is set. The order matters when the item is
    // already the marked one, as in OnAvatarPicked: the other way round, its caption would end up
    // empty.
    if (m_markedAvatar >= 0 && m_markedAvatar < m_avatarPicker->ItemCount())
        m_avatarPicker->SetItemText(m_markedAvatar, 0, "");
    m_markedAvatar = item;
    m_avatarPicker->SetItemText(item, 0, kYourAvatar);
    m_avatarPicker->SetItemState(item, ui::kLvisSelected | ui::kLvisFocused, ui::kLvisSelected | ui::kLvisFocused);
    m_avatarPicker->SetSelectionMark(item);
    m_avatarPicker->EnsureVisible(item, false);
    m_avatarPicker->update();
}

void CLobbyDlg::OnAvatarPicked()
{
    // Read before SelectAvatarItem below, which moves the selection mark back to the current
    // avatar. With item 3 marked and 7 clicked, the picker returns to 3 and the request carries X
    // = 7. A click on the marked item sends nothing.
    const int clicked = m_avatarPicker->SelectionMark();
    if (clicked < 0 || clicked >= m_avatarPicker->ItemCount() || clicked == m_markedAvatar)
        return;
    // The mark moves only when the server confirms the new picture.
    SelectAvatarItem(m_markedAvatar);
    auto request = std::make_unique<CQZMessage>(kAvatarChoice);
    request->Set("X", TString(std::to_string(clicked)));
    m_frame.GameLink().Send(std::move(request));
}

// --- Log-in and log-out.

std::string CLobbyDlg::LoginLabelText() const
{
    return m_loginLabel->LabelText();
}

// Swaps the log-in controls for the welcome label, then carries out what the player was trying to
// do when log-in was asked for. ResetTabs is the counterpart, so a control changed in one usually
// needs the reverse in the other.
void CLobbyDlg::OnLoginWelcome(const TString& screenName)
{
    m_loginButton->setVisible(false);
    m_registerButton->setVisible(false);
    m_registerLabel->setVisible(false);
    m_separator->setVisible(false);
    m_loginLabel->MoveTo(ui::Rect{358, 28, 444, 66});
    m_loginLabel->SetLabelText("Welcome " + ToStd(screenName));
    m_leftPicture->setVisible(true);
    m_rightPicture->setVisible(true);
    TellPages(LobbyEvent::kLoggedIn);
    // From here on OnAvatarIndex may show the avatar picture; this method does not show it itself.
    m_shownLoggedIn = true;
    const int tab = m_frame.TabAfterLogin();
    // The remembered tab is cleared before it is acted on, so the next log-in does not repeat it.
    m_frame.SetTabAfterLogin(LobbyFrame::kNoTab);
    if (tab >= 0 && tab < LobbyFrame::kRegisteredTourneys) {
        // Values below kRegisteredTourneys are plain tab numbers. kRegisteredTourneys itself is
        // not a tab: it means the tables tab followed by the player's own tourneys.
        SelectTab(tab);
    } else if (tab == LobbyFrame::kRegisteredTourneys) {
        SelectTab(lobbytab::kTables);
        OnMyTourneys();
    }
    // Set by OnJoinWaitingList when a logged-out player asked to join. It is cleared before the
    // call, and it runs after the tab change because the request depends on the tables page's
    // current view.
    if (m_frame.JoinWaitingListAfterLogin()) {
        m_frame.SetJoinWaitingListAfterLogin(false);
        OnJoinWaitingList();
    }
    const int32_t logins = GetSettingInt("LoginCount");
    // The count stops at INT32_MAX, since adding one more would overflow a signed integer.
    SetSettingInt("LoginCount", logins < INT32_MAX ? logins + 1 : logins);
    // Tests the count from before this log-in: a stored 4 means this is the fifth, and the help
    // counts as seen. ShowChatHelpMenu raises the count to 5 for the same effect.
    if (logins >= 4)
        TellPages(LobbyEvent::kHelpSeen);
    UpdateMenuLoginState(true);
    m_client->Invalidate();
}

void CLobbyDlg::ResetTabs()
{
    m_avatarPicture->setVisible(false);
    m_loginButton->setVisible(true);
    m_registerButton->setVisible(true);
    m_registerLabel->setVisible(true);
    m_separator->setVisible(true);
    m_leftPicture->setVisible(false);
    m_rightPicture->setVisible(false);
    m_loginLabel->MoveTo(ui::Rect{312, 16, 436, 48});
    m_loginLabel->SetLabelText("Welcome back,\nplease login.");
    TellPages(LobbyEvent::kLoggedOut);
    // The cashier page may not be mounted, in which case its slot is null.
    if (CLobbyTab* cashier = m_pages[lobbytab::kCashier])
        cashier->SetSubView(2);
    m_shownLoggedIn = false;
    // The argument is ignored: the menus follow the frame's own flag, so the frame must already
    // count as logged out for them to be greyed.
    UpdateMenuLoginState(false);
    SelectTab(lobbytab::kChat);
    m_client->Invalidate();
}

void CLobbyDlg::ForgetLastAccount()
{
    // The tables page pointer starts as null, so a call that comes before the page exists does
    // nothing.
    if (m_tables)
        m_tables->ForgetPickedTables();
}

void CLobbyDlg::OnConnected()
{
    TellPages(LobbyEvent::kGameLinkUp);
    if (m_tables)
        m_tables->RequestRegisteredAgain();
    Show();
}

void CLobbyDlg::OnLinkState(bool, bool)
{}

void CLobbyDlg::OnReplayHandOver(const std::string& path)
{
    BringToFront();
    m_frame.OpenReplay(path);
}

void CLobbyDlg::OnTickerMessage(CQZMessage&)
{
    // The frame hands 189 and 190 to the ticker controller, which reaches every strip, this
    // lobby's among them: taking them here as well would show each alert twice.
}

void CLobbyDlg::OnPingTime(CQZMessage& message)
{
    TString ping;
    message.Get("PINGTIME", ping);
    m_pingText = ToStd(ping);
    UpdateCaption();
}

// --- Waiting lists.

void CLobbyDlg::OnJoinWaitingList()
{
    if (!m_frame.IsLoggedIn()) {
        // The wish is remembered in the frame, and OnLoginWelcome calls this method again once
        // log-in succeeds.
        m_frame.SetJoinWaitingListAfterLogin(true);
        m_frame.ShowLoginDialog();
        return;
    }
    const int v = m_tables->CurrentView();
    const int game = RingGameOfView(v);
    if (game < 0)
        return;
    // Real-money views are numbered below kRingViews and play-money views from there on, while
    // RingGameOfView gives the game for either kind.
    const bool realMoney = v < view::kRingViews;
    CTableListCtrl* list = m_tables->RingList(v);
    if (!list || list->ItemCount() == 0) {
        const std::string kind = std::string(realMoney ? "Real Money" : "Play Money") + kGameSuffix[game];
        ui::MessageBox(this,
                       "Sorry, there aren't any " + kind +
                           " tables currently running.\nPlease select another game type and try again.",
                       "No " + kind + " Zevozo Running");
        return;
    }
    // Starts with just the game and the kind of money. If no table is selected, or the selected
    // one has left the list, the dialog opens with these alone.
    WaitingListRequest request;
    request.game = game;
    request.realMoney = realMoney;
    const int64_t selected = list->SelectedTable();
    if (selected != CTableListCtrl::kNoTable) {
        const TString id(std::to_string(selected));
        {
            // The list lock covers only the row lookup. The inner block ends it before the dialog
            // runs, so list updates are not held up while the dialog is open.
            CListSync sync(m_tables->Maps()->locks.ring);
            const LobbyListMap& rows = m_tables->Maps()->ring[size_t(game)].rows;
            const auto found = rows.find(id);
            if (found != rows.end()) {
                if (found->second.flag14)
                    return;
                request.tableId = found->second.tableId;
                request.tableName = found->second.tableName;
                request.gameCode = found->second.gameCode;
                request.gameText = found->second.typeText;
                // The row's own money flag replaces the guess made from the view.
                request.realMoney = found->second.playMoney == 0;
            }
        }
    }
    m_tables->Tourney().RunWaitingListDialog(request);
}

bool CLobbyDlg::FindWaitingListRow(const TString& name, WaitingListRequest& request)
{
    // Held for the whole scan, because the rows are read in place. The first row with that name
    // wins, in game order, and when none matches the request is left untouched.
    CListSync sync(m_tables->Maps()->locks.ring);
    for (int game = 0; game < kRingGames; ++game)
        for (const auto& [id, row] : m_tables->Maps()->ring[size_t(game)].rows) {
            if (row.tableName != name)
                continue;
            request.game = game;
            request.tableId = row.tableId;
            request.tableName = row.tableName;
            request.gameCode = row.gameCode;
            request.gameText = row.typeText;
            request.realMoney = row.playMoney == 0;
            return true;
        }
    return false;
}

void CLobbyDlg::RunWaitingListDialog(const WaitingListRequest& request)
{
    m_tables->Tourney().RunWaitingListDialog(request);
}

bool CLobbyDlg::FindRingStakes(int32_t tableId, std::string& stakes, std::string& type)
{
    // The leading :: selects the free function; without it the name would resolve to this member.
    // The game comes from the view now on screen, not from the table id.
    return ::FindRingStakes(*m_tables->Maps(), RingGameOfView(m_tables->CurrentView()), tableId, stakes, type);
}

void CLobbyDlg::OnWaitingListMenu(int v)
{
    const int game = RingGameOfView(v);
    CTableListCtrl* list = m_tables->RingList(v);
    if (!m_frame.IsLoggedIn() || game < 0 || !list)
        return;
    const int64_t selected = list->SelectedTable();
    if (selected == CTableListCtrl::kNoTable)
        return;
    LobbyListRecord row;
    {
        CListSync sync(m_tables->Maps()->locks.ring);
        const LobbyListMap& rows = m_tables->Maps()->ring[size_t(game)].rows;
        const auto found = rows.find(TString(std::to_string(selected)));
        if (found == rows.end())
            return;
        // Copied so that the lock can be released before the menu opens. The row may change or
        // vanish from the map while the player is choosing.
        row = found->second;
    }
    const std::vector<WaitingListMenuEntry> entries = WaitingListMenuEntries(row, m_frame.HasRealMoneyAccount());
    if (entries.empty())
        return;
    ui::Menu menu;
    for (const WaitingListMenuEntry& entry : entries)
        menu.AppendItem(entry.command, entry.text);
    const ui::Point at = list->ClientToScreen(list->MousePoint());
    // The popup is modal, so the lobby may be gone when it returns; the check below comes before
    // any member is used.
    QPointer<CLobbyDlg> self(this);
    const uint32_t chosen = menu.TrackPopup(nullptr, at);
    if (!self || chosen == ui::Menu::kNoCommand)
        return;
    WaitingListRequest request;
    request.game = game;
    request.realMoney = row.playMoney == 0;
    request.gameCode = row.gameCode;
    request.gameText = row.typeText;
    // Only this entry names a table. The others leave the table fields at their defaults, so the
    // request describes just the game and the kind of money.
    if (chosen == kCmdJoinThisTable) {
        request.tableId = row.tableId;
        request.tableName = row.tableName;
    }
    m_tables->Tourney().RunWaitingListDialog(request);
}
