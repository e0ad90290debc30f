#pragma once
// What stands in for the betting layers until they exist, in every table window: the
// pre-action boxes of the game's form, re-labelled by type 14, answering an action query at
// once from a ticked box, and taking the hotkeys the action buttons leave.
#include <memory>

#include "table/model/query_state.h"
#include "table/widgets/table_action_choice.h"

class CDialogTable;

class StandInBetting {
public:
    // Six boxes for a fixed-limit code, three for the others.
    StandInBetting(CDialogTable& table, const TString& gameCode);

    // Type 14: the amounts to call and raise re-label the boxes (made at the first one).
    void OnUpdate(const CQZMessage& message, bool hotkeys);
    // A query for the betting layer: the ticked pre-action answers an action query at once
    // ("CHECKBOX") when the query offers it; true when it did. The boxes are reset either way.
    bool AnswerFromPreAction(QueryKind kind, const CQZMessage& message);
    // F1..F4 that no action button took; true when a visible box took it.
    bool OnHotkey(int32_t index) { return m_choices->UpdateChoices(index, true, false); }
    void OnBox(int32_t box, bool checked) { m_choices->UpdateChoices(box, checked, true); }

    CTableActionChoice& Choices() { return *m_choices; }

private:
    CDialogTable& m_table;
    std::unique_ptr<CTableActionChoice> m_choices;
};
