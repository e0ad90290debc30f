/*
 * Links the player's action buttons and tick boxes to the query logic in m_query, which decides
 * what a message or click means. Incoming queries pass through OnQuery, which either sends an
 * automatic answer or has the player asked; ShowPrompt then fills the buttons. Clicks and ticks
 * come back through m_query, and the answers it accepts go to Deliver, which counts them and sends
 * them to the table. Create makes the controls; methods that may run without them test for null.
 * The last prompt is kept in m_prompt, so captions can be rebuilt while it is showing.
 */
#include "table/action_control.h"

#include <QPointer>
#include <cstdlib>

#include "gfx/canvas.h"
#include "gfx/qz_button.h"
#include "gfx/skin_colors.h"
#include "platform/ui/button.h"
#include "platform/ui/message_box.h"
#include "shell/community_tools.h"
#include "gfx/canvas.h"
#include "platform/ui/window.h"
#include "shared/table_settings.h"
#include "table/model/hand_state.h"
#include "table/seat_display.h"
#include "shell/table_host.h"
#include "table/table_timers.h"
#include "table/model/table_texts.h"
#include "table/table_layout.h"
#include "table/widgets/free_check_dlg.h"

using namespace tablelayout;

namespace {

// The fourth button, for the rare query that offers four actions, above the third.
constexpr ui::Point kFourthButton = {468, 496};

} // namespace

// The folded callback is called for each answer that is taken, without a test, so it must hold a
// function.
ActionControl::ActionControl(ActionWindow& table, const TableView& view, ActionHooks& hooks, TableHost& host,
                             GfxImageSet* images, std::function<void(bool folded)> folded)
    : m_table(table), m_view(view), m_hooks(hooks), m_host(host), m_images(images), m_folded(std::move(folded)),
      m_query(table.Settings().name)
{}

void ActionControl::Create()
{
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        auto* button = new CQZNotifyButton();
        button->Create(m_images, kActionFace, kActionFacePressed, kActionButtons[i], &m_table.TopWindow());
        button->SetFont(SkinFont(1));
        button->KeepCaptionOnOneLine(kActionCaptionSmaller);
        button->MakeFallbackFont();
        button->SetTextColor(SkinColors::Get(kSkinTblActionButton));
        // The index goes along with the message, which tells the buttons apart since they share
        // one message number.
        button->SetNotify(&m_table.TopWindow(), kActionMessage, i);
        button->setObjectName(QStringLiteral("action%1").arg(i));
        m_buttons[i] = button;
    }
    auto make = [this](const BoxPlace& place, const char* caption) {
        auto* box = new ui::CheckBox(&m_table.TopWindow(), place.id, caption);
        box->MoveTo(place.rect);
        box->SetFont(*SkinFont(11));
        // The three boxes of the player's seat in the first colour, the others in the second.
        const bool seatBox = place.id >= kSitOutBox && place.id <= kMuckBox;
        // The range test above relies on the ids of the player's seat boxes being consecutive and
        // the other box's id lying outside them.
        box->SetTextColor(SkinColors::Get(seatBox ? kSkinTblCheckBoxes : kSkinTblAdvancedAction));
        return box;
    };
    m_autoPost = make(kAutoPost, "Auto-Post Blinds");
    m_waitBigBlind = make(kWaitBigBlind, "Wait for Big Blind");
    m_sitOut =
        make(kSitOut, tableroute::IsTourney(m_table.Settings().tableType) ? "Away from table" : "Sit Out Next Hand");
    m_muck = make(kMuck, "Muck Losing Hands");
    // Mucking is on until the player unticks it; OnQuery reads this box for every query.
    m_muck->SetCheck(1);
    // Until the player is seated none of them means anything.
    for (ui::CheckBox* box : {m_autoPost, m_waitBigBlind, m_sitOut, m_muck})
        box->Show(false);
}

// Null for an index out of range as well as for a button not made yet, so callers need only one
// test.
CQZNotifyButton* ActionControl::Button(int index) const
{
    return index >= 0 && index < int(m_buttons.size()) ? m_buttons[size_t(index)] : nullptr;
}

