/*
 * Handles the people around a hand at one table: who watches, who sits, what chips they bring or
 * take away, and what each of them is told. Incoming messages enter through Take, which routes
 * them by type, while time enters through Advance, which runs due steps in a loop until something
 * must be waited for. The two halves meet in m_wait, m_actor and m_deadline: an answer moves the
 * hand on directly, whereas a leave or lost link only pulls the deadline forward, so the next
 * Advance acts on it. A person must have been entered by Watch before Take accepts anything from
 * them. Changes to chips are mirrored in m_boughtIn and m_cashedOut so the table's total can be
 * checked.
 */
#include "server/room/engine/table.h"
#include "server/room/engine/texts.h"

#include <algorithm>
#include <filesystem>
#include <iterator>

#include "framework/amount.h"
#include "protocol/message_types.h"
#include "server/room/wire/best_hand.h"
#include "server/room/wire/draw_answer.h"

namespace room {
namespace {

// A held table looks again this often whether it may deal.
constexpr uint64_t kHoldLookMs = 500;
constexpr int32_t kPlayerAction = msgtype::kPlayerAction;
constexpr int32_t kSeated = msgtype::kSeated;
constexpr int32_t kAnswer = msgtype::kAnswer;
constexpr int32_t kBuyIn = msgtype::kBuyIn;
constexpr int32_t kRebuy = msgtype::kRebuy;
constexpr int32_t kChat = msgtype::kTableChat;
constexpr int32_t kTableText = msgtype::kTableMessage;
constexpr int32_t kHandSummary = msgtype::kHandSummary;
constexpr int32_t kTableState = msgtype::kTableState;
constexpr int32_t kAwayState = 33;
// Sent to the client as text; nothing in this file sets a deadline from it.
constexpr const char* kTourneyAnswerSeconds = "30";

// A missing key and an empty value both come back as an empty string, so callers cannot tell them
// apart.
std::string Text(const CQZMessage& m, const char* key)
{
    TString value;
    return m.Get(key, value) ? ToStd(value) : std::string();
}

} // namespace

// An unknown game code falls back to Hold'em. The table id is mixed into the high half of the
// seed, so tables sharing one settings seed still get different random streams, each repeatable.
// Catalog players whose seat number lies outside the table are skipped.
Table::Table(const CatalogTable& table, const TableSettings& settings, TableOutbox& outbox, Bank& bank)
    : m_table(table), m_settings(settings), m_outbox(outbox), m_bank(bank),
      m_game(GameOfCode(table.gameCode).value_or(Game::kHoldem)), m_limit(LimitOfCode(table.gameCode)),
      m_rng(settings.seed ^ (uint64_t(table.id) << 32)), m_seats(size_t(table.seats))
{
    for (const CatalogSeat& p : table.players) {
        if (p.seat < 0 || p.seat >= table.seats)
            continue;
        SeatState& s = m_seats[size_t(p.seat)];
        s.taken = true;
        s.bot = true;
        s.name = p.name;
        s.stack = p.chipsCents;
        s.boughtIn = p.chipsCents;
        s.avatar = p.seat + 1;
        // Computer players' chips count as bought in too; otherwise ChipsInPlay would not match
        // bought in minus cashed out.
        m_boughtIn += p.chipsCents;
    }
}

CQZMessage Table::Named(int32_t type) const
{
    return CQZMessage(type, TString(Id()));
}

// Messages to anyone no longer in m_people are dropped here, so callers may use a seat's stored
// person without checking that it is still watching, as after a leave in mid-hand.
void Table::SendTo(PersonId person, const CQZMessage& message)
{
    if (m_people.count(person))
        m_outbox.Send(person, message);
}

void Table::SendAll(const CQZMessage& message)
{
    for (const auto& [id, person] : m_people)
        m_outbox.Send(id, message);
}

// Returns -1 both for a person who only watches and for one not at the table at all.
int Table::SeatOf(PersonId person) const
{
    const auto it = m_people.find(person);
    return it == m_people.end() ? -1 : it->second.seat;
}

std::string Table::ChipsText(int seat) const
{
    return Cents(m_seats[size_t(seat)].stack);
}

// A waiting rebuy is counted because AddChips has already added it to m_boughtIn. The current bet
// is left out, as put covers the whole hand: a seat with 9700 behind and 300 put in still counts
// 10000, whatever part of the 300 was bet this round.
int64_t Table::ChipsInPlay() const
{
    int64_t total = 0;
    for (const SeatState& s : m_seats)
        total += s.stack + s.put + s.rebuy;
    return total;
}

TableRow Table::Row() const
{
    TableRow row;
    for (const SeatState& s : m_seats)
        if (s.taken) {
            ++row.seated;
            row.players.emplace_back(s.name, s.stack);
        }
    // The catalog's figure stands in until a hand has been dealt, which also avoids dividing by
    // zero. The division drops fractions: 1000 cents over 3 hands gives 333.
    row.averagePotCents = m_handsDealt ? m_potTotal / int64_t(m_handsDealt) : m_table.averagePotCents;
    return row;
}

CQZMessage Table::SeatMessage(int seat) const
{
    const SeatState& s = m_seats[size_t(seat)];
    CQZMessage m = Named(kPlayerAction);
    m.Set("X", TString(std::to_string(seat)));
    m.Set("N", TString(s.name));
    m.Set("I", TString(s.name));
    m.Set("B", TString(ChipsText(seat)));
    m.Set("S", s.sittingOut ? "s" : "");
    m.Set("D", s.connected ? "0" : "1");
    m.Set("A", TString(std::to_string(s.avatar)));
    m.Set("L", s.bot ? "Local room" : "Home");
    return m;
}

// Builds a snapshot for one viewer. A hidden card goes out as 52 and an empty place as 53, so
// another seat's face-down cards are never in the message; a seat number of -1 matches no seat,
// and a watcher therefore sees only the cards that are up.
CQZMessage Table::StateFor(PersonId person) const
{
    const int own = SeatOf(person);
    CQZMessage m = Named(kTableState);
    m.Set("RB", own >= 0 || m_settings.watcherChips ? "1" : "0");
    m.Set("H", TString(m_handId));
    // All five board places are always sent. With three cards on the board, C0 to C2 carry them
    // and C3 and C4 carry 53; in the stud games all five are 53.
    for (size_t i = 0; i < 5; ++i)
        m.Set(TString("C" + std::to_string(i)),
              TString(std::to_string(
                  i < m_board.size() && m_game != Game::kStud && m_game != Game::kStudHiLo ? m_board[i] : 53)));
    m.Set("ST", "");
    // Holds only what was in the middle before this round; the bets of the round travel separately
    // in each seat's "F" field.
    m.Set("P0", TString(Cents(m_roundPot)));
    m.Set("U", TString(Cents(m_table.lowCents)));
    // m_dealer is -1 until a dealer has been chosen, and is sent as 0 then.
    m.Set("D", TString(std::to_string(std::max(m_dealer, 0))));
    m.Set("R", "0");
    if (m_game == Game::kBadugi)
        m.Set("B", TString(std::to_string(m_drawRound)));
    for (int seat = 0; seat < int(m_seats.size()); ++seat) {
        const SeatState& s = m_seats[size_t(seat)];
        const std::string u = "U" + std::to_string(seat);
        // Must come before the taken test, since a held seat is not taken and would be skipped.
        if (s.held)
            m.Set(TString(u + "R"), "1");
        if (!s.taken)
            continue;
        m.Set(TString(u + "N"), TString(s.name));
        m.Set(TString(u + "I"), TString(s.name));
        m.Set(TString(u + "B"), TString(ChipsText(seat)));
        m.Set(TString(u + "F"), TString(Cents(s.bet)));
        m.Set(TString(u + "L"), s.bot ? "Local room" : "Home");
        m.Set(TString(u + "A"), TString(std::to_string(s.avatar)));
        m.Set(TString(u + "S"), s.sittingOut ? "s" : "");
        m.Set(TString(u + "D"), s.connected ? "0" : "1");
        if (m_game == Game::kBadugi)
            m.Set(TString(u + "W"), TString(std::to_string(s.drawn)));
        // A folded seat shows no cards, even to its own player.
        if (!s.inHand || s.folded || s.cards.empty()) {
            m.Set(TString(u + "C0"), "53");
            continue;
        }
        for (size_t k = 0; k < s.cards.size(); ++k) {
            const bool shown = seat == own || (k < s.up.size() && s.up[k]);
            m.Set(TString(u + "C" + std::to_string(k)), TString(std::to_string(shown ? s.cards[k] : 52)));
        }
        // Badugi: the own hand's text and the cards that make it.
        if (seat == own && m_game == Game::kBadugi)
            for (const auto& [key, value] : BestHandFields(m_game, s.cards, m_board))
                m.Set(TString(key), TString(value));
    }
    // A seat is named only while a betting action is awaited; during posts, draws, shows and
    // pauses this is -1.
    m.Set("A", TString(std::to_string(m_wait == Wait::kAction ? m_actor : -1)));
    return m;
}

// Serves first opening, reconnection and the client's rejoin message alike, so it can be repeated:
// the entry is overwritten and the seat looked up anew. A reclaimed seat keeps its sittingOut flag
// as it was.
void Table::Watch(PersonId person, const std::string& account)
{
    Person& p = m_people[person];
    // On a rejoin message the argument refers to this very field, so the account must not be
    // cleared before this assignment.
    p.account = account;
    p.seat = -1;
    // A person who comes back after a lost link finds its seat again.
    if (!account.empty())
        for (int seat = 0; seat < int(m_seats.size()); ++seat) {
            SeatState& s = m_seats[size_t(seat)];
            // Seats are matched by account name, because the person id may be a new one after a
            // reconnection.
            if (s.taken && !s.bot && s.name == account) {
                s.person = person;
                s.connected = true;
                // Back before its leave took effect: it is told it holds the seat, so it keeps it.
                s.leaving = false;
                p.seat = seat;
            }
        }
    // Sent only after the seat has been found again, since StateFor decides by the seat whose
    // cards may be seen.
    SendTo(person, StateFor(person));
    CQZMessage text = Named(kTableText);
    text.Set("M", TString("Welcome to " + m_table.name + ". Good luck!"));
    SendTo(person, text);
    Log("watch " + (account.empty() ? std::string("(guest)") : account) + "@" + Id());
    if (p.seat >= 0) {
        CQZMessage seated = Named(kSeated);
        seated.Set("X", TString(std::to_string(p.seat)));
        SendTo(person, seated);
        SendAll(SeatMessage(p.seat));
    }
}

void Table::Rejoin(PersonId person, const std::string& account)
{
    Watch(person, account);
    // Watch found the person's seat, so there is nothing for the client to let go of.
    if (m_people[person].seat >= 0)
        return;
    for (int seat = 0; seat < int(m_seats.size()); ++seat) {
        if (m_seats[size_t(seat)].taken || m_seats[size_t(seat)].held)
            continue;
        CQZMessage gone = Named(kPlayerAction);
        gone.Set("X", TString(std::to_string(seat)));
        gone.Set("E", "1");
        SendTo(person, gone);
    }
}

void Table::Take(PersonId person, const CQZMessage& message)
{
    // The handlers below read m_people[person], which would create an entry for a stranger; this
    // check keeps that from happening.
    if (!m_people.count(person)) {
        Log("table " + Id() + ": message " + std::to_string(message.Type()) + " from a person not at the table");
        return;
    }
    switch (message.Type()) {
    case kBuyIn: BuyIn(person, message); break;
    case kRebuy: Rebuy(person, message); break;
    case msgtype::kRebuyPrompt: TourneyAnswer(person, message); break;
    case msgtype::kLeaveTable: Leave(person); break;
    case msgtype::kSitOut: SitOut(person, Text(message, "S") == "1"); break;
    case msgtype::kSitOutTourney: SitOut(person, Text(message, "A") == "1"); break;
    case msgtype::kRejoin: Watch(person, m_people[person].account); break;
    case kAnswer: Answer(person, message); break;
    case kChat: Chat(person, message); break;
    case msgtype::kPlayerInfo: {
        CQZMessage info(msgtype::kPlayerInfo);
        const std::string name = Text(message, "I");
        info.Set("I", TString(name));
        // The profile: its name ("I12", which the asking table compares) and a location.
        info.Set("I12", TString(name));
        info.Set("I0", "Local room");
        SendTo(person, info);
        break;
    }
    case kHandSummary: {
        // The last hand's summary as the player reads it: its id, then what happened in it.
        std::string text = "Hand " + m_lastHandId;
        for (const std::string& line : m_lastHandLines)
            text += "\n" + line;
        CQZMessage summary = Named(kHandSummary);
        summary.Set("H", TString(text));
        // Until a hand has been recorded there is no summary, and the request gets no reply.
        if (!m_lastHandId.empty())
            SendTo(person, summary);
        break;
    }
    default: Log("table " + Id() + ": message " + std::to_string(message.Type()) + " not taken"); break;
    }
}

// Expects a person already in m_people, as the lookup for the log line would otherwise add one.
void Table::Refuse(PersonId person, const std::string& text)
{
    CQZMessage notice = Named(msgtype::kServerNotice);
    notice.Set("T", TString(text));
    notice.Set("C", TString(m_table.name));
    SendTo(person, notice);
    Log("refused " + m_people[person].account + "@" + Id() + ": " + text);
}

// Every check comes before the bank is asked, and the bank's answer is the last thing that can
// refuse. A refused person thus leaves both seat and counters untouched.
void Table::BuyIn(PersonId person, const CQZMessage& message)
{
    Person& p = m_people[person];
    if (p.account.empty())
        return Refuse(person, "Please log in before you sit down.");
    if (p.seat >= 0)
        return Refuse(person, "You are already seated at this table.");
    // Catches the same account seated through another connection, or still in a seat it left in
    // mid-hand; this person's own entry shows no seat in those cases.
    for (const SeatState& s : m_seats)
        if (s.taken && !s.bot && s.name == p.account)
            return Refuse(person, "You are already seated at this table.");
    int seat = -1;
    const std::string wanted = Text(message, "D");
    // No wish, or "-1", takes the lowest free seat; a full table leaves -1, which is refused
    // below.
    if (wanted == "-1" || wanted.empty()) {
        for (int k = 0; k < int(m_seats.size()) && seat < 0; ++k)
            if (!m_seats[size_t(k)].taken && !m_seats[size_t(k)].held)
                seat = k;
    } else if (wanted.size() <= 2 &&
               std::all_of(wanted.begin(), wanted.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        // The limit of two digits means std::stoi can neither fail nor overflow. "12" becomes 12
        // and is then refused by the range check at a nine-seat table.
        seat = std::stoi(wanted);
    }
    if (seat < 0 || seat >= int(m_seats.size()) || m_seats[size_t(seat)].taken || m_seats[size_t(seat)].held)
        return Refuse(person, "That seat is not free. Please choose another one.");
    const int64_t amount = ParseAmountStr(TString(Text(message, "A")));
    if (amount < m_table.minBuyInCents || amount > m_table.maxBuyInCents)
        return Refuse(person, "Please bring between " + Cents(m_table.minBuyInCents) + " and " +
                                  Cents(m_table.maxBuyInCents) + " to this table.");
    if (!m_bank.BuyIn(p.account, m_table.playMoney, amount))
        return Refuse(person, m_table.playMoney ? "You do not have enough play chips for this buy-in."
                                                : "You do not have enough money in your account for this buy-in.");
    SeatState& s = m_seats[size_t(seat)];
    // Wipes whatever the last occupant left before the new values are filled in.
    s = SeatState{};
    s.taken = true;
    s.name = p.account;
    s.person = person;
    s.stack = amount;
    s.boughtIn = amount;
    s.avatar = seat + 1;
    s.newcomer = true;
    // Seat and person point at each other; both sides must be set together, and FreeSeat undoes
    // both.
    p.seat = seat;
    m_boughtIn += amount;
    CQZMessage seated = Named(kSeated);
    seated.Set("X", TString(std::to_string(seat)));
    SendTo(person, seated);
    CQZMessage state = SeatMessage(seat);
    PlayLine(p.account + " sits down with " + Cents(amount), 2, state);
    SendAll(state);
    Log("seat " + p.account + "@" + Id() + " " + std::to_string(seat) + " " + Cents(amount));
}

void Table::Rebuy(PersonId person, const CQZMessage& message)
{
    const int seat = SeatOf(person);
    if (seat < 0)
        return Refuse(person, "You are not seated at this table.");
    SeatState& s = m_seats[size_t(seat)];
    const int64_t amount = ParseAmountStr(TString(Text(message, "A")));
    // Chips already waiting count against the limit. With a maximum of 20000, a stack of 15000 and
    // 2000 waiting, 3000 more is accepted and 3001 refused.
    if (amount <= 0 || s.stack + s.rebuy + amount > m_table.maxBuyInCents)
        return Refuse(person, "You may hold at most " + Cents(m_table.maxBuyInCents) + " at this table.");
    if (!m_bank.BuyIn(s.name, m_table.playMoney, amount))
        return Refuse(person, "You do not have enough for that.");
    AddChips(seat, amount);
    Log("rebuy " + s.name + "@" + Id() + " " + Cents(amount));
}

// Chips bought during a hand wait in rebuy, so they cannot be played in it; otherwise they join
// the stack at once. The bought-in totals rise immediately in both cases, which is why ChipsInPlay
// counts the waiting chips. The caller must already have taken payment.
void Table::AddChips(int seat, int64_t amount)
{
    SeatState& s = m_seats[size_t(seat)];
    s.rebuy += amount;
    s.boughtIn += amount;
    m_boughtIn += amount;
    if (!s.inHand) {
        s.stack += s.rebuy;
        s.rebuy = 0;
        SendAll(SeatMessage(seat));
    }
}

// Moves the seat one step along: from 0 it asks for the rebuy and sets 1, from 1 it asks for the
// add-on and sets 2. TourneyAnswer relies on that value to know which answer is due.
void Table::OfferTourneyChips(int seat)
{
    SeatState& s = m_seats[size_t(seat)];
    const bool addOn = s.tourneyOffer == 1;
    CQZMessage offer = Named(msgtype::kRebuyPrompt);
    offer.Set("T", kTourneyAnswerSeconds);
    if (addOn)
        offer.Set("AO", "1");
    SendTo(s.person, offer);
    s.tourneyOffer = addOn ? 2 : 1;
    Log(std::string(addOn ? "add-on" : "rebuy") + " offered to " + s.name + "@" + Id());
}

void Table::TourneyAnswer(PersonId person, const CQZMessage& message)
{
    const int seat = SeatOf(person);
    const bool addOn = Text(message, "AO") == "1";
    const char* what = addOn ? "add-on" : "rebuy";
    // An answer counts only for the offer now open, so a repeated "yes" to the rebuy is turned
    // away and cannot be charged twice.
    if (seat < 0 || m_seats[size_t(seat)].tourneyOffer != (addOn ? 2 : 1)) {
        Log(std::string("tourney ") + what + " " + m_people[person].account + "@" + Id() + ": not offered");
        return;
    }
    SeatState& s = m_seats[size_t(seat)];
    const bool yes = Text(message, "RB") == "1";
    // A "no" never reaches the bank. The price is charged as real money whatever kind of table
    // this is.
    const bool paid = yes && m_bank.BuyIn(s.name, false, kTourneyPriceCents);
    if (paid)
        AddChips(seat, kTourneyChipsCents);
    Log(std::string("tourney ") + what + " " + s.name + "@" + Id() + ": " + (paid ? "yes" : yes ? "not paid" : "no"));
    // The add-on is offered whether the rebuy was bought, declined or not paid; 3 closes the
    // sequence.
    if (addOn)
        s.tourneyOffer = 3;
    else
        OfferTourneyChips(seat);
}

// Cashes out stack and waiting rebuy, but not what the seat has put into a pot, so it must not run
// while the seat is in a hand; Leave postpones it for that reason. The bank, the counter and the
// log line all need the old values and therefore come before the reset.
void Table::FreeSeat(int seat)
{
    SeatState& s = m_seats[size_t(seat)];
    if (!s.bot)
        m_bank.CashOut(s.name, m_table.playMoney, s.stack + s.rebuy, s.boughtIn);
    m_cashedOut += s.stack + s.rebuy;
    // Goes through everyone, because two connections of one account can point at the same seat.
    for (auto& [id, p] : m_people)
        if (p.seat == seat)
            p.seat = -1;
    Log("stand " + s.name + "@" + Id() + " " + Cents(s.stack + s.rebuy));
    s = SeatState{};
    CQZMessage gone = Named(kPlayerAction);
    gone.Set("X", TString(std::to_string(seat)));
    gone.Set("E", "1");
    SendAll(gone);
}

void Table::HoldSeat(int seat)
{
    SeatState& s = m_seats[size_t(seat)];
    if (!s.taken || !s.bot)
        return;
    Log("hold " + s.name + "@" + Id() + " seat " + std::to_string(seat));
    // The chips leave the table's count although the bank is not involved, since only a computer
    // player's seat gets this far.
    m_cashedOut += s.stack + s.rebuy;
    s = SeatState{};
    // Set after the reset, which would clear it. From here BuyIn refuses the seat and the
    // automatic choice passes over it.
    s.held = true;
    CQZMessage held = Named(kPlayerAction);
    held.Set("X", TString(std::to_string(seat)));
    held.Set("E", "1");
    held.Set("R", "1");
    SendAll(held);
}

void Table::Leave(PersonId person)
{
    const int seat = SeatOf(person);
    Log("leave " + m_people[person].account + "@" + Id());
    if (seat >= 0) {
        SeatState& s = m_seats[size_t(seat)];
        // A folded seat waits for the hand's end too: what it put in stays in the pot.
        if (m_inHand && s.inHand) {
            s.leaving = true;
            s.connected = false;
            // A pause is exempt because its deadline belongs to the whole table, and moving it
            // would cut the pause short for everyone.
            if (m_actor == seat && m_wait != Wait::kNone && m_wait != Wait::kPause)
                m_deadline = m_now; // folds at once
        } else {
            FreeSeat(seat);
        }
    }
    // Erased last, so that the person leaving still gets the message that the seat is empty.
    m_people.erase(person);
}

void Table::SitOut(PersonId person, bool out)
{
    const int seat = SeatOf(person);
    if (seat < 0)
        return;
    SeatState& s = m_seats[size_t(seat)];
    s.sitOutNext = out;
    // Sitting out during a hand is only noted in sitOutNext and the hand is played on; sitting
    // back in takes effect at once, even in mid-hand.
    if (!out || !s.inHand) {
        s.sittingOut = out;
        SendAll(SeatMessage(seat));
    }
    Log(std::string(out ? "sit out " : "sit in ") + s.name + "@" + Id());
}

void Table::MirrorSitOut(int seat)
{
    const SeatState& s = m_seats[size_t(seat)];
    if (s.bot)
        return;
    CQZMessage away = Named(kAwayState);
    away.Set("S", s.sittingOut ? "1" : "0");
    SendTo(s.person, away);
}

// Unlike Leave, this keeps the seat and its chips, so that Watch can hand them back to the same
// account.
void Table::Disconnect(PersonId person)
{
    const int seat = SeatOf(person);
    if (seat >= 0) {
        SeatState& s = m_seats[size_t(seat)];
        s.connected = false;
        s.person = 0;
        if (!s.inHand)
            s.sittingOut = true;
        // If the table is waiting for this seat, the deadline becomes now and the next Advance
        // runs the time-out.
        if (m_actor == seat &&
            (m_wait == Wait::kAction || m_wait == Wait::kDraw || m_wait == Wait::kPost || m_wait == Wait::kShow))
            m_deadline = m_now;
        // Removed before the broadcast, so nothing is sent to the lost link.
        m_people.erase(person);
        SendAll(SeatMessage(seat));
        Log("disconnected " + s.name + "@" + Id());
        return;
    }
    m_people.erase(person);
}

void Table::Chat(PersonId person, const CQZMessage& message)
{
    const std::string& account = m_people[person].account;
    // Guests have no account and may read the chat but not write.
    if (account.empty())
        return;
    CQZMessage echo = Named(kChat);
    echo.Set("N", TString(account));
    echo.Set("M", TString(Text(message, "M").substr(0, 200)));
    SendAll(echo);
    Log("chat " + account + "@" + Id() + ": " + Text(message, "M").substr(0, 200));
}

void Table::BotSays()
{
    static const char* const kLines[] = {"nice flop",         "gl all",           "that board looks scary",
                                         "hmm, let me think", "who has the ace?", "easy now",
                                         "wp everyone"};
    std::vector<int> bots;
    for (int k : SeatsInHand())
        if (m_seats[size_t(k)].bot)
            bots.push_back(k);
    if (bots.empty())
        return;
    // By the hand's number, so the deck's draws stay as the seed makes them.
    const std::string& name = m_seats[size_t(bots[m_handsDealt % bots.size()])].name;
    // Hand 9 with two computer players picks the second of them and, with seven lines, index 2:
    // "that board looks scary".
    const char* line = kLines[m_handsDealt % std::size(kLines)];
    CQZMessage chat = Named(kChat);
    chat.Set("N", TString(name));
    chat.Set("M", line);
    SendAll(chat);
    Log("chat " + name + "@" + Id() + ": " + line);
}

// An answer must come from the seat whose turn it is, carry the id of the pending query and fit
// what was asked. Failing the first two, it is ignored; failing the last, it sets m_badAnswer and
// leaves the wait and deadline running, so the person can still answer properly.
void Table::Answer(PersonId person, const CQZMessage& message)
{
    const int seat = SeatOf(person);
    const std::string who = m_people[person].account + "@" + Id();
    const std::string letter = Text(message, "R");
    const std::string amount = Text(message, "A");
    const bool pending =
        seat >= 0 && seat == m_actor &&
        (m_wait == Wait::kAction || m_wait == Wait::kDraw || m_wait == Wait::kPost || m_wait == Wait::kShow);
    // The id check stops a late answer to an earlier query from being applied to the next one.
    if (!pending || Text(message, "Q") != m_queryId) {
        Log("answer " + who + " " + letter + " ignored: no query of that id pending");
        return;
    }
    if (m_wait == Wait::kPost || m_wait == Wait::kShow) {
        TString offered;
        // The query sent doubles as the list of choices: a letter is accepted only if it was a key
        // in it, except "d". Requiring a single character also makes letter[0] below valid.
        if (letter.size() != 1 || !m_query.Get(TString(letter), offered) || letter == "d") {
            Log("answer " + who + " " + letter + " refused");
            m_badAnswer = true;
            return;
        }
        Log("answer " + who + " " + letter);
        if (m_wait == Wait::kShow)
            ApplyShow(seat, letter[0]);
        else
            ApplyPost(seat, letter[0]);
        return;
    }
    if (m_wait == Wait::kAction) {
        const std::optional<Answered> answered = ReadAnswer(m_offer, letter, amount);
        if (!answered) {
            Log("answer " + who + " " + letter + (amount.empty() ? "" : " " + amount) + " refused");
            m_badAnswer = true;
            return;
        }
        Log("answer " + who + " " + letter + (amount.empty() ? "" : " " + amount));
        ApplyAction(seat, answered->action, answered->to, "answer");
        return;
    }
    std::vector<std::pair<std::string, std::string>> fields;
    for (const auto& entry : message.Fields())
        fields.emplace_back(ToStd(entry.first), ToStd(entry.second));
    // An empty list is a valid draw that changes no cards; only a missing result is a refusal.
    const std::optional<std::vector<int>> places = ReadDraw(fields);
    if (!places) {
        Log("answer " + who + " draw refused");
        m_badAnswer = true;
        return;
    }
    std::string cards;
    for (int k : *places)
        cards += (cards.empty() ? "" : ",") + std::to_string(k);
    Log("answer " + who + " " + letter + (cards.empty() ? "" : " cards " + cards));
    ApplyDraw(seat, *places, "answer");
}

// With the error code passed in, a failing file lookup does not throw but counts as no file, and
// the table goes on dealing.
bool Table::IsHeld() const
{
    std::error_code ignored;
    return !m_settings.holdFile.empty() && std::filesystem::exists(m_settings.holdFile, ignored);
}

// Each pass either performs one due step or returns the time of the next one, so several overdue
// steps can run in a single call. The pass limit keeps a chain of steps that are always due from
// blocking the room's thread forever.
uint64_t Table::Advance(uint64_t nowMs)
{
    // Table time never runs backwards, even if a caller passes an earlier value.
    m_now = std::max(m_now, nowMs);
    for (int guard = 0; guard < 10000; ++guard) {
        if (m_wait == Wait::kNone) {
            if (m_inHand || m_people.empty())
                return kNever;
            // Looked at only between hands, so a hand under way is played to its end.
            if (IsHeld()) {
                // Said once a rest: from this line on no hand is under way and none starts.
                if (!m_resting)
                    Log("table " + Id() + " rests");
                m_resting = true;
                return m_now + kHoldLookMs;
            }
            m_resting = false;
            // When no hand can start there is nothing to time, and the table sleeps until
            // something comes in.
            if (!StartHand())
                return kNever;
            continue;
        }
        const bool asking =
            (m_wait == Wait::kAction || m_wait == Wait::kDraw || m_wait == Wait::kPost || m_wait == Wait::kShow) &&
            m_actor >= 0;
        // A refused answer matters only to the query it was given to, so the mark is dropped once
        // nobody is being asked.
        if (!asking)
            m_badAnswer = false;
        if (m_badAnswer && m_now >= m_halfTime && m_now < m_deadline) {
            // Asked again, same id, once.
            m_badAnswer = false;
            // With the half time gone, another refused answer cannot trigger a second repeat; only
            // the deadline is left.
            m_halfTime = kNever;
            const SeatState& s = m_seats[size_t(m_actor)];
            SendTo(s.person, m_query);
            Log("query " + s.name + "@" + Id() + " " + ToStd(m_queryType) + " again");
            continue;
        }
        // After a refused answer the table must wake for the repeat as well. With a half time of
        // 20000 and a deadline of 30000, a bad answer at 15000 gives 20000; without one the result
        // is 30000.
        if (m_now < m_deadline)
            return m_badAnswer ? std::min(m_deadline, m_halfTime) : m_deadline;
        if (m_wait == Wait::kPause) {
            // Cleared before the step runs, because the step may set a new wait and deadline that
            // clearing afterwards would wipe out.
            m_wait = Wait::kNone;
            m_deadline = kNever;
            (this->*m_next)();
        } else {
            TimeOut();
        }
    }
    return m_now; // never reached in play; the loop would run again at once
}

} // namespace room
