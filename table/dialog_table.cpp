/*
 * Runs one table window: builds its scene and controls, routes server messages, commands, keys and
 * clicks to its helpers, and closes in a fixed order. The seat model comes first,
 * CreateTablePicture makes the scene from it, and OnInitDialog fills that scene. OnTableMessage
 * handles the control messages here and passes the rest to the hand history and the game's
 * dispatcher. A timer draws the scene, and UpdatePictureTimer runs it just while there is work. A
 * replay uses the same window, with m_replay turning its table messages away from the server.
 */
#include "table/dialog_table.h"

#include <QAbstractButton>
#include <QCursor>
#include <QPoint>
#include <QPointer>

#include "framework/amount.h"
#include "framework/brand_name.h"
#include "framework/tstring.h"
#include "gfx/layer_stack.h"
#include "gfx/msg_box.h"
#include "gfx/qz_button.h"
#include "gfx/qz_overlay.h"
#include "gfx/shared_fonts.h"
#include "gfx/skin_colors.h"
#include "gfx/skin_style.h"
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
#include "table/close_sequence.h"
#include "table/game_dispatcher.h"
#include "table/model/table_route_rule.h"
#include "table/model/table_texts.h"
#include "table/model/tip_place.h"
#include "table/side_panel/chat_feed.h"
#include "table/side_panel/control_dlg.h"
#include "table/side_panel/table_panel_host.h"
#include "table/table_graphics.h"
#include "table/table_layout.h"
#include "table/widgets/table_action_choice.h"

using namespace tablelayout;

// The helpers get callbacks into this window. The replay's one uses m_dispatch, which is created
// in the body below, so no helper may hand over a frame while it is being constructed.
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
                     // With drawing on, a hold stores true and switches drawing off, and the
                     // release gives true back. With drawing already off, the hold stores false
                     // and the release leaves it off.
                     m_drawingEnabled = !hold && held;
                     setUpdatesEnabled(!hold);
                 }}),
      m_menus(*this, host),
      m_actions(*this, *this, *this, host, images, [this](bool folded) { m_course.SetFoldedThisHand(folded); })
{
    // Tells Qt that painting covers the whole window, so Qt does not clear the background before
    // each paint.
    setAttribute(Qt::WA_OpaquePaintEvent);
    DispatchWindow& steps = *this;
    m_dispatch = std::make_unique<GameDispatcher>(steps, m_host);
    // The dispatcher must exist by now, since the hand's course takes its chain from it.
    m_course.BindSteps(m_dispatch->Chain());
}

CDialogTable::~CDialogTable()
{
    // The panel goes first: it asks the table's host for what it shows. The scene's events and
    // sprites go before the controls that some of them point at.
    m_sidePanel.Destroy();
    // The pictures were built on a reference to the canvas, so they go before it.
    m_pictures.reset();
    m_scene.reset();
    m_chrome.ReleaseOverlay();
}

// The window owns the model and the hand's course gets a plain pointer to it. Call this before
// CreateTablePicture, which fails without seats and builds the pictures on this very model.
void CDialogTable::SetSeatModel(std::unique_ptr<CTable> seats)
{
    m_seats = std::move(seats);
    m_course.SetSeatModel(m_seats.get());
}

// Needs the seat model, whose kind chooses the graphic together with the table type and the VIP
// flag. On false there is no scene and no pictures, which is why other methods here test both
// pointers before drawing.
bool CDialogTable::CreateTablePicture()
{
    if (!m_seats)
        return false;
    m_picture = GetTableGraphic(m_seats->Kind(), m_settings.tableType, m_seats.get(), m_settings.vip);
    if (!m_picture)
        return false;
    m_scene = std::make_unique<GfxCanvas>(*m_picture, m_images);
    m_pictures = std::make_unique<CTablePictures>(*m_scene, *m_seats, m_chips, [] { return 0; });
    // The setting is read whenever the rule is called, so a change needs no new pictures.
    m_pictures->SetPulseRule([this] { return m_host.GetSettingBool("AnimateBetAmounts"); });
    return true;
}

std::string CDialogTable::MakeTitle(const ZevozOettings& settings)
{
    return ToStd(TableTitle(settings.name, settings.stakes, settings.kind, settings.structure, kBrandProductName));
}

// -1 means no own seat and is accepted at any time. A seat the model does not have is refused, and
// the old value stays.
bool CDialogTable::SetOwnSeat(int32_t seat)
{
    if (seat != -1 && (!m_seats || !m_seats->Seat(seat)))
        return false;
    m_ownSeat = seat;
    return true;
}

