/*
 * A table window that adds card display and message handling to CDialogTable for games told apart
 * by the first letter of the game code. That letter picks both the hand size and the seat model.
 * Card messages first write codes into the seat record, and DrawSeatCards then rebuilds the seat's
 * sprite from that record, so the record is what counts and the sprite only follows it. Betting
 * queries, hotkeys and pre-action boxes are shared between m_betting and the base class.
 */
#include "table/plain_table_window.h"

#include <cstdlib>

#include "gfx/card_faces.h"
#include "table/hand_history.h"
#include "table/model/seat_layouts.h"

namespace {

// Also the highest code LoadSeatCards accepts from a message.
constexpr int32_t kCardBack = 52;
constexpr int32_t kCardSpacing = 15;

char GameLetter(const ZevozOettings& settings)
{
    // An empty code gives 0, which matches no letter: the hand size falls back to two and no seat
    // model is made.
    return settings.gameCode.empty() ? 0 : settings.gameCode.c_str()[0];
}

// The letters are grouped as in MakeSeatModel; a new game needs an entry in both, or its hand size
// and seat model disagree.
int32_t CardsOfLetter(char letter)
{
    switch (letter) {
    case 'O':
    case 'L':
    case 'B': return 4;
    case 'S':
    case 'T': return 7;
    default: return 2;
    }
}

} // namespace

PlainTableWindow::PlainTableWindow(TableHost& host, const ZevozOettings& settings, bool replay, GfxImageSet* images)
    : CDialogTable(host, settings, replay, images), m_handCards(CardsOfLetter(GameLetter(settings))),
      m_betting(*this, settings.gameCode)
{
    // MakeSeatModel can return null, which is why the methods below test Seats() before using it.
    SetSeatModel(MakeSeatModel(settings));
}

std::unique_ptr<CTable> PlainTableWindow::MakeSeatModel(const ZevozOettings& settings)
{
    if (CTable::GetSeatCount(settings.kind) <= 0)
        return nullptr;
    switch (GameLetter(settings)) {
    case 'H': return std::make_unique<CHoldemTable>(settings.kind);
    case 'O':
    case 'L':
    case 'B': return std::make_unique<CFourCardTable>(settings.kind);
    case 'S':
    case 'T': return std::make_unique<CSevenCardTable>(settings.kind);
    default: return nullptr;
    }
}

bool PlainTableWindow::HasOwnCards()
{
    // The order matters: a negative seat is never passed on to the card check.
    return OwnSeat() >= 0 && !SeatHasNoKnownCards(OwnSeat());
}

GfxLayerStack* PlainTableWindow::CardSprite(int32_t seat)
{
    ZevozOeat* record = Seats() ? Seats()->Seat(seat) : nullptr;
    if (!record || !Scene() || seat >= int32_t(m_cardSprites.size()))
        return nullptr;
    // A reference to the slot, so the stack allocated on first use is stored there and reused by
    // later draws.
    GfxLayerStack*& sprite = m_cardSprites[size_t(seat)];
    if (!sprite)
        sprite = Scene()->AllocLayerStack(record->geometry.cardOrigin.x, record->geometry.cardOrigin.y, 3, false);
    return sprite;
}

void PlainTableWindow::DrawSeatCards(int32_t seat)
{
    GfxLayerStack* sprite = CardSprite(seat);
    const ZevozOeat* record = Seats() ? Seats()->Seat(seat) : nullptr;
    if (!sprite || !record)
        return;
    // Skipped slots set no layer below, so without this a card from an earlier draw would remain.
    sprite->Clear();
    bool any = false;
    // Bounded twice, by the game's hand size and by the size of the record's card array.
    for (int32_t k = 0; k < m_handCards && k < kSeatCards; ++k) {
        const int32_t code = record->cards[size_t(k)];
        GfxImageId id = kNoImage;
        if (IsCard(code))
            id = MakeImageId(kSheetCardsUp, CardFrame(kSheetCardsUp, 0, code));
        else if (code == kCardBack)
            id = MakeImageId(kSheetFaceDownCard, 0);
        // An empty slot leaves a gap; later cards keep the offset of their own index.
        if (id == kNoImage)
            continue;
        // Later cards lie over earlier ones, each a little to the right.
        const int layer = m_handCards - 1 - k;
        // With four cards, k = 0 takes layer 3 at x + 0 and k = 3 takes layer 0 at x + 45.
        sprite->SetLayerImage(Images(), id, layer, 0, 0);
        sprite->SetLayerPosition(layer, ui::Point{sprite->Position().x + kCardSpacing * k, sprite->Position().y});
        any = true;
    }
    // A seat with nothing to draw has its sprite hidden.
    sprite->SetVisible(any);
    sprite->Redraw();
}

void PlainTableWindow::LoadSeatCards(CQZMessage& message, const TString& prefix, int32_t seat)
{
    ZevozOeat* record = Seats() ? Seats()->Seat(seat) : nullptr;
    if (!record)
        return;
    TString value;
    // Without a first card the message says nothing about this seat, and its cards stay as they
    // are. LoadEverySeatsCards relies on this for seats the message leaves out.
    if (!message.Get(TString::ConcatCStr(prefix, "0"), value))
        return;
    for (int32_t k = 0; k < m_handCards && k < kSeatCards; ++k) {
        // Stops at the first missing key; the slots from there on keep their former codes.
        if (!message.Get(TString::Concat(prefix, TString::FromInt(k)), value))
            break;
        const int32_t code = std::atoi(value.c_str());
        // A code outside 0 to 52, such as 60, is stored as no card.
        record->cards[size_t(k)] = code >= 0 && code <= kCardBack ? code : kNoCard;
    }
    DrawSeatCards(seat);
}