ui::CheckBox* ActionControl::Box(uint32_t id) const
{
    switch (id) {
    case kSitOutBox: return m_sitOut;
    case kAutoPostBox: return m_autoPost;
    case kWaitBigBlindBox: return m_waitBigBlind;
    case kMuckBox: return m_muck;
    default: return nullptr;
    }
}

bool ActionControl::IsSitOutTicked() const
{
    return m_sitOut && m_sitOut->GetCheck() == 1;
}

bool ActionControl::AutoPostTicked() const
{
    return m_autoPost && m_autoPost->GetCheck() == 1;
}

// The key names the field to read. A value of 1 ticks the box and any other clears it; a message
// without the field leaves it as it was.
void ActionControl::OnAwayState(const CQZMessage& message, const char* key)
{
    TString value;
    if (!message.Get(key, value) || !m_host.IsLoggedIn() || !m_sitOut)
        return;
    // Mirrors the server's state only: the box's command (and its message) runs on a click.
    m_sitOut->SetCheck(value == "1" ? 1 : 0);
}

// Gathers the automatic choices as they stand now, from the boxes and the settings, and lets
// m_query choose the step. A tick changed later counts from the next query on.
void ActionControl::OnQuery(const CQZMessage& message)
{
    AutoAnswers autos;
    autos.autoPost = AutoPostTicked();
    autos.muckLosing = m_muck && m_muck->GetCheck() == 1;
    autos.showCards = m_host.GetSettingBool("ShowCards");
    QueryOutcome outcome = m_query.OnQuery(message, autos);
    // Done before the switch because the outcome can ask for it whatever the step is.
    if (outcome.hideWaitBox && m_waitBigBlind)
        m_waitBigBlind->Show(false);
    switch (outcome.step) {
    case QueryStep::kNothing: break;
    // Goes straight to the table and not through Deliver, so a resend is neither counted in the
    // statistics nor reported to the host as an answer.
    case QueryStep::kResend:
        if (outcome.answer.message)
            m_table.SendTableMessage(std::move(outcome.answer.message));
        break;
    case QueryStep::kAnswered: Deliver(outcome.answer); break;
    case QueryStep::kAskBetting:
        // The room may ask before the deal's flights have landed: the player decides on what
        // the table holds, his own cards among it.
        // Asked to bet or draw, the player holds the turn: another seat must not keep showing it.
        if (handstate::TableHandState* hand = m_table.Hand();
            hand && (outcome.kind == QueryKind::kAction || outcome.kind == QueryKind::kDraw) &&
            hand->TakeTurnForQuery(m_table.OwnSeat()))
            m_table.ShowTurn(m_table.OwnSeat(), true);
        // Finishes the running animations before the prompt is handled below.
        if (GfxCanvas* scene = m_table.Scene())
            scene->FinishEvents();
        // True from the hook closes the query; false keeps it open for a later answer.
        if (ProcessQuery(outcome.kind, message))
            m_query.QueryHandled();
        break;
    }
}

bool ActionControl::ProcessQuery(QueryKind kind, const CQZMessage& message)
{
    return m_hooks.ProcessBettingQuery(kind, message);
}

// Starts the query in m_query and shows what it offers. It returns false because the buttons only
// ask: the answer comes with a later click.
bool ActionControl::ShowPrompt(const CQZMessage& message)
{
    m_prompt = m_query.BeginBettingQuery(message);
    for (int32_t i = 0; i < kActionCount; ++i) {
        CQZNotifyButton* button = Button(i);
        if (!button)
            continue;
        // Create places the buttons from kActionButtons, so the fourth is moved to its own spot
        // here.
        if (i == 3)
            button->move(kFourthButton.x, kFourthButton.y);
        button->SetNotify(&m_table.TopWindow(), kActionMessage, uintptr_t(i));
        button->SetText(ToStd(m_prompt.captions[size_t(i)]));
        button->Show(m_prompt.offered[size_t(i)]);
    }
    // Has to follow the loop, whose SetText would wipe out a hotkey suffix added earlier.
    m_hooks.UpdateHotkeyCaptions();
    return false;
}

