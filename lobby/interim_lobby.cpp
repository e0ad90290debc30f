/*
 * Runs a simple lobby that asks the server for its game lists, merges the replies on other threads
 * and shows the outcome. A list message goes to the merge runner, which reports back on a merge
 * thread; the result is parked and a posted message brings it to the GUI thread, where the panels
 * and row counts are updated. The row maps are shared by the runner, the tourney side and this
 * window, so reading them needs their lock. Chat, waiting lists and tourney windows hang on
 * buttons, and whatever is not handled here goes to the basic lobby.
 */
#include "lobby/interim_lobby.h"

#include <chrono>
#include <optional>

#include "gfx/sheet_table.h"
#include "lobby/chat_page.h"
#include "lobby/core/game_names.h"
#include "lobby/core/registered.h"
#include "lobby/holdem_ring_panel.h"
#include "lobby/lists/table_list_ctrl.h"
#include "lobby/tourney/lobby_tourneys.h"
#include "lobby/tourney/tourney_lists_dlg.h"
#include "platform/ui/button.h"
#include "platform/ui/messages.h"
#include "platform/ui/static_text.h"
#include "protocol/connection_link.h"
#include "protocol/message_types.h"
#include <QLabel>

#include "shell/skin_look.h"

namespace {

// A merge result waits for this window: wparam is the family, lparam the list.
constexpr uint32_t kMergedMessage = ui::AppMessage(0x2E1);
// How long closing waits for merges under way.
constexpr std::chrono::milliseconds kMergeWait{2000};

// Indexed by ring game number: 3 is the game behind the badugi switch, 4 and 5 are those behind
// the seven-card switch.
constexpr const char* kRingNames[kRingGames] = {"Hold'em", "Omaha", "Omaha Hi/Lo", "Badugi", "7 Card", "7 Card Hi/Lo"};
constexpr const char* kTourneyNames[kTourneyLists] = {"Hold'em", "Omaha", "Omaha Hi/Lo"};

std::string Count(int rows)
{
    // A negative count means no reply has come yet, which differs from a list that is known to
    // hold 0 rows.
    return rows < 0 ? "..." : std::to_string(rows);
}

// The list a tourney list type belongs to: (MTT, list 0-2), or none.
std::optional<std::pair<bool, int>> TourneyList(int32_t type)
{
    for (int member = 0; member < kTourneyLists; ++member) {
        if (type == ListTypeOf(ListKind::kSttList, member))
            return std::make_pair(false, member);
        if (type == ListTypeOf(ListKind::kMttList, member))
            return std::make_pair(true, member);
    }
    // OnTourneyListMessage drops a message whose type finds no list here.
    return std::nullopt;
}

} // namespace

InterimLobbyWindow::InterimLobbyWindow(std::function<void()> onLogin, std::function<void()> onClose,
                                       std::function<void(uint32_t)> onMenu)
    : BasicLobbyWindow(std::move(onLogin), std::move(onClose), std::move(onMenu)), m_runner(m_maps, *this)
{
    // The count arrays have no initial values in the class, so they must be filled before
    // ShowCounts reads them below.
    m_ringRows.fill(-1);
    m_sttRows.fill(-1);
    m_mttRows.fill(-1);
    BuildListPanel();
    ShowCounts();
    // The chat page's picture covers the lists while the chat shows.
    m_chatCover = new ui::Window(this, ui::WindowKind::Child);
    // The cover is moved below the top picture only when its own picture could be set.
    if (SetSkinBackground(m_chatCover, SkinFrame(kSheetBackgrounds, 6)))
        m_chatCover->move(0, SkinFrame(kSheetLobbyTop, 0).height());
    m_chatCover->hide();
    m_chat = std::make_unique<CLobbyWelcomeTab>(this, LobbyChatContext::FromFrame());
    m_chat->Create();
    auto* chat = new ui::PushButton(this, kChatButton, "Lobby Chat");
    chat->setGeometry(323, 80, 118, 30);
    StyleSkinButton(chat->QtButton());
}

InterimLobbyWindow::~InterimLobbyWindow()
{
    // New work is shut off first, then running merges get up to two seconds to end. This belongs
    // in the destructor's body because a merge reports to this window and its pending results, and
    // the members are still alive here.
    m_runner.BeginShutdown();
    m_runner.WaitForMerges(kMergeWait);
}

