#pragma once
// What both betting layers do the same way on a table window: the advance boxes and the class
// chosen when the last action query came, a query's action buttons with their captions, the
// turn sound, the stopwatch and the free-check flag, and the function keys. The layers add
// their amounts (pot and no limit) or their all-ins line (fixed limit).
#include <functional>
#include <memory>

#include "games/betting/action_query.h"
#include "games/betting/hotkey_map.h"
#include "table/action_control.h"
#include "table/widgets/table_action_choice.h"

class TableHost;
class TableView;
namespace ui {
class Window;
}

class BettingCore {
public:
    // What the core uses of its table window.
    struct Parts {
        // The boxes' parent, and where the action buttons notify.
        ui::Window& window;
        // Named to the frame at the player's turn; its table type.
        TableView& view;
        ActionControl& actions;
        // Whether any seat holds a bet in the round.
        std::function<bool()> betStands;
    };

    BettingCore(Parts parts, TableHost& host, betting::Structure structure);
    ~BettingCore();

    // The advance boxes as children of the window.
    void CreateBoxes();
    CTableActionChoice& Choice() { return *m_choice; }
    // -1 when no box was ticked as the last action query came.
    int32_t Chosen() const { return m_chosen; }
    void ResetChoice() { m_choice->Reset(); }

    // Type 14: the boxes for the amounts, unless the player holds no cards or is away from a
    // tourney table.
    void ShowAdvanceActions(CQZMessage& message, bool ownCards, bool hotkeys);

    // A query for the player: the plan, with the chosen class kept. When the ticked box
    // answers it, the answer is sent and the plan says so (answerAtOnce).
    betting::QueryPlan Plan(QueryKind kind, const CQZMessage& query, int32_t actionKeys);
    // The plan's buttons shown (the others hidden), the free-check flag, the turn sound and
    // the stopwatch.
    void ShowQuery(const betting::QueryPlan& plan, const betting::KeyRecord& keys);
    // The captions again with or without their hotkey suffixes, and the boxes' labels.
    void UpdateHotkeyCaptions(bool hotkeys);

    // The buttons as the keys see them.
    betting::ButtonState Buttons() const;
    // A function key: pressed, ticked, a preset step (returned in preset), or passed on.
    betting::KeyOutcome MapKey(betting::Key key, bool presets, int32_t presetIndex) const;
    static betting::Key KeyOf(uint32_t code);

private:
    ui::Window& m_window;
    TableView& m_view;
    // The buttons and the query they answer.
    ActionControl& m_actions;
    std::function<bool()> m_betStands;
    TableHost& m_host;
    betting::Structure m_structure;
    std::unique_ptr<CTableActionChoice> m_choice;
    int32_t m_chosen = -1;
    // The query's captions without suffixes, and which were shown.
    std::array<TString, kActionCount> m_raw;
    std::array<bool, kActionCount> m_shown = {};
    int32_t m_lastIndex = 2; // the last button the structure captions ("c" or "d")
    betting::KeyRecord m_keys;
};
