#pragma once
// The row of advance choices on the table window: the skin's check boxes showing what the
// pre-action rules say (captions, which boxes show, which is ticked). A box's click reaches
// the table as kBoxMessage (the box index, its new state); the table hands it back here.
#include <QPointer>
#include <array>
#include <cstdint>

#include "gfx/qz_checkbox.h"
#include "platform/ui/messages.h"
#include "table/model/action_choice_rules.h"

class CTableActionChoice {
public:
    static constexpr uint32_t kBoxMessage = ui::AppMessage(10);
    // Box rectangles in the table window: the left column, then the right one. The left
    // column stands under the first action button, further right than the dialog had it: the
    // seat's own check boxes beside it are wider for our font, and their captions would run
    // into it.
    static constexpr std::array<ui::Rect, ActionChoiceRules::kFixedLimitBoxes> kBoxRects = {{
        {206, 503, 353, 521},
        {206, 521, 353, 539},
        {206, 539, 375, 557},
        {527, 503, 667, 521},
        {505, 521, 667, 539},
        {527, 539, 667, 557},
    }};

    virtual ~CTableActionChoice();
    CTableActionChoice(const CTableActionChoice&) = delete;
    CTableActionChoice& operator=(const CTableActionChoice&) = delete;

    // The boxes as children of the table, notifying it; then Reset.
    bool CreateButtons(ui::Window* parent);
    void Update(const CQZMessage& message, bool betFlag, bool hotkeys);
    int32_t GetAnswerClass() const { return m_rules.GetAnswerClass(); }
    void Reset();
    void SetChoice(int32_t index, bool byBox);
    // A box clicked (set: its new state) or a hotkey F1..F4 (index 0..3); true when a
    // visible box took it.
    bool UpdateChoices(int32_t index, bool set, bool fromClick);
    void BuildHotkeyLabels(bool on);
    void RedrawButton(int32_t box);

    const ActionChoiceRules& Rules() const { return m_rules; }
    CQZCheckbox* Box(int32_t box) const;
    int32_t BoxCount() const { return m_rules.BoxCount(); }

protected:
    explicit CTableActionChoice(int32_t boxCount) : m_rules(boxCount) {}

private:
    // The boxes take what the rules say; a box whose tick changed is redrawn.
    void Sync();

    ActionChoiceRules m_rules;
    std::array<QPointer<CQZCheckbox>, ActionChoiceRules::kFixedLimitBoxes> m_boxes;
};

// Fixed-limit tables: six boxes, the right column's captions on the left of their boxes.
class CTableActionChoiceHoldem : public CTableActionChoice {
public:
    CTableActionChoiceHoldem() : CTableActionChoice(ActionChoiceRules::kFixedLimitBoxes) {}
};

// Pot- and no-limit tables: the left column's three boxes.
class CTableActionChoicePNLimit : public CTableActionChoice {
public:
    CTableActionChoicePNLimit() : CTableActionChoice(ActionChoiceRules::kPotLimitBoxes) {}
};
