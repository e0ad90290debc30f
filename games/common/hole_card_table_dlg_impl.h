/*
 * Carries a message to the card model and acts on the Draw it answers with: faces, backs or no
 * cards, a line in the hand history, and a change in how the seat's player is shown. The
 * constructor makes the models and adds three handlers to the chain. The sprites come later, in
 * CreateTableWindow, so the operations check for the model and the sprites separately and can keep
 * the model current without a picture. Mucking and clearing empty the model's seat as well as the
 * sprites.
 */
#pragma once
// HoleCardTableDlg's operations, included only where a game instantiates the window.
#include "games/common/card_error_log.h"
#include "games/common/hole_card_table_dlg.h"

template <class Cards>
HoleCardTableDlg<Cards>::HoleCardTableDlg(TableHost& host, const ZevozOettings& settings, bool replay,
                                          GfxImageSet* images)
    : CDialogTable(host, settings, replay, images)
{
    // A kind without seats leaves m_model null, which makes the card handlers do nothing and
    // CreateTableWindow fail. The seat model must be set first because the card model is built on
    // it.
    if (CTable::GetSeatCount(settings.kind) > 0) {
        SetSeatModel(std::make_unique<typename Cards::SeatTable>(settings.kind));
        m_model = std::make_unique<GameModel>(*Seats());
    }
    // The hands lie beside the plates, so a shown hand never hides whose it is.
    SeatView().SetCardPolicy({SeatDisplay::CardPolicy::Cards::kApart, nullptr, nullptr});
    using gamedispatch::Step;
    gamedispatch::GameChain& chain = Dispatcher().Chain();
    chain.On(Step::kSeatCards, [this](CQZMessage& m) { OnSeatCards(m); });
    chain.On(Step::kShowSeatCards, [this](CQZMessage& m) { OnShowSeatCards(m); });
    chain.On(Step::kPocketCards, [this](CQZMessage& m) { OnPocketCards(m); });
}

template <class Cards>
HoleCardTableDlg<Cards>::~HoleCardTableDlg() = default;

template <class Cards>
bool HoleCardTableDlg<Cards>::CreateTableWindow()
{
    // A failure here returns before OnInitDialog and leaves m_cards null. The sprites are made
    // last because they need the scene and the seat model.
    if (!m_model || !CreateTablePicture())
        return false;
    OnInitDialog();
    m_cards = std::make_unique<Sprites>(*Scene(), Images(), *Seats());
    m_cards->Build();
    return true;
}

template <class Cards>
bool HoleCardTableDlg<Cards>::HasOwnCards()
{
    return m_model && Cards::HoldsHand(*m_model, OwnSeat());
}

template <class Cards>
void HoleCardTableDlg<Cards>::OnSeatCards(CQZMessage& message)
{
    if (m_model)
        m_model->OnSeatCards(message);
}

template <class Cards>
void HoleCardTableDlg<Cards>::OnShowSeatCards(CQZMessage& message)
{
    Draw draw{};
    if (!m_model || !m_model->OnShowSeatCards(message, draw))
        return;
    SeatView().GiveWayToCards(draw.seat);
    DrawSeatCards(draw);
    // Runs even when DrawSeatCards has turned the draw down, so a hand that cannot be shown can
    // still be reported.
    ReportMissing(message, draw);
}

template <class Cards>
void HoleCardTableDlg<Cards>::OnPocketCards(CQZMessage& message)
{
    if (m_model)
        DealPocketCards(m_model->OnPocketCards(message, IsReplay(), OwnSeat()));
}

