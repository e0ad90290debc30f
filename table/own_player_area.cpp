/*
 * Fills the own player's labels and avatar from the seat record, the best-hand message and the own
 * fold. The third label is shared: best hand and fold caption overwrite each other there, while
 * m_bestHandText and m_foldedText keep both texts so that ApplyCaptionOptions can bring one back
 * after a setting changes. Create has to run before anything can appear; until then the other
 * methods skip the missing controls but still store the texts.
 */
#include "table/own_player_area.h"

#include "framework/number_text.h"
#include "table/card_faces.h"
#include "gfx/qz_button.h"
#include "gfx/skin_colors.h"
#include "gfx/static_label.h"
#include "gfx/static_notify.h"
#include "protocol/message.h"
#include "table/model/seat_model.h"
#include "table/table_controls.h"
#include "shell/table_host.h"
#include "table/model/bet_rules.h"
#include "table/model/table_texts.h"
#include "table/table_layout.h"

namespace {

// The seventh skin button, "Get Chips", stands where the avatar goes.
constexpr size_t kOwnChipButton = 7;

} // namespace

OwnPlayerArea::OwnPlayerArea(OwnAreaWindow& table, TableHost& host) : m_table(table), m_host(host)
{}

void OwnPlayerArea::Create(ui::Window* parent, const ui::Font* font)
{
    // The order fixes the label indexes used everywhere else: 0 name, 1 chips, 2 best hand.
    const ui::Rect rects[3] = {tablelayout::kNameRect, tablelayout::kMoneyRect, tablelayout::kBestHandRect};
    for (size_t i = 0; i < m_labels.size(); ++i) {
        auto* label = new CStaticLabel(parent);
        label->CreateLabel(parent, "", rects[i], 1, true, false, 0);
        label->SetFont(font);
        label->SetTextColor(SkinColors::Get(kSkinTblLocalNameMoney));
        m_labels[i] = label;
    }
    m_avatar = new CStaticBmp(parent);
    m_avatar->MoveTo(tablelayout::kSeatImageRect);
    m_avatar->Show(false);
}

void OwnPlayerArea::Show()
{
    const CTable* seats = m_table.Seats();
    // Null when not seated, without a seat model or without a seat record; all three cases blank
    // the area.
    const ZevozOeat* own = m_table.IsSeated() && seats ? seats->Seat(m_table.OwnSeat()) : nullptr;
    const bool shown = own != nullptr;
    if (m_labels[0] && m_labels[0]->LabelText() != (shown ? ToStd(own->name) : std::string()))
        m_labels[0]->SetLabelText(shown ? ToStd(own->name) : std::string());
    if (m_labels[1])
        m_labels[1]->SetLabelText(shown ? ToStd(own->chipsText) : std::string());
    // While the player is seated this label is left alone, because its text belongs to the running
    // hand and not to the seat.
    if (!shown && m_labels[2])
        m_labels[2]->SetLabelText(std::string());
    ShowAvatar();
}

void OwnPlayerArea::ShowAvatar()
{
    if (!m_avatar)
        return;
    // The seat is looked up again because this method can also be called on its own, without Show.
    const CTable* seats = m_table.Seats();
    const ZevozOeat* own = seats ? seats->Seat(m_table.OwnSeat()) : nullptr;
    // The "Get Chips" button shares the place: while it is up the picture would hide it.
    const CQZNotifyButton* chips = m_table.WindowControls().SkinButton(kOwnChipButton);
    if (!own || own->occupant < 0 || !m_table.IsSeated() || (chips && chips->IsShown())) {
        m_avatar->Show(false);
        return;
    }
    m_avatar->SetImage(MakeImageId(bets::kAvatarSheet, bets::AvatarOf(own->occupant, 0)));
    m_avatar->Show(true);
}

