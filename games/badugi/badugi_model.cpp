/*
 * Turns game messages into changes of the seats' stored cards and of the draw's state, and hands
 * back small structs that tell the window what to draw. Cards live in the records of the seat
 * model passed in; marks, draw labels, the choice and the round counters live in the model itself.
 * A draw runs from OnDrawRound, which stores the announced round, through Toggle to Answered,
 * which counts that round as done; Pick and ButtonLabel read the result. Stored cards outlast a
 * hand until MuckSeat clears them, and OnPocketCards skips seats that still hold one.
 */
#include "games/badugi/badugi_model.h"

#include <algorithm>
#include <string>

#include "table/card_faces.h"
#include "protocol/message_field.h"

namespace badugi {
namespace {

using seatcards::Has;
using seatcards::kCardBack;
using seatcards::kNoCards;

// Kept at file scope because MarksOf returns a reference, which must stay valid after the call for
// a seat out of range; kEmpty does the same for SeatDrawText.
const Marks kNoMarks = {kNoPicture, kNoPicture, kNoPicture, kNoPicture};
const TString kEmpty;

} // namespace

int32_t OwnFaceImage(int32_t code)
{
    return seatcards::FaceImage(kSheetCommCards, 0, code);
}

bool AllCards(const Codes& codes)
{
    return std::all_of(codes.begin(), codes.end(), [](int32_t c) { return IsCard(c); });
}

BadugiModel::BadugiModel(CTable& seats) : m_seats(seats)
{
    // The marks array has no initializer of its own, so it must be filled before the first
    // MarksOf.
    ClearMarks();
}

int32_t BadugiModel::ArtOf(int32_t seat) const
{
    const ZevozOeat* record = m_seats.Seat(seat);
    return record ? record->place : -1;
}

Codes BadugiModel::CodesOf(int32_t seat) const
{
    Codes codes = {kNoCard, kNoCard, kNoCard, kNoCard};
    // The record has more places than a Badugi hand, so just the first four are copied; an unknown
    // seat yields four times kNoCard.
    if (const ZevozOeat* record = m_seats.Seat(seat))
        std::copy_n(record->cards.begin(), kHandCards, codes.begin());
    return codes;
}

bool BadugiModel::HoldsCard(int32_t seat) const
{
    const ZevozOeat* record = m_seats.Seat(seat);
    // One known card in any place of the record is enough here, while KnowsFour needs all of the
    // first four.
    return record && std::any_of(record->cards.begin(), record->cards.end(), [](int32_t c) { return IsCard(c); });
}

bool BadugiModel::MarkHand(const CQZMessage& message, int32_t seat)
{
    if (!IsSeat(seat) || seat >= seats::kPlaceCount)
        return false;
    Marks& marks = m_marks[size_t(seat)];
    // A missing key clears its mark, so each message replaces the seat's whole set and no mark of
    // an earlier hand is left.
    for (int32_t i = 0; i < kHandCards; ++i)
        marks[size_t(i)] = Has(message, seatcards::NumberedKey("L", i)) ? kHandMark : kNoPicture;
    return true;
}

const Marks& BadugiModel::MarksOf(int32_t seat) const
{
    return seat >= 0 && seat < seats::kPlaceCount ? m_marks[size_t(seat)] : kNoMarks;
}

void BadugiModel::ClearMarks()
{
    m_marks.fill(kNoMarks);
}

std::optional<SeatCards> BadugiModel::OnSeatCards(const CQZMessage& message, int32_t ownSeat)
{
    SeatCards out;
    if (!ReadInt<int32_t>(message, "X", 0, SeatCount() - 1, out.seat))
        return std::nullopt;
    out.own = out.seat == ownSeat;
    out.dealt = out.own && Has(message, "SD");
    if (out.own)
        OnBestHand(message);
    MarkHand(message, out.seat);
    ZevozOeat* record = Record(out.seat);
    for (int32_t i = 0; i < kHandCards; ++i) {
        const TString key = seatcards::NumberedKey("C", i);
        if (Has(message, key))
            record->cards[size_t(i)] = ReadCode(message, key);
    }
    return out;
}

const TString& BadugiModel::OnBestHand(const CQZMessage& message)
{
    TString hand;
    message.Get("LH", hand);
    m_handText = hand;
    return m_handText;
}

TString BadugiModel::BestHandLabel(const TString& hand, int32_t screenWidth, int32_t screenHeight)
{
    // Both sides must fit for the short form: 800 x 600 shows the hand alone, 1024 x 600 gets the
    // prefix.
    if (hand.empty() || (screenWidth <= 800 && screenHeight <= 600))
        return hand;
    return TString::CStrConcat("\nBest Hand : ", hand);
}

std::vector<SeatDraw> BadugiModel::OnPocketCards(const CQZMessage& message, bool replay, int32_t ownSeat)
{
    for (int32_t seat = 0; seat < SeatCount(); ++seat) {
        // A seat with a known card keeps its hand even if the message names others, so old cards
        // must be mucked before a new deal.
        if (HoldsCard(seat))
            continue;
        ZevozOeat* record = Record(seat);
        for (int32_t i = 0; i < kHandCards; ++i) {
            const TString key = seatcards::PocketKey(seat, i);
            if (Has(message, key))
                record->cards[size_t(i)] = ReadCode(message, key);
        }
    }
    return DealPocketCards(replay, ownSeat);
}

std::vector<SeatDraw> BadugiModel::DealPocketCards(bool replay, int32_t ownSeat) const
{
    std::vector<SeatDraw> deal;
    for (int32_t seat = 0; seat < SeatCount(); ++seat) {
        const Codes codes = CodesOf(seat);
        // The first card decides for the whole seat. With ownSeat 5, backs at seat 2 give
        // kDealDown in live play and nothing in a replay; backs at seat 5 give nothing in either.
        if (codes[0] == kNoCard)
            continue;
        if (codes[0] == kCardBack && !replay && seat != ownSeat)
            deal.push_back({SeatDraw::Kind::kDealDown, seat, codes});
        else if (IsCard(codes[0]))
            deal.push_back({SeatDraw::Kind::kDealUp, seat, codes});
        // A face-down seat in a replay, or a code that names no card, is not animated.
    }
    return deal;
}

LoadedSeat BadugiModel::LoadSeatCards(const CQZMessage& message, const TString& prefix, int32_t seat)
{
    LoadedSeat out;
    ZevozOeat* record = Record(seat);
    if (!record)
        return out;
    uint32_t value = 0;
    // The count and the round are read before the cards are looked at, so they are returned even
    // when the message has no cards for the seat. A count of 9 becomes 4.
    if (ReadInt<uint32_t>(message, ("U" + std::to_string(seat) + "W").c_str(), 0, UINT32_MAX, value))
        out.drawCount = int32_t(std::min<uint32_t>(value, kHandCards));
    if (ReadInt<uint32_t>(message, "B", 0, UINT32_MAX, value))
        out.round = int32_t(std::min<uint32_t>(value, kDrawRounds));
    Codes codes;
    for (int32_t i = 0; i < kHandCards; ++i)
        codes[size_t(i)] = ReadCode(message, seatcards::NumberedKey(prefix, i));
    if (!Has(message, TString::ConcatCStr(prefix, "0")))
        return out;
    out.changed = true;
    // This branch and the next leave the record as it is; clearing stored cards is up to the
    // caller, through MuckSeat.
    if (codes[0] == kNoCards) {
        out.draw = {SeatDraw::Kind::kNoCards, seat};
    } else if (codes[0] == kCardBack) {
        out.draw = {SeatDraw::Kind::kBacks, seat};
    } else {
        // A place read as kNoCard keeps its stored card. The faces drawn come from this merged
        // record, but cardError judges the message's codes alone, so a gap is reported even when
        // the record fills it.
        for (int32_t i = 0; i < kHandCards; ++i)
            if (codes[size_t(i)] != kNoCard)
                record->cards[size_t(i)] = codes[size_t(i)];
        out.draw = {SeatDraw::Kind::kFaces, seat, CodesOf(seat)};
        // Only a hand that starts with a card lacks one: read as "below 52", every seat
        // without cards would be reported.
        out.cardError = IsCard(codes[0]) && !AllCards(codes);
    }
    return out;
}

std::optional<ShownSeat> BadugiModel::OnShowSeatCards(const CQZMessage& message)
{
    // Done before the seat is read, so the labels hide even when the message names no valid seat.
    HideSeatDraws();
    ShownSeat out;
    if (!ReadInt<int32_t>(message, "X", 0, SeatCount() - 1, out.seat))
        return std::nullopt;
    const Codes codes = CodesOf(out.seat);
    out.draw = AllCards(codes);
    // A hand that starts with a card but lacks one is worth a report; a seat without cards is not.
    out.cardError = IsCard(codes[0]) && !out.draw;
    return out;
}

void BadugiModel::MuckSeat(int32_t seat)
{
    if (ZevozOeat* record = Record(seat))
        record->cards.fill(kNoCard);
}

void BadugiModel::NewHand()
{
    // Marks, draw labels and stored cards are not touched here; ClearMarks, HideSeatDraws and
    // MuckSeat reset those.
    m_drawsDone = 0;
    m_drawRound = 0;
    m_selected = {};
}

std::optional<int32_t> BadugiModel::OnDrawRound(const CQZMessage& message)
{
    HideSeatDraws();
    uint32_t round = 0;
    if (!ReadInt<uint32_t>(message, "R", 0, UINT32_MAX, round))
        return std::nullopt;
    // Capped at the last round, so an announced 5 is stored as 3 and still matches the last-round
    // test in SetSeatDraw.
    m_drawRound = int32_t(std::min<uint32_t>(round, kDrawRounds));
    return m_drawRound;
}

std::optional<DrawResult> BadugiModel::OnDrawResult(const CQZMessage& message, int32_t ownSeat)
{
    DrawResult out;
    uint32_t drawn = 0;
    if (!ReadInt<int32_t>(message, "X", 0, SeatCount() - 1, out.seat))
        return std::nullopt;
    ReadInt<uint32_t>(message, "D", 0, UINT32_MAX, drawn);
    out.drawn = int32_t(std::min<uint32_t>(drawn, kHandCards));
    out.refreshPick = SetSeatDraw(out.seat, out.drawn, ownSeat);
    uint32_t ms = 0;
    if (out.drawn > 0 && ReadInt<uint32_t>(message, "RS", 0, UINT32_MAX, ms))
        out.reshuffleMs = ms;
    return out;
}

TString BadugiModel::DrawText(int32_t drawn)
{
    if (drawn < 0)
        return TString();
    if (drawn == 0)
        return TString("Stand Pat");
    return TString::CStrConcat("Drew ", TString::FromInt(drawn));
}

bool BadugiModel::SetSeatDraw(int32_t seat, int32_t drawn, int32_t ownSeat)
{
    if (!IsSeat(seat) || seat >= seats::kPlaceCount)
        return false;
    m_drawText[size_t(seat)] = DrawText(drawn);
    m_drawShown[size_t(seat)] = true;
    // True at most once a hand: the own result in round 3 sets the rounds done to 3, and a repeat
    // then fails this test. If Answered already counted round 3, it is false at once.
    if (seat != ownSeat || m_drawRound != kDrawRounds || m_drawsDone >= kDrawRounds)
        return false;
    m_drawsDone = kDrawRounds;
    return true;
}

const TString& BadugiModel::SeatDrawText(int32_t seat) const
{
    return seat >= 0 && seat < seats::kPlaceCount ? m_drawText[size_t(seat)] : kEmpty;
}

bool BadugiModel::SeatDrawShown(int32_t seat) const
{
    return seat >= 0 && seat < seats::kPlaceCount && m_drawShown[size_t(seat)];
}

void BadugiModel::HideSeatDraws()
{
    // Only the flags go; the texts stay readable through SeatDrawText.
    m_drawShown = {};
}

bool BadugiModel::Toggle(int32_t card)
{
    if (card < 0 || card >= kHandCards)
        return false;
    m_selected[size_t(card)] = !m_selected[size_t(card)];
    return true;
}

int32_t BadugiModel::SelectedCount() const
{
    return int32_t(std::count(m_selected.begin(), m_selected.end(), true));
}

TString BadugiModel::ButtonLabel() const
{
    if (m_drawsDone >= kDrawRounds)
        return TString("Draws Over");
    return TString::CStrConcat("Draw\n", TString::FromInt(SelectedCount()));
}

PickView BadugiModel::Pick(int32_t ownSeat) const
{
    PickView view;
    // The view goes back with update false, which tells the window to leave the pick area as it
    // is.
    if (m_watching)
        return view;
    view.update = true;
    view.known = KnowsFour(ownSeat);
    view.buttonLabel = ButtonLabel();
    // The card regions keep their default false here, so no card can be chosen after the last
    // draw.
    if (m_drawsDone >= kDrawRounds) {
        view.disableDraw = true;
        if (view.known)
            view.hint = "There are no draw rounds remaining.";
        return view;
    }
    // The cards can be chosen only while all four are known.
    view.cardRegions.fill(view.known);
    if (view.known)
        view.hint = "Click on the cards you want to replace.";
    return view;
}

void BadugiModel::Answered()
{
    // Takes the announced round instead of adding one, so a missed round leaves no gap: rounds 1
    // and 3 answered give 3. A second call changes nothing.
    m_drawsDone = std::clamp(m_drawRound, 0, kDrawRounds);
}

bool PreSelectShown(const PreSelectFacts& facts)
{
    // Facts left at their defaults give false, so the box stays hidden until each one is filled
    // in.
    return facts.seated && !facts.watching && facts.ownSeat >= 0 && facts.ownSeat < seats::kPlaceCount &&
           !facts.sittingOut && facts.holdsCard && facts.drawPending;
}

TString PreSelectCaption(bool hotkeys)
{
    return TString(hotkeys ? "Draw when it's my turn  (F1)" : "Draw when it's my turn ");
}

bool PreSelectStale(const TString& caption, bool hotkeys)
{
    // The caption itself shows which setting it was built with, so no separate flag has to be kept
    // in step.
    const bool hasKey = caption.Find("(F1)", 0, 4) != TString::npos;
    return hasKey != hotkeys;
}

} // namespace badugi
