// The table's side of the server's queries: which the table answers by itself, the action
// buttons while the player decides, his click (after the free-check warning where checking is
// free), and the seat confirmation. What to answer is QueryState's; this file shows and sends.
#include <QPointer>

#include "gfx/qz_button.h"
#include "platform/ui/button.h"
#include "platform/ui/message_box.h"
#include "shell/community_tools.h"
#include "table/dialog_table.h"
#include "table/model/table_texts.h"
#include "table/table_layout.h"
#include "table/widgets/free_check_dlg.h"

using namespace tablelayout;

namespace {

// The fourth button, for the rare query that offers four actions, above the third.
constexpr ui::Point kFourthButton = {468, 496};

} // namespace

void CDialogTable::OnQuery(const CQZMessage& message)
{
    AutoAnswers autos;
    autos.autoPost = m_autoPost && m_autoPost->GetCheck() == 1;
    autos.muckLosing = m_muck && m_muck->GetCheck() == 1;
    autos.showCards = m_host.GetSettingBool("ShowCards");
    QueryOutcome outcome = m_query.OnQuery(message, autos);
    if (outcome.hideWaitBox && m_waitBigBlind)
        m_waitBigBlind->Show(false);
    switch (outcome.step) {
    case QueryStep::kNothing: break;
    case QueryStep::kResend:
        if (outcome.answer.message)
            SendTableMessage(std::move(outcome.answer.message));
        break;
    case QueryStep::kAnswered: Deliver(outcome.answer); break;
    case QueryStep::kAskBetting:
        // The room may ask before the deal's flights have landed: the player decides on what
        // the table holds, his own cards among it.
        if (m_scene)
            m_scene->FinishEvents();
        if (ProcessQuery(outcome.kind, message))
            m_query.QueryHandled();
        break;
    }
}

bool CDialogTable::ProcessQuery(QueryKind kind, const CQZMessage& message)
{
    // The automatic answers were QueryState's; what is left is the player's.
    return ProcessBettingQuery(kind, message);
}

bool CDialogTable::ProcessBettingQuery(QueryKind, const CQZMessage& message)
{
    m_prompt = m_query.BeginBettingQuery(message);
    for (int32_t i = 0; i < kActionCount; ++i) {
        CQZNotifyButton* button = ActionButton(i);
        if (!button)
            continue;
        if (i == 3)
            button->move(kFourthButton.x, kFourthButton.y);
        button->SetNotify(this, kActionMessage, uintptr_t(i));
        button->SetText(ToStd(m_prompt.captions[size_t(i)]));
        button->Show(m_prompt.offered[size_t(i)]);
    }
    UpdateHotkeyCaptions();
    return false;
}

void CDialogTable::UpdateHotkeyCaptions()
{
    const bool hotkeys = m_host.GetSettingBool("hotkeys");
    for (int32_t i = 0; i < kActionCount; ++i) {
        CQZNotifyButton* button = ActionButton(i);
        if (!button || !m_prompt.offered[size_t(i)])
            continue;
        std::string caption = ToStd(m_prompt.captions[size_t(i)]);
        if (hotkeys && !caption.empty())
            caption += " (F" + std::to_string(i + 1) + ")";
        button->SetText(caption);
    }
}

void CDialogTable::SendAction(int32_t action, const TString& how)
{
    QueryAnswer answer = m_query.SendAction(action, how);
    Deliver(answer);
}

void CDialogTable::SendBetAction(const TString& amount)
{
    QueryAnswer answer = m_query.SendBetAction(amount);
    Deliver(answer);
}

void CDialogTable::Deliver(QueryAnswer& answer)
{
    if (!answer.taken)
        return;
    UpdateActionControls(answer.action, answer.how);
    if (!answer.message)
        return;
    SendTableMessage(std::move(answer.message));
    m_host.AnswerSent(this);
}

void CDialogTable::UpdateActionControls(int32_t action, const TString& how)
{
    // The statistics count what the player chose: the caption of the action he clicked or
    // ticked in advance ("CHECKBOX" itself would read as a check), else how it was answered.
    ActionStats::Action taken;
    taken.text = how;
    if (how == TString("BUTTON") || how == TString("CHECKBOX"))
        taken.text = m_query.Caption(action);
    taken.handId = m_handId;
    taken.seated = IsSeated();
    taken.raisedThisRound = m_seatView.RaisedThisRound();
    taken.dealRound = GetDealRound();
    const std::vector<GameStat> stats = m_stats.OnAction(taken);
    m_foldedThisHand = m_stats.FoldedThisHand();
    for (GameStat stat : stats)
        CountStat(stat);
}