// The one place where table messages part: a replay's go to its sink, a live table's to the game
// link. Code that sends through the game link directly bypasses this, so it must not be reached in
// a replay.
bool CDialogTable::SendTableMessage(std::unique_ptr<CQZMessage> message)
{
    if (m_replay)
        return m_replaySink.Send(std::move(message));
    return m_host.GameLink().Send(std::move(message));
}

// Tourney and ring tables use different messages and fields for the same box: "A" with
// kTourneyAway, "S" with kSitOut. OnTableMessage reads the same two fields when the server reports
// the away state. A ticked box sends "1", a cleared one "0".
void CDialogTable::SendSitOutState(bool checked)
{
    const bool tourney = tableroute::IsTourney(m_settings.tableType);
    auto message = std::make_unique<CQZMessage>(tourney ? tablemsg::kTourneyAway : tablemsg::kSitOut, m_settings.name);
    message->Set(tourney ? "A" : "S", checked ? "1" : "0");
    SendTableMessage(std::move(message));
}

TableControls CDialogTable::Controls() const
{
    return m_chrome.Controls();
}

void CDialogTable::SetSeated(bool seated)
{
    m_actions.SetSeated(seated, m_ownSeat, m_replay);
}

// The picture timer is checked last, because applying an option can give the scene new work.
void CDialogTable::OnOptionsChanged()
{
    RefreshOptionCache();
    RefreshFrameOptions(true);
    UpdatePictureTimer();
}

void CDialogTable::SetStatusLine(const TString& text)
{
    const GfxLabel* line = m_chrome.Controls().statusLine;
    if (!line)
        return;
    m_chrome.SetStatusLine(text);
    // The winner's amount at the top right seat would be placed inside the banner, which
    // tells the same "X wins" amount: the banner shows alone while it is up.
    if (m_pictures)
        m_pictures->SetLabelKeepOut(text.empty() ? ui::Rect{} : line->Rect());
}

void CDialogTable::SetHandId(const TString& handId)
{
    m_handId = handId;
    m_chrome.SetHandLabel(handId);
}

// ---- Messages, commands, input ----

intptr_t CDialogTable::OnMessage(ui::Message& message)
{
    // These are the window's own posted messages, not the server's, which come through
    // OnTableMessage. Unknown ids are ignored with 0.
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
    case kSidePanelMessage: m_sidePanel.ShowBeside(); return 0;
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

// Ids not named here count as menu commands. The picture timer is checked after each command,
// since a command may have started an animation while the timer was stopped.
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

// Paints nothing while drawing is held by the replay or after the window has been torn down.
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
    // F1 to F4 become action numbers 0 to 3 while "hotkeys" is on. With it off they fall through
    // to the next test and are left unhandled, like F5 to F24.
    if (event.key >= ui::kKeyF1 && event.key < ui::kKeyF1 + 4 && m_host.GetSettingBool("hotkeys"))
        return m_actions.OnActionHotkey(int32_t(event.key - ui::kKeyF1));
    if (event.key >= ui::kKeyF1 && event.key <= ui::kKeyF24)
        return false;
    return ForwardToChatLine(event);
}

void CDialogTable::OnNotify(uint32_t id, uint32_t code)
{
    // Choosing a hand in the list goes the same way as the replay buttons, with the list's id as
    // the control.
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
    // The setting governs just the table and its conversation; the side panel below is raised on
    // each activation.
    if (m_host.GetSettingBool("Enable table pop-up to front")) {
        // Qt shows the table's own top-level windows again with it; the panel comes forward.
        if (isMinimized())
            Restore();
        BringToFront();
        // Once the table is in front: a chat window shown with its conversation stays over it.
        if (!m_sidePanel.ChatName().empty())
            m_host.Chat().SelectConversation(m_sidePanel.ChatName());
    }
    m_sidePanel.Raise();
}

// ---- Slots ----

void CDialogTable::OnNotImplemented()
{
    // A message box runs its own event loop, and the window may be deleted in it. QPointer turns
    // null in that case, so no member is touched afterwards.
    QPointer<CDialogTable> self(this);
    ui::MessageBox(this, "This function is not yet implemented.", kBrandProductName, ui::Buttons::Ok,
                   ui::Icon::Exclamation);
    if (self)
        UpdatePictureTimer();
}

