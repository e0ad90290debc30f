/*
 * Answers the tourney, waiting-list and seat-offer windows from two sources: the shared row maps,
 * read under their locks and copied out, and the main frame, fetched again on each call. Without a
 * frame, its questions answer false, zero or empty and its commands do nothing. Opening and
 * refreshing tourney information share one time gate, so either holds the other back. Requests
 * leave as messages, and a tourney's status comes back through UpdateTourneyStatus to the open
 * windows.
 */
#include "lobby/tourney/lobby_tourneys.h"

#include "platform/sys/clock.h"
#include "platform/ui/message_box.h"
#include "protocol/connection_link.h"
#include "protocol/message_sink.h"
#include "protocol/message_types.h"
#include "framework/amount.h"
#include "lobby/tourney/mtt_info.h"
#include "lobby/tourney/start_time.h"
#include "shell/main_frame.h"
#include "shell/settings.h"
#include "shared/table_settings.h"

// m_windows calls back into FindTourney, which reads m_maps. The maps are declared first in the
// class, so they are built before the windows and destroyed after them.
LobbyTourneys::LobbyTourneys(std::shared_ptr<LobbyRowMaps> maps)
    : m_maps(std::move(maps)),
      m_windows(*this, [this](int32_t id, bool registered) { return FindTourney(id, registered); }),
      // An offered table is looked for in every game: the game on screen need not be its game,
      // and a seat the player waited for must not fail as "not listed".
      m_offers(*this, [] { return -1; })
{}

LobbyTourneys::~LobbyTourneys() = default;

// Taken at 10000 ms, the gate refuses a call at 14999 and passes one at 15000. A refused call
// leaves the deadline alone, so repeated clicks do not prolong the wait. The deadline starts at 0,
// which lets the first call through.
bool LobbyTourneys::TakeInfoGate()
{
    const uint64_t now = platform::MonotonicMs();
    if (now < m_gateOpensMs)
        return false;
    m_gateOpensMs = now + kInfoGateMs;
    return true;
}

// The multi-table lists are searched in order before the registered one, and the first match wins.
// The row is copied while the lock is held, so the caller may keep it after the maps change.
std::optional<CLobbyRow> LobbyTourneys::FindTourney(int32_t tourneyId, bool registeredToo) const
{
    CListSync sync(m_maps->locks.mtt);
    for (const TourneyRowMap& rows : m_maps->mtt)
        if (const auto it = rows.find(tourneyId); it != rows.end())
            return it->second;
    if (registeredToo)
        if (const auto it = m_maps->registered.find(tourneyId); it != m_maps->registered.end())
            return it->second;
    return std::nullopt;
}

void LobbyTourneys::OpenTourneyInfo(int32_t tourneyId)
{
    // The gate is taken before the id is tried, so a call that opens no window still closes it for
    // five seconds.
    if (!TakeInfoGate())
        return;
    if (m_windows.Open(tourneyId))
        RequestTourneyStatus(tourneyId);
}

void LobbyTourneys::UpdateTourneyStatus(const CQZMessage& message)
{
    m_windows.OnStatus(message);
}

void LobbyTourneys::RequestTourneyStatus(int32_t tourneyId)
{
    auto request = std::make_unique<CQZMessage>(msgtype::kTourneyDetails);
    request->Set("T", TString(std::to_string(tourneyId).c_str()));
    SendToDataCommThread(std::move(request), true);
}

void LobbyTourneys::RequestSttPlayers(int list, int32_t tourneyId)
{
    auto request = std::make_unique<CQZMessage>(ListTypeOf(ListKind::kSttPlayers, list));
    request->Set("T", TString(std::to_string(tourneyId).c_str()));
    SendToDataCommThread(std::move(request), true);
}

// FormatStartTime is given the server's year and month along with textC. When the frame is missing
// or does not have them, start stays empty and the local line shows no time.
std::string LobbyTourneys::InfoText(const CLobbyRow& row)
{
    const bool local = GetSettingBool("Local Time");
    std::string start;
    int year = 0, month = 0;
    if (local)
        if (CMainFrame* frame = GetMainFrame(); frame && frame->GetServerYearMonth(year, month))
            start = FormatStartTime(ToStd(row.textC), true, year, month);
    return MttInfoText(row, local, start);
}

void LobbyTourneys::RefreshTourney(int32_t tourneyId)
{
    if (TakeInfoGate())
        RequestTourneyStatus(tourneyId);
}

void LobbyTourneys::RunWaitingListDialog(const WaitingDialogRequest& request)
{
    // The dialog is a local object, so it is destroyed as soon as Run returns.
    CWaitingListDlg dialog(*this, request);
    dialog.Run();
}

bool LobbyTourneys::LoggedIn() const
{
    CMainFrame* frame = GetMainFrame();
    return frame && frame->Account().loggedIn;
}

// This includes the log-in, so true here also means LoggedIn; a blocked account counts as having
// none.
bool LobbyTourneys::HasRealMoneyAccount() const
{
    CMainFrame* frame = GetMainFrame();
    return frame && frame->Account().loggedIn && !frame->Account().realMoneyBlocked;
}