// Starts from the captions in m_prompt, not from the text on the buttons. Repeated calls therefore
// do not pile up suffixes, and turning the setting off removes them. With hotkeys on, the caption
// Fold on index 0 becomes Fold (F1).
void ActionControl::ShowHotkeyCaptions()
{
    const bool hotkeys = m_host.GetSettingBool("hotkeys");
    for (int32_t i = 0; i < kActionCount; ++i) {
        CQZNotifyButton* button = Button(i);
        if (!button || !m_prompt.offered[size_t(i)])
            continue;
        std::string caption = ToStd(m_prompt.captions[size_t(i)]);
        if (hotkeys && !caption.empty())
            caption += " (F" + std::to_string(i + 1) + ")";
        button->SetText(caption);
    }
}

void ActionControl::SendAction(int32_t action, const TString& how)
{
    QueryAnswer answer = m_query.SendAction(action, how);
    Deliver(answer);
}

void ActionControl::SendBetAction(const TString& amount)
{
    QueryAnswer answer = m_query.SendBetAction(amount);
    Deliver(answer);
}

// The single way out for answers from the player or his boxes. One that was not taken has no
// effect at all; one taken without a message is still counted but sends nothing. The host is told
// only after the message has gone to the table.
void ActionControl::Deliver(QueryAnswer& answer)
{
    if (!answer.taken)
        return;
    UpdateActionControls(answer.action, answer.how);
    if (!answer.message)
        return;
    m_table.SendTableMessage(std::move(answer.message));
    m_host.AnswerSent(&m_view);
}

// Builds a record of the action from the query, the hand and the seats, and counts whatever
// statistics m_stats returns for it.
void ActionControl::UpdateActionControls(int32_t action, const TString& how)
{
    // The statistics count what the player chose: the caption of the action he clicked or
    // ticked in advance ("CHECKBOX" itself would read as a check), else how it was answered.
    ActionStats::Action taken;
    taken.text = how;
    if (how == TString("BUTTON") || how == TString("CHECKBOX"))
        taken.text = m_query.Caption(action);
    taken.handId = m_table.HandId();
    taken.seated = m_query.Seated();
    taken.raisedThisRound = m_table.SeatView().RaisedThisRound();
    // Without a hand the round counts as 0.
    taken.dealRound = m_table.Hand() ? m_table.Hand()->DealCounter() : 0;
    const std::vector<GameStat> stats = m_stats.OnAction(taken);
    // Reported for each action, whether or not the folded state has changed.
    m_folded(m_stats.FoldedThisHand());
    for (GameStat stat : stats)
        CountStat(stat);
}

void ActionControl::CountStat(GameStat stat)
{
    // Under the table's class code, as the player's own actions are counted.
    const ZevozOettings& settings = m_table.Settings();
    // Watching a replay must not add to the player's statistics.
    if (!m_table.IsReplay())
        m_host.Stats().CountGameStat(
            stat, ToStd(TableClassCode(settings.tableType, settings.gameCode, settings.seats, settings.name)));
}

void ActionControl::HideButtons()
{
    for (CQZNotifyButton* button : m_buttons)
        if (button)
            button->Show(false);
    // The free-check timer belongs to the buttons on show, so it stops when they go.
    m_table.TopWindow().KillTimer(TableTimers::kFreeCheck);
}

