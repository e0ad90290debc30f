/*
 * Carries the table through a hand: the steps bound in BindSteps give their message to the hand
 * model, which reads it and answers with a result, and the step shows that on the board, the
 * seats, the window and the own-player area, adding sounds and statistics. A table state rebuilds
 * the whole picture; the action, deal, fold and pot steps then change parts of it. The model comes
 * from SetSeatModel, and the steps that need it return at once while there is none. The fold flag
 * set by OnFold lasts until ResetForNewHand, which uses it for the statistics.
 */
#include "table/hand_course.h"

#include <cstdio>
#include <functional>

#include "gfx/canvas.h"
#include "gfx/qz_button.h"
#include "platform/sys/clock.h"
#include "platform/ui/window.h"
#include "shell/community_tools.h"
#include "shared/table_settings.h"
#include "table/action_control.h"
#include "table/board_display.h"
#include "table/model/game_dispatch.h"
#include "table/model/table_route_rule.h"
#include "table/model/table_texts.h"
#include "table/own_player_area.h"
#include "table/seat_display.h"
#include "table/table_controls.h"
#include "shell/table_host.h"
#include "table/table_pictures.h"

namespace {

constexpr GfxImageId kChipBlinkOn = 0x70015;
constexpr GfxImageId kChipBlinkOff = 0x70016;
constexpr uint32_t kChipBlinkMs = 250;
constexpr uint32_t kChipBlinkFor = 5000;
// Index of the chips button among the skin buttons of the window's controls; StartChipBlink blinks
// this one.
constexpr size_t kChipButton = 6;

// Only the searched text is lowered, so the phrase must be given in lower case: "Tournament" as
// the phrase would never match.
bool ContainsNoCase(const TString& text, const char* what)
{
    return ToStd(TString::ToLower(text)).find(what) != std::string::npos;
}

// The second and third board cards fly with the first, which already made the sound.
bool DealSound(int32_t slot)
{
    return slot != 1 && slot != 2;
}

} // namespace

// A new model starts a new hand state and drops the one before. Null leaves no hand, which turns
// the steps guarded by it into no-ops.
void HandCourse::SetSeatModel(CTable* seats)
{
    m_hand = seats ? std::make_unique<handstate::TableHandState>(*seats) : nullptr;
}

// The start sound plays at most once, since its flag is set with the first play. While the setting
// is off the flag stays unset, so a later start text can still sound. The line itself is set in
// every case.
void HandCourse::SetStatusText(const TString& text)
{
    if (tableroute::IsTourney(m.window.Settings().tableType) && ContainsNoCase(text, "tournament begins") &&
        m.host.GetSettingBool("TournyStartSound") && !m_tourneySoundPlayed) {
        m_tourneySoundPlayed = true;
        m.host.PlayGameSound("sounds\\TourneyStarting.wav", false);
    }
    m.window.SetStatusLine(text);
}

// The chain keeps bare pointers to this object, so it must not call a step after the object is
// gone. The reset takes no message and is wrapped in a lambda to fit the handler's form.
void HandCourse::BindSteps(gamedispatch::GameChain& chain)
{
    // Each step is bound to the operation that takes it, so that a message reaches it from the
    // dispatcher without a forwarding stop between.
    using gamedispatch::Step;
    const auto own = [this](auto operation) { return std::bind_front(operation, this); };
    chain.On(Step::kTableState, own(&HandCourse::OnZevozOtate));
    chain.On(Step::kPlayerAction, own(&HandCourse::OnPlayerAction));
    chain.On(Step::kSeated, own(&HandCourse::OnSeated));
    chain.On(Step::kDealCards, own(&HandCourse::DealCards));
    chain.On(Step::kSeatActionLabel, own(&HandCourse::OnSeatActionLabel));
    chain.On(Step::kResetForNewHand, [this](CQZMessage&) { ResetForNewHand(); });
    chain.On(Step::kFold, own(&HandCourse::OnFold));
    chain.On(Step::kCollectPots, own(&HandCourse::OnCollectPots));
    chain.On(Step::kCollectChips, own(&HandCourse::AwardPots));
    chain.On(Step::kTurn, own(&HandCourse::OnTurn));
    chain.On(Step::kPotsUpdate, own(&HandCourse::OnPotsUpdate));
    chain.On(Step::kNewHand, own(&HandCourse::OnNewHand));
    chain.On(Step::kHandSummary, own(&HandCourse::ShowHandSummary));
    chain.On(Step::kTourneyStart, own(&HandCourse::OnTourneyStart));
    chain.On(Step::kTableInfo, own(&HandCourse::OnTableInfoChanged));
    chain.On(Step::kWaitingList, own(&HandCourse::OnWaitingListUpdate));
}