// Tables without a tourney id above zero ask for nothing.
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
    if (!m_chrome.Controls().rakeTip)
        return;
    // An empty rake text gives "No rake."; a text of "1.50" gives "Rake: $1.50". OnTimer hides the
    // tip again when kRakeTip fires.
    m_chrome.ShowRakeTip(m_course.RakeText().empty() ? "No rake." : "Rake: $" + ToStd(m_course.RakeText()));
    SetTimer(TableTimers::kRakeTip, TableTimers::kTipMs);
}

// ---- Sitting down, popping up ----

void CDialogTable::SitDown(bool sitDown, int32_t seatOrAmount, int32_t currentAmount)
{
    // Serves both sitting down and buying more. OnSeatClick passes true with the seat number and 0
    // as the current amount. A single table tourney is confirmed in a box and sends its request
    // directly, while the other cases go on to the buy-in dialog. The pointer guards against the
    // window going while the box is up.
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
    // Applies to buying more, not to sitting down, and a limit of 0 means none. With a limit of
    // 10000 a player holding 10000 is turned away, and one holding 9999 gets the dialog.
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

// With the setting off it just stops the flashing. With it on, nothing happens unless
// HasNoAdvanceAction holds, so a player who has already chosen his action is not disturbed. After
// that, raise decides between flashing and coming forward.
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
    // Topmost on and straight off again lifts the table above other windows without pinning it
    // there.
    SetTopmost(true);
    SetTopmost(false);
    Show();
    BringToFront();
    // An active table is raised without a new activation.
    m_sidePanel.Raise();
}

// ---- What the frame tells every table ----

void CDialogTable::SetChipButtons(bool on)
{
    // The two chip buttons (the sixth and seventh skin button) follow the seating code; a
    // replay buys no chips. At a multi-table tourney they stand for the rebuy on offer.
    m_menus.SetRebuyOffered(on && m_settings.tableType == 2);
    // In a replay both stay hidden whatever is passed in. A skin without one of these buttons is
    // passed over.
    for (size_t i : {size_t(6), size_t(7)})
        if (CQZNotifyButton* button = Controls().SkinButton(i))
            button->Show(on && !m_replay);
    m_ownArea.ShowAvatar();
}

// Borrows the first action button, so it may show just while nobody is seated here. A caller that
// frees the seat must do so first, as LeaveOwnSeat does, or the test below returns early. Tables
// of type 0 also need the cashier.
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

// The history gets its line first, while the hand still counts as being played, and then the open
// decision is dropped. A replay has no link to lose, so its buttons are left alone.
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
    // True tells the caller that a line was cleared just now. Before the hand's state exists there
    // is nothing to expire.
    if (!Hand() || !Hand()->StatusExpired(platform::MonotonicMs()))
        return false;
    SetStatusLine(TString());
    return true;
}

void CDialogTable::SetBottomLine(const TString& text)
{
    m_chrome.SetBottomLine(text);
}

// The four display settings, read afresh and applied to what the table shows now.
void CDialogTable::ApplyDisplayOptions()
{
    // RefreshOptionCache by itself acts on changed options; the steps below apply the settings
    // even when none has changed.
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
    // Here the labels are just hidden. Switching them on is left to ApplyBetAmountOption, which
    // passes the option's value either way.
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

// Multi-table tourneys give out their own seats, and a single table tourney offers its seats until
// it is locked. A seated player and a replay are offered none.
bool CDialogTable::OffersFreeSeats() const
{
    const bool stt = m_settings.tableType == 3;
    return !IsSeated() && m_settings.tableType != 2 && !(stt && m_tourneyLocked) && !m_replay && m_menus.MayUseTable();
}

// The old state is read first, because SetSeated changes it. SetSeated also gets m_ownSeat, so the
// number is cleared after that call and not before. For somebody who was not seated the work ends
// with the own area; the buttons and the free seats need no change.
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
    m_sidePanel.SetPaneTitle(TString(MakeTitle(m_settings)));
}

// Without this, a user amount message lacking the second value would pass on the last hand's,
// since OnUserAmountMessage keeps the old value when the field is missing. The first amount is
// left as it is.
void CDialogTable::ResetHandValues()
{
    m_secondValue = 0;
}

// ---- The window's initialisation: every control, sprite and label in its order ----

namespace {

// Both sides must fit: against a limit of 800 by 600, a screen of 800 by 600 passes and one of
// 1024 by 600 does not.
bool AtMost(ui::Size screen, ui::Size limit)
{
    return screen.cx <= limit.cx && screen.cy <= limit.cy;
}

} // namespace

