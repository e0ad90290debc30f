/*
 * Carries a query from the table to the action buttons and the advance boxes. ShowAdvanceActions
 * offers the boxes, Plan reads the tick and may answer with it, and ShowQuery puts a plan on the
 * buttons. ShowQuery also records the game's keys and which buttons are shown, and
 * UpdateHotkeyCaptions relies on both to rebuild the captions later.
 */
#include "games/betting/betting_core.h"

#include <string>

#include "gfx/qz_button.h"
#include "platform/ui/button.h"
#include "shell/table_host.h"
#include "shared/table_view.h"
#include "table/model/table_route_rule.h"
#include "table/table_layout.h"

BettingCore::BettingCore(Parts parts, TableHost& host, betting::Structure structure)
    : m_window(parts.window), m_view(parts.view), m_actions(parts.actions), m_betStands(std::move(parts.betStands)),
      m_host(host), m_structure(structure)
{
    if (structure == betting::Structure::kFixedLimit)
        m_choice = std::make_unique<CTableActionChoiceHoldem>();
    else
        m_choice = std::make_unique<CTableActionChoicePNLimit>();
}

BettingCore::~BettingCore() = default;

void BettingCore::CreateBoxes()
{
    // Box 0 stands for the whole set: once it exists a further call creates nothing, so this can
    // run on each update.
    if (!m_choice->Box(0))
        m_choice->CreateButtons(&m_window);
}

void BettingCore::ShowAdvanceActions(CQZMessage& message, bool ownCards, bool hotkeys)
{
    if (!ownCards)
        return;
    ui::CheckBox* sitOut = m_actions.SitOutBox();
    // Away from ring tables a ticked sit-out box means the advance boxes are not updated; at ring
    // tables it makes no difference.
    if (!tableroute::IsRing(m_view.TableType()) && sitOut && sitOut->GetCheck() == 1)
        return;
    CreateBoxes();
    // A bet stands in the round when any seat holds one.
    m_choice->Update(message, m_betStands(), hotkeys);
}

betting::QueryPlan BettingCore::Plan(QueryKind kind, const CQZMessage& query, int32_t actionKeys)
{
    betting::QueryInput input;
    input.structure = m_structure;
    input.kind = kind;
    input.repeatCount = m_actions.Query().ActionCount();
    input.hotkeys = m_host.GetSettingBool("hotkeys");
    input.tickedClass = m_choice->GetAnswerClass();
    input.actionKeys = actionKeys;
    betting::QueryPlan plan = betting::PlanQuery(input, query);
    // Only an action query replaces the remembered class; for other kinds m_chosen keeps its
    // value.
    if (!plan.keepChosen)
        m_chosen = plan.chosenClass;
    // The reset must come after the tick was read into the input above, or the plan would miss it.
    m_choice->Reset();
    // The action goes out before the plan is returned, so a caller that finds answerAtOnce above 0
    // has no buttons left to show.
    if (plan.answerAtOnce > 0)
        m_actions.SendAction(plan.answerAtOnce, "CHECKBOX");
    return plan;
}

void BettingCore::ShowQuery(const betting::QueryPlan& plan, const betting::KeyRecord& keys)
{
    m_host.YourTurn(&m_view, plan.repeat);
    m_keys = keys;
    for (int32_t i = 0; i < kActionCount; ++i) {
        CQZNotifyButton* button = m_actions.Button(i);
        // Recorded even where the button is missing, so m_shown mirrors the latest plan shown.
        m_shown[size_t(i)] = plan.shown[size_t(i)];
        if (!button)
            continue;
        button->SetNotify(&m_window, tablelayout::kActionMessage, uintptr_t(i));
        button->SetText(ToStd(plan.captions[size_t(i)]));
        button->Show(plan.shown[size_t(i)]);
    }
    m_actions.Query().SetCheckIsFree(plan.freeCheck);
    if (plan.startStopwatch)
        m_actions.Query().StartStopwatch();
}

void BettingCore::UpdateHotkeyCaptions(bool hotkeys)
{
    m_choice->BuildHotkeyLabels(hotkeys);
    for (int32_t i = 0; i < kActionCount; ++i) {
        CQZNotifyButton* button = m_actions.Button(i);
        if (!button || !m_shown[size_t(i)])
            continue;
        // Starting from the query's caption, not the button's text, keeps hotkey suffixes from
        // piling up over repeated calls. Captions count from 1 here, buttons from 0.
        const TString raw = m_actions.Query().Caption(i + 1);
        if (raw.empty())
            continue;
        std::string caption = ToStd(raw);
        // A recorded map wins over the default keys, and a button that no key presses then gets no
        // suffix. Entry 1 of keyButton is F2.
        if (hotkeys && m_keys.recorded) {
            // The game's own map: the key that presses this button, if any.
            for (size_t k = 0; k < m_keys.keyButton.size(); ++k)
                if (m_keys.keyButton[k] == i) {
                    caption += " (F" + std::to_string(k + 1) + ")";
                    break;
                }
        } else if (hotkeys) {
            // Matches PlanQuery: the third button outside fixed limit is F3 whatever its caption,
            // while HotkeyCaption would give F4 to one containing "Call".
            caption = m_structure == betting::Structure::kPotLimit && i == 2 ? caption + " (F3)"
                                                                             : ToStd(betting::HotkeyCaption(raw, i));
        }
        button->SetText(caption);
    }
}

betting::ButtonState BettingCore::Buttons() const
{
    betting::ButtonState state;
    for (int32_t i = 0; i < kActionCount; ++i) {
        CQZNotifyButton* button = m_actions.Button(i);
        // Visibility comes from the button itself, not from m_shown, so a button hidden after
        // ShowQuery counts as not visible.
        state.visible[size_t(i)] = button && !button->isHidden();
        state.captions[size_t(i)] = m_actions.Query().Caption(i + 1);
    }
    state.keys = m_keys;
    return state;
}

betting::KeyOutcome BettingCore::MapKey(betting::Key key, bool presets, int32_t presetIndex) const
{
    return betting::MapKey(key, Buttons(), presets, presetIndex);
}

betting::Key BettingCore::KeyOf(uint32_t code)
{
    switch (code) {
    // F2 to F5 are reached by offset, so the key codes from kKeyF1 on must be consecutive.
    case ui::kKeyF1: return betting::Key::kF1;
    case ui::kKeyF1 + 1: return betting::Key::kF2;
    case ui::kKeyF1 + 2: return betting::Key::kF3;
    case ui::kKeyF1 + 3: return betting::Key::kF4;
    case ui::kKeyF1 + 4: return betting::Key::kF5;
    case ui::kKeyUp: return betting::Key::kUp;
    case ui::kKeyDown: return betting::Key::kDown;
    default: return betting::Key::kOther;
    }
}