// The model takes the message first, because the hand id shown is read back from it. Running
// flights are finished before the main pot and the status line are emptied, and only occupied
// seats get their status drawn.
void HandCourse::OnNewHand(CQZMessage& message)
{
    if (!m_hand)
        return;
    m_hand->NewHand(message);
    m.window.SetHandId(m_hand->HandId());
    if (m.window.Scene())
        m.window.Scene()->FinishEvents();
    m.board.ShowMainPot(TString());
    m.window.SetStatusLine(TString());
    for (int32_t seat = 0; seat < m.window.Seats()->SeatCount(); ++seat)
        if (m.window.Seats()->Seat(seat)->occupant >= 0)
            m.seats.ShowSeatStatus(seat);
}

void HandCourse::OnTurn(CQZMessage& message)
{
    if (!m_hand)
        return;
    // A negative seat means the message named none the model accepts, and the turn display stays
    // as it is.
    const handstate::SeatValue turn = m_hand->ReadTurn(message);
    if (turn.seat >= 0)
        m.window.ShowTurn(turn.seat, turn.on);
}

void HandCourse::OnTourneyStart(CQZMessage& message)
{
    TString text;
    // The text is filled by SetStatus and shown only when that returns true; it goes through
    // SetStatusText so that the start sound can follow.
    if (m_hand && m_hand->SetStatus(message, "M", "T", platform::MonotonicMs(), text))
        SetStatusText(text);
}

// Without "S" the stakes fall back to those in the table's settings rather than going blank.
void HandCourse::OnTableInfoChanged(CQZMessage& message)
{
    TString stakes;
    if (message.Get("S", stakes))
        m.window.SetStakes(stakes);
    else
        m.window.SetStakes(m.window.Settings().stakes);
}

void HandCourse::ShowHandSummary(CQZMessage& message)
{
    TString hand;
    if (!message.Get("H", hand))
        return;
    m.host.HandHistoryPage().ShowHandSummary(hand, &m.window.TopWindow());
}

// The message's fields are not read: its arrival alone refreshes the button and the seats. It
// needs only the seats, not the hand, so it also works while there is no hand model.
void HandCourse::OnWaitingListUpdate(CQZMessage&)
{
    m.window.ShowWaitingListButton();
    m.window.ShowAllInsLine(false);
    if (m.window.Seats())
        for (int32_t seat = 0; seat < m.window.Seats()->SeatCount(); ++seat)
            m.seats.DispatchByState(seat);
}

// The chips button and action button 0 take turns: switching on hides the latter, switching off
// lets the window decide about the waiting-list button again. Either button may be missing.
void HandCourse::StartChipBlink(bool on)
{
    CQZNotifyButton* chips = m.window.WindowControls().SkinButton(kChipButton);
    CQZNotifyButton* waiting = m.actions.Button(0);
    if (on) {
        if (waiting)
            waiting->Show(false);
        // Whether the button was visible must be read before SetChipButtons(true) changes it. A
        // repeated "on" finds it shown and so does not start the blinking anew.
        const bool wasShown = chips && chips->IsShown();
        m.window.SetChipButtons(true);
        if (chips && !wasShown) {
            chips->SetFramePair(0, kChipBlinkOn, kChipBlinkOff);
            chips->SetFramePair(1, kChipBlinkOff, kChipBlinkOff);
            chips->SetBlinkDuration(kChipBlinkFor);
            chips->StartBlink(kChipBlinkMs);
        }
        return;
    }
    if (waiting)
        m.window.ShowWaitingListButton();
    m.window.SetChipButtons(false);
    if (chips)
        chips->StopBlink();
}