// The order matters. The action buttons come first, since the waiting list button and the replay
// controls use them. The scene's labels must exist before the avatar layout places the seats'
// rows. The posted messages come near the end, when the side panel they show has been created.
// Without a scene the window still gets its controls.
bool CDialogTable::OnInitDialog()
{
    // The action buttons with all four check boxes, placed together.
    m_actions.Create();
    if (m_scene) {
        m_board.CreateSprites(SkinFont(1), SkinFont(11), m_settings.tableType == 1 ? "" : "$");
        CreateSceneLabels();
        // Free seats offer themselves from the start, not only after the table's state.
        if (!m_replay && m_settings.tableType != 2 && m_seats)
            for (int32_t seat = 0; seat < m_seats->SeatCount(); ++seat)
                m_seatView.ShowSeatImage(seat);
    }
    m_chrome.CreateLabels();
    ShowWaitingListButton();
    m_chrome.CreateTicker();
    if (m_picture)
        SetClientSize(ui::Size{m_picture->Width(), m_picture->Height()});
    m_chrome.CreateSkinButtons();
    CreateReplayControls();
    m_chrome.CreateSuggestionLink();
    m_sidePanel.Create([this](std::unique_ptr<CQZMessage> message) { return SendTableMessage(std::move(message)); },
                       // The side panel's hotkeys, as if pressed in the table.
                       [this](const ui::KeyEvent& event) { return OnKey(event); });
    m_ownArea.Create(this, SkinFont(11));
    // Fills the cache that ApplyAvatarLayout reads just below. The returned change bits are not
    // needed, because the layout is applied in any case.
    m_timers.RefreshOptions([this](const char* name) { return m_host.GetSettingBool(name); });
    RefreshFrameOptions(false);
    ApplyAvatarLayout();
    PlaceOnScreen();
    SetTitle(MakeTitle(m_settings));
    PostSetupMessages();
    UpdatePictureTimer();
    return true;
}

// Hands out the scene's labels one after another to the chrome, the board and the seats. Labels
// are taken by position, so reordering these calls changes which label each caption gets. The
// board's captions and amounts are therefore two separate calls around the seats' rows.
void CDialogTable::CreateSceneLabels()
{
    GfxCanvas& scene = *m_scene;
    auto take = [&scene](const ui::Rect& rect, const ui::Font* font, const char* text, bool visible, int align) {
        // The number in use is also the index of the next free label. When the scene gives none,
        // take returns null, so its results are tested before use.
        GfxLabel* label = scene.Label(scene.LabelsInUse());
        if (!label)
            return label;
        scene.SetLabelsInUse(scene.LabelsInUse() + 1);
        label->Setup(rect, font, TString(text), visible);
        label->SetAlignment(align, GfxLabel::kTop);
        label->SetColor(SkinColors::Get(kSkinTblMainPot));
        return label;
    };
    m_chrome.CreateLines(scene, m_picture, take);
    m_board.CreatePotCaptions(take, SkinFont(11));
    // Placed by LayoutSeatLabels, with or without avatars.
    for (int32_t i = 0; i < m_seats->SeatCount(); ++i) {
        ZevozOeat& seat = *m_seats->Seat(i);
        seat.nameRow = take(ui::Rect{}, SkinFont(11), "", true, GfxLabel::kCenter);
        seat.chipsRow = take(ui::Rect{}, SkinFont(11), "", true, GfxLabel::kCenter);
        seat.statusLabel = take(ui::Rect{}, SkinFont(11), "", false, GfxLabel::kCenter);
        if (seat.nameRow)
            seat.nameRow->SetColor(SkinColors::Get(kSkinTblPlayerInfo));
        if (seat.chipsRow)
            seat.chipsRow->SetColor(SkinColors::Get(kSkinTblPlayerInfo));
        // Above the seat plates; placed and shown by ShowSeatNote.
        seat.noteIcon = scene.AllocLayerStack(0, 0, kNoteIconGroup, false);
        if (seat.noteIcon) {
            seat.noteIcon->SetLayerImage(m_images, MakeImageId(kSheetChips, kNoteIconFrame), 0, 0, 0);
            seat.noteIcon->SetVisible(false);
        }
    }
    m_board.CreatePotAmounts(take, SkinFont(1));
}

// Does nothing at a live table. It hides the action buttons, so it has to run after
// m_actions.Create and ShowWaitingListButton.
void CDialogTable::CreateReplayControls()
{
    if (!m_replay)
        return;
    m_replays.Create(m_scene.get());
    for (int32_t i = 0; i < kActionCount; ++i)
        if (CQZNotifyButton* button = m_actions.Button(i))
            button->Show(false);
}

