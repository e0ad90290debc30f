/*
 * Builds the amount box and its eight buttons once, then shows and hides them as a group. A click
 * only notifies the table with the button's id; the table works out the new amount and hands it
 * back through SetText. The box and buttons are held by QPointer, which turns null when the widget
 * is deleted, so each use checks first.
 */
#include "games/betting/pot_limit_controls.h"

#include <QLineEdit>

#include "platform/ui/messages.h"
#include "table/side_panel/control_chat.h"
#include "table/side_panel/control_dlg.h"

namespace {

constexpr ui::Rect kBoxRect = {443, 515, 443 + 50, 515 + 18};

// The buttons, the maximum's faces set by structure.
constexpr std::array<PotLimitControls::Place, 8> kPlaces = {{
    {PotLimitControls::kMinimum, {408, 533}, 0x7000C, 0x7000D},
    {PotLimitControls::kStepDown, {408, 514}, 0x7000A, 0x7000B},
    {PotLimitControls::kStepUp, {493, 514}, 0x7000E, 0x7000F},
    {PotLimitControls::kMaximum, {499, 533}, kNoImage, kNoImage},
    {PotLimitControls::k2x, {433, 533}, 0x70002, 0x70003},
    {PotLimitControls::k4x, {449, 533}, 0x70004, 0x70005},
    {PotLimitControls::k8x, {463, 533}, 0x70006, 0x70007},
    {PotLimitControls::k16x, {477, 533}, 0x70000, 0x70001},
}};

// The amount box keeps Enter and Escape, which its line leaves to it: Enter there sends
// nothing (the raise button sends), and risen to the table either would reach the side
// panel's chat line, where Enter sends the line the player had typed there.
class AmountBox final : public CFloatEdit {
public:
    using CFloatEdit::CFloatEdit;

protected:
    bool OnKey(const ui::KeyEvent& event) override
    {
        return event.key == ui::kKeyReturn || event.key == ui::kKeyEscape;
    }
};

} // namespace

// Returns false with both outputs untouched for any other structure, so the maximum button then
// keeps the kNoImage faces of kPlaces. "HL" counts only with halfPot set.
bool PotLimitControls::MaximumFaces(const TString& structure, bool halfPot, GfxImageId& normal, GfxImageId& pressed)
{
    if (structure == TString("NL")) {
        normal = 0x70008;
        pressed = 0x70009;
        return true;
    }
    if (structure == TString("PL") || (halfPot && structure == TString("HL"))) {
        normal = 0x70010;
        pressed = 0x70011;
        return true;
    }
    return false;
}

void PotLimitControls::Create(ui::Window* table, GfxImageSet* images, const TString& structure, bool halfPot)
{
    m_box = new AmountBox(table);
    m_box->MoveTo(kBoxRect);
    m_box->raise();
    m_box->Show(false);
    for (size_t i = 0; i < kPlaces.size(); ++i) {
        // A copy, because the maximum's faces vary by table while kPlaces is constant.
        Place place = kPlaces[i];
        if (place.id == kMaximum)
            MaximumFaces(structure, halfPot, place.normal, place.pressed);
        auto* button = new CQZNotifyButton();
        button->Create(images, place.normal, place.pressed, place.at, table);
        button->SetControlId(place.id);
        button->SetNotify(table, kAmountMessage, place.id);
        // PotLimitLayer lowers the action buttons after this call, which puts them beneath these;
        // the order of the two matters.
        button->lower();
        m_buttons[i] = button;
        // Same index as the button, which Button() relies on to find it by id.
        m_ids[i] = place.id;
    }
    Hide();
}

void PotLimitControls::Show(const TString& minText)
{
    if (!m_box)
        return;
    // Goes through SetText, so the minimum comes up selected and typing replaces it.
    SetText(minText);
    m_box->Show(true);
    for (auto& button : m_buttons)
        if (button)
            button->Show(true);
}

void PotLimitControls::Hide()
{
    if (m_box)
        m_box->Show(false);
    for (auto& button : m_buttons)
        if (button)
            button->Show(false);
}

bool PotLimitControls::IsShown() const
{
    // Qt's isHidden tells whether the box itself was hidden, so a hidden table does not change the
    // answer. PotLimitLayer::PerformAction sends the typed amount only while this is true.
    return m_box && !m_box->isHidden();
}

TString PotLimitControls::Text() const
{
    return m_box ? TString(m_box->Text()) : TString();
}

void PotLimitControls::SetText(const TString& text)
{
    if (!m_box)
        return;
    m_box->SetText(ToStd(text));
    m_box->SetSel(0, -1);
    m_box->ScrollCaret();
}

void PotLimitControls::FocusBox()
{
    if (m_box)
        m_box->Line()->setFocus(Qt::OtherFocusReason);
}

void PotLimitControls::FocusChat(CControlDlg* panel)
{
    // Without a panel, a pane or an input line the focus stays where it is.
    CControlChat* pane = panel ? panel->CurrentPane() : nullptr;
    if (pane && pane->InputLine())
        pane->InputLine()->Line()->setFocus(Qt::OtherFocusReason);
}

bool PotLimitControls::BoxHasFocus() const
{
    return m_box && m_box->Line()->hasFocus();
}

CQZNotifyButton* PotLimitControls::Button(uint32_t id) const
{
    // An id that is not among the eight, such as kAmountBox, gives null.
    for (size_t i = 0; i < m_ids.size(); ++i)
        if (m_ids[i] == id)
            return m_buttons[i];
    return nullptr;
}