void PlainTableWindow::MuckSeatCards(int32_t, int32_t seat)
{
    ZevozOeat* record = Seats() ? Seats()->Seat(seat) : nullptr;
    if (!record)
        return;
    // The record is emptied before the redraw, which then finds nothing to show and hides the
    // sprite.
    record->cards.fill(kNoCard);
    DrawSeatCards(seat);
}

void PlainTableWindow::MuckAllCards(int32_t dealerSeat)
{
    for (int32_t seat = 0; Seats() && seat < Seats()->SeatCount(); ++seat)
        MuckSeatCards(dealerSeat, seat);
}

bool PlainTableWindow::GetSeatHandLine(int32_t seat, std::string& text)
{
    return Seats() && History().Recorder().SeatCardsLine(*Seats(), seat, m_handCards, text);
}

void PlainTableWindow::LoadEverySeatsCards(CQZMessage& message, const char* prefixFormat)
{
    for (int32_t seat = 0; Seats() && seat < Seats()->SeatCount(); ++seat) {
        char prefix[24];
        // prefixFormat must hold exactly one %d. For seat 3, "SEAT%dCARD" gives "SEAT3CARD", and
        // LoadSeatCards then reads "SEAT3CARD0", "SEAT3CARD1" and so on.
        std::snprintf(prefix, sizeof prefix, prefixFormat, seat);
        LoadSeatCards(message, TString(prefix), seat);
    }
}

bool PlainTableWindow::OnGameMessage(CQZMessage& message)
{
    // The status line's time, then the play-by-play line, then the seat check.
    ClearExpiredStatus();
    TString line, code;
    // Both keys are needed. The line is written before the seat check, so it appears even when the
    // rest of the message is dropped.
    if (message.Get("_D", line) && message.Get("_L", code))
        AppendDealerLine(line, std::atoi(code.c_str()));
    TString index;
    // "DEALERNDX" is read only when "SEATNDX" is absent. An index at or past the seat count ends
    // the handling here, yet the message still counts as handled.
    if ((message.Get("SEATNDX", index) || message.Get("DEALERNDX", index)) && Seats() &&
        std::atoi(index.c_str()) >= Seats()->SeatCount())
        return true;
    switch (message.Type()) {
    case 0: OnNewHand(message); break;
    case 2: {
        TString text;
        const int32_t seat = message.Get("X", text) ? std::atoi(text.c_str()) : -1;
        if (Hand() && Seats() && Seats()->Seat(seat)) {
            // OnTableMsg2 gets the old dealer seat along with the new one, so it must run before
            // SetDealer overwrites the old.
            OnTableMsg2(Hand()->Dealer(), seat);
            Hand()->SetDealer(seat);
        }
        break;
    }
    case 14: m_betting.OnUpdate(message, Host().GetSettingBool("hotkeys")); break;
    case tablemsg::kSeated: OnSeated(message); break;
    case 3:
    case 30: OnChatMessage(message); break;
    case 5: OnTurn(message); break;
    case 7: OnZevozOtate(message); break;
    case 9: OnPlayerAction(message); break;
    case 12: {
        TString seat;
        // The cards of this type are under "C0", "C1" and so on, with the seat in "X".
        if (message.Get("X", seat))
            LoadSeatCards(message, TString("C"), std::atoi(seat.c_str()));
        break;
    }
    case 15: OnSeatActionLabel(message); break;
    case 16: OnCollectPots(message); break;
    case 17: DealCards(message); break;
    case 18: ShowBestHand(message); break;
    case 19: OnFold(message); break;
    case 21: AwardPots(message); break;
    case 22: ResetForNewHand(); break;
    case 24: LoadEverySeatsCards(message, "SEAT%dCARD"); break;
    case 41: OnPotsUpdate(message); break;
    case 48: OnTourneyStart(message); break;
    case 52: OnTableInfoChanged(message); break;
    case 88: ShowHandSummary(message); break;
    case 155: LoadEverySeatsCards(message, "S%dC"); break;
    case 157: OnWaitingListUpdate(message); break;
    default: break;
    }
    // True for unlisted types too, so the return value does not tell whether a case ran.
    return true;
}

bool PlainTableWindow::ProcessBettingQuery(QueryKind kind, const CQZMessage& message)
{
    // The pre-action is asked first; the base class handles the query only when that gave no
    // answer.
    return m_betting.AnswerFromPreAction(kind, message) || CDialogTable::ProcessBettingQuery(kind, message);
}

bool PlainTableWindow::OnActionHotkey(int32_t index)
{
    // The other way round from the query: m_betting sees only the hotkeys the base class did not
    // take.
    return CDialogTable::OnActionHotkey(index) || m_betting.OnHotkey(index);
}

void PlainTableWindow::OnPreActionBox(int32_t box, bool checked)
{
    m_betting.OnBox(box, checked);
}