void InterimLobbyWindow::BuildListPanel()
{
    // The status takes a band across the top of its place; the Holdem tables and their tree
    // take the rest. The counts stay for the tests and the log, unseen.
    const QRect place = StatusLabel()->geometry();
    // The geometry was copied before this call, so the sums below still use the label's full
    // original height.
    StatusLabel()->setGeometry(place.x(), place.y(), place.width(), 100);
    m_counts = new ui::Static(this, 0xFFFF, {}, ui::Static::kLeft);
    m_counts->hide();
    // The panel starts 110 below the top of the place and its view buttons hang above it, from 78
    // to 102. That clears the Waiting List button, which ends at 68.
    m_ring = std::make_unique<HoldemRingPanel>(
        this, ui::Rect{place.x(), place.y() + 110, place.x() + place.width(), place.y() + place.height() + 56});
    // The lists' dialog works on the tourneys object, so that one is made first; the member order
    // also destroys it last.
    m_tourneys = std::make_unique<LobbyTourneys>(m_maps);
    m_tourneyLists = std::make_unique<CTourneyListsDlg>(*m_tourneys);
    const auto button = [&](uint32_t id, const char* text, int y) {
        auto* b = new ui::PushButton(this, id, text);
        b->setGeometry(place.x() + place.width() - 130, place.y() + y, 118, 30);
        StyleSkinButton(b->QtButton());
    };
    button(kTourneysButton, "Tourney Info", 0);
    button(kWaitingListButton, "Waiting List", 38);
}

void InterimLobbyWindow::OnCommand(uint32_t id)
{
    // This window's own buttons are tested first, then the panel's view buttons, and the basic
    // lobby gets the rest.
    if (id == kTourneysButton) {
        m_tourneyLists->Show();
        m_tourneyLists->BringToFront();
    } else if (id == kWaitingListButton) {
        RunWaitingListDialog();
    } else if (id == kChatButton) {
        ShowChat(!m_chat->IsShown());
    } else if (!m_ring->OnCommand(id)) {
        BasicLobbyWindow::OnCommand(id);
    }
}

void InterimLobbyWindow::RunWaitingListDialog()
{
    // As the lobby's waiting-list button: the selected Hold'em table preselected, if any.
    WaitingDialogRequest request;
    // The panel shows only Hold'em tables, so both the request and the row lookup below use game
    // 0.
    request.gameIndex = 0;
    const int64_t selected = m_ring->List().SelectedTable();
    // A negative id means nothing is selected; the dialog then opens without a table. The same
    // happens when the selected table is no longer among the rows.
    if (selected >= 0) {
        const std::optional<LobbyListRecord> row = m_tourneys->FindRingRow(std::to_string(selected), 0);
        // A table with this flag set opens no dialog at all, not even an empty one.
        if (row && row->flag14)
            return;
        if (row) {
            request.tableId = ToStd(row->tableId);
            request.tableName = ToStd(row->tableName);
            request.gameCode = ToStd(row->gameCode);
            request.gameText = ToStd(row->typeText);
            request.realMoney = row->playMoney == 0;
        }
    }
    m_tourneys->RunWaitingListDialog(request);
}

void InterimLobbyWindow::OnSeatOffer(CQZMessage& message)
{
    BringToFront();
    m_tourneys->OnSeatOffer(message);
}

void InterimLobbyWindow::RequestTourneyStatus(const TString& id)
{
    // Text that does not begin with a number gives id 0, and the request is still made with it.
    LobbyTourneys::RequestTourneyStatus(static_cast<int32_t>(std::strtol(id.c_str(), nullptr, 10)));
}

void InterimLobbyWindow::RequestAllLists()
{
    // A game switched off is not asked for, so its count stays at -1, and CountsText leaves it out
    // by the same test. With all switches on, 6 ring, 6 tourney and 1 registered request go out;
    // with both off it is 3, 6 and 1.
    const GameSwitches switches = CurrentGameSwitches();
    for (int game = 0; game < kRingGames; ++game) {
        if ((game == 3 && !switches.badugi) || (game >= 4 && !switches.sevenCard))
            continue;
        SendToDataCommThread(std::make_unique<CQZMessage>(ListTypeOf(ListKind::kRingList, game)), true);
    }
    for (ListKind kind : {ListKind::kSttList, ListKind::kMttList})
        for (int list = 0; list < kTourneyLists; ++list)
            SendToDataCommThread(std::make_unique<CQZMessage>(ListTypeOf(kind, list)), true);
    // The game link may still be coming up: queued, it goes once it is.
    SendToCommThread(std::make_unique<CQZMessage>(msgtype::kRegisteredTourneys), false);
}

