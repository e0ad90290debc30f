/*
 * Picks the pre-action boxes for a game and turns a ticked one into an answer. Updates create and
 * label the boxes; a later query reads the tick, resets the boxes and may send the action.
 */
#include "table/stand_in_betting.h"

#include "framework/amount.h"
#include "table/dialog_table.h"

StandInBetting::StandInBetting(CDialogTable& table, const TString& gameCode) : m_table(table)
{
    if (ActionChoiceRules::BoxCountForGame(gameCode) == ActionChoiceRules::kFixedLimitBoxes)
        m_choices = std::make_unique<CTableActionChoiceHoldem>();
    else
        m_choices = std::make_unique<CTableActionChoicePNLimit>();
}

void StandInBetting::OnUpdate(const CQZMessage& message, bool hotkeys)
{
    // Box 0 stands for the whole set; if creation fails, this update is dropped and the next one
    // tries again.
    if (!m_choices->Box(0) && !m_choices->CreateButtons(&m_table))
        return;
    // An amount to call means a bet stands in the round.
    TString call;
    const bool bet = message.Get("C", call) && ParseAmountStr(call) > 0;
    m_choices->Update(message, bet, hotkeys);
}

bool StandInBetting::AnswerFromPreAction(QueryKind kind, const CQZMessage& message)
{
    // The tick is read before Reset() clears it. Other kinds of query give 0, which sends nothing.
    const int32_t action = kind == QueryKind::kAction ? PreActionAnswer(m_choices->GetAnswerClass(), message) : 0;
    m_choices->Reset();
    if (action <= 0)
        return false;
    m_table.SendAction(action, "CHECKBOX");
    return true;
}