// Works in two steps: m_query.Click describes what the click means, and m_query.Answer settles it.
// Between them a dialog may stay open for some time while new messages arrive, so the description
// is kept and checked again at the end.
void ActionControl::Click(int32_t button)
{
    const ZevozOettings& settings = m_table.Settings();
    // An empty or non-numeric setting reads as 0, the same value stored below when the player
    // wants no more warnings.
    const int32_t freeCheck = std::atoi(m_host.GetSettingText("FreeCheck").c_str());
    const ActionClick click = m_query.Click(button, AutoPostTicked(), freeCheck);
    if (click.button < 0)
        return;
    // This click asks for a place on the waiting list and answers no query, so it ends here.
    if (click.waitingList) {
        if (!settings.vip)
            m_host.PostWaitingListRequest(settings.name);
        return;
    }
    bool check = false;
    if (click.warnFreeCheck) {
        // The table window can be destroyed while the dialog is open. QPointer then turns null,
        // and the method returns before it touches any member.
        QPointer<ui::Window> self(&m_table.TopWindow());
        const FreeCheckAnswer answer = CFreeCheckDlg::Ask(&m_table.TopWindow(), m_images);
        if (!self)
            return;
        check = answer.check;
        if (!answer.showAgain)
            m_host.SetSettingInt("FreeCheck", 0);
    }
    // The click answers the query it was made for; one that came meanwhile is left alone.
    ClickAnswer out = m_query.Answer(click, check);
    // Returning before the buttons are hidden leaves them up for the newer query.
    if (!out.answer.taken)
        return;
    Deliver(out.answer);
    m_hooks.HideActionButtons();
    if (out.showWaitBox && m_waitBigBlind) {
        // The box appears already ticked; a click on it hides it again and tells m_query.
        m_waitBigBlind->SetCheck(1);
        m_waitBigBlind->Show(true);
    }
    // Kept for last: the answer is already on its way, so a message box waiting for OK cannot hold
    // up the game.
    if (out.adviseAutoPost)
        m_hooks.AdviseAutoPost();
}

void ActionControl::AdviseAutoPost()
{
    ui::MessageBox(&m_table.TopWindow(),
                   "Please consider checking 'Auto-post blinds' on the bottom left, it speeds up play for everyone",
                   "Auto-post blinds...", ui::Buttons::Ok, ui::Icon::Exclamation);
}

// False when the button is missing or hidden, which tells the caller that the key did nothing. A
// hotkey can thus only press what the player could click.
bool ActionControl::OnActionHotkey(int32_t index)
{
    CQZNotifyButton* button = Button(index);
    if (!button || !button->isVisible())
        return false;
    Press(index);
    return true;
}

// Passes on the box's new state, which may answer a waiting query. If it does not, nothing is sent
// and the query stays open.
void ActionControl::OnAutoPostClicked()
{
    QueryAnswer answer = m_query.AutoPostTicked(AutoPostTicked());
    if (!answer.taken)
        return;
    Deliver(answer);
    // The table ends the query as the server's end would: counter, clock, buttons.
    m_host.PostServerMessage(std::make_unique<CQZMessage>(tablemsg::kEndOfDecision, m_table.Settings().name));
}

void ActionControl::OnWaitForBigBlindClicked()
{
    if (m_waitBigBlind)
        m_waitBigBlind->Show(false);
    m_query.WaitBoxClicked();
}

// Returns the seat, or a negative number when m_query finds none in the message. In that case the
// boxes stay as they are, though the first button is already hidden.
int32_t ActionControl::OnSeated(const CQZMessage& message, int32_t seatCount, bool ring, bool replay)
{
    if (CQZNotifyButton* first = Button(0))
        first->Show(false);
    const int32_t seat = m_query.OnSeated(message, seatCount);
    if (seat < 0)
        return seat;
    // A new seat starts as taking part, whatever was ticked before.
    if (m_sitOut)
        m_sitOut->SetCheck(0);
    // A replay shows the recorded seat, with no boxes of the player's.
    for (ui::CheckBox* box : {m_sitOut, m_muck})
        if (box)
            box->Show(!replay);
    // Automatic posting is offered in ring games only.
    if (m_autoPost)
        m_autoPost->Show(ring && !replay);
    return seat;
}

// Tells m_query first, then shows or hides all four boxes together.
void ActionControl::SetSeated(bool seated, int32_t ownSeat, bool replay)
{
    m_query.SetSeated(seated, ownSeat);
    // A replay's recorded seat is no seat of the player's here.
    for (ui::CheckBox* box : {m_sitOut, m_autoPost, m_muck, m_waitBigBlind})
        if (box)
            box->Show(seated && !replay);
}
