#include "games/holdem/holdem_table_dlg.h"

#include "gfx/card_faces.h"
#include "table/model/seat_layouts.h"

using gamedispatch::Step;
using holdem::SeatDraw;

CHoldemTableDlg::CHoldemTableDlg(TableHost& host, const ZevozOettings& settings, bool replay, GfxImageSet* images)
    : CDialogTable(host, settings, replay, images), m_dispatch(*this)
{
    if (CTable::GetSeatCount(settings.kind) > 0) {
        SetSeatModel(std::make_unique<CHoldemTable>(settings.kind));
        m_model = std::make_unique<holdem::HoldemModel>(*Seats());
    }
    gamedispatch::GameChain& chain = m_dispatch.Chain();
    chain.On(Step::kSeatCards, [this](CQZMessage& m) { OnSeatCards(m); });
    chain.On(Step::kShowSeatCards, [this](CQZMessage& m) { OnShowSeatCards(m); });
    chain.On(Step::kPocketCards, [this](CQZMessage& m) { OnPocketCards(m); });
}

CHoldemTableDlg::~CHoldemTableDlg() = default;

bool CHoldemTableDlg::CreateTableWindow()
{
    if (!m_model || !CreateTablePicture())
        return false;
    OnInitDialog();
    m_cards = std::make_unique<HoldemCardSprites>(*Scene(), Images(), *Seats());
    m_cards->Build();
    return true;
}

bool CHoldemTableDlg::HasOwnCards()
{
    return m_model && m_model->HasTwoCards(OwnSeat());
}

bool CHoldemTableDlg::OnGameMessage(CQZMessage& message)
{
    return m_dispatch.Dispatch(message);
}

void CHoldemTableDlg::OnSeatCards(CQZMessage& message)
{
    if (m_model)
        m_model->OnSeatCards(message);
}

void CHoldemTableDlg::OnShowSeatCards(CQZMessage& message)
{
    SeatDraw draw{};
    if (!m_model || !m_model->OnShowSeatCards(message, draw))
        return;
    ClearSeat(draw.seat);
    DrawSeatCards(draw.seat, draw.c0, draw.c1);
}

void CHoldemTableDlg::OnPocketCards(CQZMessage& message)
{
    if (m_model)
        DealPocketCards(m_model->OnPocketCards(message, IsReplay(), OwnSeat()));
}

void CHoldemTableDlg::DealPocketCards(const std::vector<SeatDraw>& deal)
{
    Host().PlayGameSound("sounds\\deal_pocket.wav", false);
    for (const SeatDraw& d : deal) {
        if (d.kind == SeatDraw::Kind::kDealDown) {
            if (m_cards)
                m_cards->DealDown(DealerSeat(), d.seat);
            continue;
        }
        // The own line goes into the hand history before the cards fly.
        if (d.ownHandLine)
            LogOwnHand();
        ClearSeat(d.seat);
        if (m_cards)
            m_cards->DealUp(DealerSeat(), d.seat, d.c0, d.c1);
    }
}

void CHoldemTableDlg::DrawSeatCards(int32_t seat, int32_t c0, int32_t c1)
{
    if (!IsCard(c0) || !IsCard(c1))
        return;
    LogSeatHand(seat);
    if (m_cards)
        m_cards->ShowFaces(seat, c0, c1);
}

void CHoldemTableDlg::LoadSeatCards(CQZMessage& message, const TString& prefix, int32_t seat)
{
    SeatDraw draw{};
    if (!m_model || !m_model->LoadSeatCards(message, prefix, seat, draw))
        return;
    switch (draw.kind) {
    case SeatDraw::Kind::kNoCards:
        ShowSeatPlayer(seat);
        if (m_cards)
            m_cards->ShowNone(seat);
        break;
    case SeatDraw::Kind::kBacks:
        ShowSeatPlayer(seat);
        if (m_cards)
            m_cards->ShowBacks(seat);
        break;
    default:
        DrawSeatCards(seat, draw.c0, draw.c1);
        ClearSeat(seat);
        break;
    }
}

void CHoldemTableDlg::MuckSeatCards(int32_t dealerSeat, int32_t seat)
{
    if (!m_model || !m_model->IsSeat(seat))
        return;
    m_model->MuckSeat(seat);
    if (m_cards)
        m_cards->Muck(dealerSeat, seat);
    ShowSeatPlayer(seat);
}

void CHoldemTableDlg::MuckAllCards(int32_t dealerSeat)
{
    for (int32_t seat = 0; m_model && seat < m_model->SeatCount(); ++seat) {
        if (m_cards && m_cards->HoldsPicture(seat))
            MuckSeatCards(dealerSeat, seat);
        // Cards stored but never shown go too, or the next deal would take them as known.
        m_model->MuckSeat(seat);
    }
    DrawSeatChips(dealerSeat);
}

bool CHoldemTableDlg::GetSeatHandLine(int32_t seat, std::string& text)
{
    return Seats() && History().Recorder().SeatCardsLine(*Seats(), seat, holdem::kHoleCards, text);
}