// Moves the window just on screens no larger than kMoveScreen; on others it stays where it was
// put.
void CDialogTable::PlaceOnScreen()
{
    if (AtMost(m_host.ScreenSize(), kMoveScreen))
        move(kSmallScreenPlace.x, kSmallScreenPlace.y);
}

ui::Point CDialogTable::SmallScreenChatMiddle() const
{
    return kSmallScreenChatMiddle;
}

void CDialogTable::PostSetupMessages()
{
    if (m_replay)
        return;
    // The pointer is converted to ui::Window first, because with several base classes the address
    // can differ from one base to another. The receiver must cast the number back to that same
    // type. TearDown sends a TableView pointer instead.
    const intptr_t self = reinterpret_cast<intptr_t>(static_cast<ui::Window*>(this));
    m_host.PostToFrame(TableHost::kShowChat, 0, self);
    Post(kSidePanelMessage, 0, self);
}

// ---- The side panel: built with the window, shown beside it, fed the table's chat ----

void CDialogTable::showEvent(QShowEvent* event)
{
    ui::Window::showEvent(event);
    m_sidePanel.Raise();
}

void CDialogTable::OnMove(ui::Point topLeft)
{
    // The companion is moved first, then the side panel is placed by the table's new position.
    FollowCompanion(topLeft);
    m_sidePanel.FollowTable();
}

void CDialogTable::AddChatPane(const TString& name, int32_t chatMode)
{
    m_sidePanel.AddChatPane(name, chatMode);
}

void CDialogTable::AppendDealerLine(const TString& text, int32_t code)
{
    m_sidePanel.AppendDealerLine(text, code);
}

void CDialogTable::ContactManager()
{
    // The manager's tab never stays selected: selecting it asks the question.
    if (m_sidePanel.Panel())
        m_sidePanel.Panel()->Tabs().SelectTab(sidepanel::kManagerTab);
}

// Any answer but 1 leaves the manager alone.
void CDialogTable::OnManagerAnswer(intptr_t answer)
{
    if (answer == 1)
        m_host.ManagerChat().RequestManagerChat();
}

void CDialogTable::OnLogin()
{
    if (m_sidePanel.Panel())
        m_sidePanel.Panel()->ApplyLoggedIn();
}

void CDialogTable::OnLogout()
{
    // The seat is given up before the panel changes, and for the window alone: no leave message is
    // sent from here.
    LeaveOwnSeat();
    if (m_sidePanel.Panel())
        m_sidePanel.Panel()->ApplyLoggedOut();
}

// ---- Clicks on the seats ----
bool CDialogTable::OnMouse(const ui::MouseEvent& event)
{
    // Moving the mouse updates the tips but returns false, so the event is not taken from others.
    // A double click counts as a plain left click, and a click that hits no seat is passed on as
    // well.
    if (event.kind == ui::MouseKind::Move) {
        m_seatView.ShowNoteTip(event.pos);
        m_seatView.TrackSeatTip(event.pos);
        return false;
    }
    const bool right = event.kind == ui::MouseKind::RightDown;
    if (event.kind != ui::MouseKind::LeftDown && event.kind != ui::MouseKind::LeftDouble && !right)
        return false;
    // Nothing at the seats is known before the table's first state, and a replay sends nothing.
    if (IsReplay() || !m_seats || !Hand() || !Hand()->SeatInput())
        return false;
    const int32_t seat = m_seats->HitTestSeat(event.pos.x, event.pos.y);
    if (seat < 0)
        return false;
    if (right) {
        // The menu wants screen coordinates, while the event's are the window's.
        const QPoint at = mapToGlobal(QPoint(event.pos.x, event.pos.y));
        m_menus.ShowPlayerMenu(seat, ui::Point{at.x(), at.y()});
        return true;
    }
    OnSeatClick(seat);
    return true;
}