void CDialogTable::HideActionButtons()
{
    for (CQZNotifyButton* button : m_actions)
        if (button)
            button->Show(false);
    KillTimer(TableTimers::kFreeCheck);
}

void CDialogTable::PerformAction(int32_t button)
{
    const int32_t freeCheck = std::atoi(m_host.GetSettingText("FreeCheck").c_str());
    const ActionClick click = m_query.Click(button, m_autoPost && m_autoPost->GetCheck() == 1, freeCheck);
    if (click.button < 0)
        return;
    if (click.waitingList) {
        if (!m_settings.vip)
            m_host.PostWaitingListRequest(m_settings.name);
        return;
    }
    bool check = false;
    if (click.warnFreeCheck) {
        QPointer<CDialogTable> self(this);
        const FreeCheckAnswer answer = CFreeCheckDlg::Ask(this, m_images);
        if (!self)
            return;
        check = answer.check;
        if (!answer.showAgain)
            m_host.SetSettingInt("FreeCheck", 0);
    }
    // The click answers the query it was made for; one that came meanwhile is left alone.
    ClickAnswer out = m_query.Answer(click, check);
    if (!out.answer.taken)
        return;
    Deliver(out.answer);
    HideActionButtons();
    if (out.showWaitBox && m_waitBigBlind) {
        m_waitBigBlind->SetCheck(1);
        m_waitBigBlind->Show(true);
    }
    if (out.adviseAutoPost)
        AdviseAutoPost();
}

void CDialogTable::AdviseAutoPost()
{
    ui::MessageBox(this,
                   "Please consider checking 'Auto-post blinds' on the bottom left, it speeds up play for everyone",
                   "Auto-post blinds...", ui::Buttons::Ok, ui::Icon::Exclamation);
}

bool CDialogTable::OnActionHotkey(int32_t index)
{
    CQZNotifyButton* button = ActionButton(index);
    if (!button || !button->isVisible())
        return false;
    PerformAction(index);
    return true;
}

void CDialogTable::OnAutoPostClicked()
{
    QueryAnswer answer = m_query.AutoPostTicked(m_autoPost && m_autoPost->GetCheck() == 1);
    if (!answer.taken)
        return;
    Deliver(answer);
    // The table ends the query as the server's end would: counter, clock, buttons.
    m_host.PostServerMessage(std::make_unique<CQZMessage>(tablemsg::kEndOfDecision, m_settings.name));
}

void CDialogTable::OnWaitForBigBlindClicked()
{
    if (m_waitBigBlind)
        m_waitBigBlind->Show(false);
    m_query.WaitBoxClicked();
}

void CDialogTable::OnSeated(const CQZMessage& message)
{
    if (IsSeated())
        return;
    const bool ring = tableroute::IsRing(m_settings.tableType);
    if (ring)
        SetChipButtons(true);
    if (CQZNotifyButton* first = ActionButton(0))
        first->Show(false);
    const int32_t seat = m_query.OnSeated(message, m_seats ? m_seats->SeatCount() : 0);
    if (seat < 0)
        return;
    m_ownSeat = seat;
    if (m_sitOut)
        m_sitOut->SetCheck(0);
    auto sitIn = std::make_unique<CQZMessage>(tablemsg::kSitOut, m_settings.name);
    sitIn->Set("S", "0");
    SendTableMessage(std::move(sitIn));
    // A replay shows the recorded seat, with no boxes of the player's.
    for (ui::CheckBox* box : {m_sitOut, m_muck})
        if (box)
            box->Show(!m_replay);
    if (m_autoPost)
        m_autoPost->Show(ring && !m_replay);
    // Every seat drawn again: the free ones no longer offer themselves to a seated player.
    for (int32_t i = 0; m_seats && i < m_seats->SeatCount(); ++i) {
        if (m_seats->Seat(i)->occupant == kEmptySeat)
            m_seatView.DispatchByState(i);
        else if (m_seats->Seat(i)->occupant >= 0)
            m_seatView.ShowSeatStatus(i);
    }
    ShowAllInsLine(true);
    m_ownArea.Show();
}
