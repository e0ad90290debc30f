#include "table/dialog_table.h"

#include <QCursor>
#include <QPointer>

#include "framework/amount.h"
#include "gfx/qz_button.h"
#include "gfx/qz_overlay.h"
#include "gfx/static_label.h"
#include "gfx/static_notify.h"
#include "gfx/ticker.h"
#include "gfx/tooltip.h"
#include "platform/sys/clock.h"
#include "platform/ui/button.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/edit_box.h"
#include "platform/ui/message_box.h"
#include "protocol/message_types.h"
#include "shell/community_tools.h"
#include "table/model/table_route_rule.h"
#include "framework/brand_name.h"
#include "table/model/table_texts.h"
#include "table/game_dispatcher.h"
#include "table/table_graphics.h"
#include "table/side_panel/control_dlg.h"
#include "table/side_panel/table_panel_host.h"
#include "table/table_layout.h"
#include "table/widgets/table_action_choice.h"

using namespace tablelayout;

CDialogTable::CDialogTable(TableHost& host, const ZevozOettings& settings, bool replay, GfxImageSet* images)
    : ui::Window(nullptr, ui::WindowKind::TopLevel), m_host(host), m_settings(settings), m_replay(replay),
      m_images(images), m_chips(images),
      m_history(*this, host, HandTable{settings.name, settings.tableType, settings.gameCode, settings.stakes},
                [this](int32_t seat, std::string& line) { return GetSeatHandLine(seat, line); }),
      m_replays({*this, [this](CQZMessage& frame) { m_dispatch->Dispatch(frame); },
                 [this, held = true](bool hold) mutable {
                     // The flag comes back as it stood: a closing window stays unpainted.
                     if (hold)
                         held = m_drawingEnabled;
                     m_drawingEnabled = !hold && held;
                     setUpdatesEnabled(!hold);
                 }}),
      m_menus(*this, host),
      m_actions(*this, *this, *this, host, images, [this](bool folded) { m_course.SetFoldedThisHand(folded); })
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    DispatchWindow& steps = *this;
    m_dispatch = std::make_unique<GameDispatcher>(steps, m_host);
    m_course.BindSteps(m_dispatch->Chain());
}

CDialogTable::~CDialogTable()
{
    // The panel goes first: it asks the table's host for what it shows. The scene's events and
    // sprites go before the controls that some of them point at.
    m_panel.reset();
    m_panelHost.reset();
    m_pictures.reset();
    m_scene.reset();
    m_statusOverlay.reset();
}

void CDialogTable::SetSeatModel(std::unique_ptr<CTable> seats)
{
    m_seats = std::move(seats);
    m_course.SetSeatModel(m_seats.get());
}

bool CDialogTable::CreateTablePicture()
{
    if (!m_seats)
        return false;
    m_picture = GetTableGraphic(m_seats->Kind(), m_settings.tableType, m_seats.get(), m_settings.vip);
    if (!m_picture)
        return false;
    m_scene = std::make_unique<GfxCanvas>(*m_picture, m_images);
    m_pictures = std::make_unique<CTablePictures>(*m_scene, *m_seats, m_chips, [] { return 0; });
    m_pictures->SetPulseRule([this] { return m_host.GetSettingBool("AnimateBetAmounts"); });
    return true;
}

std::string CDialogTable::MakeTitle(const ZevozOettings& settings)
{
    return ToStd(TableTitle(settings.name, settings.stakes, settings.kind, settings.structure, kBrandProductName));
}

bool CDialogTable::SetOwnSeat(int32_t seat)
{
    if (seat != -1 && (!m_seats || !m_seats->Seat(seat)))
        return false;
    m_ownSeat = seat;
    return true;
}

bool CDialogTable::SendTableMessage(std::unique_ptr<CQZMessage> message)
{
    if (m_replay)
        return m_replaySink.Send(std::move(message));
    return m_host.GameLink().Send(std::move(message));
}

void CDialogTable::SendSitOutState(bool checked)
{
    const bool tourney = tableroute::IsTourney(m_settings.tableType);
    auto message = std::make_unique<CQZMessage>(tourney ? tablemsg::kTourneyAway : tablemsg::kSitOut, m_settings.name);
    message->Set(tourney ? "A" : "S", checked ? "1" : "0");
    SendTableMessage(std::move(message));
}

TableControls CDialogTable::Controls() const
{
    return {m_skinButtons, m_suggestion, m_ticker, m_rakeTip.get(), m_statusLine, m_bottomLine};
}

