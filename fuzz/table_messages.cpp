// A table's messages from arbitrary bytes, one message per line as recordings hold them. Every
// line that reads writes out and reads back the same. The hand-history lines built from them
// carry server text only escaped: no markup but our own, and no tab or line break that would
// split the page's cells or lines; a hand's key keeps its four fields.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "fuzz/same_fields.h"
#include "games/badugi/badugi_model.h"
#include "games/betting/action_query.h"
#include "games/betting/bet_math.h"
#include "table/model/game_dispatch.h"
#include "games/common/hi_lo_marks.h"
#include "games/holdem/holdem_model.h"
#include "games/omaha/omaha_model.h"
#include "games/stud/stud_model.h"
#include "table/card_faces.h"
#include "framework/amount.h"
#include "framework/leading_number.h"
#include "protocol/message_lines.h"
#include "table/model/hand_history_lines.h"
#include "table/model/hand_state.h"
#include "table/model/query_state.h"
#include "table/model/seat_layouts.h"
#include "table/model/table_route_rule.h"

namespace {

// WriteMessageLine and ParseMessageLine must undo each other for whatever the fuzzer got through
// the first parse, so type, name and fields are compared one by one.
void CheckRoundTrip(const CQZMessage& message)
{
    const TString line = WriteMessageLine(message);
    CQZMessage back;
    // The view carries its own length, so a zero byte inside the line would not cut short what is
    // parsed back.
    Check(ParseMessageLine(std::string_view(line.c_str(), line.length()), back));
    Check(back.Type() == message.Type());
    Check(back.Name() == message.Name());
    Check(SameFields(back.Fields(), message.Fields()));
}

// Until the table's own handlers fill the seats here, a seat is taken from "X", "N", "C0" and
// "C1", so that seat lines and shown cards are built too.
void FillSeat(const CQZMessage& message, CTable& seats)
{
    TString text;
    if (!message.Get("X", text))
        return;
    // The seat number comes straight from the message, so it may name no seat. A null seat ends
    // the work with the table untouched.
    ZevozOeat* seat = seats.Seat(LeadingInt(text));
    if (!seat)
        return;
    // Nothing here ever empties a seat again: occupants pile up over the input, and later history
    // lines see all seats filled so far.
    seat->occupant = 1;
    message.Get("N", seat->name);
    message.Get("U", seat->chipsText);
    // Each card is written only when its key is present, so a message without it keeps the card an
    // earlier one gave the seat.
    if (message.Get("C0", text))
        seat->cards[0] = LeadingInt(text);
    if (message.Get("C1", text))
        seat->cards[1] = LeadingInt(text);
}

// Strips the four tags the history may write itself, after which any angle bracket, quote or line
// break left over must have come from server text. The caller passes the exact number of tabs the
// line's cells need.
void CheckLine(const std::string& line, size_t tabs)
{
    std::string rest = line;
    for (const char* ours : {"<center>", "</center>", "<b>", "</b>"}) {
        const std::string tag = ours;
        // The search goes on from the place of the cut, where the following text has moved up, so
        // "<b><b>x" loses both tags. It does not step back: "<<b>b>" becomes "<b>" with the search
        // already past its start, and the bracket left there fails the check below.
        for (size_t at = rest.find(tag); at != std::string::npos; at = rest.find(tag, at))
            rest.erase(at, tag.size());
    }
    size_t seen = 0;
    for (const char c : rest) {
        Check(c != '<' && c != '>' && c != '"' && c != '\'' && c != '\r' && c != '\n');
        seen += c == '\t';
    }
    Check(seen == tabs);
}

void CheckHand(const HandHistoryLines::Lines& lines)
{
    Check(lines.size() >= 4);
    for (size_t i = 0; i < lines.size(); ++i)
        CheckLine(lines[i], i == 1 || i == 2 ? 3 : 0);
}

// An answer goes only to the query taken last, with a letter it offered and a time of the
// clock that never goes back; a resend is the stored answer as it stands.
void CheckAnswer(const QueryState& queries, const CQZMessage* answer)
{
    // Null means that the step produced no answer, which is a valid outcome.
    if (!answer)
        return;
    TString value;
    Check(answer->Type() == tablemsg::kAnswer);
    Check(answer->Get("Q", value) && value == queries.QueryId() && !value.empty());
    Check(answer->Get("R", value) && value.length() == 1 && value[0] >= 'a' && value[0] <= 'd');
    Check(answer->Get("RT", value) && LeadingInt(value) >= 0);
    // Comparing the whole text catches a difference in any field. The caller must check right
    // after the answer is made, before another event can replace the stored one.
    Check(answer->SerializeText() == queries.LastAnswer());
}

// A query through both betting layers' plans: an answer at once only with a letter the query
// holds, and amounts that stay inside the bounds, never wrapped, and read back as written.
void PlayBetting(const CQZMessage& message, QueryKind kind, uint32_t salt)
{
    // The same message is planned under both structures, whatever game the table is said to play,
    // so each plan also meets queries meant for the other.
    for (betting::Structure structure : {betting::Structure::kFixedLimit, betting::Structure::kPotLimit}) {
        betting::QueryInput input;
        input.structure = structure;
        input.kind = kind;
        // The choices are cut from one salt: the repeat count is 0 to 3, bit 32 turns the hotkeys
        // on, and the ticked class runs from -1 to 3.
        input.repeatCount = int32_t(salt % 4);
        input.hotkeys = (salt & 32) != 0;
        input.tickedClass = int32_t(salt % 5) - 1;
        const betting::QueryPlan plan = betting::PlanQuery(input, message);
        TString value;
        Check(plan.answerAtOnce >= 0 && plan.answerAtOnce <= 3);
        if (plan.answerAtOnce > 0) {
            // The plan's number maps to a field key: 1 is "a", 2 is "b" and 3 is "c". The second
            // element ends the string, and zero means that nothing is answered at once.
            const char letter[2] = {char('a' + plan.answerAtOnce - 1), 0};
            Check(kind == QueryKind::kAction && message.Get(letter, value));
            // With an answer already chosen there is no amount to ask for, so the bounds are not
            // looked at.
            continue;
        }
        if (!plan.amountQuery)
            continue;
        const betmath::Bounds& bounds = plan.bounds;
        Check(bounds.minimum >= 0 && bounds.maximum >= 0);
        // The shift is done on the unsigned salt, so the typed amount is never negative: a salt of
        // 1000 gives 3. It may lie below the minimum or above the maximum, and the two steps below
        // must still land inside.
        const int32_t typed = int32_t(salt >> 8);
        Check(betmath::StepDown(bounds, typed) >= bounds.minimum);
        // The maximum may be lower than the minimum, as when a stack is shorter than the least
        // bet, so the upper limit is the larger of the two.
        Check(betmath::StepUp(bounds, typed) <= std::max(bounds.maximum, bounds.minimum));
        for (int32_t preset = 1; preset < betmath::kLastPreset; ++preset) {
            const int32_t amount = betmath::Preset(bounds, preset);
            Check(amount >= 0 && amount <= bounds.maximum);
            // An amount is written as text and parsed again, so a preset must come back as the
            // same number after formatting.
            Check(ParseAmountStr(betmath::AmountText(amount)) == amount);
        }
    }
}

// Types 4, 32 and 55 through the query state, the player clicking now and then.
void PlayQuery(const CQZMessage& message, QueryState& queries, int32_t seatCount, uint32_t salt)
{
    switch (message.Type()) {
    case tablemsg::kQuery: {
        // The low three bits of the salt set the automatic answers. Bit 8 goes to the click, bit
        // 16 to the answer and bit 32 to the betting plan, so the choices vary independently.
        const AutoAnswers autos{(salt & 1) != 0, (salt & 2) != 0, (salt & 4) != 0};
        const QueryOutcome out = queries.OnQuery(message, autos);
        CheckAnswer(queries, out.answer.message.get());
        // Other steps end here: only a betting query goes on to be planned, begun and clicked.
        if (out.step != QueryStep::kAskBetting)
            return;
        PlayBetting(message, out.kind, salt);
        // The query is begun before the click, and the click is made before the answer, because
        // each works on the state the former one left.
        queries.BeginBettingQuery(message);
        const ActionClick click = queries.Click(int32_t(salt % 5), (salt & 8) != 0, 1);
        const ClickAnswer answer = queries.Answer(click, (salt & 16) != 0);
        CheckAnswer(queries, answer.answer.message.get());
        // An answer that was taken must leave no query pending. One that was not taken may leave
        // it open.
        Check(!queries.IsPending() || !answer.answer.taken);
        // The same click given a second time must never be taken, so a double click cannot answer
        // twice.
        Check(!queries.Answer(click).answer.taken);
        return;
    }
    case tablemsg::kEndOfDecision: queries.OnQueryEnded(); return;
    case tablemsg::kSeated: {
        const int32_t seat = queries.OnSeated(message, seatCount);
        // A seat that is returned must also be the one the state remembers. -1 means the message
        // gave none, and then the remembered seat is not checked.
        Check(seat == -1 || (seat >= 0 && seat < seatCount && queries.OwnSeat() == seat));
        return;
    }
    default: return;
    }
}

// The hand's state through every message that changes it: indices stay inside the table, the
// deal counter inside the board, and what a plan names exists.
void PlayHand(const CQZMessage& message, handstate::TableHandState& hand, int32_t ownSeat, uint64_t now)
{
    // This is the hand state's own table, changed by the calls below, and not the one FillSeat
    // fills for the history.
    CTable& seats = hand.Seats();
    auto validSeat = [&](int32_t seat) { return seat >= 0 && seat < seats.SeatCount(); };
    TString text;
    switch (message.Type()) {
    case 0: hand.NewHand(message); break;
    case 5: Check(hand.ReadTurn(message).seat == -1 || validSeat(hand.ReadTurn(message).seat)); break;
    case 7: {
        const handstate::TableStateResult result = hand.ApplyTableState(message, now);
        Check(result.turnSeat == -1 || validSeat(result.turnSeat));
        break;
    }
    case 9: {
        const handstate::PlayerActionResult result = hand.ApplyPlayerAction(message);
        Check(result.kind == handstate::PlayerActionResult::kNone || validSeat(result.seat));
        break;
    }
    case 15:
    // Only the upper bound is checked, so a negative seat passes as none. The same holds for the
    // pot index of type 41.
    case 19: Check(hand.ReadSeatValue(message, "L").seat < seats.SeatCount()); break;
    case 16:
        for (const handstate::CollectedPot& pot : hand.CollectPots(message).pots) {
            Check(pot.pot >= 0 && pot.pot < seats.SeatCount() && pot.amount != 0);
            for (const handstate::ChipMove& move : pot.moves)
                Check(validSeat(move.seat) && move.amount > 0);
        }
        break;
    case 17:
        // A board code may be -1 or 52 as well as a card from 0 to 51, while the slot must always
        // be a real one.
        for (const auto& [slot, code] : hand.DealBoard(message))
            Check(slot >= 0 && slot < handstate::kBoardSlots && code >= -1 && code <= 52);
        break;
    case 21: {
        const handstate::AwardPlan plan = hand.AwardPots(message, ownSeat);
        for (size_t i = 0; i < plan.pots.size(); ++i) {
            Check(plan.pots[i].pot >= 0 && plan.pots[i].pot < handstate::kAwardPots && !plan.pots[i].winners.empty());
            // Pots must come in strictly falling order, such as 3, 1, 0, which also rules out
            // awarding the same pot twice in one plan.
            Check(i == 0 || plan.pots[i].pot < plan.pots[i - 1].pot);
            for (const handstate::Winner& winner : plan.pots[i].winners)
                Check(validSeat(winner.seat));
        }
        break;
    }
    case 22: hand.ResetForNewHand(); break;
    case 41: Check(hand.UpdatePot(message) < seats.SeatCount()); break;
    case 48: hand.SetStatus(message, "M", "T", now, text); break;
    default: break;
    }
    // From here on the checks run after every message, including types the switch ignores, so a
    // bad index is caught at the message that caused it.
    hand.StatusExpired(now);
    Check(hand.DealCounter() >= 0 && hand.DealCounter() <= handstate::kBoardSlots);
    Check(hand.Dealer() == -1 || validSeat(hand.Dealer()));
    // The limit is at least 1, so that zero pots shown still passes at a table without seats.
    Check(hand.PotsShown() >= 0 && hand.PotsShown() < std::max(seats.SeatCount(), 1));
}

// A drawn seat is one of the table's, and only a code 0..51 ever names a face.
void CheckDraw(const holdem::HoldemModel& model, const holdem::SeatDraw& draw)
{
    // The seat is proved first, since every later check looks up its art by that number.
    Check(model.IsSeat(draw.seat));
    Check(model.ArtOf(draw.seat) >= 0 && model.ArtOf(draw.seat) < seats::kPlaceCount);
    for (const int32_t code : {draw.c0, draw.c1})
        for (const int32_t set : {holdem::kFirstCardSet, holdem::kSecondCardSet})
            Check((holdem::FaceImage(code, set) != holdem::kNoPicture) == IsCard(code));
    if (draw.kind == holdem::SeatDraw::Kind::kDealUp)
        Check(IsCard(draw.c0) && IsCard(draw.c1));
    Check(!draw.ownHandLine || draw.kind == holdem::SeatDraw::Kind::kDealUp);
    // Both a one-card and a two-card picture must exist for the plate and for the backs, whichever
    // the draw ends up using.
    for (const int32_t cards : {1, 2}) {
        Check(holdem::PlateImage(model.ArtOf(draw.seat), cards) != holdem::kNoPicture);
        Check(holdem::BacksImage(model.ArtOf(draw.seat), cards) != holdem::kNoPicture);
    }
}

// The Hold'em layer's prologue and card messages at a table of 2, 6 or 9 seats, the player
// at any seat or watching.
void PlayHoldem(const MessageLines& read, int32_t kind, int32_t ownSeat, bool replay)
{
    // Each game layer builds its own table and model and replays the whole input from the start,
    // so no state carries over from the history pass or from another layer.
    CHoldemTable seats(kind);
    holdem::HoldemModel model(seats);
    int32_t dealer = -1;
    for (const CQZMessage& message : read.messages) {
        const gamedispatch::Prologue p = gamedispatch::RunPrologue(message, {true, seats.SeatCount()});
        TString line;
        Check(!p.dealerLine || (message.Get("_D", line) && line == p.lineText));
        if (!p.run)
            continue;
        // The model fills this in, and it is checked only when the call returns true.
        holdem::SeatDraw draw{};
        switch (gamedispatch::StepOf(message.Type())) {
        case gamedispatch::Step::kDealer: {
            const int32_t next = gamedispatch::DealerOf(message, seats.SeatCount());
            Check(next == -1 || seats.Seat(next) != nullptr);
            // A result of -1 keeps the dealer found earlier, so one message without a valid dealer
            // does not lose it.
            if (next >= 0)
                dealer = next;
            break;
        }
        case gamedispatch::Step::kSeatCards: model.OnSeatCards(message); break;
        case gamedispatch::Step::kPocketCards:
            for (const holdem::SeatDraw& d : model.OnPocketCards(message, replay, ownSeat))
                CheckDraw(model, d);
            break;
        case gamedispatch::Step::kShowSeatCards:
            if (model.OnShowSeatCards(message, draw))
                CheckDraw(model, draw);
            break;
        case gamedispatch::Step::kAllSeatCards:
            for (const int32_t seat : gamedispatch::SeatsWithCards(message, seats.SeatCount()))
                if (model.LoadSeatCards(message, gamedispatch::SeatCardPrefix(seat), seat, draw))
                    CheckDraw(model, draw);
            break;
        case gamedispatch::Step::kNewHand:
            for (int32_t seat = 0; seat < seats.SeatCount(); ++seat)
                model.MuckSeat(seat);
            break;
        default: break;
        }
        // Card values are checked at every seat after each message that ran, because a card stored
        // wrongly may not be drawn until much later.
        for (int32_t seat = 0; seat < seats.SeatCount(); ++seat)
            for (const int32_t code : seats.Seat(seat)->cards)
                Check(code >= kNoCard && code <= holdem::kNoCards);
    }
    Check(dealer >= -1 && dealer < seats.SeatCount());
}

// The Omaha layer's card messages and marks: only known cards fly face up, every drawn seat
// is the table's, and the marks stay the three frames or none.
void PlayOmaha(const MessageLines& read, int32_t kind, int32_t ownSeat, bool replay)
{
    CFourCardTable seats(kind);
    omaha::OmahaModel model(seats);
    const auto check = [&](const omaha::SeatDraw& d) {
        // This must hold before the last check, which follows the seat's pointer without testing
        // it.
        Check(model.IsSeat(d.seat));
        if (d.kind == omaha::SeatDraw::Kind::kDealUp)
            for (const int32_t code : d.codes)
                Check(IsCard(code));
        Check(omaha::PlateImage(seats.Seat(d.seat)->place, omaha::kHoleCards) != seatcards::kNoPicture);
    };
    for (const CQZMessage& message : read.messages) {
        if (!gamedispatch::RunPrologue(message, {true, seats.SeatCount()}).run)
            continue;
        omaha::SeatDraw draw{};
        switch (gamedispatch::StepOf(message.Type())) {
        case gamedispatch::Step::kSeatCards: model.OnSeatCards(message); break;
        case gamedispatch::Step::kBestHand:
            model.MarkHandCards(message, ownSeat);
            model.SetBestHandText(TString(), TString());
            break;
        case gamedispatch::Step::kPocketCards:
            for (const omaha::SeatDraw& d : model.OnPocketCards(message, replay, ownSeat))
                check(d);
            break;
        case gamedispatch::Step::kShowSeatCards:
            if (model.OnShowSeatCards(message, draw))
                check(draw);
            break;
        case gamedispatch::Step::kAllSeatCards:
            for (const int32_t seat : gamedispatch::SeatsWithCards(message, seats.SeatCount()))
                if (model.LoadSeatCards(message, gamedispatch::SeatCardPrefix(seat), seat, draw))
                    check(draw);
            break;
        case gamedispatch::Step::kFold:
        case gamedispatch::Step::kNewHand:
            // A fold and a new hand share this loop, so even a fold mucks every seat here. Seats
            // that hold no cards must take it too.
            for (int32_t seat = 0; seat < seats.SeatCount(); ++seat)
                model.MuckSeat(seat);
            break;
        default: break;
        }
        // The loop runs one seat past each end of the table, so MarksOf must also return valid
        // marks for -1 and for the seat count itself.
        for (int32_t seat = -1; seat <= seats.SeatCount(); ++seat)
            for (const int32_t mark : model.MarksOf(seat))
                Check(mark == hilo::kNoMark || mark == hilo::kMarkBoth || mark == hilo::kMarkHigh ||
                      mark == hilo::kMarkLow);
    }
}

// The stud layer's streets: only dealt places fly, the own seat never takes pocket keys, and
// a seat's hand line always ends with a blank.
void PlayStud(const MessageLines& read, int32_t kind, int32_t ownSeat)
{
    CSevenCardTable seats(kind);
    stud::StudModel model(seats);
    for (const CQZMessage& message : read.messages) {
        if (!gamedispatch::RunPrologue(message, {true, seats.SeatCount()}).run)
            continue;
        int32_t seat = -1;
        bool report = false;
        // Taken before the message is handled, so that the own seat's places can be compared after
        // the pocket cards are dealt.
        const stud::Places own = model.PlacesOf(ownSeat);
        switch (gamedispatch::StepOf(message.Type())) {
        case gamedispatch::Step::kSeatCards: model.OnSeatCards(message, seat); break;
        case gamedispatch::Step::kBestHand: model.MarkHandCards(message, ownSeat); break;
        case gamedispatch::Step::kPocketCards:
            // The places are looked up again after the deal, so each one the model sends flying
            // must already be marked as dealt in its state.
            for (const stud::StreetDeal& d : model.OnPocketCards(message, ownSeat))
                for (const int32_t k : d.places)
                    Check(stud::IsDealt(model.PlacesOf(d.seat)[size_t(k)]));
            Check(model.PlacesOf(ownSeat) == own);
            break;
        case gamedispatch::Step::kShowSeatCards: model.OnShowSeatCards(message, seat, report); break;
        case gamedispatch::Step::kAllSeatCards:
            for (const int32_t s : gamedispatch::SeatsWithCards(message, seats.SeatCount()))
                model.LoadSeatCards(message, gamedispatch::SeatCardPrefix(s), s);
            break;
        case gamedispatch::Step::kNewHand:
            model.ClearMarks();
            for (int32_t s = 0; s < seats.SeatCount(); ++s)
                model.MuckSeat(s);
            break;
        default: break;
        }
        // Here too the range goes one seat past both ends. Even a seat that does not exist must
        // give a line of at least one character, as back() on an empty text is undefined.
        for (int32_t s = -1; s <= seats.SeatCount(); ++s)
            Check(model.HandLineCards(s).back() == ' ');
    }
}

// The Badugi layer's cards, marks and draw: every deal names a seat, drawn counts stay 0..4,
// the rounds 0..3, and the pick area offers the cards only while the own four are known.
void PlayBadugi(const MessageLines& read, int32_t kind, int32_t ownSeat, bool replay)
{
    CFourCardTable seats(kind);
    badugi::BadugiModel model(seats);
    // A negative own seat stands for a watcher, and the model is told so before it sees the first
    // message.
    model.SetWatching(ownSeat < 0);
    for (const CQZMessage& message : read.messages) {
        if (!gamedispatch::RunPrologue(message, {true, seats.SeatCount()}).run)
            continue;
        switch (gamedispatch::StepOf(message.Type())) {
        case gamedispatch::Step::kTableState:
        case gamedispatch::Step::kBestHand:
            model.MarkHand(message, ownSeat);
            model.OnBestHand(message);
            break;
        case gamedispatch::Step::kSeatCards: model.OnSeatCards(message, ownSeat); break;
        case gamedispatch::Step::kPocketCards:
            for (const badugi::SeatDraw& d : model.OnPocketCards(message, replay, ownSeat))
                Check(model.IsSeat(d.seat));
            break;
        case gamedispatch::Step::kShowSeatCards:
            // A shown hand is either drawn or reported as a card error, never both. No result at
            // all is accepted.
            if (const auto shown = model.OnShowSeatCards(message))
                Check(model.IsSeat(shown->seat) && !(shown->draw && shown->cardError));
            break;
        case gamedispatch::Step::kAllSeatCards:
            for (const int32_t seat : gamedispatch::SeatsWithCards(message, seats.SeatCount())) {
                const badugi::LoadedSeat loaded =
                    model.LoadSeatCards(message, gamedispatch::SeatCardPrefix(seat), seat);
                // A missing count is fine, but a count that is present must fit a hand of four
                // cards.
                Check(!loaded.drawCount || (*loaded.drawCount >= 0 && *loaded.drawCount <= 4));
            }
            break;
        case gamedispatch::Step::kDrawResult:
            if (const auto result = model.OnDrawResult(message, ownSeat)) {
                Check(model.IsSeat(result->seat) && result->drawn >= 0 && result->drawn <= 4);
                // A reshuffle delay makes sense only when cards were drawn, so it must not come
                // with a count of zero.
                Check(!result->reshuffleMs || result->drawn > 0);
            }
            break;
        case gamedispatch::Step::kDrawRound:
            // The order matters: the round is opened first, a choice is made within it, and then
            // it is marked as answered.
            model.OnDrawRound(message);
            // The player answers every round, choosing the cards the message's size picks.
            model.Toggle(int32_t(message.Fields().size() % 5));
            model.Answered();
            break;
        case gamedispatch::Step::kFold:
        case gamedispatch::Step::kNewHand:
            model.NewHand();
            for (int32_t seat = 0; seat < seats.SeatCount(); ++seat)
                model.MuckSeat(seat);
            break;
        default: break;
        }
        Check(model.DrawRound() >= 0 && model.DrawRound() <= badugi::kDrawRounds);
        Check(model.DrawsDone() >= 0 && model.DrawsDone() <= badugi::kDrawRounds);
        // The pick area is asked for after every message, not only in a draw round, since cards
        // may become unknown again at any step.
        const badugi::PickView view = model.Pick(ownSeat);
        for (const bool on : view.cardRegions)
            Check(!on || model.KnowsFour(ownSeat));
    }
}

} // namespace

