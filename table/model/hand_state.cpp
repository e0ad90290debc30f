/*
 * Applies table messages to the state of one hand and returns results and plans that tell the
 * caller what changed. ApplyTableState takes a full snapshot; the other methods change parts of
 * it, and ResetForNewHand empties the table between hands. The texts of seats and pots live in
 * m_seats, while m_pots and m_bets hold the same amounts as numbers, so code that changes one side
 * has to change the other. Seat and pot numbers from a message are range-checked before they are
 * used as an index.
 */
#include "table/model/hand_state.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "framework/amount.h"
#include "protocol/message_field.h"

namespace handstate {

namespace {

// format must hold exactly one %d, and snprintf cuts a key off after 31 characters.
TString Key(const char* format, int32_t a)
{
    char key[32];
    std::snprintf(key, sizeof key, format, a);
    return TString(key);
}

TString Key(const char* format, int32_t a, int32_t b)
{
    char key[32];
    std::snprintf(key, sizeof key, format, a, b);
    return TString(key);
}

} // namespace

TString PotCaption(int32_t pot)
{
    if (pot == 0)
        return TString(kActivePot);
    return Key("Side pot %d", pot);
}

// Pots and bets both get one slot per seat. Later code refills these vectors but does not resize
// them, so the seat count must stay what it is here.
TableHandState::TableHandState(CTable& seats)
    : m_seats(seats), m_pots(size_t(seats.SeatCount()), 0), m_bets(size_t(seats.SeatCount()), 0)
{
    m_board.fill(kNoCard);
}

TString TableHandState::ChipsTextFor(const TString& chips, int32_t firstCard)
{
    // Zero chips mean all-in only while the seat's first card has a code from 0 to kCardBack, face
    // up or not. Without such a card "0" stays "0".
    const bool allIn = chips == "0" || chips == kAllInText;
    if (allIn && firstCard >= 0 && firstCard <= kCardBack)
        return TString(kAllInText);
    return chips;
}

void TableHandState::NewHand(const CQZMessage& message)
{
    TString hand;
    message.Get("H", hand);
    // Without "H" the id becomes empty, whereas ApplyTableState keeps the old id in that case.
    m_handId = hand;
    m_flopSeen = false;
}

void TableHandState::SetDealer(int32_t seat)
{
    if (ValidSeat(seat))
        m_dealer = seat;
}

int32_t TableHandState::PotAmount(int32_t pot) const
{
    return ValidPot(pot) ? m_pots[size_t(pot)] : 0;
}

int32_t TableHandState::SeatBet(int32_t seat) const
{
    return ValidSeat(seat) ? m_bets[size_t(seat)] : 0;
}

void TableHandState::SetSeatBet(int32_t seat, int32_t amount)
{
    if (ValidSeat(seat))
        m_bets[size_t(seat)] = amount;
}

int32_t TableHandState::TotalBets() const
{
    // Summed in 64 bits and capped: two bets of 2,000,000,000 give 2,147,483,647 instead of
    // overflowing.
    int64_t total = 0;
    for (int32_t bet : m_bets)
        total += bet;
    return total > INT32_MAX ? INT32_MAX : int32_t(total);
}

void TableHandState::SetPot(int32_t pot, const TString& amountText)
{
    PotEntry* entry = m_seats.Pot(pot);
    if (!entry || !ValidPot(pot))
        return;
    const int32_t amount = ParseAmountStr(amountText);
    m_pots[size_t(pot)] = amount;
    // An amount that parses to 0 takes the caption away together with the text, so an empty pot
    // shows neither. Any other amount keeps its text exactly as sent.
    if (amount == 0) {
        entry->label = TString();
        entry->amountText = TString();
    } else {
        entry->label = PotCaption(pot);
        entry->amountText = amountText;
    }
}

// Empties the seat's texts and its bet, and marks it held or empty. Cards, details and the
// sitting-out and connected flags stay as they are.
void TableHandState::ClearSeat(int32_t seat, bool held)
{
    ZevozOeat* record = m_seats.Seat(seat);
    if (!record)
        return;
    record->name = TString();
    record->location = TString();
    record->playerId = TString();
    record->betText = TString();
    record->chipsText = TString();
    record->occupant = held ? kHeldSeat : kEmptySeat;
    m_bets[size_t(seat)] = 0;
}

// Reads one seat of a full state from keys that begin with "U" and the seat number, such as "U3N"
// for the name at seat 3. The seat must exist, because the record is used without a null check.
void TableHandState::ReadSeat(const CQZMessage& message, int32_t seat)
{
    ZevozOeat& record = *m_seats.Seat(seat);
    const TString prefix = Key("U%d", seat);
    auto text = [&](const char* letter) {
        TString value;
        message.Get(TString::ConcatCStr(prefix, letter), value);
        return value;
    };
    // The held mark is tested before the name, so a held seat is cleared even if a name came with
    // it.
    if (text("R") == "1") {
        ClearSeat(seat, true);
        return;
    }
    TString name;
    if (!message.Get(TString::ConcatCStr(prefix, "N"), name)) {
        ClearSeat(seat, false);
        return;
    }
    record.name = name;
    record.playerId = text("I");
    record.betText = text("F");
    record.location = text("L");
    // The message's own first card decides the all-in rule: it is the hand the seat holds now.
    int32_t firstCard = record.cards[0];
    TString card;
    // A first card that is present but unreadable counts as no card; it does not fall back to the
    // card already in the record.
    if (message.Get(TString::ConcatCStr(prefix, "C0"), card))
        firstCard = ReadInt<int32_t>(message, TString::ConcatCStr(prefix, "C0"), 0, kNoBoardCard).value_or(kNoCard);
    record.chipsText = ChipsTextFor(text("B"), firstCard);
    // The seat number stands in first, so a named seat without a readable "A" still has an
    // occupant.
    record.occupant = seat;
    ReadInt<int32_t>(message, TString::ConcatCStr(prefix, "A"), INT32_MIN, INT32_MAX, record.occupant);
    // Both flags are set afresh: without "S" the seat is not sitting out, and "D" must be "0" for
    // it to count as connected. ApplyPlayerAction leaves a flag alone when its key is missing.
    record.sittingOut = text("S") == "s" ? 1 : 0;
    record.connected = text("D") == "0" ? 1 : 0;
    record.fresh = 1;
    TString details;
    if (message.Get(TString::ConcatCStr(prefix, "M"), details))
        record.details = details;
    m_bets[size_t(seat)] = ParseAmountStr(record.betText);
}

// Board, pots, seats and turn are rewritten whole, so what the message leaves out is emptied. Hand
// id, tourney lock, bet unit, dealer and rake keep their old value when their key is missing.
TableStateResult TableHandState::ApplyTableState(const CQZMessage& message, uint64_t nowMs)
{
    TableStateResult result;
    int32_t rb = 0;
    if (TString text; message.Get("RB", text)) {
        result.chipButtonsGiven = true;
        rb = ReadInt<int32_t>(message, "RB", INT32_MIN, INT32_MAX).value_or(0);
        result.chipButtonsOn = rb != 0;
    }
    if (TString hand; message.Get("H", hand))
        m_handId = hand;

    // The counter is the next card that type 17 reads: one past the highest dealt slot.
    m_dealCounter = 0;
    for (int32_t i = 0; i < kBoardSlots; ++i) {
        int32_t code = ReadInt<int32_t>(message, Key("C%d", i), 0, kCardBack).value_or(kNoCard);
        m_board[size_t(i)] = code;
        // With "C0" to "C2" sent the counter ends at 3, and DealBoard then asks for "C3". A gap
        // does not stop it: "C0" and "C2" alone also give 3.
        if (code != kNoCard)
            m_dealCounter = i + 1;
    }

    if (TString st; message.Get("ST", st))
        m_tourneyLocked = st == "p";

    // The state describes every pot: one it leaves out holds nothing (a pot of a hand gone).
    m_potsShown = 0;
    for (int32_t pot = 0; pot < int32_t(m_pots.size()); ++pot) {
        TString amount;
        message.Get(Key("P%d", pot), amount);
        SetPot(pot, amount);
        result.pots.push_back(pot);
        // Ends as the highest pot with money in it. CollectPots compares against this to notice
        // that a further side pot opens.
        if (m_pots[size_t(pot)] > 0)
            m_potsShown = pot;
    }

    if (TString unit; message.Get("U", unit))
        m_betUnit = ParseAmountStr(unit);

    if (int32_t dealer = -1; ReadInt<int32_t>(message, "D", 0, m_seats.SeatCount() - 1, dealer)) {
        m_dealer = dealer;
        result.dealerGiven = true;
    }

    if (TString rake; message.Get("R", rake))
        m_rake = rake;

    if (TString text; message.Get("Q", text))
        result.statusGiven = SetStatus(message, "Q", "QT", nowMs, result.statusText);

    for (int32_t seat = 0; seat < m_seats.SeatCount(); ++seat)
        ReadSeat(message, seat);

    if (int32_t turn = -1; ReadInt<int32_t>(message, "A", 0, m_seats.SeatCount() - 1, turn))
        result.turnSeat = turn;
    // Copied even when "A" names no valid seat, so a turn from before this state does not live on.
    m_turnSeat = result.turnSeat;

    m_seatInput = true;
    return result;
}

// Changes only the fields whose keys are present. "E" ends the call as a departure and "R" as a
// held or cleared seat; only without both are the other keys read. redraw is set when a shown
// field really differs, so a message that repeats the same values asks for nothing.
PlayerActionResult TableHandState::ApplyPlayerAction(const CQZMessage& message)
{
    PlayerActionResult result;
    int32_t seat = -1;
    if (!ReadInt<int32_t>(message, "X", 0, m_seats.SeatCount() - 1, seat))
        return result;
    ZevozOeat& record = *m_seats.Seat(seat);
    result.seat = seat;
    TString value;
    const bool hasR = message.Get("R", value);
    // value is reused by the next Get, so the text of "R" has to be copied out first.
    const TString reserve = value;
    if (message.Get("E", value)) {
        result.kind = PlayerActionResult::kLeft;
        ClearSeat(seat, hasR && reserve == "1");
        return result;
    }
    if (hasR) {
        result.kind = PlayerActionResult::kHeldOrCleared;
        ClearSeat(seat, reserve == "1");
        return result;
    }
    result.kind = PlayerActionResult::kUpdated;
    if (message.Get("I", value))
        record.playerId = value;
    if (message.Get("N", value)) {
        // The comparison must come before the assignment, or it would find no difference.
        result.redraw = result.redraw || record.name != value;
        record.name = value;
    }
    if (message.Get("B", value)) {
        const TString chips = ChipsTextFor(value, record.cards[0]);
        result.redraw = result.redraw || record.chipsText != chips;
        record.chipsText = chips;
    }
    if (message.Get("S", value)) {
        const uint8_t out = value == "s" ? 1 : 0;
        result.redraw = result.redraw || record.sittingOut != out;
        record.sittingOut = out;
    }
    if (message.Get("D", value)) {
        const uint8_t connected = value == "0" ? 1 : 0;
        result.redraw = result.redraw || record.connected != connected;
        record.connected = connected;
    }
    // Player id, occupant and details change without asking for a redraw.
    ReadInt<int32_t>(message, "A", INT32_MIN, INT32_MAX, record.occupant);
    if (message.Get("M", value))
        record.details = value;
    if (message.Get("L", value)) {
        result.redraw = result.redraw || record.location != value;
        record.location = value;
    }
    if (result.redraw)
        record.fresh = 1;
    // The bet is reported through betGiven and does not count towards redraw or fresh.
    if (message.Get("F", value)) {
        record.betText = value;
        result.betGiven = true;
        result.bet = ParseAmountStr(value);
        m_bets[size_t(seat)] = result.bet;
    }
    if (message.Get("T", value)) {
        result.actionGiven = true;
        result.action = value;
    }
    return result;
}

// Reads cards from m_dealCounter onwards and stops at the first missing key. With the counter at
// 3, a message holding "C3" returns one pair for slot 3 and leaves the counter at 4.
std::vector<std::pair<int32_t, int32_t>> TableHandState::DealBoard(const CQZMessage& message)
{
    std::vector<std::pair<int32_t, int32_t>> dealt;
    // A full board leaves the counter at kBoardSlots; the next deal then starts again at slot 0.
    if (m_dealCounter < 0 || m_dealCounter >= kBoardSlots)
        m_dealCounter = 0;
    while (m_dealCounter < kBoardSlots) {
        TString text;
        if (!message.Get(Key("C%d", m_dealCounter), text))
            break;
        // An unreadable code is stored as kNoCard but still uses up its slot, so later cards keep
        // their places.
        const int32_t code = ReadInt<int32_t>(message, Key("C%d", m_dealCounter), 0, kCardBack).value_or(kNoCard);
        m_board[size_t(m_dealCounter)] = code;
        dealt.emplace_back(m_dealCounter, code);
        ++m_dealCounter;
    }
    return dealt;
}

// Plans how bets move into the pots and updates the model on the way. For pot 1 and seat 4, "P1T"
// is the pot's new amount, "P1C4" what the seat moves in and "P1M4" what stays in front of it.
CollectPlan TableHandState::CollectPots(const CQZMessage& message)
{
    CollectPlan plan;
    // The numbers all start at 0; a seat that keeps part of its bet gets it back from its "M" text
    // below.
    m_bets.assign(m_bets.size(), 0);
    for (int32_t pot = 0; pot < int32_t(m_pots.size()); ++pot) {
        TString amountText;
        if (!message.Get(Key("P%dT", pot), amountText))
            continue;
        const int32_t amount = ParseAmountStr(amountText);
        if (amount == 0)
            continue;
        CollectedPot step;
        step.pot = pot;
        step.amount = amount;
        step.amountText = amountText;
        // Only the first pot in the plan moves without a pause.
        step.pauseBeforeMs = plan.pots.empty() ? 0 : kCollectPauseMs;
        SetPot(pot, amountText);
        // If pot 0 was the last one shown and pot 1 now has money, the step notes pot 0 as the one
        // being left, with its text as it stands after any update earlier in this loop.
        // m_potsShown then becomes 1, so a pot 2 in the same message leaves pot 1.
        if (pot > m_potsShown) {
            step.opensSidePot = true;
            step.leavingPot = m_potsShown;
            const PotEntry* leaving = m_seats.Pot(m_potsShown);
            step.leavingText = leaving ? leaving->amountText : TString();
            step.leavingAmount = ParseAmountStr(step.leavingText);
            m_potsShown = pot;
        }
        for (int32_t seat = 0; seat < m_seats.SeatCount(); ++seat) {
            TString moved, stays;
            if (!message.Get(Key("P%dC%d", pot, seat), moved) || !message.Get(Key("P%dM%d", pot, seat), stays))
                continue;
            ZevozOeat& record = *m_seats.Seat(seat);
            // betText shrinks from pot to pot, so a seat drops out once its bet is used up. A bet
            // of 500 that moves 200 into pot 0 and keeps 300 can still move 300 into pot 1.
            if (ParseAmountStr(record.betText) == 0)
                continue;
            const int32_t cents = ParseAmountStr(moved);
            if (cents > 0) {
                step.moves.push_back({seat, cents});
                plan.chipsMoved = true;
            }
            record.betText = stays;
            m_bets[size_t(seat)] = ParseAmountStr(stays);
        }
        plan.pots.push_back(std::move(step));
    }
    return plan;
}

// Plans the payouts from the highest pot down to pot 0, and counts the own seat's results for the
// statistics. "P1M4" is what seat 4 wins from pot 1. An ownSeat that is no valid seat leaves the
// counts untouched.
AwardPlan TableHandState::AwardPots(const CQZMessage& message, int32_t ownSeat)
{
    AwardPlan plan;
    int32_t twoCards = 0;
    for (int32_t seat = 0; seat < m_seats.SeatCount(); ++seat) {
        const ZevozOeat& record = *m_seats.Seat(seat);
        // Counts the seats with two known cards. More than one means that hands were shown against
        // each other, and only then is a win also a showdown win.
        if (IsKnownCard(record.cards[0]) && IsKnownCard(record.cards[1]))
            ++twoCards;
    }
    const ZevozOeat* own = ValidSeat(ownSeat) ? m_seats.Seat(ownSeat) : nullptr;
    plan.stats.showdown = own && IsKnownCard(own->cards[0]);
    for (int32_t pot = kAwardPots - 1; pot >= 0; --pot) {
        AwardedPot step;
        step.pot = pot;
        for (int32_t seat = 0; seat < m_seats.SeatCount(); ++seat) {
            TString won;
            if (!message.Get(Key("P%dM%d", pot, seat), won))
                continue;
            if (own && seat == ownSeat) {
                // Counted per pot, so taking pots 0 and 1 adds two wins.
                ++plan.stats.wins;
                if (m_flopSeen)
                    ++plan.stats.winsAfterFlop;
                if (twoCards > 1)
                    ++plan.stats.showdownWins;
            }
            ZevozOeat& record = *m_seats.Seat(seat);
            record.betText = won;
            m_bets[size_t(seat)] = ParseAmountStr(won);
            Winner winner;
            winner.seat = seat;
            winner.amount = ParseAmountStr(won);
            message.Get(Key("P%dW%d", pot, seat), winner.wText);
            step.winners.push_back(std::move(winner));
        }
        // Pots without a winner are passed over here, so they cannot take the first place in the
        // plan.
        if (step.winners.empty())
            continue;
        // The test is for the first pot in the plan, not for pot 0. With winners in pots 1 and 0,
        // pot 1 gets -1 and kCollectPauseMs, then pot 0 gets its own number and
        // kLaterAwardPauseMs.
        step.from = plan.pots.empty() ? -1 : pot;
        step.pauseBeforeMs = plan.pots.empty() ? kCollectPauseMs : kLaterAwardPauseMs;
        plan.pots.push_back(std::move(step));
    }
    return plan;
}

// Clears pots, bets, cards, board, bet unit and rake. The hand id, the dealer, the turn and the
// players' names and chips stay.
void TableHandState::ResetForNewHand()
{
    for (int32_t pot = 0; pot < int32_t(m_pots.size()); ++pot) {
        if (PotEntry* entry = m_seats.Pot(pot)) {
            entry->label = TString();
            entry->amountText = TString();
        }
        m_pots[size_t(pot)] = 0;
    }
    for (int32_t seat = 0; seat < m_seats.SeatCount(); ++seat) {
        ZevozOeat& record = *m_seats.Seat(seat);
        record.betText = TString();
        record.cards.fill(kNoCard);
    }
    m_bets.assign(m_bets.size(), 0);
    m_board.fill(kNoCard);
    m_betUnit = 0;
    m_dealCounter = 0;
    m_potsShown = 0;
    m_rake = TString();
    m_flopSeen = false;
    // Comes after the pot records are cleared, so that it finds them empty.
    m_seats.BuildPotText();
}

int32_t TableHandState::UpdatePot(const CQZMessage& message)
{
    int32_t pot = -1;
    if (!ReadInt<int32_t>(message, "X", 0, int32_t(m_pots.size()) - 1, pot))
        return -1;
    TString amount;
    // Without "A" an empty text goes to SetPot. The pot number is returned even if the amount did
    // not change.
    message.Get("A", amount);
    SetPot(pot, amount);
    return pot;
}

bool TableHandState::SetStatus(const CQZMessage& message, const char* textKey, const char* timeKey, uint64_t nowMs,
                               TString& text)
{
    if (!message.Get(textKey, text))
        return false;
    int32_t ms = -1;
    // A missing, negative or unreadable time gets the default; a sent 0 is valid and is kept.
    if (!ReadInt<int32_t>(message, timeKey, 0, INT32_MAX, ms))
        ms = int32_t(kDefaultStatusMs);
    m_statusMs = uint32_t(ms);
    // A time of 0 keeps the text until another replaces it: no earlier time may clear it.
    m_statusRunning = ms > 0;
    m_statusStart = nowMs;
    return true;
}

// Returns true once per status text, because it stops the timer itself. A text set at 1000 for
// 5000 ms is still there at 6000 and expires at 6001. nowMs must come from the same clock as in
// SetStatus: an earlier time would wrap in the unsigned subtraction and expire the text at once.
bool TableHandState::StatusExpired(uint64_t nowMs)
{
    if (!m_statusRunning || m_statusMs == 0 || nowMs - m_statusStart <= m_statusMs)
        return false;
    m_statusRunning = false;
    return true;
}

SeatValue TableHandState::ReadTurn(const CQZMessage& message)
{
    SeatValue result;
    int32_t seat = -1;
    if (!ReadInt<int32_t>(message, "X", 0, m_seats.SeatCount() - 1, seat))
        return result;
    result.seat = seat;
    int32_t on = 0;
    // Only an "O" of 1 or more switches the turn on; 0, a missing key and a garbled value all
    // switch it off.
    result.on = ReadInt<int32_t>(message, "O", 1, INT32_MAX, on);
    if (result.on)
        m_turnSeat = seat;
    else if (m_turnSeat == seat)
        m_turnSeat = -1;
    return result;
}

// Returns true only when the turn really moves to the own seat, so a repeated call returns false.
bool TableHandState::TakeTurnForQuery(int32_t ownSeat)
{
    if (ownSeat < 0 || ownSeat >= m_seats.SeatCount() || m_turnSeat == ownSeat)
        return false;
    m_turnSeat = ownSeat;
    return true;
}

SeatValue TableHandState::ReadSeatValue(const CQZMessage& message, const char* key) const
{
    SeatValue result;
    int32_t seat = -1;
    if (!ReadInt<int32_t>(message, "X", 0, m_seats.SeatCount() - 1, seat))
        return result;
    result.seat = seat;
    // A missing key leaves the value empty while the seat is still reported.
    message.Get(key, result.value);
    return result;
}

// True only on the first call in a hand; NewHand and ResetForNewHand arm it again. AwardPots reads
// the same flag to count wins after the flop.
bool TableHandState::TakeFlopSeen()
{
    if (m_flopSeen)
        return false;
    m_flopSeen = true;
    return true;
}

} // namespace handstate
