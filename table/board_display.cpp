#include "table/board_display.h"

#include "framework/amount.h"
#include "gfx/canvas.h"
#include "gfx/label.h"
#include "gfx/skin_colors.h"
#include "table/dialog_table.h"
#include "table/table_layout.h"

using namespace tablelayout;

BoardDisplay::BoardDisplay(CDialogTable& table, TableHost& host, CChipFactory& chips, GfxImageSet* images)
    : m_table(table), m_host(host), m_chips(chips), m_images(images), m_layoutPoints(kPoints)
{}

void BoardDisplay::SetLayoutPoint(int32_t index, ui::Point at)
{
    if (index >= 0 && index < int32_t(m_layoutPoints.size()))
        m_layoutPoints[size_t(index)] = at;
}

ui::Point BoardDisplay::LayoutPoint(int32_t index) const
{
    return index >= 0 && index < int32_t(m_layoutPoints.size()) ? m_layoutPoints[size_t(index)] : ui::Point{};
}

void BoardDisplay::CreateSprites(const ui::Font* stackFont, const ui::Font* totalFont, const char* currency)
{
    GfxCanvas& scene = *m_table.Scene();
    for (int k = 0; k < kCardSlots; ++k) {
        const ui::Point at = m_layoutPoints[size_t(kFirstCardSlot + k)];
        m_cardSlots[size_t(k)] = scene.AllocLayerStack(at.x, at.y, 2, false);
    }
    const ui::Point pot = m_layoutPoints[kPotBoxPoint];
    m_potBox = scene.AllocLayerStack(pot.x, pot.y, 12, false);
    if (m_potBox) {
        m_potBox->SetLayerImage(m_images, kPotBox, 0, 0, 0);
        m_potBox->SetVisible(true);
        m_potBox->Redraw();
    }
    CTablePictures& pictures = *m_table.Pictures();
    PotLayout layout{};
    for (size_t k = 0; k < 6; ++k)
        layout.mainPot[k] = {m_layoutPoints[k].x, m_layoutPoints[k].y, 0};
    for (size_t k = 0; k < 4; ++k) {
        layout.sidePots[0][k] = {m_layoutPoints[11 + k].x, m_layoutPoints[11 + k].y, 0};
        layout.sidePots[1][k] = {m_layoutPoints[15 + k].x, m_layoutPoints[15 + k].y, 0};
    }
    // The total is the pot box's last row, under its "Current total pot" caption.
    layout.totalLabel = kTotalAmount;
    pictures.Build(layout, stackFont);
    if (GfxLabel* total = pictures.TotalLabel()) {
        total->SetFont(totalFont);
        total->SetColor(SkinColors::Get(kSkinTblMainPot));
    }
    TablePictureOptions options;
    options.currency = currency;
    pictures.SetOptions(options);
}

void BoardDisplay::CreatePotCaptions(const LabelMaker& take, const ui::Font* font)
{
    // Each caption shows with its amount (ShowCaption), never over an empty row.
    m_potLabels[0] = take(kPotCaption, font, "", true, GfxLabel::kCenter);
    m_potLabels[1] = take(kPotAmount, font, "", true, GfxLabel::kCenter);
    m_potLabels[2] = take(kTotalCaption, font, "", true, GfxLabel::kCenter);
    CTablePictures* pictures = m_table.Pictures();
    m_potLabels[3] = pictures ? pictures->TotalLabel() : nullptr;
    if (pictures)
        pictures->SetTotalCaption(m_potLabels[2], "Current total pot");
    for (GfxLabel* label : m_potLabels)
        if (label)
            label->Invalidate();
}

void BoardDisplay::CreatePotAmounts(const LabelMaker& take, const ui::Font* font)
{
    for (int k = 0; k < 3; ++k) {
        const ui::Point at = m_layoutPoints[size_t(kPotLabelPoint + k)];
        const ui::Size size = k == 0 ? kMainPotLabel : kSidePotLabel;
        m_potAmounts[size_t(k)] = take(ui::Rect{at.x, at.y, at.x + size.cx, at.y + size.cy}, font, "", false,
                                       k == 0   ? GfxLabel::kCenter
                                       : k == 1 ? GfxLabel::kRight
                                                : GfxLabel::kLeft);
    }
}

void BoardDisplay::SetPots(const std::vector<int32_t>& pots)
{
    handstate::TableHandState* hand = m_table.Hand();
    CTable* seats = m_table.Seats();
    CTablePictures* pictures = m_table.Pictures();
    if (!hand || !seats)
        return;
    for (int32_t pot : pots) {
        const PotEntry* entry = seats->Pot(pot);
        if (pot == 0 && entry)
            ShowMainPot(entry->amountText);
        if (pictures)
            pictures->DrawPotChips(pot, hand->PotAmount(pot));
    }
    seats->BuildPotText();
    if (pictures) {
        int32_t pot = 0;
        for (int32_t i = 0; i < seats->SeatCount(); ++i)
            pot += hand->PotAmount(i);
        pictures->SetPotShare(0, pot);
        pictures->UpdateTotalPot();
    }
}

void BoardDisplay::SetPotsFromState(const std::vector<int32_t>& pots)
{
    ResetPots();
    SetPots(pots);
    CTable* seats = m_table.Seats();
    for (int32_t pot = 1; seats && pot < int32_t(m_potAmounts.size()); ++pot) {
        const PotEntry* entry = seats->Pot(pot);
        if (GfxLabel* label = m_potAmounts[size_t(pot)]) {
            label->SetText(entry ? entry->amountText : TString());
            label->Invalidate();
        }
    }
}

void BoardDisplay::ResetPots()
{
    // The box's caption may still name the hand's last side pot.
    ShowMainPot(TString());
    for (GfxLabel* label : {m_potAmounts[0], m_potAmounts[1], m_potAmounts[2]}) {
        if (!label)
            continue;
        label->SetText(TString());
        label->Invalidate();
    }
    for (GfxLabel* label : {m_potAmounts[1], m_potAmounts[2]})
        if (label)
            label->SetVisible(false);
}

void BoardDisplay::ShowMainPot(const TString& amountText)
{
    const int32_t amount = amountText.empty() ? 0 : ParseAmountStr(amountText);
    const CTablePictures* pictures = m_table.Pictures();
    ShowCaption(m_potLabels[0], handstate::PotCaption(0), amount > 0);
    if (m_potLabels[1]) {
        // With the currency sign, as the total under it reads: "80" over "$80" reads as two sums.
        m_potLabels[1]->SetText(amount > 0 ? (pictures ? pictures->AmountText(amount) : amountText) : TString());
        m_potLabels[1]->Invalidate();
    }
}

void BoardDisplay::ApplySidePotOption()
{
    const bool sidePots = m_table.Timers().Option(TableTimers::kShowSidePots);
    for (GfxLabel* label : {m_potAmounts[1], m_potAmounts[2]}) {
        if (!label)
            continue;
        label->SetVisible(sidePots && !label->Text().empty());
        label->Invalidate();
    }
}
