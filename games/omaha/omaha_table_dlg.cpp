/*
 * Adds best-hand display to the shared four-card window. The constructor hooks ShowBestHand into
 * the dispatcher's best-hand step and gives the own area a way to fetch the model's caption later.
 * Both callbacks capture this window, so they must not be called after it is gone.
 */
#include "games/omaha/omaha_table_dlg.h"

#include "games/common/hi_lo_best_hand.h"
#include "games/common/hole_card_table_dlg_impl.h"
#include "games/common/seat_cards.h"

template class HoleCardTableDlg<OmahaCards>;

COmahaTableDlg::COmahaTableDlg(TableHost& host, const ZevozOettings& settings, bool replay, GfxImageSet* images)
    : HoleCardTableDlg(host, settings, replay, images)
{
    // The Highlights frame as wide as the four cards.
    SeatView().SetTurnImage(seatcards::ImageOf(kSheetHighlights, 3));
    Dispatcher().Chain().On(gamedispatch::Step::kBestHand, [this](CQZMessage& m) { ShowBestHand(m); });
    // The hi-lo caption the model keeps, for the "ShowBestHand" option turned on again.
    OwnArea().SetBestHandCaption([this] { return m_model ? m_model->BestHandText() : TString(); });
}

void COmahaTableDlg::ShowBestHand(CQZMessage& message)
{
    // With no model the message is ignored. The text goes back through the virtual
    // SetBestHandText, so an override in a derived window takes effect here too.
    if (m_model)
        hilo::ShowBestHand(*m_model, m_cards.get(), OwnSeat(), OwnArea().BestHandLabel(), message,
                           [this](const TString& high, const TString& low) { SetBestHandText(high, low); });
}

void COmahaTableDlg::SetBestHandText(const TString& high, const TString& low)
{
    // The setting is read at each call, so a change counts from the next best-hand text on.
    if (m_model)
        hilo::SetBestHandText(*m_model, OwnArea().BestHandLabel(), Host().GetSettingBool("ShowBestHand"), high, low);
}