// Old board cards and running flights are ended before the model takes the state, so that no
// earlier animation lands on the new picture. Everything drawn afterwards comes from the model or
// the result, and the seat records are read only after ApplyTableState.
void HandCourse::OnZevozOtate(CQZMessage& message)
{
    if (!m_hand)
        return;
    m.board.ClearCards();
    if (m.window.Scene())
        m.window.Scene()->FinishEvents();
    const handstate::TableStateResult result = m_hand->ApplyTableState(message, platform::MonotonicMs());
    // A state that says nothing about the chip buttons leaves them, and any blinking, as they are.
    if (result.chipButtonsGiven)
        StartChipBlink(result.chipButtonsOn);
    m.window.SetHandId(m_hand->HandId());
    for (int32_t slot = 0; slot < handstate::kBoardSlots; ++slot)
        m.board.SetCardPicture(slot, m_hand->Board()[size_t(slot)]);
    m.window.SetTourneyLocked(m_hand->TourneyLocked());
    m.board.SetPotsFromState(result.pots);
    if (result.dealerGiven)
        m.seats.SetSeatMarker(m_hand->Dealer());
    m_rakeText = m_hand->RakeText();
    if (result.statusGiven)
        SetStatusText(result.statusText);

    for (int32_t seat = 0; seat < m.window.Seats()->SeatCount(); ++seat) {
        ZevozOeat& record = *m.window.Seats()->Seat(seat);
        // The state rebuilds the whole table: a seat it leaves without cards holds none,
        // whatever a hand before it dealt there.
        char prefix[16];
        // For seat 3 the prefix is "U3C", and its first card is looked up as "U3C0".
        std::snprintf(prefix, sizeof prefix, "U%dC", seat);
        TString firstCard;
        if (record.occupant < 0 || !message.Get(TString::ConcatCStr(TString(prefix), "0"), firstCard))
            m.window.ClearSeatCards(seat);
        // A held seat has no player to draw: it is shown as held, loses its bet, and skips the
        // cards, avatar and status below.
        if (record.occupant == kHeldSeat) {
            m.seats.EmptySeat(seat, true);
            m.seats.ClearSeatBet(seat);
            continue;
        }
        if (record.occupant == kEmptySeat) {
            // The own seat left out is no unseating: only the server's word that the player
            // left (type 9) or the close ends it, so a seat confirmation meanwhile is ignored.
            m.seats.ClearSeat(seat);
            m.seats.DispatchByState(seat);
            m.seats.ClearSeatBet(seat);
            continue;
        }
        m.window.LoadSeatCards(message, TString(prefix), seat);
        if (m.window.Pictures())
            m.window.Pictures()->SetSeatAvatar(seat, record.occupant, m.seats.PlateHidden(seat));
        m.seats.ShowSeatStatus(seat);
        if (m.window.Pictures())
            m.window.Pictures()->DrawSeatBet(seat, m_hand->SeatBet(seat), m_hand->BetUnit());
    }

    // The own best hand and fold belong to a hand the state no longer deals the player.
    const int32_t ownSeat = m.window.OwnSeat();
    const ZevozOeat* own =
        ownSeat >= 0 && ownSeat < m.window.Seats()->SeatCount() ? m.window.Seats()->Seat(ownSeat) : nullptr;
    // A missing own seat, or a first card outside 0 to 52, clears the own area; -1 and 53 both do,
    // while 0 and 52 keep it.
    if (!own || own->cards[0] < 0 || own->cards[0] > 52)
        m.ownArea.ResetForNewHand();

    // All turn marks go first, so a state without a turn seat leaves none standing.
    m.seats.HideSeatTurns();
    if (result.turnSeat >= 0)
        m.window.ShowTurn(result.turnSeat, true);
    if (m.window.IsSeated())
        m.window.HideActionButtons();
    m.window.ApplyDisplayOptions();
    for (int32_t seat = 0; seat < m.window.Seats()->SeatCount(); ++seat)
        if (m.window.Seats()->Seat(seat)->occupant >= 0)
            m.seats.ShowSeatStatus(seat);
    if (m.window.Pictures())
        m.window.Pictures()->UpdateTotalPot();
    m.ownArea.Show();
}

