#pragma once
// Type 18 at the games with a low hand (Omaha, 7 Card Stud): the own seat's cards marked for
// the high and the low hand, then the best-hand label with the hi-lo heading. Model offers
// MarkHandCards, MarksOf and SetBestHandText; Sprites offers ShowMarks.
#include <string>

#include "framework/tstring.h"
#include "gfx/static_label.h"
#include "protocol/message.h"

namespace hilo {

// The label takes the text only when it differs, so an unchanged hand is not redrawn.
inline void SetBestHandLabel(CStaticLabel* label, const TString& text)
{
    if (label && label->LabelText() != ToStd(text))
        label->SetLabelText(ToStd(text));
}

// The model always keeps the new text; the label shows it only while "ShowBestHand" is on.
template <class Model>
void SetBestHandText(Model& model, CStaticLabel* label, bool showBestHand, const TString& high, const TString& low)
{
    const TString& text = model.SetBestHandText(high, low);
    if (showBestHand)
        SetBestHandLabel(label, text);
}

// setText is the window's SetBestHandText (high, low), called unless both texts are empty,
// which empty the label and the model's text.
template <class Model, class Sprites, class SetText>
void ShowBestHand(Model& model, Sprites* cards, int32_t ownSeat, CStaticLabel* label, const CQZMessage& message,
                  SetText setText)
{
    // While only watching there is no own seat to mark.
    if (model.MarkHandCards(message, ownSeat) && cards)
        cards->ShowMarks(ownSeat, model.MarksOf(ownSeat));
    TString high, low;
    message.Get("H", high);
    message.Get("LH", low);
    if (high.empty() && low.empty()) {
        model.SetBestHandText(high, low);
        SetBestHandLabel(label, TString());
        return;
    }
    setText(high, low);
}

} // namespace hilo