// The input is parsed once and then used five times: first in one pass that feeds the hand state,
// the history and the queries together, then once for each game layer. The choices no message
// holds come from the input's size, so the same bytes always take the same path.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 100000)
        return 0;
    const MessageLines read = ParseMessageLines(std::string_view(reinterpret_cast<const char*>(data), size));
    if (read.messages.empty())
        return 0;

    // The table as its first message describes it.
    const CQZMessage& first = read.messages.front();
    HandTable table;
    table.name = first.Name();
    table.tableType = int32_t(size % 5);
    first.Get("ET", table.gameCode);
    first.Get("S", table.stakes);
    // Two tables of the same kind, from 1 to 18: this one is filled by FillSeat for the history
    // lines, the next is changed only through the hand state.
    CHoldemTable seats(1 + int32_t(size % 18));
    CHoldemTable handSeats(1 + int32_t(size % 18));
    handstate::TableHandState hand(handSeats);

    HandHistoryLines history(
        table, [] { return std::string("Jan 5 13:04:09"); },
        [&](HandHistoryLines::ClosedHand hand) {
            // Inside this callback "hand" is the closed hand and hides the table state of the same
            // name outside.
            Check(hand.lines != nullptr);
            CheckHand(*hand.lines);
            size_t tabs = 0;
            for (const char c : hand.key) {
                Check(c != '\r' && c != '\n');
                tabs += c == '\t';
            }
            Check(tabs == 3);
        });
    // The query state reads this clock by reference, so moving it forward below is what makes time
    // pass for the queries.
    uint64_t now = 0;
    QueryState queries(table.name, [&now] { return now; });
    const auto seatLine = [&](int32_t seat, std::string& line) { return history.SeatCardsLine(seats, seat, 2, line); };
    // The window's rule: its own control types are not recorded, the rest only while the
    // player takes part (here at a seat the input picks, perhaps none).
    tableroute::Participation taking;
    // The seat runs from -1 to 9 and may lie beyond the table. A size of 100 gives seat 0, table
    // type 0 and a seated player, while any multiple of 7 gives one who is not seated.
    taking.ownSeat = int32_t(size % 11) - 1;
    taking.seatCount = seats.SeatCount();
    taking.tableType = table.tableType;
    taking.seated = size % 7 != 0;
    for (const CQZMessage& message : read.messages) {
        CheckRoundTrip(message);
        // The seat is filled before the message is recorded, so a history line built from this
        // message can already use its name and cards.
        FillSeat(message, seats);
        // The hand state gets every message, ahead of the route and participation rules that keep
        // some from the history.
        PlayHand(message, hand, taking.ownSeat, now);
        // The two readers are called only to show that they cope with any message, so their
        // results are not used.
        int32_t value = 0;
        tableroute::ReadUserAmount(message, value);
        tableroute::ReadSecondValue(message, value);
        if (tableroute::RouteOf(message.Type()) != tableroute::Route::kDispatch)
            continue;
        // The own seat may be missing at this table, hence the null test on the next line.
        const ZevozOeat* own = seats.Seat(taking.ownSeat);
        taking.ownSeatSittingOut = own && own->sittingOut;
        if (!tableroute::TakesPart(taking)) {
            // This may run for many messages in a row, so closing must do no harm when no hand is
            // open.
            history.Close();
            continue;
        }
        history.Record(message, &seats, seatLine);
        // The clock moves before the query is played and is part of its salt, so equal messages
        // get different choices. A size of 100 gives 107 the first time: the first two automatic
        // answers are on and the third is off, and the click is number 2.
        now += 7;
        PlayQuery(message, queries, seats.SeatCount(), uint32_t(size) + uint32_t(now));
        if (history.IsOpen())
            CheckHand(*history.CurrentLines());
    }
    // The disconnect is logged while a hand may still be open, and the close then sends that hand
    // through the callback's checks.
    history.LogDisconnected();
    history.Close();
    Check(!history.IsOpen());

    // Hold'em kinds 1, 2 and 3: nine, six and two seats.
    const int32_t holdemKind = 1 + int32_t(size % 3);
    // The own seat runs from -1 to 8 whatever the kind, so it may not exist: a size of 19 gives
    // the six-seat kind with seat 8. Bit 8 of the size picks a replay.
    PlayHoldem(read, holdemKind, int32_t(size % 10) - 1, (size & 8) != 0);
    // Omaha and Omaha Hi/Lo kinds 4 to 9.
    PlayOmaha(read, 4 + int32_t(size % 6), int32_t(size % 10) - 1, (size & 8) != 0);
    // 7 Card Stud and Stud Hi/Lo kinds 13 to 18.
    PlayStud(read, 13 + int32_t(size % 6), int32_t(size % 10) - 1);
    // Badugi on the four-card kinds.
    PlayBadugi(read, 4 + int32_t(size % 6), int32_t(size % 10) - 1, (size & 8) != 0);
    return 0;
}