void CDialogTable::SetSeated(bool seated)
{
    m_actions.SetSeated(seated, m_ownSeat, m_replay);
}

void CDialogTable::OnOptionsChanged()
{
    RefreshOptionCache();
    RefreshFrameOptions(true);
    UpdatePictureTimer();
}

void CDialogTable::SetStatusLine(const TString& text)
{
    if (!m_statusLine)
        return;
    m_statusLine->SetText(text);
    if (m_statusSprite) {
        m_statusSprite->SetVisible(!text.empty());
        m_statusSprite->Redraw();
    }
    // The winner's amount at the top right seat would be placed inside the banner, which
    // tells the same "X wins" amount: the banner shows alone while it is up.
    if (m_pictures)
        m_pictures->SetLabelKeepOut(text.empty() ? ui::Rect{} : m_statusLine->Rect());
}

void CDialogTable::SetHandId(const TString& handId)
{
    m_handId = handId;
    if (m_handLabel)
        m_handLabel->SetLabelText(handId.empty() ? std::string() : "Current hand: " + ToStd(handId));
}

// ---- Messages, commands, input ----

intptr_t CDialogTable::OnMessage(ui::Message& message)
{
    switch (message.id) {
    case kCloseMessage: m_close.Request(); return 0;
    case kNotImplementedMessage: OnNotImplemented(); return 0;
    case kInfoPageMessage: OpenInfoPage(); return 0;
    case kRakeMessage: ShowRake(); return 0;
    case kContactManagerMessage: ContactManager(); return 0;
    case kTourneyInfoMessage: OnTourneyInfo(); return 0;
    case kReservedMessage: return 0;
    case kForwardToFrame: m_host.PostToFrame(uint32_t(message.wparam)); return 0;
    case kActionMessage: PerformAction(int32_t(message.wparam)); return 0;
    case CTableActionChoice::kBoxMessage: OnPreActionBox(int32_t(message.wparam), message.lparam != 0); return 0;
    case kSidePanelMessage: ShowSidePanel(); return 0;
    case kManagerAnswerMessage: OnManagerAnswer(message.lparam); return 0;
    case kChipsMessage: m_menus.OfferMoreChips(); return 0;
    case kPreviousHandMessage: m_menus.ShowPreviousHand(); return 0;
    case kRebuyAnswerMessage: m_menus.OnRebuyAnswer(message.wparam != 0, message.lparam); return 0;
    case kTableMenuMessage: {
        const QPoint at = QCursor::pos();
        m_menus.ShowOptionsMenu(ui::Point{at.x(), at.y()});
        return 0;
    }
    default: return 0;
    }
}

void CDialogTable::OnCommand(uint32_t id)
{
    switch (id) {
    case kSitOutBox:
        if (m_actions.SitOutBox())
            SendSitOutState(m_actions.IsSitOutTicked());
        break;
    case kAutoPostBox: m_actions.OnAutoPostClicked(); break;
    case kWaitBigBlindBox: m_actions.OnWaitForBigBlindClicked(); break;
    case kReplayPlay:
    case kReplayStop:
    case kReplayNextFrame:
    case kReplayBackFrame:
    case kReplayRewind:
    case kReplayFastForward:
    case kReplayNextHand:
    case kReplayPrevHand: m_replays.OnReplayControl(id); break;
    default: m_menus.OnMenuCommand(id); break;
    }
    UpdatePictureTimer();
}

void CDialogTable::OnPaint(ui::Dc& dc, const ui::Rect& invalid)
{
    if (m_scene && m_drawingEnabled)
        m_scene->Paint(dc, &invalid);
}

bool CDialogTable::OnKey(const ui::KeyEvent& event)
{
    if (!event.down)
        return false;
    // F1 to F24 are the hotkeys, handled by the window's own keys; others go to the side
    // panel's chat line.
    m_lastChatKey = platform::MonotonicMs();
    if (event.key >= ui::kKeyF1 && event.key < ui::kKeyF1 + 4 && m_host.GetSettingBool("hotkeys"))
        return m_actions.OnActionHotkey(int32_t(event.key - ui::kKeyF1));
    if (event.key >= ui::kKeyF1 && event.key <= ui::kKeyF24)
        return false;
    return ForwardToChatLine(event);
}