// Applies one seat's change and draws only that seat. Leaving and clearing end early, since no
// status, bet or action of a player remains to be drawn; other results go on to the parts the
// message gave.
void HandCourse::OnPlayerAction(CQZMessage& message)
{
    if (!m_hand)
        return;
    // The labels are shown once more before a leaving seat is emptied.
    {
        int32_t seat = -1;
        TString value;
        // Both "E" and "X" must be present for this early drawing. It has to come before
        // ApplyPlayerAction, which may take the player out of the record.
        if (message.Get("E", value) && message.Get("X", value)) {
            const handstate::SeatValue leaving = m_hand->ReadSeatValue(message, "X");
            seat = leaving.seat;
            if (seat >= 0)
                m.seats.ShowSeatPlayer(seat);
        }
    }
    const handstate::PlayerActionResult result = m_hand->ApplyPlayerAction(message);
    if (result.kind == handstate::PlayerActionResult::kNone)
        return;
    const int32_t seat = result.seat;
    ZevozOeat& record = *m.window.Seats()->Seat(seat);
    switch (result.kind) {
    case handstate::PlayerActionResult::kLeft:
    case handstate::PlayerActionResult::kHeldOrCleared:
        // The model has already changed the record, so its occupant now tells whether the seat is
        // held for someone or free.
        if (record.occupant == kHeldSeat) {
            m.seats.EmptySeat(seat, true);
        } else {
            m.seats.ClearSeat(seat);
            m.seats.DispatchByState(seat);
        }
        // Only a real leave wipes the bet here; a seat merely held or cleared keeps the one drawn.
        if (result.kind == handstate::PlayerActionResult::kLeft)
            m.seats.ClearSeatBet(seat);
        // The own seat is given up only when it is truly empty. While it is held, the player keeps
        // it.
        if (seat == m.window.OwnSeat() && record.occupant == kEmptySeat)
            m.window.LeaveOwnSeat();
        return;
    default: break;
    }
    // The plate stays under the seat's face-up cards until they go.
    if (m.window.Pictures() && record.occupant >= 0)
        m.window.Pictures()->SetSeatAvatar(seat, record.occupant, m.seats.PlateHidden(seat));
    m.seats.ShowSeatStatus(seat);
    // A bet of 0 is drawn too, which updates the seat's display, but makes no chip sound.
    if (result.betGiven) {
        if (m.window.Pictures())
            m.window.Pictures()->DrawSeatBet(seat, result.bet, m_hand->BetUnit());
        if (result.bet > 0)
            m.host.PlayGameSound("sounds\\chip_bet.wav", false);
    }
    if (result.actionGiven)
        m.seats.ShowSeatAction(seat, result.action);
    if (m.window.IsSeated() && seat == m.window.OwnSeat())
        m.ownArea.Show();
}

void HandCourse::OnSeatActionLabel(CQZMessage& message)
{
    if (!m_hand)
        return;
    // The caption is read from "L"; a negative seat drops the label without touching any seat.
    const handstate::SeatValue caption = m_hand->ReadSeatValue(message, "L");
    if (caption.seat >= 0)
        m.seats.ShowSeatAction(caption.seat, caption.value);
}