// A held seat ignores the click, and a taken one asks for its player's profile. A free one leads
// to sitting down once the private table, tourney, seated and login tests are passed, in that
// order. A visitor without access therefore learns that the table is private before being asked to
// log in.
void CDialogTable::OnSeatClick(int32_t seat)
{
    if (!m_seats || !Hand() || !Hand()->SeatInput())
        return;
    const ZevozOeat* s = m_seats->Seat(seat);
    if (!s || s->occupant == kHeldSeat)
        return;
    if (s->occupant != kEmptySeat) {
        // Remembered so that OnPlayerInfoReply can tell this table's answer from those meant for
        // others.
        m_menus.SelectPlayer(s->name);
        auto request = std::make_unique<CQZMessage>(msgtype::kPlayerInfo, m_settings.name);
        request->Set("I", s->playerId);
        SendTableMessage(std::move(request));
        return;
    }
    if (!m_menus.MayUseTable()) {
        ui::MessageBox(this,
                       "This is a private table for VIP players only.\nPlease contact management for additional "
                       "information.",
                       "Private table", ui::Buttons::Ok, ui::Icon::Exclamation);
        return;
    }
    // Tourney seats are given by the tourney; a seated player has his seat.
    if (IsSeated() || m_settings.tableType == 2 || (m_settings.tableType == 3 && m_tourneyLocked))
        return;
    if (!m_host.IsLoggedIn()) {
        // The request ends here; the host gets the table's name and the seat along with it.
        m_host.AskLogInForSeat(m_settings.name, seat);
        return;
    }
    SitDown(true, seat, 0);
}

// ---- The table's own message route: the control types it handles itself, then the hand
// history and the game's switch ----
using tableroute::Route;

// True unless the game's dispatcher says otherwise: the types handled here count as taken. A
// handler may close the window or open a box during which it goes, so the timer is touched only if
// the window is still there.
bool CDialogTable::OnTableMessage(CQZMessage& message)
{
    // After the close sequence began the message is taken and ignored.
    if (!m_accepting)
        return true;
    QPointer<CDialogTable> self(this);
    bool result = true;
    switch (tableroute::RouteOf(message.Type())) {
    case Route::kIgnore: break;
    case Route::kUserAmount: OnUserAmountMessage(message); break;
    case Route::kQuery: m_actions.OnQuery(message); break;
    case Route::kEndOfDecision: OnEndOfDecision(); break;
    case Route::kRingAway: m_actions.OnAwayState(message, "S"); break;
    case Route::kNotice: OnNotice(message); break;
    case Route::kForcedClose: OnForcedClose(); break;
    case Route::kRake: m_course.OnRake(message); break;
    case Route::kTourneyAway: m_actions.OnAwayState(message, "A"); break;
    case Route::kDispatch: {
        // The message is recorded before the game handles it. When the player has no part in the
        // hand, the record is closed instead, so it does not go on without him.
        if (TakesPart())
            m_history.Record(message);
        else
            m_history.Close();
        result = m_dispatch->Dispatch(message);
        break;
    }
    }
    if (self)
        UpdatePictureTimer();
    return result;
}

// Collects the window's facts for the rule, which itself knows nothing of windows. With no own
// seat the lookup gives no record, and sitting out is then false.
bool CDialogTable::TakesPart() const
{
    tableroute::Participation p;
    p.ownSeat = m_ownSeat;
    p.seatCount = m_seats ? m_seats->SeatCount() : 0;
    p.tableType = m_settings.tableType;
    p.seated = IsSeated();
    const ZevozOeat* own = m_seats ? m_seats->Seat(m_ownSeat) : nullptr;
    p.ownSeatSittingOut = own && own->sittingOut;
    return tableroute::TakesPart(p);
}

// A field that is missing leaves its last value standing, and both values are passed on each time.
// A message carrying just the first amount thus repeats the second one known so far.
void CDialogTable::OnUserAmountMessage(const CQZMessage& message)
{
    int32_t cents = 0;
    if (tableroute::ReadUserAmount(message, cents))
        m_amount = cents;
    int32_t second = 0;
    if (tableroute::ReadSecondValue(message, second))
        m_secondValue = second;
    OnUserAmount(m_amount, m_secondValue);
}

void CDialogTable::OnEndOfDecision()
{
    // Disarms the free check: its timer does nothing while this is -1. LogDisconnected ends a
    // decision through this method too.
    m_freeCheckSeat = -1;
    m_actions.Query().OnQueryEnded();
    HideActionButtons();
}

void CDialogTable::OnNotice(const CQZMessage& message)
{
    TString text;
    // A notice without text is dropped; one without a caption is titled "Attention".
    if (!message.Get("T", text))
        return;
    TString caption;
    if (!message.Get("C", caption))
        caption = "Attention";
    // Modeless, so that the messages behind it are not held up; it frees itself.
    QZMessageBox(this, ToStd(text), ToStd(caption), CQZMsgBox::kIconInformation);
}

void CDialogTable::OnForcedClose()
{
    m_close.CloseWithoutLeave();
}

// ---- The cached options and the timers ----