bool CDialogTable::ForwardToChatLine(const ui::KeyEvent& event)
{
    CControlChat* pane = m_panel ? m_panel->CurrentPane() : nullptr;
    ui::EditBox* line = pane ? pane->InputLine() : nullptr;
    if (!line || !line->isEnabled() || line->isHidden())
        return false;
    if (event.key == ui::kKeyReturn) {
        m_panel->SendChat();
        return true;
    }
    std::string text = line->Text();
    if (event.key == ui::kKeyBack) {
        if (!text.empty())
            text.pop_back();
    } else if (!event.control && !event.alt && !event.text.empty() && uint8_t(event.text[0]) >= 0x20) {
        text += event.text;
    } else {
        return false;
    }
    line->SetText(text);
    return true;
}

void CDialogTable::OnNotify(uint32_t id, uint32_t code)
{
    if (id == kReplayHandList && code == ui::kNotifySelChange)
        m_replays.OnReplayControl(id);
}

bool CDialogTable::OnClose()
{
    m_close.Request();
    // The window is never closed by Qt: the close sequence hides it and the frame frees it.
    return false;
}

void CDialogTable::OnActivate(bool active)
{
    if (!active)
        return;
    if (m_host.GetSettingBool("Enable table pop-up to front")) {
        if (!m_chatName.empty())
            m_host.Chat().SelectConversation(m_chatName);
        // Qt shows the table's own top-level windows again with it; the panel comes forward.
        if (isMinimized())
            Restore();
        BringToFront();
    }
    RaiseSidePanel();
}

// ---- Slots ----

void CDialogTable::OnNotImplemented()
{
    QPointer<CDialogTable> self(this);
    ui::MessageBox(this, "This function is not yet implemented.", kBrandProductName, ui::Buttons::Ok,
                   ui::Icon::Exclamation);
    if (self)
        UpdatePictureTimer();
}

void CDialogTable::OnTourneyInfo()
{
    if (m_settings.tourneyId > 0)
        m_host.RequestTourneyStatus(TString::FromInt(m_settings.tourneyId));
}

void CDialogTable::OpenInfoPage()
{
    InfoPageRequest request;
    request.screenName = m_host.ScreenName();
    request.tableId = m_settings.tableId;
    request.handId = m_handId;
    request.skinCode = m_host.SkinCode();
    request.cageId = m_host.CageId();
    request.ownSeat = m_ownSeat;
    request.seated = IsSeated();
    m_host.OpenAddress(InfoPageAddress(m_host.InfoPage(), request));
}

void CDialogTable::ShowRake()
{
    if (!m_rakeTip)
        return;
    const std::string text = m_course.RakeText().empty() ? "No rake." : "Rake: $" + ToStd(m_course.RakeText());
    m_rakeTip->SetText(text);
    m_rakeTip->ShowAt(ui::Point{kSkinButtons[5].at.x, kSkinButtons[5].at.y + 20}, true);
    SetTimer(TableTimers::kRakeTip, TableTimers::kTipMs);
}

void CDialogTable::HideRakeTip()
{
    if (m_rakeTip)
        m_rakeTip->Hide();
    KillTimer(TableTimers::kRakeTip);
}

// ---- Sitting down, popping up ----

void CDialogTable::SitDown(bool sitDown, int32_t seatOrAmount, int32_t currentAmount)
{
    QPointer<CDialogTable> self(this);
    if (m_settings.tableType == 3 && sitDown) {
        const std::string text = "This is a single table tournament. Would you like to pay " +
                                 ToStd(m_settings.minBuyIn) + " and sit down ?";
        if (ui::MessageBox(this, text, "Single table tourney buy in", ui::Buttons::YesNo) != ui::Answer::Yes || !self)
            return;
        // The tourney's buy-in is fixed: the request carries no amount of its own.
        auto request = std::make_unique<CQZMessage>(msgtype::kBuyIn, m_settings.name);
        request->Set("D", TString::FromInt(seatOrAmount));
        request->Set("A", "0");
        m_host.GameLink().Send(std::move(request));
        return;
    }
    const int32_t limit = ParseAmountStr(m_settings.rebuyLimit);
    if (!sitDown && limit != 0 && limit <= currentAmount) {
        const bool real = m_settings.tableType == 0;
        char text[160];
        std::snprintf(text, sizeof text, "You cannot rebuy if you have more than %s%s at this table.",
                      real ? "$" : FormatCents(limit).c_str(), real ? FormatCents(limit).c_str() : " chips");
        ui::MessageBox(this, text, "Re-buy limit");
        return;
    }
    m_host.RunBuyInDialog(this, m_settings, sitDown, seatOrAmount, currentAmount);
}