bool LobbyTourneys::BeginTourneyRegistration(int32_t tourneyId)
{
    CMainFrame* frame = GetMainFrame();
    return frame && frame->BeginTourneyRegistration(tourneyId);
}

void LobbyTourneys::EndTourneyRegistration(int32_t tourneyId)
{
    if (CMainFrame* frame = GetMainFrame())
        frame->EndTourneyRegistration(tourneyId);
}

void LobbyTourneys::Notice(const ui::Window* owner, const std::string& text, const std::string& caption)
{
    ui::MessageBox(owner, text, caption, ui::Buttons::Ok, ui::Icon::Information);
}

bool LobbyTourneys::Ask(const ui::Window* owner, const std::string& text, const std::string& caption)
{
    return ui::MessageBox(owner, text, caption, ui::Buttons::YesNo, ui::Icon::Question) == ui::Answer::Yes;
}

MessageSink& LobbyTourneys::Game()
{
    return GameLinkSink();
}

std::string LobbyTourneys::ScreenName() const
{
    CMainFrame* frame = GetMainFrame();
    return frame && frame->Account().loggedIn ? ToStd(frame->Account().screenName) : std::string();
}

// An index outside 0 to kRingGames - 1, such as -1, selects every game instead of none. The rows
// are copies, so the caller needs no lock to read them.
std::vector<LobbyListRecord> LobbyTourneys::RingRows(int gameIndex)
{
    std::vector<LobbyListRecord> rows;
    CListSync sync(m_maps->locks.ring);
    for (int game = 0; game < kRingGames; ++game) {
        if (gameIndex >= 0 && gameIndex < kRingGames && game != gameIndex)
            continue;
        for (const auto& [id, row] : m_maps->ring[size_t(game)].rows)
            rows.push_back(row);
    }
    return rows;
}

// Follows the same index rule as RingRows and returns a copy of the first match in game order.
std::optional<LobbyListRecord> LobbyTourneys::FindRingRow(const std::string& tableId, int gameIndex)
{
    CListSync sync(m_maps->locks.ring);
    const TString key(tableId.c_str());
    for (int game = 0; game < kRingGames; ++game) {
        if (gameIndex >= 0 && gameIndex < kRingGames && game != gameIndex)
            continue;
        const LobbyListMap& rows = m_maps->ring[size_t(game)].rows;
        if (const auto it = rows.find(key); it != rows.end())
            return it->second;
    }
    return std::nullopt;
}

int LobbyTourneys::OpenTables() const
{
    CMainFrame* frame = GetMainFrame();
    return frame ? frame->Tables().Count() : 0;
}

int LobbyTourneys::WaitingLists() const
{
    CMainFrame* frame = GetMainFrame();
    return frame ? frame->Tables().Places().waitingListCount : 0;
}

// False means that no dialog slot was obtained, which is also the answer while there is no frame.
bool LobbyTourneys::AcquireSlot(WaitingListView* dialog)
{
    CMainFrame* frame = GetMainFrame();
    return frame && frame->Dialogs().waitingList.Acquire(dialog);
}

void LobbyTourneys::ReleaseSlot(const WaitingListView* dialog)
{
    if (CMainFrame* frame = GetMainFrame())
        frame->Dialogs().waitingList.Release(dialog);
}

ZevozOettings SeatOfferTable(const LobbyListRecord& row, const std::string& offerName)
{
    ZevozOettings table;
    // The buy-in's answers (and its decline) are named as the offer was.
    table.name = TString(offerName.c_str());
    table.tableId = row.tableId;
    table.gameCode = row.gameCode;
    table.stakes = row.stakes;
    table.seats = row.seats;
    table.tableType = row.playMoney ? 1 : 0;
    // amount7 is the lower buy-in limit and amount8 the upper; both turn into text here.
    table.minBuyIn = FormatCents(row.amount7);
    table.maxBuyIn = FormatCents(row.amount8);
    return table;
}

// True means the offer was dealt with, not that the player bought in: a cancelled dialog also
// returns true. Only a missing frame or the result -1 gives false, and only the result 1 goes on
// to join the table.
bool LobbyTourneys::RunBuyIn(const LobbyListRecord& row, const std::string& offerName)
{
    CMainFrame* frame = GetMainFrame();
    if (!frame)
        return false;
    const int result =
        frame->RunBuyInDialog(nullptr, SeatOfferTable(row, offerName), TString(), TString(), true, -1, 0, true);
    if (result == -1)
        return false;
    // Bought in: the table comes up; cancelled: the dialog gave the seat back itself.
    if (result == 1)
        frame->Dispatcher().CanJoinAnotherTable(row.tableId);
    return true;
}

void LobbyTourneys::SetSeatOfferMark(bool open)
{
    if (CMainFrame* frame = GetMainFrame())
        frame->Dialogs().seatOfferOpen = open;
}
