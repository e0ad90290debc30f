// The hand's course at a table: forced bets, cards, betting rounds, draws and the showdown.
#include <algorithm>
#include <map>

#include "framework/amount.h"
#include "protocol/message_types.h"
#include "server/room/engine/table.h"
#include "server/room/engine/texts.h"
#include "server/room/rules/badugi.h"
#include "server/room/rules/blinds.h"
#include "server/room/rules/stud.h"
#include "server/room/table/bot.h"
#include "server/room/table/pots.h"
#include "server/room/wire/best_hand.h"

namespace room {
namespace {

// These aliases name the message ids that Named() turns into messages below; several differ from
// the name in msgtype, such as kBoard for kDealCards and kAward for kCollectChips.
constexpr int32_t kNewHand = msgtype::kNewHand;
constexpr int32_t kDealer = msgtype::kDealer;
constexpr int32_t kQuery = msgtype::kQuery;
constexpr int32_t kTurn = msgtype::kTurn;
constexpr int32_t kPlayerAction = msgtype::kPlayerAction;
constexpr int32_t kSeatCards = msgtype::kSeatCards;
constexpr int32_t kAdvance = msgtype::kAdvanceActions;
constexpr int32_t kCollect = msgtype::kCollectPots;
constexpr int32_t kBoard = msgtype::kDealCards;
constexpr int32_t kBestHand = msgtype::kBestHand;
constexpr int32_t kFold = msgtype::kFold;
constexpr int32_t kShowSeat = msgtype::kShowSeatCards;
constexpr int32_t kAward = msgtype::kCollectChips;
constexpr int32_t kReset = msgtype::kResetForNewHand;
constexpr int32_t kShowCards = msgtype::kAllSeatCards;
// The one id given as a number here. It goes to a person as soon as its answer, or the timeout
// standing in for one, has been applied.
constexpr int32_t kQueryOver = 32;
constexpr int32_t kPotCaption = msgtype::kPotsUpdate;
// In this code the message carries plain text for everyone in its "M" field: the showdown notice
// and the lines saying who won.
constexpr int32_t kStatus = msgtype::kTourneyStart;
constexpr int32_t kPocket = msgtype::kPocketCards;
constexpr int32_t kDrawRound = msgtype::kDrawRound;
constexpr int32_t kDrawn = msgtype::kDrawResult;

// Play-by-play kinds of "_L".
constexpr int kLineAction = 6;
constexpr int kLineResult = 2;

// Numbers travel in messages as decimal text, so seats, cards and counts pass through here; money
// goes through Cents() instead.
TString N(int64_t value)
{
    return TString(std::to_string(value));
}

} // namespace

// Writes the line into the message as well as into the hand's history, so it has to be called
// before the message is sent. Outside a hand the history is left alone and only the message gets
// the text.
void Table::PlayLine(const std::string& line, int kind, CQZMessage& message)
{
    if (m_inHand)
        m_handLines.push_back(line);
    message.Set("_D", TString(line));
    message.Set("_L", N(kind));
}

// The result is in ascending seat order, and ActingOrder's binary search depends on that. A folded
// seat keeps inHand set but is left out here; code that must count its money tests inHand by
// itself.
std::vector<int> Table::SeatsInHand() const
{
    std::vector<int> seats;
    for (int k = 0; k < int(m_seats.size()); ++k)
        if (m_seats[size_t(k)].inHand && !m_seats[size_t(k)].folded)
            seats.push_back(k);
    return seats;
}

// Rotates the list of live seats so that it starts at the first one at or after the given seat.
// With seats 1, 3 and 6 in and first = 4 the order is 6, 1, 3. When first lies beyond the last
// live seat, the list comes back unrotated.
std::vector<int> Table::ActingOrder(int first) const
{
    const std::vector<int> in = SeatsInHand();
    std::vector<int> order;
    const auto start = std::lower_bound(in.begin(), in.end(), first);
    order.insert(order.end(), start, in.end());
    order.insert(order.end(), in.begin(), start);
    return order;
}

// Each seat's put grows over the whole hand, so the sum covers earlier streets, the bets still in
// front of the seats and what folded players left behind. It drops to zero once the pot is paid,
// so read it before that.
int64_t Table::PotTotal() const
{
    int64_t pot = 0;
    for (const SeatState& s : m_seats)
        pot += s.put;
    return pot;
}

int Table::StreetCount() const
{
    return IsStud(m_game) ? 5 : 4;
}

std::string Table::StreetName() const
{
    static const char* const kBoardStreets[] = {"preflop", "flop", "turn", "river"};
    static const char* const kStudStreets[] = {"third", "fourth", "fifth", "sixth", "seventh"};
    static const char* const kDrawStreets[] = {"predraw", "draw1", "draw2", "draw3"};
    // The clamp keeps the index inside the table of names whatever m_street holds. The stud table
    // has five entries and the other two have four, which is what StreetCount() returns for them.
    const auto street = size_t(std::clamp(m_street, 0, StreetCount() - 1));
    return IsStud(m_game)            ? kStudStreets[street]
           : m_game == Game::kBadugi ? kDrawStreets[street]
                                     : kBoardStreets[street];
}

// Blind games: small and big blind from the stakes (in fixed limit, half the small bet and the
// small bet). Stud: an ante of a fifth and a bring-in of half the small bet.
Round Table::RoundFor(int street) const
{
    // Gives the state a betting round starts from; BeginBetting may still add the open pair bet.
    // The pot is read from the seats, so posts must already have been added to put.
    Round round;
    const int64_t low = m_table.lowCents, high = m_table.highCents;
    const bool fixed = m_limit == Limit::kFixed;
    round.pot = PotTotal();
    if (IsStud(m_game)) {
        // In fixed limit stud the first two streets use the low stake and the third onwards the
        // high one. Outside fixed limit the unit stays at the low stake throughout.
        round.unit = fixed && street >= 2 ? high : low;
        // Integer halves are rounded down, so a low stake of 1 cent would give a bring-in of 0;
        // the floor of 1 keeps it a real bet. A low stake of 100 gives 50.
        if (street == 0)
            round.bringIn = std::max<int64_t>(1, low / 2);
        return round;
    }
    // With fixed stakes of 100 and 200 the unit is 100 on streets 0 and 1 and 200 after that. In
    // the other limits it is the high stake, which is the big blind there, on every street.
    round.unit = fixed ? (street < 2 ? low : high) : high;
    if (street == 0) {
        const int64_t big = fixed ? low : high;
        // The bet to match comes from what the seats really posted, not from the nominal big
        // blind, so a short post counts for no more than was put in. On later streets highBet
        // keeps its initial value, as EndRound has cleared the bets.
        for (const SeatState& s : m_seats)
            if (s.inHand)
                round.highBet = std::max(round.highBet, s.bet);
        round.lastRaise = big;
        // The posted blind counts as the first bet of the round. This also lets ApplyAction tell a
        // raise over a blind from the completion of a bring-in, where highBet is above 0 while
        // bets is still 0.
        round.bets = round.highBet > 0 ? 1 : 0;
    }
    return round;
}

// Only records what comes next and when, and returns at once. A caller should do nothing more to
// the hand after this, since m_wait, m_deadline and m_next now describe its next step.
void Table::Pause(uint32_t ms, void (Table::*next)())
{
    m_wait = Wait::kPause;
    m_deadline = m_now + ms;
    m_next = next;
}

// Settles what seats asked for since the last hand, then starts a new one if enough players are
// ready. On false no hand has begun, but the seat changes have still been made. On true the cards
// are not out yet: QueuePosts takes over for the forced bets.
bool Table::StartHand()
{
    // Between hands: chips added, seats left, sit-outs taken.
    for (int k = 0; k < int(m_seats.size()); ++k) {
        SeatState& s = m_seats[size_t(k)];
        if (!s.taken)
            continue;
        // Added chips wait in rebuy until this point so that a stack can't grow in the middle of a
        // hand. Clearing rebuy at once keeps them from being added twice.
        s.stack += s.rebuy;
        s.rebuy = 0;
        if (s.leaving) {
            FreeSeat(k);
            continue;
        }
        // A person sits out when disconnected or without chips, even without asking to. A bot sits
        // out only on request here; one with an empty stack is kept out by the stack test below.
        const bool out = s.sitOutNext || (!s.bot && (!s.connected || s.stack == 0));
        if (out != s.sittingOut) {
            s.sittingOut = out;
            SendAll(SeatMessage(k));
            MirrorSitOut(k);
        }
    }
    std::vector<int> ready;
    for (int k = 0; k < int(m_seats.size()); ++k) {
        const SeatState& s = m_seats[size_t(k)];
        if (s.taken && !s.sittingOut && s.stack > 0)
            ready.push_back(k);
    }
    // Computer players alone play no hands.
    const bool person = std::any_of(ready.begin(), ready.end(), [&](int k) { return !m_seats[size_t(k)].bot; });
    // Two ready bots are enough as long as somebody is in m_people, even if that person isn't
    // among the ready seats. With nobody there, at least one ready person is needed.
    if (ready.size() < 2 || (!person && m_people.empty()))
        return false;
    const int dealer = SeatAfter(ready, m_dealer);
    // Who waits for the big blind comes in when it is theirs, or when nobody else would play.
    std::vector<int> dealt;
    // Stud has no blinds, and -1 matches no seat. Seats still waiting for the big blind are then
    // left out, unless fewer than two others remain and everyone ready is dealt in.
    const int bigBlind = IsStud(m_game) ? -1 : OrderOfBlinds(ready, dealer).bigBlind;
    for (int k : ready)
        if (!m_seats[size_t(k)].waitsForBigBlind || k == bigBlind)
            dealt.push_back(k);
    if (dealt.size() < 2)
        dealt = ready;
    for (int k : dealt)
        m_seats[size_t(k)].waitsForBigBlind = false;

    ++m_handsDealt;
    // The id joins table and hand count: table 7 and its 12th hand give 7000012. The cast makes
    // the multiplication 64 bits wide, so a large table id doesn't overflow.
    m_handId = std::to_string(uint64_t(m_table.id) * 1000000 + m_handsDealt);
    m_handLines.clear();
    // The button was worked out over all ready seats, and its seat may have been left out as
    // waiting for the big blind. In that case it moves to the next seat that is really dealt in.
    m_dealer = std::find(dealt.begin(), dealt.end(), dealer) != dealt.end() ? dealer : SeatAfter(dealt, m_dealer);
    m_inHand = true;
    m_street = 0;
    m_drawRound = 0;
    m_board.clear();
    m_discards.clear();
    // Each hand builds a fresh deck from the table's generator, so nothing dealt or discarded
    // earlier carries over.
    m_deck.emplace(m_rng);
    for (int k : dealt) {
        m_seats[size_t(k)].ClearHand(true);
        m_seats[size_t(k)].put = 0;
    }
    // The reset goes out before the new hand's id and the button, so what clients show of the old
    // hand is cleared before the new hand is announced.
    SendAll(Named(kReset));
    CQZMessage start = Named(kNewHand);
    start.Set("H", TString(m_handId));
    SendAll(start);
    CQZMessage button = Named(kDealer);
    button.Set("X", N(m_dealer));
    SendAll(button);
    Log("table " + Id() + " hand " + m_handId + " start");
    m_roundPot = 0;
    QueuePosts();
    return true;
}

// Deals one card at a time around the table, starting left of the dealer. Cards from index
// faceUpFrom on lie face up: with count 3 and faceUpFrom 2, the first two are down and the third
// is up. A faceUpFrom equal to count keeps them all hidden.
void Table::DealPocket(int count, int faceUpFrom)
{
    for (int round = 0; round < count; ++round)
        for (int k : ActingOrder(SeatAfter(SeatsInHand(), m_dealer))) {
            SeatState& s = m_seats[size_t(k)];
            s.cards.push_back(m_deck->Deal());
            s.up.push_back(round >= faceUpFrom);
        }
}

// Every person learns what it may see of the seats' cards: its own, and what lies face up.
void Table::SendPocket()
{
    // A stud seat knows its own cards before the street is dealt, so its newest card flies in
    // with the others'.
    if (IsStud(m_game))
        for (int k : SeatsInHand())
            if (!m_seats[size_t(k)].bot)
                SendOwnCards(k, false);
    for (const auto& [id, person] : m_people) {
        CQZMessage m = Named(kPocket);
        for (int k : SeatsInHand()) {
            const SeatState& s = m_seats[size_t(k)];
            // Stud shows a person its own seat through its own message.
            if (k == person.seat && IsStud(m_game))
                continue;
            for (size_t c = 0; c < s.cards.size(); ++c) {
                // The number 52 is sent in place of a card this person may not see. The choice is
                // made separately for each recipient, so this message can't be built once and sent
                // to all.
                const bool shown = k == person.seat || s.up[c];
                m.Set(TString("S" + std::to_string(k) + "C" + std::to_string(c)), N(shown ? s.cards[c] : 52));
            }
        }
        m_outbox.Send(id, m);
    }
    // In the other games the seat's own message follows the deal, the reverse of the stud order
    // above.
    if (!IsStud(m_game))
        for (int k : SeatsInHand())
            if (!m_seats[size_t(k)].bot)
                SendOwnCards(k, false);
}

// Sends a person its own cards and the best hand they make with the board. Call it after either
// has changed, since the hand is worked out afresh here. Bots get nothing. The dealt flag, used
// after a draw, only adds the "SD" mark.
void Table::SendOwnCards(int seat, bool dealt)
{
    const SeatState& s = m_seats[size_t(seat)];
    if (s.bot)
        return;
    const Fields best = BestHandFields(m_game, s.cards, m_board);
    CQZMessage cards = Named(kSeatCards);
    cards.Set("X", N(seat));
    for (size_t c = 0; c < s.cards.size(); ++c)
        cards.Set(TString("C" + std::to_string(c)), N(s.cards[c]));
    // In stud and badugi the fields of the best hand ride along with the cards as well; in the
    // other games they come only in the separate message below.
    if (IsStud(m_game) || m_game == Game::kBadugi)
        for (const auto& [key, value] : best)
            cards.Set(TString(key), TString(value));
    if (dealt)
        cards.Set("SD", "1");
    SendTo(s.person, cards);
    CQZMessage hand = Named(kBestHand);
    for (const auto& [key, value] : best)
        hand.Set(TString(key), TString(value));
    SendTo(s.person, hand);
}

// Picks the first seat to act and opens the round for m_street, so the street must be advanced and
// its cards dealt before this is called. It ends in AskNext, which may close the round again at
// once if no seat has to act.
void Table::BeginBetting()
{
    int first = -1;
    const std::vector<int> in = SeatsInHand();
    if (IsStud(m_game)) {
        std::vector<UpCards> showing;
        for (int k : in) {
            UpCards up{k, {}};
            // Only face-up cards decide who opens in stud. The hidden ones are left out, or the
            // order of play would give away something about them.
            for (size_t c = 0; c < m_seats[size_t(k)].cards.size(); ++c)
                if (m_seats[size_t(k)].up[c])
                    up.cards.push_back(m_seats[size_t(k)].cards[c]);
            showing.push_back(up);
        }
        first = m_street == 0 ? BringInSeat(showing) : OpeningSeat(showing);
    } else if (m_street == 0) {
        first = OrderOfBlinds(in, m_dealer).firstToAct;
    } else {
        // After the first street of a blind game the action starts with the first live seat left
        // of the dealer, wherever the blinds were.
        first = SeatAfter(in, m_dealer);
    }
    Round round = RoundFor(m_street);
    // In fixed limit Game::kStud, an open pair on fourth street allows a bet at the high stake
    // although the unit is still the low one. With stakes of 100 and 200 that is a bet of 200
    // where 100 is the unit.
    if (IsStud(m_game) && m_street == 1 && m_game == Game::kStud && m_limit == Limit::kFixed) {
        std::vector<UpCards> showing;
        for (int k : in) {
            UpCards up{k, {}};
            for (size_t c = 0; c < m_seats[size_t(k)].cards.size(); ++c)
                if (m_seats[size_t(k)].up[c])
                    up.cards.push_back(m_seats[size_t(k)].cards[c]);
            showing.push_back(up);
        }
        if (ShowsOpenPair(showing))
            round.openPairBet = m_table.highCents;
    }
    std::vector<Player> players;
    // The round gets the players in the order they act, with their current bets. Blinds already
    // posted therefore count towards what each must call.
    for (int k : ActingOrder(first)) {
        const SeatState& s = m_seats[size_t(k)];
        players.push_back({k, s.stack, s.bet, false});
    }
    m_round.emplace(m_limit, round, players);
    Log("table " + Id() + " hand " + m_handId + " " + StreetName());
    AskNext();
}

// Drives the betting: Ask opens a seat's turn, ApplyAction settles it and comes back here. A
// negative ToAct() means nobody is left to act and the round is over.
void Table::AskNext()
{
    if (m_round->ToAct() < 0)
        EndRound();
    else
        Ask(m_round->ToAct());
}

// Opens a seat's turn without waiting for it. A person gets a query; a bot gets only a deadline,
// after which TimeOut lets it move. m_offer and m_wait have to be set before SendQuery, which
// builds its buttons from them.
void Table::Ask(int seat)
{
    SeatState& s = m_seats[size_t(seat)];
    m_actor = seat;
    m_offer = OfferFor(m_limit, m_round->State(), m_round->Options());
    CQZMessage turn = Named(kTurn);
    turn.Set("X", N(seat));
    turn.Set("O", "1");
    SendAll(turn);
    m_wait = Wait::kAction;
    m_badAnswer = false;
    m_halfTime = kNever;
    // The others in the hand may choose what they will do when their turn comes.
    const Round& r = m_round->State();
    for (int k : SeatsInHand()) {
        const SeatState& o = m_seats[size_t(k)];
        if (k == seat || o.bot || o.stack == 0)
            continue;
        CQZMessage advance = Named(kAdvance);
        // The amount to call is capped at the seat's stack and can't go below zero. With a high
        // bet of 1000, 400 already in and a stack of 300, the seat owes 600 but is shown 300.
        advance.Set("C", TString(Cents(std::min(o.stack, std::max<int64_t>(0, r.highBet - o.bet)))));
        if (m_limit == Limit::kFixed)
            advance.Set("R", TString(Cents(r.highBet + r.unit)));
        SendTo(o.person, advance);
    }
    if (s.bot) {
        // The inner min keeps the unsigned subtraction from wrapping round when the minimum delay
        // is set above the maximum. A range of 500 to 1500 gives a span of 1000; a reversed range
        // gives 0, and the bot then waits just the minimum.
        const uint32_t span = m_settings.botDelayMaxMs - std::min(m_settings.botDelayMinMs, m_settings.botDelayMaxMs);
        m_deadline = m_now + m_settings.botDelayMinMs + (span ? m_rng.Below(span + 1) : 0);
        return;
    }
    SendQuery(seat, "ACTION");
}

// Builds and sends the question for the current m_wait, so callers set that first along with
// whatever it reads: m_offer, m_posts or m_showAlone. Each query gets a new id from m_queryCount,
// which sets it apart from those before it.
void Table::SendQuery(int seat, const char* kind)
{
    SeatState& s = m_seats[size_t(seat)];
    m_queryId = std::to_string(++m_queryCount);
    m_queryType = kind;
    m_query = Named(kQuery);
    m_query.Set("Q", TString(m_queryId));
    m_query.Set("T", kind);
    m_query.Set("IT", TString(m_queryId));
    if (m_wait == Wait::kShow) {
        // The letters swap meaning between the two questions: "a" is to show after an uncontested
        // win, but to muck after a loss. ApplyShow and TimeOut rely on the same mapping.
        m_query.Set("a", m_showAlone ? "Show" : "Muck");
        m_query.Set("b", m_showAlone ? "Don't Show" : "Show");
    }
    if (m_wait == Wait::kPost) {
        const Post& post = m_posts[m_postNext];
        m_query.Set("a", TString(std::string("Post ") + post.caption));
        m_query.Set("b", "Sit Out");
        if (std::string_view(post.kind) == "POSTBLIND_N")
            m_query.Set("c", "Wait for Big Blind");
    }
    if (m_wait == Wait::kAction) {
        for (const auto& [key, caption] : m_offer.captions)
            m_query.Set(TString(key), TString(caption));
        if (m_offer.amounts) {
            m_query.Set("MIN", TString(m_offer.min));
            m_query.Set("MAX", TString(m_offer.max));
        }
    }
    // A seat whose person is gone answers nothing: it times out at once.
    const bool present = s.connected && !s.leaving && m_people.count(s.person);
    // For an absent person the deadline is the present moment and no query is sent. The turn still
    // ends through TimeOut, so absent and slow players take the same path.
    m_deadline = m_now + (present ? m_settings.turnTimeMs : 0);
    m_halfTime = m_now + m_settings.turnTimeMs / 2;
    if (present) {
        SendTo(s.person, m_query);
        Log("query " + s.name + "@" + Id() + " " + kind);
    }
}

// Settles one turn: tries the action on the round, copies the outcome to the seat, tells the table
// and goes on to the next player. The amount in "to" is passed to the round as it is, and the
// round decides whether it is allowed.
void Table::ApplyAction(int seat, Action action, int64_t to, const char* how)
{
    SeatState& s = m_seats[size_t(seat)];
    // State and choices are copied before acting because Act changes them. The captions below and
    // the fallback need to know what the seat was facing, not what it left behind.
    const Round before = m_round->State();
    const Choices choices = m_round->Options();
    if (!m_round->Act(action, to)) {
        // What cannot be done becomes a check, or a fold when there is something to call.
        action = choices.call == 0 || BringsIn(before) ? Action::kCheckOrCall : Action::kFold;
        m_round->Act(action, 0);
    }
    for (const Player& p : m_round->Players())
        if (p.seat == seat) {
            // The round keeps a seat's total bet for the street, so only the difference leaves the
            // stack. Going from 200 to 600 takes 400 more, and put, which runs over the whole
            // hand, grows by the same 400.
            const int64_t added = p.bet - s.bet;
            s.put += added;
            s.stack -= added;
            s.bet = p.bet;
            s.folded = p.folded;
        }
    std::string caption;
    switch (action) {
    case Action::kFold: caption = "Fold"; break;
    case Action::kCheckOrCall: caption = BringsIn(before) ? "Bring In" : choices.call == 0 ? "Check" : "Call"; break;
    case Action::kBetOrRaise:
        // A bring-in is less than a full bet, so raising it to one is called completing. That
        // holds for the seat that owes the bring-in and for a later one that finds a high bet with
        // no full bet counted yet.
        caption = BringsIn(before) || (before.highBet > 0 && before.bets == 0) ? "Complete"
                  : before.highBet == 0                                        ? "Bet"
                                                                               : "Raise";
        break;
    }
    if (s.stack == 0 && action != Action::kFold)
        caption = "All-In";
    m_wait = Wait::kNone;
    m_deadline = kNever;
    if (!s.bot)
        SendTo(s.person, Named(kQueryOver));
    CQZMessage turn = Named(kTurn);
    turn.Set("X", N(seat));
    turn.Set("O", "0");
    SendAll(turn);
    CQZMessage acted = Named(kPlayerAction);
    acted.Set("X", N(seat));
    acted.Set("F", TString(Cents(s.bet)));
    acted.Set("B", TString(ChipsText(seat)));
    acted.Set("T", TString(caption));
    std::string line = s.name + ": " + caption;
    // The amount is the seat's whole bet on this street, not just what it added. A check is
    // excluded by its caption because a big blind that checks still has its blind in front of it.
    if (action != Action::kFold && s.bet > 0 && caption != "Check")
        line += " " + Cents(s.bet);
    PlayLine(line, kLineAction, acted);
    SendAll(acted);
    if (action == Action::kFold) {
        CQZMessage fold = Named(kFold);
        fold.Set("X", N(seat));
        fold.Set("C", "fold");
        SendAll(fold);
    }
    (void)how;
    // This must come last: it may end the round, which destroys m_round, and run on into the next
    // stage of the hand.
    AskNext();
}

// Closes the betting: returns the part of a bet nobody matched, gathers the rest into pots, then
// picks the next stage. One seat left wins at once, the last street leads to the showdown, and
// otherwise a draw or a new street follows after a pause.
void Table::EndRound()
{
    m_round.reset();
    m_actor = -1;
    // An uncalled bet goes back.
    int top = -1;
    int64_t second = 0;
    for (int k = 0; k < int(m_seats.size()); ++k) {
        const SeatState& s = m_seats[size_t(k)];
        if (!s.inHand)
            continue;
        // Finds the highest bet and the next one below it in a single pass, counting folded seats
        // too, since their chips stay in. With bets of 200, 500 and a folded 300, top is 500 and
        // second ends at 300, so 200 goes back. On a tie second equals top and nothing does.
        if (top < 0 || s.bet > m_seats[size_t(top)].bet) {
            if (top >= 0)
                second = std::max(second, m_seats[size_t(top)].bet);
            top = k;
        } else {
            second = std::max(second, s.bet);
        }
    }
    if (top >= 0 && m_seats[size_t(top)].bet > second) {
        SeatState& s = m_seats[size_t(top)];
        const int64_t back = s.bet - second;
        s.bet -= back;
        // The refund comes out of put as well as bet. The pots below are built from put, so
        // otherwise the returned chips would be in the stack and in the pot at once.
        s.put -= back;
        s.stack += back;
        CQZMessage returned = Named(kPlayerAction);
        returned.Set("X", N(top));
        returned.Set("F", TString(Cents(s.bet)));
        returned.Set("B", TString(ChipsText(top)));
        SendAll(returned);
    }
    bool any = false;
    CQZMessage collect = Named(kCollect);
    for (int k = 0; k < int(m_seats.size()); ++k) {
        SeatState& s = m_seats[size_t(k)];
        if (s.bet > 0) {
            any = true;
            collect.Set(TString("P0C" + std::to_string(k)), TString(Cents(s.bet)));
            collect.Set(TString("P0M" + std::to_string(k)), "0");
        }
        s.bet = 0;
    }
    // The pots are rebuilt from what each seat has put in since the hand began, so the totals sent
    // are running totals and not this round's share. If nobody bet, neither the captions nor the
    // collection are sent.
    const std::vector<Pot> pots = BuildPots(Stakes());
    for (size_t i = 0; i < pots.size(); ++i) {
        collect.Set(TString("P" + std::to_string(i) + "T"), TString(Cents(pots[i].amount)));
        CQZMessage caption = Named(kPotCaption);
        caption.Set("X", N(int64_t(i)));
        caption.Set("A", TString(Cents(pots[i].amount)));
        if (any)
            SendAll(caption);
    }
    if (any)
        SendAll(collect);
    m_roundPot = PotTotal();

    const std::vector<int> in = SeatsInHand();
    if (in.size() == 1)
        return AwardAlone(in[0]);
    if (m_street + 1 >= StreetCount())
        return Showdown();
    Pause(m_settings.pauseMs / 2, m_game == Game::kBadugi ? &Table::BeginDraw : &Table::NextStreet);
}

// Advances the street, deals for it and opens its betting round. Badugi doesn't come through here;
// AskDraw advances its street once the drawing is done.
void Table::NextStreet()
{
    ++m_street;
    const std::vector<int> in = SeatsInHand();
    if (IsStud(m_game)) {
        // Street 4 is the last in stud. The test runs before anything is dealt, so either every
        // live seat gets a card of its own or all of them share one.
        if (m_street == 4 && NeedsSharedCard(m_deck->Left(), in.size())) {
            // Too few cards for everyone: one card in the middle that every seat plays.
            const int shared = m_deck->Deal();
            m_board.push_back(shared);
            for (int k : in) {
                // The shared card is added to each live hand as a face-up card as well as to
                // m_board, which keeps cards and up the same length for the code that walks them
                // together.
                m_seats[size_t(k)].cards.push_back(shared);
                m_seats[size_t(k)].up.push_back(true);
            }
            CQZMessage board = Named(kBoard);
            board.Set("C2", N(shared));
            SendAll(board);
        } else {
            for (int k : ActingOrder(SeatAfter(in, m_dealer))) {
                m_seats[size_t(k)].cards.push_back(m_deck->Deal());
                // The last stud card goes face down; those on the streets dealt here before it go
                // face up.
                m_seats[size_t(k)].up.push_back(m_street < 4);
            }
        }
        SendPocket();
    } else {
        // The flop brings three cards, the turn and river one each. The key number is the board's
        // size before the card is added, so the flop fills C0 to C2, the turn C3 and the river C4.
        const size_t count = m_street == 1 ? 3 : 1;
        CQZMessage board = Named(kBoard);
        for (size_t c = 0; c < count; ++c) {
            board.Set(TString("C" + std::to_string(m_board.size())), N(m_deck->Deal()));
            TString value;
            board.Get(TString("C" + std::to_string(m_board.size())), value);
            m_board.push_back(std::stoi(ToStd(value)));
        }
        SendAll(board);
        for (int k : in)
            SendOwnCards(k, false);
    }
    if (m_street == 1 && m_settings.tableChat)
        BotSays();
    BeginBetting();
}

// Fixes the drawing order once, from the dealer's left, and then asks seat by seat. No one can
// fold during a draw, so the saved order stays valid until the end.
void Table::BeginDraw()
{
    ++m_drawRound;
    CQZMessage round = Named(kDrawRound);
    round.Set("R", N(m_drawRound));
    SendAll(round);
    m_drawOrder = ActingOrder(SeatAfter(SeatsInHand(), m_dealer));
    m_drawNext = 0;
    Log("table " + Id() + " hand " + m_handId + " draw" + std::to_string(m_drawRound));
    AskDraw();
}

void Table::AskDraw()
{
    if (m_drawNext >= m_drawOrder.size()) {
        // The street moves on only after the last seat has drawn. During the first draw
        // m_drawRound is already 1 while m_street is still 0, and the betting that follows is on
        // street 1.
        ++m_street;
        BeginBetting();
        return;
    }
    const int seat = m_drawOrder[m_drawNext];
    SeatState& s = m_seats[size_t(seat)];
    m_actor = seat;
    m_wait = Wait::kDraw;
    m_badAnswer = false;
    m_halfTime = kNever;
    if (s.bot) {
        const uint32_t span = m_settings.botDelayMaxMs - std::min(m_settings.botDelayMinMs, m_settings.botDelayMaxMs);
        m_deadline = m_now + m_settings.botDelayMinMs + (span ? m_rng.Below(span + 1) : 0);
        return;
    }
    SendQuery(seat, "DRAW");
}

// Swaps the cards at the given places for new ones and moves on to the next seat. An empty list
// means standing pat, which is also what a timeout passes.
void Table::ApplyDraw(int seat, const std::vector<int>& places, const char* how)
{
    SeatState& s = m_seats[size_t(seat)];
    std::vector<int> thrown;
    for (int k : places)
        if (k >= 0 && k < int(s.cards.size()))
            thrown.push_back(s.cards[size_t(k)]);
    const Draw draw = DrawCards(*m_deck, m_discards, thrown);
    for (size_t i = 0; i < thrown.size(); ++i) {
        if (i < draw.cards.size()) {
            s.cards[size_t(places[i])] = draw.cards[i];
        } else {
            // No card left to give: the seat keeps this one, so it leaves the pile.
            const auto it = std::find(m_discards.begin(), m_discards.end(), thrown[i]);
            if (it != m_discards.end())
                m_discards.erase(it);
        }
    }
    // Counts the cards really replaced, which can be fewer than were thrown. Three thrown and two
    // received gives 2, and that is the number the table is told.
    s.drawn = int(std::min(thrown.size(), draw.cards.size()));
    m_wait = Wait::kNone;
    m_deadline = kNever;
    if (!s.bot)
        SendTo(s.person, Named(kQueryOver));
    CQZMessage drawn = Named(kDrawn);
    drawn.Set("X", N(seat));
    drawn.Set("D", N(s.drawn));
    if (draw.reshuffled)
        drawn.Set("RS", "1");
    PlayLine(s.name + (s.drawn ? ": draws " + std::to_string(s.drawn) : std::string(": stands pat")), kLineAction,
             drawn);
    SendAll(drawn);
    SendOwnCards(seat, true);
    (void)how;
    ++m_drawNext;
    AskDraw();
}

// Seats still in from the dealer's left (the order odd chips go), then the folded ones.
std::vector<Stake> Table::Stakes() const
{
    // Folded seats are included so that their chips count in the pots, but marked so that they
    // can't win them. The seats still in come first, in the order that matters for odd chips.
    std::vector<Stake> stakes;
    for (int k : ActingOrder(SeatAfter(SeatsInHand(), m_dealer)))
        stakes.push_back({k, m_seats[size_t(k)].put, false});
    for (int k = 0; k < int(m_seats.size()); ++k)
        if (m_seats[size_t(k)].inHand && m_seats[size_t(k)].folded)
            stakes.push_back({k, m_seats[size_t(k)].put, true});
    return stakes;
}

// Works out who gets what from the current puts, hands and board without changing anything.
// Showdown uses it to see who wins, and Reveal calls it again to pay, so put has to stay untouched
// between the two. The number in each pair is the index of the pot.
std::vector<std::pair<size_t, Share>> Table::Shares() const
{
    const std::vector<int> in = SeatsInHand();
    std::vector<ShownHand> hands;
    for (int k : in)
        hands.push_back(Rate(m_game, k, m_seats[size_t(k)].cards, m_board));
    const std::vector<Pot> pots = BuildPots(Stakes());
    std::vector<std::pair<size_t, Share>> shares;
    for (size_t i = 0; i < pots.size(); ++i)
        for (const Share& share : AwardPot(pots[i], hands, IsHiLo(m_game)))
            shares.emplace_back(i, share);
    return shares;
}

// Decides who may hide a losing hand before any card is shown. Winners and bots aren't asked and
// are shown in any case. A share of any one pot, side pots included, counts as winning.
void Table::Showdown()
{
    Log("table " + Id() + " hand " + m_handId + " showdown");
    // A person whose hand wins nothing may muck it rather than show it.
    const auto shares = Shares();
    m_showQueue.clear();
    m_mucked.clear();
    m_showAlone = false;
    for (int k : SeatsInHand()) {
        const bool wins = std::any_of(shares.begin(), shares.end(), [&](const auto& s) { return s.second.seat == k; });
        if (!wins && !m_seats[size_t(k)].bot)
            m_showQueue.push_back(k);
    }
    m_showNext = 0;
    AskShow();
}

// Asks the queued seats one after another; ApplyShow moves the index on and returns here. An empty
// queue goes straight to the payout, by the route that m_showAlone selects.
void Table::AskShow()
{
    if (m_showNext >= m_showQueue.size())
        return m_showAlone ? PayAlone() : Reveal();
    const int seat = m_showQueue[m_showNext];
    m_actor = seat;
    m_wait = Wait::kShow;
    m_badAnswer = false;
    m_halfTime = kNever;
    SendQuery(seat, m_showAlone ? "SHOWWON" : "MUCKLOST");
}

void Table::ApplyShow(int seat, char choice)
{
    const SeatState& s = m_seats[size_t(seat)];
    m_wait = Wait::kNone;
    m_deadline = kNever;
    m_actor = -1;
    SendTo(s.person, Named(kQueryOver));
    // MUCKLOST: "a" mucks; SHOWWON: "a" shows.
    const bool show = m_showAlone ? choice == 'a' : choice == 'b';
    if (!show)
        m_mucked.insert(seat);
    ++m_showNext;
    AskShow();
}

// Shows the hands that weren't mucked, pays every pot and writes the result. Hidden hands remain
// in the rating and the shares; they won nothing, so hiding them doesn't change who is paid.
void Table::Reveal()
{
    CQZMessage shown = Named(kShowCards);
    for (int k : SeatsInHand()) {
        if (!m_mucked.count(k))
            ShowCards(k, shown);
    }
    SendAll(shown);
    CQZMessage status = Named(kStatus);
    status.Set("M", "Showdown!");
    SendAll(status);
    for (int k : m_mucked) {
        CQZMessage muck = Named(kFold);
        muck.Set("X", N(k));
        muck.Set("C", "muck");
        PlayLine(m_seats[size_t(k)].name + ": mucks", kLineAction, muck);
        SendAll(muck);
    }

    CQZMessage award = Named(kAward);
    std::map<int, int64_t> won;
    for (const auto& [pot, share] : Shares()) {
        const std::string p = "P" + std::to_string(pot);
        award.Set(TString(p + "M" + std::to_string(share.seat)), TString(Cents(share.amount)));
        award.Set(TString(p + "W" + std::to_string(share.seat)), "1");
        // A seat can take shares of several pots, or both halves of one. They are added up here so
        // that it gets one payment and one line of text, while the award message keeps them apart
        // by pot.
        won[share.seat] += share.amount;
    }
    if (m_game == Game::kBadugi)
        award.Set("SS", N(m_settings.showdownMs));
    // The total is recorded after the shares are worked out and before put is cleared, because
    // both are computed from put.
    m_potTotal += PotTotal();
    for (SeatState& s : m_seats)
        s.put = 0;
    SendAll(award);
    // One line for the whole result: every winner of a split pot with the hand that won it, the
    // high or the low half (or both) that it took.
    uint32_t bestHigh = 0, bestLow = 0;
    std::map<int, ShownHand> rated;
    for (int k : SeatsInHand()) {
        rated[k] = Rate(m_game, k, m_seats[size_t(k)].cards, m_board);
        bestHigh = std::max(bestHigh, rated[k].high);
        bestLow = std::max(bestLow, rated[k].low);
    }
    std::string result, said;
    for (const auto& [seat, amount] : won) {
        Pay(seat, amount, false);
        if (amount == 0)
            continue;
        const bool high = !IsHiLo(m_game) || rated[seat].high == bestHigh;
        // A bestLow of 0 means no seat has a low to show. Without that test every seat's 0 would
        // match it, and high winners would be credited with a low half.
        const bool low = IsHiLo(m_game) && bestLow != 0 && rated[seat].low == bestLow;
        std::string hand;
        for (const auto& [key, value] : BestHandFields(m_game, m_seats[size_t(seat)].cards, m_board))
            if (((key == "H" && high) || (key == "LH" && (low || !IsHiLo(m_game)))) && !value.empty())
                hand += (hand.empty() ? "" : " / ") + value;
        const std::string line =
            m_seats[size_t(seat)].name + " wins " + Cents(amount) + (hand.empty() ? "" : " with " + hand);
        // The same lines are joined in two ways: one per row for the status text and separated by
        // semicolons for the play-by-play, which takes the whole result as one entry.
        result += (result.empty() ? "" : "\n") + line;
        said += (said.empty() ? "" : "; ") + line;
    }
    if (!result.empty()) {
        CQZMessage text = Named(kStatus);
        text.Set("M", TString(result));
        PlayLine(said, kLineResult, text);
        SendAll(text);
    }
    Pause(m_settings.showdownMs, &Table::FinishHand);
}

void Table::ShowCards(int seat, CQZMessage& message) const
{
    const SeatState& s = m_seats[size_t(seat)];
    for (size_t c = 0; c < s.cards.size(); ++c)
        message.Set(TString("SEAT" + std::to_string(seat) + "CARD" + std::to_string(c)), N(s.cards[c]));
}

// Adds the winnings to the stack and sends the new chip count with the bet back at 0. The amount
// must be taken from the pots before put is cleared. Reveal passes false for announce because it
// writes one combined result itself.
void Table::Pay(int seat, int64_t amount, bool announce)
{
    SeatState& s = m_seats[size_t(seat)];
    s.stack += amount;
    CQZMessage winner = Named(kPlayerAction);
    winner.Set("X", N(seat));
    winner.Set("B", TString(ChipsText(seat)));
    winner.Set("F", "0");
    SendAll(winner);
    // Everyone folded to a lone blind that went back whole: nobody won anything to announce.
    if (amount == 0 || !announce)
        return;
    CQZMessage text = Named(kStatus);
    text.Set("M", TString(s.name + " wins " + Cents(amount)));
    PlayLine(s.name + " wins " + Cents(amount), kLineResult, text);
    SendAll(text);
}

// Starts the uncontested ending. Since nobody has to see the cards, the winner is asked whether to
// show them. A bot is entered as mucked and leaves the queue empty, so AskShow pays it right away.
void Table::AwardAlone(int winner)
{
    m_showQueue.clear();
    m_mucked.clear();
    m_showAlone = true;
    m_showNext = 0;
    // A person who won uncontested may show its cards; a computer player keeps them.
    if (!m_seats[size_t(winner)].bot)
        m_showQueue.push_back(winner);
    else
        m_mucked.insert(winner);
    AskShow();
}

// Pays the whole pot to the one seat left, without rating any hand. It is sent as pot 0, because
// with a single possible winner the division into side pots makes no difference.
void Table::PayAlone()
{
    const int winner = SeatsInHand().front();
    SeatState& s = m_seats[size_t(winner)];
    if (!m_mucked.count(winner)) {
        CQZMessage cards = Named(kShowCards);
        ShowCards(winner, cards);
        SendAll(cards);
        CQZMessage show = Named(kShowSeat);
        show.Set("X", N(winner));
        SendAll(show);
    }
    const int64_t pot = PotTotal();
    m_potTotal += pot;
    for (SeatState& seat : m_seats)
        seat.put = 0;
    CQZMessage award = Named(kAward);
    award.Set(TString("P0M" + std::to_string(winner)), TString(Cents(pot)));
    award.Set(TString("P0W" + std::to_string(winner)), "1");
    SendAll(award);
    Pay(winner, pot);
    Log("table " + Id() + " hand " + m_handId + " won by " + s.name);
    Pause(m_settings.pauseMs, &Table::FinishHand);
}

// Closes the hand's record, clears the seats and leaves the table idle, with no wait and no
// deadline. Chips must have been paid out by now. StartHand is what begins another hand.
void Table::FinishHand()
{
    Log("table " + Id() + " hand " + m_handId + " end");
    m_inHand = false;
    m_lastHandId = m_handId;
    m_lastHandLines = std::move(m_handLines);
    // After a move the vector's content is unspecified, so it is cleared explicitly before it is
    // used again.
    m_handLines.clear();
    m_board.clear();
    m_roundPot = 0;
    m_actor = -1;
    for (int k = 0; k < int(m_seats.size()); ++k) {
        SeatState& s = m_seats[size_t(k)];
        s.ClearHand(false);
        if (s.taken && s.leaving) {
            FreeSeat(k);
            continue;
        }
        // A computer player that went broke buys in again.
        const int64_t least = std::max<int64_t>(m_table.highCents, 1);
        // A bot is topped up when it holds less than the high stake, not only at zero. With a high
        // stake of 200 and a minimum buy-in of 10000, a stack of 150 becomes 10150. Both bought-in
        // counters grow too, so the new chips stay accounted for.
        if (s.taken && s.bot && s.stack < least) {
            const int64_t topUp = m_table.minBuyInCents;
            s.stack += topUp;
            s.boughtIn += topUp;
            m_boughtIn += topUp;
        }
    }
    if (m_settings.heldTable == m_table.id && m_handsDealt == 1 && m_settings.heldSeat >= 0 &&
        m_settings.heldSeat < int(m_seats.size()))
        HoldSeat(m_settings.heldSeat);
    if (m_settings.tourneyTable == m_table.id)
        for (int k = 0; k < int(m_seats.size()); ++k)
            if (m_seats[size_t(k)].taken && !m_seats[size_t(k)].bot && m_seats[size_t(k)].tourneyOffer == 0)
                OfferTourneyChips(k);
    m_wait = Wait::kNone;
    m_deadline = kNever;
}

// Ends the current turn when its deadline passes, by choosing for the seat. For a bot this is the
// normal way to move, as its deadline is just its thinking time. m_actor must be the seat being
// waited for.
void Table::TimeOut()
{
    const SeatState& s = m_seats[size_t(m_actor)];
    if (s.bot)
        return BotTurn();
    Log("answer " + s.name + "@" + Id() + " timed out");
    // Here "b" is the "Sit Out" button of the posting query, so silence never puts a forced bet in
    // for a person.
    if (m_wait == Wait::kPost)
        return ApplyPost(m_actor, 'b');
    if (m_wait == Wait::kShow) // mucked, or not shown
        return ApplyShow(m_actor, m_showAlone ? 'b' : 'a');
    if (m_wait == Wait::kDraw)
        return ApplyDraw(m_actor, {}, "timeout");
    const Choices choices = m_round->Options();
    // A seat that left folds; one that is away checks while it can.
    const bool check = (choices.call == 0 && !s.leaving && s.connected) || BringsIn(m_round->State());
    // The free check is for a seat that is connected and not leaving. A seat that owes the
    // bring-in pays it in any case, as folding is no choice there.
    ApplyAction(m_actor, check ? Action::kCheckOrCall : Action::kFold, 0, "timeout");
}

// Chooses a bot's move and applies it through the same methods that serve people, so the same
// checks and messages follow.
void Table::BotTurn()
{
    const SeatState& s = m_seats[size_t(m_actor)];
    if (m_wait == Wait::kDraw)
        return ApplyDraw(m_actor, BadugiDiscards(s.cards), "bot");
    Sight sight;
    sight.game = m_game;
    sight.own = s.cards;
    sight.board = m_board;
    for (int k : SeatsInHand()) {
        if (k == m_actor)
            continue;
        std::vector<int> up;
        const SeatState& o = m_seats[size_t(k)];
        // Opponents' cards are passed on only when they lie face up in stud, so the bot judges by
        // what a person in its seat could see. In other games each opponent still gets an empty
        // entry, because the number of entries tells Decide how many there are.
        for (size_t c = 0; c < o.cards.size(); ++c)
            if (IsStud(m_game) && o.up[c])
                up.push_back(o.cards[c]);
        sight.others.push_back(up);
    }
    const Choices choices = m_round->Options();
    // At this one table bots raise to the most allowed whenever they can and otherwise check or
    // call, without looking at their chances.
    if (m_settings.allInTable == m_table.id) {
        if (choices.raise)
            return ApplyAction(m_actor, Action::kBetOrRaise, choices.maxTo, "bot");
        return ApplyAction(m_actor, Action::kCheckOrCall, 0, "bot");
    }
    const double chance = EstimateChance(sight, m_settings.botTrials, m_rng);
    BotMove move = Decide(chance, int(sight.others.size()), choices, m_round->State().pot, m_rng);
    // The decision may be to fold, but the seat that owes the bring-in can't, so the fold is
    // turned into paying it.
    if (move.action == Action::kFold && BringsIn(m_round->State()))
        move.action = Action::kCheckOrCall;
    ApplyAction(m_actor, move.action, move.to, "bot");
}

} // namespace room