void CDialogTable::PopUpToFront(bool raise)
{
    if (!m_host.GetSettingBool("Enable table pop-up to front")) {
        Flash(false);
        return;
    }
    if (!HasNoAdvanceAction())
        return;
    if (!raise) {
        Flash(true);
        return;
    }
    SetTopmost(true);
    SetTopmost(false);
    Show();
    BringToFront();
    // An active table is raised without a new activation.
    RaiseSidePanel();
}

// ---- What the frame tells every table ----

void CDialogTable::SetChipButtons(bool on)
{
    // The two chip buttons (the sixth and seventh skin button) follow the seating code; a
    // replay buys no chips. At a multi-table tourney they stand for the rebuy on offer.
    m_menus.SetRebuyOffered(on && m_settings.tableType == 2);
    for (size_t i : {size_t(6), size_t(7)})
        if (CQZNotifyButton* button = Controls().SkinButton(i))
            button->Show(on && !m_replay);
    m_ownArea.ShowAvatar();
}

void CDialogTable::ShowWaitingListButton()
{
    CQZNotifyButton* button = m_actions.Button(0);
    // A private table offers no waiting list; a seated player's first button is his fold.
    if (!button || m_replay || m_settings.vip || IsSeated() || !tableroute::IsRing(m_settings.tableType))
        return;
    if (m_settings.tableType == 0 && !m_host.IsCashierAvailable())
        return;
    button->SetText(m_host.GetSettingBool("hotkeys") ? "Waiting list (F1)" : "Waiting list");
    button->Show();
}

void CDialogTable::LogDisconnected()
{
    if (TakesPart())
        m_history.AddDisconnected();
    // The query came over the lost link: no answer can reach its hand any more, so its
    // buttons go as if the server had ended it.
    if (!m_replay)
        OnEndOfDecision();
}

// ---- What the hand's course draws on the window ----

bool CDialogTable::ClearExpiredStatus()
{
    if (!Hand() || !Hand()->StatusExpired(platform::MonotonicMs()))
        return false;
    SetStatusLine(TString());
    return true;
}

void CDialogTable::SetBottomLine(const TString& text)
{
    if (m_bottomLine)
        m_bottomLine->SetText(text);
}

// The four display settings, read afresh and applied to what the table shows now.
void CDialogTable::ApplyDisplayOptions()
{
    RefreshOptionCache();
    ApplyAvatarLayout();
    if (m_pictures) {
        TablePictureOptions options;
        options.showTotalPot = m_timers.Option(TableTimers::kShowTotalPot);
        options.showAvatars = m_timers.Option(TableTimers::kShowAvatars);
        options.currency = m_settings.tableType == 1 ? "" : "$";
        m_pictures->SetOptions(options);
    }
    m_board.ApplySidePotOption();
    if (!m_timers.Option(TableTimers::kShowBetAmounts) && m_pictures)
        for (int32_t seat = 0; seat < m_seats->SeatCount(); ++seat)
            m_pictures->HideBetLabel(seat);
}

void CDialogTable::ApplyBetAmountOption()
{
    if (m_pictures && m_seats)
        m_pictures->ShowBetLabels(m_timers.Option(TableTimers::kShowBetAmounts), m_seats->SeatCount());
}

void CDialogTable::ApplyAvatarLayout()
{
    if (m_timers.Option(TableTimers::kShowAvatars))
        ShowAvatarLayout();
    else
        HideAvatarLayout();
}

bool CDialogTable::OffersFreeSeats() const
{
    const bool stt = m_settings.tableType == 3;
    return !IsSeated() && m_settings.tableType != 2 && !(stt && m_tourneyLocked) && !m_replay && m_menus.MayUseTable();
}

void CDialogTable::LeaveOwnSeat()
{
    const bool wasSeated = IsSeated();
    SetSeated(false);
    m_ownSeat = -1;
    m_ownArea.Show();
    if (!wasSeated)
        return;
    SetChipButtons(false);
    ShowWaitingListButton();
    // Free seats offer themselves again.
    for (int32_t seat = 0; m_seats && seat < m_seats->SeatCount(); ++seat)
        m_seatView.DispatchByState(seat);
}

void CDialogTable::OnTableMsg2(int32_t previous, int32_t seat)
{
    if (m_seats->Seat(seat))
        m_seatView.AnimateMarkerMove(previous, seat);
}

void CDialogTable::SetStakes(const TString& stakes)
{
    m_settings.stakes = stakes;
    SetTitle(MakeTitle(m_settings));
    if (m_panel)
        m_panel->SetPaneTitle(m_chatName, TString(MakeTitle(m_settings)));
}

void CDialogTable::ResetHandValues()
{
    m_secondValue = 0;
}