void OwnPlayerArea::ShowBestHand(CQZMessage& message)
{
    TString text;
    // A message without "R" sets the rank to 0 rather than keep the previous one.
    m_bestHandRank = message.Get("R", text) ? StrToULong(text.c_str()) : 0;
    TString hand;
    message.Get("H", hand);
    m_bestHandText = hand;
    // Text and rank are already stored at this point, so they are kept even when no label exists.
    if (!m_labels[2])
        return;
    const ui::Size screen = m_host.ScreenSize();
    // Without a hand the caption empties rather than show its heading over nothing.
    m_labels[2]->SetLabelText(
        hand.empty() ? std::string()
                     : ToStd(BestHandText(hand, m_host.GetSettingBool("ShowBestHand"), screen.cx, screen.cy)));
}

// "Fold" gives "You Folded" and "Muck" gives "You Mucked". ApplyCaptionOptions searches the label
// for exactly these words, so a change of wording has to be made in both places.
void OwnPlayerArea::ShowFold(const ZevozOeat& own, const TString& verb)
{
    // Folded hands have no label of their own: the text goes to the best-hand label.
    std::string text = "You " + ToStd(verb) + "ed :\n\n";
    for (int32_t k = 0; k < kSeatCards; ++k)
        if (IsCard(own.cards[size_t(k)])) {
            // A code holds rank and suit together: 27 gives rank index 1 (27 % 13) and suit index
            // 2 (27 / 13).
            text += kCardRanks[own.cards[size_t(k)] % 13];
            text += kCardSuitLetters[own.cards[size_t(k)] / 13];
            text += ' ';
        }
    m_foldedText = TString(text);
    // With the setting off the label is emptied, which also removes a best hand shown before the
    // fold.
    if (m_labels[2])
        m_labels[2]->SetLabelText(m_host.GetSettingBool("ShowFolded") ? text : std::string());
}

void OwnPlayerArea::ClearBestHandLabel()
{
    if (m_labels[2])
        m_labels[2]->SetLabelText("");
}

void OwnPlayerArea::ResetForNewHand()
{
    // Clearing the label alone would let ApplyCaptionOptions bring back the last hand's texts, so
    // these are dropped as well.
    ClearBestHandLabel();
    m_bestHandText.Clear();
    m_foldedText.Clear();
}

TString OwnPlayerArea::BestHandCaption() const
{
    // A caption function, once set, replaces the stored text completely, even when it returns
    // nothing.
    if (m_caption)
        return m_caption();
    const ui::Size screen = m_host.ScreenSize();
    // Passes true because ApplyCaptionOptions has already checked the setting. The empty test
    // keeps the heading from standing alone.
    return m_bestHandText.empty() ? TString() : BestHandText(m_bestHandText, true, screen.cx, screen.cy);
}

void OwnPlayerArea::ApplyCaptionOptions(bool bestHand, bool folded, bool foldedThisHand)
{
    CStaticLabel* label = m_labels[2];
    if (!label)
        return;
    // The flags bestHand and folded say which option to apply. The fold part runs second, so when
    // both have text the fold caption ends up on the shared label.
    if (bestHand) {
        if (m_host.GetSettingBool("ShowBestHand")) {
            const std::string text = ToStd(BestHandCaption());
            if (!text.empty() && label->LabelText() != text)
                label->SetLabelText(text);
        } else if (!foldedThisHand) {
            // After a fold the label may hold the fold caption, which this setting must not erase.
            label->SetLabelText("");
        }
    }
    if (folded) {
        // Read after the best-hand part, so it is the current text. The label is emptied only if
        // it shows a fold caption; a best hand stays.
        const std::string shown = label->LabelText();
        if (m_host.GetSettingBool("ShowFolded") && m_table.IsSeated() && foldedThisHand && !m_foldedText.empty())
            label->SetLabelText(ToStd(m_foldedText));
        else if (shown.find("You Folded") != std::string::npos || shown.find("You Mucked") != std::string::npos)
            label->SetLabelText("");
    }
}