template <class Cards>
void HoleCardTableDlg<Cards>::DealPocketCards(const std::vector<Draw>& deal)
{
    // Played once for the whole deal rather than for each seat, and also when the list is empty.
    Host().PlayGameSound("sounds\\deal_pocket.wav", false);
    for (const Draw& d : deal) {
        // A seat dealt face down gets no history line and is not asked to give way to its cards.
        // Any other kind is dealt face up.
        if (d.kind == Draw::Kind::kDealDown) {
            if (m_cards)
                m_cards->DealDown(DealerSeat(), d.seat);
            continue;
        }
        // The own line goes into the hand history before the cards fly.
        if (d.ownHandLine)
            History().LogOwnHand();
        SeatView().GiveWayToCards(d.seat);
        if (m_cards)
            Cards::DealUp(*m_cards, *m_model, DealerSeat(), d);
    }
}

template <class Cards>
void HoleCardTableDlg<Cards>::DrawSeatCards(const Draw& draw)
{
    if (!Cards::CanShow(draw))
        return;
    // Logged before the sprites are checked, so the history gets the hand even when there is
    // nothing to draw on.
    History().LogSeatHand(draw.seat);
    if (m_cards)
        Cards::ShowFaces(*m_cards, *m_model, draw);
}

template <class Cards>
void HoleCardTableDlg<Cards>::ReportMissing(const CQZMessage& message, const Draw& draw)
{
    // Decided at compile time for each game: a Draw without the flag gives an empty function
    // instead of a compile error.
    if constexpr (requires { draw.reportMissing; }) {
        if (draw.reportMissing)
            WriteCardErrorLog(message, draw.seat);
    }
}

template <class Cards>
void HoleCardTableDlg<Cards>::LoadSeatCards(CQZMessage& message, const TString& prefix, int32_t seat)
{
    Draw draw{};
    if (!m_model || !m_model->LoadSeatCards(message, prefix, seat, draw))
        return;
    switch (draw.kind) {
    case Draw::Kind::kNoCards:
        // This empties the model's seat as well as the picture, but leaves the player's display to
        // the next call.
        ClearSeatCards(seat);
        SeatView().ShowSeatPlayer(seat);
        break;
    case Draw::Kind::kBacks:
        SeatView().ShowSeatPlayer(seat);
        if (m_cards)
            m_cards->ShowBacks(seat);
        break;
    default:
        DrawSeatCards(draw);
        SeatView().GiveWayToCards(seat);
        ReportMissing(message, draw);
        break;
    }
}

template <class Cards>
void HoleCardTableDlg<Cards>::MuckSeatCards(int32_t dealerSeat, int32_t seat)
{
    if (!m_model || !m_model->IsSeat(seat))
        return;
    m_model->MuckSeat(seat);
    if (m_cards)
        m_cards->Muck(dealerSeat, seat);
    SeatView().ShowSeatPlayer(seat);
}

template <class Cards>
void HoleCardTableDlg<Cards>::ClearSeatCards(int32_t seat)
{
    if (!m_model || !m_model->IsSeat(seat))
        return;
    // The model forgets the cards just as in a muck, but no card flies to the dealer.
    m_model->MuckSeat(seat);
    if (m_cards)
        m_cards->ShowNone(seat);
}

template <class Cards>
void HoleCardTableDlg<Cards>::MuckAllCards(int32_t dealerSeat)
{
    // A null model ends the loop at once, yet the dealer's chips are still drawn below.
    for (int32_t seat = 0; m_model && seat < m_model->SeatCount(); ++seat) {
        // Only seats with a picture send a card flying: if seat 1 of three shows cards, one card
        // flies, while all three seats are emptied in the model.
        if (m_cards && m_cards->HoldsPicture(seat))
            MuckSeatCards(dealerSeat, seat);
        // Cards stored but never shown go too, or the next deal would take them as known.
        m_model->MuckSeat(seat);
    }
    SeatView().DrawSeatChips(dealerSeat);
}

template <class Cards>
bool HoleCardTableDlg<Cards>::GetSeatHandLine(int32_t seat, std::string& text)
{
    // Needs the seat model alone; without it the answer is false and text is left as it was.
    return Seats() && History().Recorder().SeatCardsLine(*Seats(), seat, Cards::kHoleCards, text);
}