void HandCourse::OnFold(CQZMessage& message)
{
    if (!m_hand)
        return;
    const handstate::SeatValue fold = m_hand->ReadSeatValue(message, "C");
    if (fold.seat < 0)
        return;
    // The flag follows the own seat's fold even if the player is not seated, while the hand is
    // counted only when seated and when the statistics accept the fold for this hand id.
    if (fold.seat == m.window.OwnSeat()) {
        m_foldedThisHand = true;
        if (m.window.IsSeated() && m.actions.Stats().OnOwnFoldReported(m.window.HandId()))
            m.actions.CountStat(GameStat::Hand);
        m.ownArea.ShowFold(*m.window.Seats()->Seat(fold.seat), fold.value);
    }
    m.host.PlayGameSound("sounds\\card_fold_muck.wav", false);
    m.window.MuckSeatCards(m_hand->Dealer(), fold.seat);
    m.seats.ShowSeatAction(fold.seat, FoldCaption(fold.value));
}

void HandCourse::OnPotsUpdate(CQZMessage& message)
{
    if (!m_hand)
        return;
    // A negative pot means no usable update, and the pots shown stay. Otherwise the list holds
    // this single pot.
    const int32_t pot = m_hand->UpdatePot(message);
    if (pot < 0)
        return;
    m.board.SetPots({pot});
}

void HandCourse::OnRake(const CQZMessage& message)
{
    TString rake;
    // A message without "R" keeps the rake text known so far.
    if (message.Get("R", rake))
        m_rakeText = rake;
}

// Does nothing for a player already seated, so a repeated confirmation sends no second sit-in. On
// a ring table the chip buttons come on before the seat is known, and stay on even if the answer
// is negative.
void HandCourse::OnSeated(const CQZMessage& message)
{
    if (m.window.IsSeated())
        return;
    const bool ring = tableroute::IsRing(m.window.Settings().tableType);
    if (ring)
        m.window.SetChipButtons(true);
    const int32_t seat =
        m.actions.OnSeated(message, m.window.Seats() ? m.window.Seats()->SeatCount() : 0, ring, m.window.IsReplay());
    if (seat < 0)
        return;
    // The own seat is set before the seats are redrawn, because their look depends on whether the
    // player is seated.
    m.window.SetOwnSeat(seat);
    // The sit-in travels as the sit-out message with "S" set to "0". The window takes ownership of
    // it.
    auto sitIn = std::make_unique<CQZMessage>(tablemsg::kSitOut, m.window.Settings().name);
    sitIn->Set("S", "0");
    m.window.SendTableMessage(std::move(sitIn));
    // Every seat drawn again: the free ones no longer offer themselves to a seated player.
    for (int32_t i = 0; m.window.Seats() && i < m.window.Seats()->SeatCount(); ++i) {
        // Free and occupied seats are redrawn, each in its own way; held seats match neither test
        // and keep their picture.
        if (m.window.Seats()->Seat(i)->occupant == kEmptySeat)
            m.seats.DispatchByState(i);
        else if (m.window.Seats()->Seat(i)->occupant >= 0)
            m.seats.ShowSeatStatus(i);
    }
    m.window.ShowAllInsLine(true);
    m.ownArea.Show();
}

void HandCourse::DealCards(CQZMessage& message)
{
    if (!m_hand)
        return;
    const ZevozOeat* own = m.window.Seats()->Seat(m.window.OwnSeat());
    // The chain of tests matters: TakeFlopSeen is asked only for a seated player with two known
    // cards, so other deals do not use it up.
    if (m.window.IsSeated() && own && handstate::IsKnownCard(own->cards[0]) && handstate::IsKnownCard(own->cards[1]) &&
        m_hand->TakeFlopSeen())
        m.actions.CountStat(GameStat::FlopSeen);
    // A deal of slots 0, 1 and 2 makes one sound, with slot 0; a card in slot 3 makes its own.
    for (const auto& [slot, code] : m_hand->DealBoard(message)) {
        m.board.AnimateDealCard(m_hand->Dealer(), slot, code);
        if (DealSound(slot))
            m.host.PlayGameSound("sounds\\card_deal.wav", false);
    }
}

