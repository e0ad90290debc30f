#include "games/omaha/omaha_table_dlg.h"

#include "games/common/card_error_log.h"
#include "games/common/hi_lo_best_hand.h"
#include "games/common/seat_cards.h"
#include "gfx/card_faces.h"
#include "gfx/static_label.h"
#include "table/model/seat_layouts.h"

using gamedispatch::Step;
using omaha::SeatDraw;

COmahaTableDlg::COmahaTableDlg(TableHost& host, const ZevozOettings& settings, bool replay, GfxImageSet* images)
    : CDialogTable(host, settings, replay, images), m_dispatch(*this)
{
    if (CTable::GetSeatCount(settings.kind) > 0) {
        SetSeatModel(std::make_unique<CFourCardTable>(settings.kind));
        m_model = std::make_unique<omaha::OmahaModel>(*Seats());
    }
    // The Highlights frame as wide as the four cards.
    SetSeatTurnImage(seatcards::ImageOf(kSheetHighlights, 3));
    gamedispatch::GameChain& chain = m_dispatch.Chain();
    chain.On(Step::kSeatCards, [this](CQZMessage& m) { OnSeatCards(m); });
    chain.On(Step::kBestHand, [this](CQZMessage& m) { ShowBestHand(m); });
    chain.On(Step::kShowSeatCards, [this](CQZMessage& m) { OnShowSeatCards(m); });
    chain.On(Step::kPocketCards, [this](CQZMessage& m) { OnPocketCards(m); });
}

COmahaTableDlg::~COmahaTableDlg() = default;

bool COmahaTableDlg::CreateTableWindow()
{
    if (!m_model || !CreateTablePicture())
        return false;
    OnInitDialog();
    m_cards = std::make_unique<OmahaCardSprites>(*Scene(), Images(), *Seats());
    m_cards->Build();
    return true;
}

bool COmahaTableDlg::HasOwnCards()
{
    return m_model && m_model->HasFourCards(OwnSeat());
}

bool COmahaTableDlg::OnGameMessage(CQZMessage& message)
{
    return m_dispatch.Dispatch(message);
}

void COmahaTableDlg::OnSeatCards(CQZMessage& message)
{
    if (m_model)
        m_model->OnSeatCards(message);
}

void COmahaTableDlg::OnShowSeatCards(CQZMessage& message)
{
    SeatDraw draw{};
    if (!m_model || !m_model->OnShowSeatCards(message, draw))
        return;
    ClearSeat(draw.seat);
    DrawSeatCards(draw.seat, draw.codes);
    if (draw.reportMissing)
        WriteCardErrorLog(message, draw.seat);
}

void COmahaTableDlg::OnPocketCards(CQZMessage& message)
{
    if (m_model)
        DealPocketCards(m_model->OnPocketCards(message, IsReplay(), OwnSeat()));
}

void COmahaTableDlg::DealPocketCards(const std::vector<SeatDraw>& deal)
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
            m_cards->DealUp(DealerSeat(), d.seat, d.codes, m_model->MarksOf(d.seat));
    }
}

void COmahaTableDlg::DrawSeatCards(int32_t seat, const omaha::Codes& codes)
{
    LogSeatHand(seat);
    if (m_cards)
        m_cards->ShowFaces(seat, codes, m_model->MarksOf(seat));
}

void COmahaTableDlg::LoadSeatCards(CQZMessage& message, const TString& prefix, int32_t seat)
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
        DrawSeatCards(seat, draw.codes);
        ClearSeat(seat);
        if (draw.reportMissing)
            WriteCardErrorLog(message, seat);
        break;
    }
}

void COmahaTableDlg::MuckSeatCards(int32_t dealerSeat, int32_t seat)
{
    if (!m_model || !m_model->IsSeat(seat))
        return;
    m_model->MuckSeat(seat);
    if (m_cards)
        m_cards->Muck(dealerSeat, seat);
    ShowSeatPlayer(seat);
}

void COmahaTableDlg::MuckAllCards(int32_t dealerSeat)
{
    for (int32_t seat = 0; m_model && seat < m_model->SeatCount(); ++seat) {
        if (m_cards && m_cards->HoldsPicture(seat))
            MuckSeatCards(dealerSeat, seat);
        // Cards stored but never shown go too, or the next deal would take them as known.
        m_model->MuckSeat(seat);
    }
    DrawSeatChips(dealerSeat);
}

bool COmahaTableDlg::GetSeatHandLine(int32_t seat, std::string& text)
{
    return Seats() && History().Recorder().SeatCardsLine(*Seats(), seat, omaha::kHoleCards, text);
}

void COmahaTableDlg::ShowBestHand(CQZMessage& message)
{
    if (m_model)
        hilo::ShowBestHand(*m_model, m_cards.get(), OwnSeat(), BestHandLabel(), message,
                           [this](const TString& high, const TString& low) { SetBestHandText(high, low); });
}

void COmahaTableDlg::SetBestHandText(const TString& high, const TString& low)
{
    if (m_model)
        hilo::SetBestHandText(*m_model, BestHandLabel(), Host().GetSettingBool("ShowBestHand"), high, low);
}
