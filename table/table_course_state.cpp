// The hand's course at the table: the table state, the seats' states and actions, the turn,
// the pots' captions, the status line and the seat displays. Each handler applies its message
// to the hand's state first and draws from what the state then holds.
#include <QPointer>
#include <algorithm>
#include <array>
#include <cctype>
#include <functional>
#include <memory>

#include "framework/amount.h"
#include "framework/number_text.h"
#include "table/card_faces.h"
#include "gfx/event_kinds.h"
#include "gfx/qz_button.h"
#include "gfx/skin_colors.h"
#include "gfx/static_label.h"
#include "platform/sys/clock.h"
#include "shell/community_tools.h"
#include "table/dialog_table.h"
#include "table/game_dispatcher.h"
#include "table/model/table_texts.h"
#include "table/model/bet_rules.h"
#include "table/model/table_route_rule.h"
#include "table/side_panel/control_dlg.h"
#include "table/table_layout.h"

using namespace tablelayout;

namespace {

// Both faces also stand in entry 6 of kSkinButtons, counted from zero, which is the button
// kChipButton picks. A change to that array's order has to be followed here.
constexpr GfxImageId kChipBlinkOn = 0x70015;
constexpr GfxImageId kChipBlinkOff = 0x70016;
constexpr uint32_t kChipBlinkMs = 250;
constexpr uint32_t kChipBlinkFor = 5000;
constexpr size_t kChipButton = 6;

// Only the text is lowered, so `what` must be given in lower case already: "Tournament" would
// match nothing. The cast to unsigned char matters because std::tolower is undefined for negative
// values other than EOF.
bool ContainsNoCase(const TString& text, const char* what)
{
    std::string lower = ToStd(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return lower.find(what) != std::string::npos;
}

} // namespace

void CDialogTable::SetStatusText(const TString& text)
{
    // The flag keeps the sound to one playing even when the same announcement comes again, while
    // the text itself is shown each time.
    if (tableroute::IsTourney(m_settings.tableType) && ContainsNoCase(text, "tournament begins") &&
        m_host.GetSettingBool("TournyStartSound") && !m_tourneySoundPlayed) {
        m_tourneySoundPlayed = true;
        m_host.PlayGameSound("sounds\\TourneyStarting.wav", false);
    }
    SetStatusLine(text);
}

bool CDialogTable::ClearExpiredStatus()
{
    // The time has to come from the same monotonic clock that SetStatus and ApplyTableState are
    // given, or the expiry would compare unrelated times. True is returned only when the line was
    // really cleared.
    if (!m_hand || !m_hand->StatusExpired(platform::MonotonicMs()))
        return false;
    SetStatusLine(TString());
    return true;
}

void CDialogTable::SetBottomLine(const TString& text)
{
    if (m_bottomLine)
        m_bottomLine->SetText(text);
}

void CDialogTable::CountStat(GameStat stat)
{
    m_actions.CountStat(stat);
}

// Needs m_dispatch to exist already. The bindings hold a bare `this`, so the chain must not run a
// step once the window is gone.
void CDialogTable::BindCourseSteps()
{
    // Each step is bound to the operation that takes it, so that a message reaches it from the
    // dispatcher without a forwarding stop between.
    using gamedispatch::Step;
    gamedispatch::GameChain& chain = m_dispatch->Chain();
    const auto own = [this](auto operation) { return std::bind_front(operation, this); };
    chain.On(Step::kTableState, own(&CDialogTable::OnZevozOtate));
    chain.On(Step::kPlayerAction, own(&CDialogTable::OnPlayerAction));
    chain.On(Step::kSeated, own(&CDialogTable::OnSeated));
    chain.On(Step::kDealCards, own(&CDialogTable::DealCards));
    chain.On(Step::kSeatActionLabel, own(&CDialogTable::OnSeatActionLabel));
    chain.On(Step::kResetForNewHand, [this](CQZMessage&) { ResetForNewHand(); });
    chain.On(Step::kFold, own(&CDialogTable::OnFold));
    chain.On(Step::kCollectPots, own(&CDialogTable::OnCollectPots));
    // AwardPots is bound rather than AwardPotsAfter, because a step passes only the message; the
    // wrapper supplies a delay of 0 and drops the list of winners.
    chain.On(Step::kCollectChips, own(&CDialogTable::AwardPots));
    chain.On(Step::kTurn, own(&CDialogTable::OnTurn));
    chain.On(Step::kPotsUpdate, own(&CDialogTable::OnPotsUpdate));
    chain.On(Step::kNewHand, own(&CDialogTable::OnNewHand));
    chain.On(Step::kHandSummary, own(&CDialogTable::ShowHandSummary));
    chain.On(Step::kTourneyStart, own(&CDialogTable::OnTourneyStart));
    chain.On(Step::kTableInfo, own(&CDialogTable::OnTableInfoChanged));
    chain.On(Step::kWaitingList, own(&CDialogTable::OnWaitingListUpdate));
}

// ---- Type 0, 5, 48, 52, 88, 157 ----

void CDialogTable::OnNewHand(CQZMessage& message)
{
    if (!m_hand)
        return;
    // The hand takes the message first, since the id shown on the next line is read back from it.
    m_hand->NewHand(message);
    SetHandId(m_hand->HandId());
    if (m_scene)
        m_scene->FinishEvents();
    m_board.ShowMainPot(TString());
    SetStatusLine(TString());
    // Occupants below zero stand for seats without a player, so those are passed over.
    for (int32_t seat = 0; seat < m_seats->SeatCount(); ++seat)
        if (m_seats->Seat(seat)->occupant >= 0)
            m_seatView.ShowSeatStatus(seat);
}

void CDialogTable::OnTurn(CQZMessage& message)
{
    if (!m_hand)
        return;
    // A negative seat means that the message named none. Otherwise `on` tells whether that seat's
    // turn display goes on or off.
    const handstate::SeatValue turn = m_hand->ReadTurn(message);
    if (turn.seat >= 0)
        ShowTurn(turn.seat, turn.on);
}

void CDialogTable::OnTourneyStart(CQZMessage& message)
{
    TString text;
    if (m_hand && m_hand->SetStatus(message, "M", "T", platform::MonotonicMs(), text))
        SetStatusText(text);
}

void CDialogTable::OnTableInfoChanged(CQZMessage& message)
{
    // The stakes change only when the message carries "S"; without it the old ones stay and the
    // title is rebuilt from them. The panel finds its pane by m_chatName, the name AddChatPane
    // stored.
    TString stakes;
    if (message.Get("S", stakes))
        m_settings.stakes = stakes;
    SetTitle(MakeTitle(m_settings));
    if (m_panel)
        m_panel->SetPaneTitle(m_chatName, TString(MakeTitle(m_settings)));
}

void CDialogTable::ShowHandSummary(CQZMessage& message)
{
    TString hand;
    if (!message.Get("H", hand))
        return;
    m_host.HandHistoryPage().ShowHandSummary(hand, this);
}

// The message is not read: its arrival alone makes the button, the all-ins line and the seats
// redraw from the current state.
void CDialogTable::OnWaitingListUpdate(CQZMessage&)
{
    ShowWaitingListButton();
    ShowAllInsLine(false);
    if (m_seats)
        for (int32_t seat = 0; seat < m_seats->SeatCount(); ++seat)
            m_seatView.DispatchByState(seat);
}

// ---- Type 7 ----

void CDialogTable::StartChipBlink(bool on)
{
    CQZNotifyButton* chips = Controls().SkinButton(kChipButton);
    CQZNotifyButton* waiting = m_actions.Button(0);
    if (on) {
        if (waiting)
            waiting->Show(false);
        // Taken before SetChipButtons(true) changes what is shown. A repeated "on" finds the
        // button already visible and leaves its blinking alone instead of starting it over.
        const bool wasShown = chips && chips->IsShown();
        SetChipButtons(true);
        if (chips && !wasShown) {
            // Pair 0 alternates the two faces, while pair 1 has the same face twice and so shows
            // no change.
            chips->SetFramePair(0, kChipBlinkOn, kChipBlinkOff);
            chips->SetFramePair(1, kChipBlinkOff, kChipBlinkOff);
            chips->SetBlinkDuration(kChipBlinkFor);
            chips->StartBlink(kChipBlinkMs);
        }
        return;
    }
    if (waiting)
        ShowWaitingListButton();
    SetChipButtons(false);
    if (chips)
        chips->StopBlink();
}

// Rebuilds the table from a full state message. The old cards and running events go first, then
// the hand takes the message, then the board, the seats, the turn and the options are drawn from
// the result. The `...Given` flags mark what the message carried; parts without one keep what they
// show.
void CDialogTable::OnZevozOtate(CQZMessage& message)
{
    if (!m_hand)
        return;
    m_board.ClearCards();
    if (m_scene)
        m_scene->FinishEvents();
    const handstate::TableStateResult result = m_hand->ApplyTableState(message, platform::MonotonicMs());
    if (result.chipButtonsGiven)
        StartChipBlink(result.chipButtonsOn);
    SetHandId(m_hand->HandId());
    for (int32_t slot = 0; slot < handstate::kBoardSlots; ++slot)
        m_board.SetCardPicture(slot, m_hand->Board()[size_t(slot)]);
    m_tourneyLocked = m_hand->TourneyLocked();
    m_board.SetPotsFromState(result.pots);
    if (result.dealerGiven)
        m_seatView.SetSeatMarker(m_hand->Dealer());
    m_rakeText = m_hand->RakeText();
    if (result.statusGiven)
        SetStatusText(result.statusText);

    for (int32_t seat = 0; seat < m_seats->SeatCount(); ++seat) {
        ZevozOeat& record = *m_seats->Seat(seat);
        // The state rebuilds the whole table: a seat it leaves without cards holds none,
        // whatever a hand before it dealt there.
        char prefix[16];
        // For seat 3 the prefix is "U3C", so its first card is looked up as "U3C0". The message is
        // asked only for seats with an occupant; the others lose their cards at once.
        std::snprintf(prefix, sizeof prefix, "U%dC", seat);
        TString firstCard;
        if (record.occupant < 0 || !message.Get(TString::ConcatCStr(TString(prefix), "0"), firstCard))
            ClearSeatCards(seat);
        // A held seat is drawn as empty but reserved, and `continue` keeps it from getting cards,
        // an avatar or a status.
        if (record.occupant == kHeldSeat) {
            m_seatView.EmptySeat(seat, true);
            m_seatView.ClearSeatBet(seat);
            continue;
        }
        if (record.occupant == kEmptySeat) {
            // The own seat left out is no unseating: only the server's word that the player
            // left (type 9) or the close ends it, so a seat confirmation meanwhile is ignored.
            m_seatView.ClearSeat(seat);
            m_seatView.DispatchByState(seat);
            m_seatView.ClearSeatBet(seat);
            continue;
        }
        LoadSeatCards(message, TString(prefix), seat);
        if (m_pictures)
            m_pictures->SetSeatAvatar(seat, record.occupant, m_seatView.PlateHidden(seat));
        m_seatView.ShowSeatStatus(seat);
        if (m_pictures)
            m_pictures->DrawSeatBet(seat, m_hand->SeatBet(seat), m_hand->BetUnit());
    }

    // All turn displays are hidden before the one named is shown; the other way round, the new
    // turn would vanish too.
    m_seatView.HideSeatTurns();
    if (result.turnSeat >= 0)
        ShowTurn(result.turnSeat, true);
    if (IsSeated())
        HideActionButtons();
    // Has to follow the seat loop: DrawSeatBet has just drawn the bets, and this call hides their
    // labels again when bet amounts are switched off.
    ApplyDisplayOptions();
    for (int32_t seat = 0; seat < m_seats->SeatCount(); ++seat)
        if (m_seats->Seat(seat)->occupant >= 0)
            m_seatView.ShowSeatStatus(seat);
    // Comes after ApplyDisplayOptions, which hands the pictures the current choice for showing the
    // total pot.
    if (m_pictures)
        m_pictures->UpdateTotalPot();
    m_ownArea.Show();
}

// The four display settings, read afresh and applied to what the table shows now.
void CDialogTable::ApplyDisplayOptions()
{
    // Comes first because the Option calls below, and the one in ApplyAvatarLayout, are to see
    // fresh settings.
    RefreshOptionCache();
    ApplyAvatarLayout();
    if (m_pictures) {
        TablePictureOptions options;
        options.showTotalPot = m_timers.Option(TableTimers::kShowTotalPot);
        options.showAvatars = m_timers.Option(TableTimers::kShowAvatars);
        // Tables of type 1 show amounts without a sign, all others with "$".
        options.currency = m_settings.tableType == 1 ? "" : "$";
        m_pictures->SetOptions(options);
    }
    m_board.ApplySidePotOption();
    // This only hides labels. Bringing them back when the option is switched on is left to
    // ApplyBetAmountOption.
    if (!m_timers.Option(TableTimers::kShowBetAmounts) && m_pictures)
        for (int32_t seat = 0; seat < m_seats->SeatCount(); ++seat)
            m_pictures->HideBetLabel(seat);
}

void CDialogTable::ApplyBetAmountOption()
{
    // Covers both directions, showing and hiding, but works from the option as last read; it does
    // not refresh the settings itself.
    if (m_pictures && m_seats)
        m_pictures->ShowBetLabels(m_timers.Option(TableTimers::kShowBetAmounts), m_seats->SeatCount());
}

// ---- Type 9, 15, 19, 18 ----

void CDialogTable::OnPlayerAction(CQZMessage& message)
{
    if (!m_hand)
        return;
    // The labels are shown once more before a leaving seat is emptied.
    {
        int32_t seat = -1;
        TString value;
        // Both fields must be present. "E" counts only by being there, as its value is overwritten
        // by that of "X".
        if (message.Get("E", value) && message.Get("X", value)) {
            const handstate::SeatValue leaving = m_hand->ReadSeatValue(message, "X");
            seat = leaving.seat;
            if (seat >= 0)
                m_seatView.ShowSeatPlayer(seat);
        }
    }
    // A kNone result ends the handler before its seat number is used as an index.
    const handstate::PlayerActionResult result = m_hand->ApplyPlayerAction(message);
    if (result.kind == handstate::PlayerActionResult::kNone)
        return;
    const int32_t seat = result.seat;
    ZevozOeat& record = *m_seats->Seat(seat);
    switch (result.kind) {
    case handstate::PlayerActionResult::kLeft:
    case handstate::PlayerActionResult::kHeldOrCleared:
        // The occupant now in the record decides how the seat is drawn, not the kind of result: a
        // player who left may leave behind a held seat or an empty one.
        if (record.occupant == kHeldSeat) {
            m_seatView.EmptySeat(seat, true);
        } else {
            m_seatView.ClearSeat(seat);
            m_seatView.DispatchByState(seat);
        }
        // The bet is taken away only when the player left; for kHeldOrCleared it stays on the
        // table.
        if (result.kind == handstate::PlayerActionResult::kLeft)
            m_seatView.ClearSeatBet(seat);
        // A held own seat still belongs to the player. Only an empty one ends the seating.
        if (seat == m_ownSeat && record.occupant == kEmptySeat)
            LeaveOwnSeat();
        return;
    default: break;
    }
    // The plate stays under the seat's face-up cards until they go.
    if (m_pictures && record.occupant >= 0)
        m_pictures->SetSeatAvatar(seat, record.occupant, m_seatView.PlateHidden(seat));
    m_seatView.ShowSeatStatus(seat);
    // A bet of 0 is still drawn, which brings the display up to date, but it makes no chip sound.
    if (result.betGiven) {
        if (m_pictures)
            m_pictures->DrawSeatBet(seat, result.bet, m_hand->BetUnit());
        if (result.bet > 0)
            m_host.PlayGameSound("sounds\\chip_bet.wav", false);
    }
    if (result.actionGiven)
        m_seatView.ShowSeatAction(seat, result.action);
    if (IsSeated() && seat == m_ownSeat)
        m_ownArea.Show();
}

void CDialogTable::OnSeatActionLabel(CQZMessage& message)
{
    if (!m_hand)
        return;
    // Changes the caption alone; unlike OnPlayerAction it draws no bet and no avatar.
    const handstate::SeatValue caption = m_hand->ReadSeatValue(message, "L");
    if (caption.seat >= 0)
        m_seatView.ShowSeatAction(caption.seat, caption.value);
}

void CDialogTable::OnFold(CQZMessage& message)
{
    if (!m_hand)
        return;
    const handstate::SeatValue fold = m_hand->ReadSeatValue(message, "C");
    if (fold.seat < 0)
        return;
    // Without an own seat m_ownSeat is -1, which cannot match here because negative seats have
    // already returned.
    if (fold.seat == m_ownSeat) {
        m_foldedThisHand = true;
        // The hand is counted only when the statistics accept the fold for this hand id, and they
        // are asked only while the player is seated.
        if (IsSeated() && m_actions.Stats().OnOwnFoldReported(m_handId))
            CountStat(GameStat::Hand);
        m_ownArea.ShowFold(*m_seats->Seat(fold.seat), fold.value);
    }
    m_host.PlayGameSound("sounds\\card_fold_muck.wav", false);
    MuckSeatCards(m_hand->Dealer(), fold.seat);
    m_seatView.ShowSeatAction(fold.seat, TString("Fold"));
}

// ---- Type 41 ----

void CDialogTable::OnPotsUpdate(CQZMessage& message)
{
    if (!m_hand)
        return;
    // A negative result means there is no pot to show, so the board keeps its current ones.
    const int32_t pot = m_hand->UpdatePot(message);
    if (pot < 0)
        return;
    m_board.SetPots({pot});
}

// ---- Seat displays ----

void CDialogTable::ApplyAvatarLayout()
{
    if (m_timers.Option(TableTimers::kShowAvatars))
        ShowAvatarLayout();
    else
        HideAvatarLayout();
}

// Tables of type 2 offer no seats here. Type 3 offers them until m_tourneyLocked is set, and other
// types ignore that lock. A seated player, a replay or a refusal from the menus rules the offer
// out at any type.
bool CDialogTable::OffersFreeSeats() const
{
    const bool stt = m_settings.tableType == 3;
    return !IsSeated() && m_settings.tableType != 2 && !(stt && m_tourneyLocked) && !m_replay && m_menus.MayUseTable();
}

void CDialogTable::LeaveOwnSeat()
{
    // Read before SetSeated(false), which would otherwise hide the difference. Someone who was not
    // seated, for example a watcher logging out, gets the seat number reset and the own area
    // redrawn, but no change to buttons or seats.
    const bool wasSeated = IsSeated();
    SetSeated(false);
    m_ownSeat = -1;
    m_ownArea.Show();
    if (!wasSeated)
        return;
    // From here on the player counts as unseated, which OffersFreeSeats requires before it says
    // yes; the seats must not be dispatched any earlier.
    SetChipButtons(false);
    ShowWaitingListButton();
    // Free seats offer themselves again.
    for (int32_t seat = 0; m_seats && seat < m_seats->SeatCount(); ++seat)
        m_seatView.DispatchByState(seat);
}

void CDialogTable::OnTableMsg2(int32_t previous, int32_t seat)
{
    // Only the destination has to be an existing seat; `previous` is passed on as it came.
    if (m_seats->Seat(seat))
        m_seatView.AnimateMarkerMove(previous, seat);
}