void CDialogTable::RefreshOptionCache()
{
    // The result has one bit for each option whose value changed, so a tick without changes does
    // no drawing work. OnTimer calls this each time, and so a setting changed elsewhere reaches
    // the table without a message.
    const uint32_t changed = m_timers.RefreshOptions([this](const char* name) { return m_host.GetSettingBool(name); });
    if (changed & (1u << TableTimers::kShowAvatars))
        ApplyAvatarLayout();
    if (changed & (1u << TableTimers::kShowTotalPot)) {
        TablePictureOptions options;
        options.showTotalPot = m_timers.Option(TableTimers::kShowTotalPot);
        options.showAvatars = m_timers.Option(TableTimers::kShowAvatars);
        options.currency = m_settings.tableType == 1 ? "" : "$";
        if (m_pictures) {
            m_pictures->SetOptions(options);
            m_pictures->UpdateTotalPot();
        }
    }
    if (changed & (1u << TableTimers::kHotkeys))
        UpdateHotkeyCaptions();
    if (changed & (1u << TableTimers::kShowSidePots))
        m_board.ApplySidePotOption();
    if (changed & (1u << TableTimers::kShowBetAmounts))
        ApplyBetAmountOption();
}

// Compares the three settings with the stored ones and stores the new values in any case. With
// apply false, as in OnInitDialog, it just sets the starting values, so that the first real change
// is recognised as one.
void CDialogTable::RefreshFrameOptions(bool apply)
{
    static constexpr std::array<const char*, 3> kNames = {"4ColorCards", "ShowBestHand", "ShowFolded"};
    std::array<bool, 3> changed = {};
    for (size_t i = 0; i < kNames.size(); ++i) {
        const bool value = m_host.GetSettingBool(kNames[i]);
        changed[i] = value != m_frameOptions[i];
        m_frameOptions[i] = value;
    }
    if (!apply)
        return;
    // The frame has reloaded the card sheets: every shown picture draws again from them.
    if (changed[0] && m_scene)
        m_scene->RedrawAllStacks();
    if (changed[1] || changed[2])
        m_ownArea.ApplyCaptionOptions(changed[1], changed[2], m_course.FoldedThisHand());
}

void CDialogTable::OnTimer(uint32_t id)
{
    RefreshOptionCache();
    switch (id) {
    case TableTimers::kPicture: StepPicture(); break;
    case TableTimers::kRakeTip:
        // The tip's timer is stopped as it fires, which makes it a single shot; the next ShowRake
        // sets it again.
        m_chrome.HideRakeTip();
        KillTimer(id);
        break;
    case TableTimers::kFreeCheck:
        // Nothing arms it yet; a seat that is no button does nothing in PerformAction.
        if (m_freeCheckSeat != -1) {
            PerformAction(m_freeCheckSeat);
            KillTimer(id);
        }
        break;
    case TableTimers::kSeatTip: m_seatView.ShowSeatTip(); break;
    case TableTimers::kSeatTipHide: m_seatView.HideSeatTip(); break;
    case ReplayControl::kForwardTimer:
    case ReplayControl::kBackTimer: m_replays.OnReplayTimer(id); break;
    default: break;
    }
    UpdatePictureTimer();
}

void CDialogTable::StepPicture()
{
    if (!m_scene || !m_drawingEnabled)
        return;
    // Done before the update, so that the pot box and its caption change in the same picture.
    // Update then brings the scene forward, and Present puts the result on the window.
    m_board.FollowCaptions();
    m_scene->Update(true, true);
    ui::Dc dc = ClientDc();
    m_scene->Present(dc);
}

// Called wherever the scene may have gained or lost work. It acts just when the wanted state
// differs from the present one, so a running timer is not set anew and keeps its rhythm under a
// stream of messages. A closing window wants no timer, even with animations left.
void CDialogTable::UpdatePictureTimer()
{
    const bool wanted = TableTimers::PictureTimerWanted(m_scene != nullptr, m_drawingEnabled && !m_close.IsClosing(),
                                                        m_scene && m_scene->HasWork());
    if (wanted && !HasTimer(TableTimers::kPicture))
        SetTimer(TableTimers::kPicture, TableTimers::kPictureMs);
    else if (!wanted && HasTimer(TableTimers::kPicture))
        KillTimer(TableTimers::kPicture);
}

// ---- The windows linked to a table: its news strip, the profile its seat clicks asked for,
// and the companion window that moves with it ----
void CDialogTable::LoadTickerItems()
{
    m_chrome.LoadTickerItems();
}

void CDialogTable::AddTickerText(const std::string& text)
{
    m_chrome.AddTickerText(text);
}