void InterimLobbyWindow::OnRingGameList(ListFamily family, std::unique_ptr<CQZMessage> message)
{
    const int game = int(family);
    // The game number serves as list index and again as the last argument. Ring games use 0 to 5
    // there, and the tourney lists below continue with 6 to 8 and 9 to 11.
    m_runner.Start(MergeFamily::kRing, std::move(message), game, game);
}

void InterimLobbyWindow::OnTourneyListMessage(std::unique_ptr<CQZMessage> message)
{
    if (!message)
        return;
    // Detail replies and the registered list are handled at once on this thread; only full tourney
    // lists go to the runner, which takes ownership of the message.
    if (message->Type() == ListTypeOf(ListKind::kSttPlayers, 0)) {
        m_tourneyLists->OnSttDetails(*message);
        return;
    }
    if (message->Type() == ListTypeOf(ListKind::kTourneyDetails, 0)) {
        m_tourneys->UpdateTourneyStatus(*message);
        return;
    }
    if (message->Type() == msgtype::kRegisteredTourneys) {
        // The ids are kept because TakeResult counts again with them after each multi-table
        // result. A new reply replaces the old set.
        m_registeredIds = RegisteredTourneyIds(*message);
        m_registeredRows = int(MergeRegisteredTourneys(*m_registeredIds, *m_maps).size());
        ShowCounts();
        return;
    }
    if (const auto list = TourneyList(message->Type())) {
        const auto [multi, index] = *list;
        // Omaha's multi-table list has index 1 and so passes 10 as its last argument; its Sit & Go
        // list passes 7.
        m_runner.Start(multi ? MergeFamily::kMtt : MergeFamily::kStt, std::move(message), index,
                       multi ? 9 + index : 6 + index);
    }
}

void InterimLobbyWindow::OnMergeResult(std::shared_ptr<const MergeResult> result)
{
    // Both values are copied out before the result is moved into the pending store, as the pointer
    // is empty after that. This runs on a merge thread, so it touches no control or count and
    // leaves those to TakeResult.
    const MergeFamily family = result->family;
    const int list = result->list;
    // One redraw asked for per list while results wait.
    if (m_pending.Put(std::move(result)))
        Ref().Post(kMergedMessage, uintptr_t(family), intptr_t(list));
}

intptr_t InterimLobbyWindow::OnMessage(ui::Message& message)
{
    if (message.id != kMergedMessage)
        return BasicLobbyWindow::OnMessage(message);
    // The message carries only family and list; the result itself is fetched from the pending
    // store, so the newest state there decides what is shown.
    TakeResult(MergeFamily(message.wparam), int(message.lparam));
    return 0;
}

void InterimLobbyWindow::TakeResult(MergeFamily family, int list)
{
    // Nothing may be waiting for this list by now. A negative list is refused too, because the
    // code below uses it as an array index.
    const std::shared_ptr<const MergeResult> result = m_pending.Take(family, list);
    if (!result || list < 0)
        return;
    m_ring->OnMergeResult(*result);
    m_tourneyLists->OnMergeResult(*result);
    switch (family) {
    case MergeFamily::kRing:
        // The index is checked before it reaches the map. The lock is held for this block only,
        // since merge threads may be changing the same rows, and is released before ShowCounts.
        if (list < kRingGames) {
            // An update lists only its rows: the game's map holds them all.
            CListSync sync(m_maps->locks.ring);
            m_ringRows[size_t(list)] = int(m_maps->ring[size_t(list)].rows.size());
        }
        break;
    case MergeFamily::kStt:
        // Unlike a ring result, a tourney result is counted by the rows it carries, without
        // looking into the maps.
        if (list < kTourneyLists)
            m_sttRows[size_t(list)] = int(result->tourneyRows.size());
        break;
    case MergeFamily::kMtt:
        if (list < kTourneyLists)
            m_mttRows[size_t(list)] = int(result->tourneyRows.size());
        // Skipped until a registered list has come, so that count stays at -1 and shows as dots.
        if (m_registeredIds)
            m_registeredRows = int(MergeRegisteredTourneys(*m_registeredIds, *m_maps).size());
        break;
    }
    ShowCounts();
}

