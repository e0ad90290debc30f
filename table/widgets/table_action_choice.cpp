/*
 * Keeps a set of check boxes in step with the pre-action rules. Update, Reset, UpdateChoices and
 * BuildHotkeyLabels change m_rules first and then call Sync, which copies captions, ticks and
 * visibility to the boxes. SetChoice changes the rules alone, so the boxes follow at the next
 * Sync.
 */
#include "table/widgets/table_action_choice.h"

#include "gfx/shared_fonts.h"
#include "gfx/skin_colors.h"

// A box deleted by its parent leaves its QPointer null, and deleting null does nothing, so no box
// is freed twice.
CTableActionChoice::~CTableActionChoice()
{
    // Qt's parent may have taken them already (the window went first).
    for (QPointer<CQZCheckbox>& box : m_boxes)
        delete box.data();
}

bool CTableActionChoice::CreateButtons(ui::Window* parent)
{
    if (!parent)
        return false;
    for (int32_t i = 0; i < BoxCount(); ++i) {
        // A second call reuses the boxes still alive and makes new ones for those that are gone.
        if (!m_boxes[size_t(i)])
            m_boxes[size_t(i)] = new CQZCheckbox();
        CQZCheckbox& box = *m_boxes[size_t(i)];
        // The right column's captions stand left of their boxes, towards the table's middle.
        if (!box.Create(kBoxRects[size_t(i)], parent, parent, kBoxMessage, uintptr_t(i), i >= 3))
            return false;
        box.SetFont(SharedFonts::Get(11));
        box.SetTextColor(SkinColors::Get(kSkinTblAdvancedAction));
    }
    // Comes after the loop so that its Sync finds all the boxes created.
    Reset();
    return true;
}

CQZCheckbox* CTableActionChoice::Box(int32_t box) const
{
    return box >= 0 && box < BoxCount() ? m_boxes[size_t(box)].data() : nullptr;
}

void CTableActionChoice::Sync()
{
    for (int32_t i = 0; i < BoxCount(); ++i) {
        CQZCheckbox* box = m_boxes[size_t(i)].data();
        const ActionChoiceRules::Box* rule = m_rules.GetBox(i);
        if (!box || !rule)
            continue;
        const std::string caption = ToStd(rule->caption);
        // Remembered before SetCheck, after which the comparison could no longer tell that a
        // redraw is due.
        const bool recheck = box->GetCheck() != (rule->checked ? 1 : 0);
        if (box->Text() != caption)
            box->SetText(caption);
        if (recheck)
            box->SetCheck(rule->checked ? 1 : 0);
        if (box->IsShownFlag() != rule->visible)
            box->Show(rule->visible);
        if (recheck)
            RedrawButton(i);
    }
}

void CTableActionChoice::Update(const CQZMessage& message, bool betFlag, bool hotkeys)
{
    m_rules.Update(message, betFlag, hotkeys);
    Sync();
}

void CTableActionChoice::Reset()
{
    m_rules.Reset();
    Sync();
}

void CTableActionChoice::SetChoice(int32_t index, bool byBox)
{
    m_rules.SetChoice(index, byBox);
}

bool CTableActionChoice::UpdateChoices(int32_t index, bool set, bool fromClick)
{
    const bool taken = m_rules.UpdateChoices(index, set, fromClick);
    Sync();
    return taken;
}

void CTableActionChoice::BuildHotkeyLabels(bool on)
{
    m_rules.BuildHotkeyLabels(on);
    Sync();
}

void CTableActionChoice::RedrawButton(int32_t box)
{
    // Box gives null for an index out of range or a deleted box, and then nothing is redrawn.
    if (CQZCheckbox* b = Box(box))
        b->update();
}