void CDialogTable::OnPlayerInfoReply(CQZMessage& message)
{
    // Only the profile of the player last clicked here: every table gets every reply.
    TString name;
    // Names are compared without regard to case, so "Anna" matches "ANNA". The selection is
    // cleared after a match, and a second reply for the same player is then ignored until he is
    // clicked again.
    if (m_menus.SelectedPlayer().empty() || !message.Get("I12", name) ||
        TString::ToLower(name) != TString::ToLower(m_menus.SelectedPlayer()))
        return;
    m_menus.SelectPlayer(TString());
    if (m_sidePanel.Panel())
        m_sidePanel.Panel()->ShowProfile(message);
}

void CDialogTable::FollowCompanion(ui::Point topLeft)
{
    // The new place is stored before any return, so the next step is measured from here even if
    // there was no companion this time. From 100,100 to 130,90 the companion moves by 30 and -10,
    // keeping its distance. The first call has no earlier place and moves nothing.
    const std::optional<ui::Point> from = m_linkedAt;
    m_linkedAt = topLeft;
    ui::Window* companion = m_host.TableCompanion();
    if (!from || !companion || companion == this)
        return;
    companion->move(companion->pos() + QPoint(topLeft.x - from->x, topLeft.y - from->y));
}

// ---- The close sequence's steps ----

closeseq::CloseState CDialogTable::CloseQuestionState() const
{
    // A snapshot taken when the close is requested. Without an own seat record, sitting out and
    // holding a card are both false. The replay's flag suppresses the question as well as the
    // leave message.
    closeseq::CloseState state;
    // A replay window holds no seat of the player's, whatever its frames showed.
    state.closeWithoutLeave = m_replay;
    state.seated = IsSeated();
    state.tableType = m_settings.tableType;
    state.ownSeat = m_ownSeat;
    state.seatCount = m_seats ? m_seats->SeatCount() : 0;
    state.folded = m_course.FoldedThisHand();
    const ZevozOeat* own = m_seats ? m_seats->Seat(m_ownSeat) : nullptr;
    state.sittingOut = own && own->sittingOut;
    state.holdsCard = own && !m_seats->HasNoKnownCards(m_ownSeat);
    state.tourneyLocked = m_tourneyLocked;
    return state;
}

bool CDialogTable::AwayTicked() const
{
    return IsSitOutNextHandTicked();
}

// Keeps the box and the server in agreement. The message goes out even when the window has no such
// box, and also when the value is unchanged.
void CDialogTable::SetAway(bool away)
{
    if (ui::CheckBox* sitOut = m_actions.SitOutBox())
        sitOut->SetCheck(away ? 1 : 0);
    SendSitOutState(away);
}

std::optional<bool> CDialogTable::AskToLeave(const closeseq::QuestionText& text)
{
    QPointer<CDialogTable> self(this);
    const ui::Answer answer =
        ui::MessageBox(this, text.text, kBrandProductName, text.okCancel ? ui::Buttons::OkCancel : ui::Buttons::YesNo,
                       text.exclamation ? ui::Icon::Exclamation : ui::Icon::Question);
    // Checked before the answer is used: empty tells the close sequence that the window has gone,
    // which is not the same as a refusal.
    if (!self)
        return std::nullopt;
    // The box has either an OK or a Yes button, depending on the question, and both mean leaving.
    return answer == ui::Answer::Yes || answer == ui::Answer::Ok;
}

void CDialogTable::SendLeave()
{
    SendTableMessage(std::make_unique<CQZMessage>(tablemsg::kLeaveTable, m_settings.name));
}

void CDialogTable::TearDown()
{
    // Comes first, so a server message arriving during the steps below is swallowed by
    // OnTableMessage.
    m_accepting = false;
    // The hand the player took part in ends here and goes on the page.
    m_history.Close();
    // Follows the history's closing and still passes the old seat number, which is cleared on the
    // next line.
    SetSeated(false);
    m_ownSeat = -1;
    // With this off, paints and picture steps do nothing, so the scene is not drawn during the
    // time the hidden window waits to be freed.
    m_drawingEnabled = false;
    KillTimer(TableTimers::kPicture);
    m_chrome.HideRakeTip();
    KillTimer(TableTimers::kRakeTip);
    m_chrome.StopTicker();
    Show(false);
    // The frame drops its entry for this window and frees it from its own loop.
    m_host.PostToFrame(TableHost::kTableClosed, 0, reinterpret_cast<intptr_t>(static_cast<TableView*>(this)));
}