// The muck comes first because it needs the dealer and the cards, which the model's reset may
// clear. Flights are finished before that reset, and the seats are redrawn after it, so that they
// show the new state.
void HandCourse::ResetForNewHand()
{
    if (!m_hand)
        return;
    m.window.MuckAllCards(m_hand->Dealer());
    if (m.window.Pictures())
        m.window.Pictures()->ResetTablePictures();
    if (m.window.Scene())
        m.window.Scene()->FinishEvents();
    m_hand->ResetForNewHand();
    m.window.ResetHandValues();
    m_rakeText = TString();
    m.board.ClearCards();
    for (int32_t seat = 0; seat < m.window.Seats()->SeatCount(); ++seat) {
        if (m.window.Seats()->Seat(seat)->occupant < 0)
            continue;
        m.seats.ShowSeatPlayer(seat);
        m.seats.ShowSeatStatus(seat);
    }
    m.window.SetStatusLine(TString());
    m.board.ResetPots();
    // The statistics' "no fold": a hand the player played to its end.
    if (m.actions.Stats().TakeHandNotFolded() && m.window.IsSeated() && !m_foldedThisHand)
        m.actions.CountStat(GameStat::FoldLate);
    // Cleared only after the statistics above have read it; earlier, a folded hand would count as
    // played to its end.
    m_foldedThisHand = false;
    m.ownArea.ResetForNewHand();
    m.window.TopWindow().Invalidate();
}

// All bet labels are hidden before the collecting flight starts, so the chips do not show twice.
// Without a scene or pictures the model's CollectPots is not called either.
void HandCourse::OnCollectPots(CQZMessage& message)
{
    if (!m_hand || !m.window.Scene() || !m.window.Pictures())
        return;
    for (int32_t seat = 0; seat < m.window.Seats()->SeatCount(); ++seat)
        m.window.Pictures()->HideBetLabel(seat);
    if (m.window.Seats()->Seat(m.window.OwnSeat()))
        m.ownArea.ClearBestHandLabel();
    m.board.AnimateCollect(m_hand->CollectPots(message));
}

void HandCourse::AwardPots(CQZMessage& message)
{
    AwardPotsAfter(message, 0);
}

// Counts the player's results, starts the pots' flight after the given delay and returns the
// winning seats. A seat appears once for each pot share: pots won by seat 2 and by seats 2 and 5
// give 2, 2, 5. Without a hand the list is empty.
std::vector<int32_t> HandCourse::AwardPotsAfter(CQZMessage& message, uint32_t delayMs)
{
    std::vector<int32_t> winners;
    if (!m_hand)
        return winners;
    // The shown hands stay up with the pots' flight; the reset before the next hand gathers them.
    const handstate::AwardPlan plan = m_hand->AwardPots(message, m.window.IsSeated() ? m.window.OwnSeat() : -1);
    // For an onlooker the model got -1 as the own seat, and nothing is counted; the flight and the
    // list of winners are the same for both.
    if (m.window.IsSeated()) {
        if (plan.stats.showdown)
            m.actions.CountStat(GameStat::Showdown);
        // Statistics go up by one per call, so a plan with two wins calls CountStat twice.
        for (int32_t i = 0; i < plan.stats.wins; ++i)
            m.actions.CountStat(GameStat::Win);
        for (int32_t i = 0; i < plan.stats.winsAfterFlop; ++i)
            m.actions.CountStat(GameStat::WinAfterFlop);
        for (int32_t i = 0; i < plan.stats.showdownWins; ++i)
            m.actions.CountStat(GameStat::ShowdownWin);
    }
    for (const handstate::AwardedPot& pot : plan.pots)
        for (const handstate::Winner& winner : pot.winners)
            winners.push_back(winner.seat);
    m.board.AnimateAward(plan, delayMs);
    return winners;
}