void InterimLobbyWindow::OnPlayersOnline(CQZMessage& message)
{
    m_ring->OnPlayersOnline(message);
}

void InterimLobbyWindow::OnPaint(ui::Dc& dc, const ui::Rect& invalid)
{
    // The basic lobby paints first, so the clock panel is drawn over its background and not under
    // it.
    BasicLobbyWindow::OnPaint(dc, invalid);
    m_ring->Paint(dc);
}

void InterimLobbyWindow::OnTimer(uint32_t id)
{
    if (id == HoldemRingPanel::kClockTimer)
        m_ring->Tick();
    else
        BasicLobbyWindow::OnTimer(id);
}

std::string InterimLobbyWindow::CountsText() const
{
    const GameSwitches switches = CurrentGameSwitches();
    std::string text = "Ring tables\n";
    for (int game = 0; game < kRingGames; ++game) {
        if ((game == 3 && !switches.badugi) || (game >= 4 && !switches.sevenCard))
            continue;
        // Gives a line such as "    Omaha: 12", or "    Omaha: ..." before the first reply.
        text += std::string("    ") + kRingNames[game] + ": " + Count(m_ringRows[size_t(game)]) + "\n";
    }
    text += "Sit & Go tourneys\n";
    for (int list = 0; list < kTourneyLists; ++list)
        text += std::string("    ") + kTourneyNames[list] + ": " + Count(m_sttRows[size_t(list)]) + "\n";
    text += "Multi-table tourneys\n";
    for (int list = 0; list < kTourneyLists; ++list)
        text += std::string("    ") + kTourneyNames[list] + ": " + Count(m_mttRows[size_t(list)]) + "\n";
    text += "Registered tourneys: " + Count(m_registeredRows);
    return text;
}

void InterimLobbyWindow::ShowCounts()
{
    // The label exists only after BuildListPanel has run.
    if (m_counts)
        m_counts->SetText(CountsText());
}

void InterimLobbyWindow::ShowChat(bool show)
{
    // Returning early when nothing changes also keeps a second subscription message from being
    // sent.
    if (show == m_chat->IsShown())
        return;
    m_chatCover->setVisible(show);
    if (show) {
        // Raising puts the cover above the lists, which are sibling windows and would otherwise
        // show through beside the chat.
        m_chatCover->raise();
        m_chat->Show();
    } else {
        m_chat->Hide();
    }
    // The room's chat reaches the lobby while the page shows.
    auto subscribe = std::make_unique<CQZMessage>(msgtype::kLobbyChatSubscription);
    // "1" starts the room's chat and "0" ends it. It is sent on every real change, so the
    // subscription follows the page's visibility.
    subscribe->Set("LC", show ? "1" : "0");
    SendToCommThread(std::move(subscribe), false);
}

void InterimLobbyWindow::OnLobbyChat(CQZMessage& message)
{
    m_chat->OnChat(message);
}

void InterimLobbyWindow::OnServerTimeAndMessage(CQZMessage& message)
{
    m_chat->OnMessageOfTheDay(message);
    BasicLobbyWindow::OnServerTimeAndMessage(message);
}

void InterimLobbyWindow::OnLoginWelcome(const TString& screenName)
{
    // Chat is enabled by the login welcome and disabled again in ResetTabs.
    m_chat->EnableChat(true);
    BasicLobbyWindow::OnLoginWelcome(screenName);
}

void InterimLobbyWindow::ResetTabs()
{
    m_chat->EnableChat(false);
    BasicLobbyWindow::ResetTabs();
}

void InterimLobbyWindow::OnLinkState(bool gameUp, bool listUp)
{
    // Clears the chat only when the game link goes from down to up, not on each report that it is
    // up. The flag starts false, so the first link-up clears it as well.
    if (gameUp && !m_gameUp)
        m_chat->ClearChat();
    m_gameUp = gameUp;
    BasicLobbyWindow::OnLinkState(gameUp, listUp);
}

int InterimLobbyWindow::GetCurrentTab()
{
    // The chat page counts as tab 1; with the lists showing there is no current tab, given as -1.
    return m_chat->IsShown() ? 1 : -1;
}
