#pragma once
// The common base of every table window: owns the seat model, the table picture and its
// scene, the window's controls, the hand history of the current hand and the window's
// timers, and takes every server message that names its table. The game layers fill the
// pure operations. The frame reaches it only as a TableWindow; it reaches the frame only
// through its TableHost, and it sends only through SendTableMessage, which a replay window
// ends.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gfx/canvas.h"
#include "platform/ui/window.h"
#include "protocol/message_sink.h"
#include "shared/table_settings.h"
#include "table/board_display.h"
#include "table/action_control.h"
#include "table/chip_factory.h"
#include "table/close_sequence.h"
#include "table/dispatch_window.h"
#include "table/hand_course.h"
#include "table/hand_history.h"
#include "table/own_player_area.h"
#include "table/replay_control.h"
#include "table/seat_display.h"
#include "table/table_chrome.h"
#include "table/table_side_panel.h"
#include "table/table_controls.h"
#include "table/table_menus.h"
#include "shell/table_host.h"
#include "shell/table_window.h"
#include "table/table_pictures.h"
#include "table/table_timers.h"
#include "table/model/hand_state.h"
#include "table/model/seat_model.h"

class CQZNotifyButton;
class CQZOverlay;
class CQZTicker;
class CStaticBmp;
class CStaticLabel;
class CControlDlg;
class EventGroup;
class GameDispatcher;
class TablePanelHost;
enum class GameStat;
class CToolTip2;
namespace ui {
class CheckBox;
class ComboBox;
class PushButton;
} // namespace ui

class CDialogTable : public ui::Window,
                     public TableWindow,
                     private ActionHooks,
                     private closeseq::Steps,
                     private DispatchWindow,
                     private OwnAreaWindow,
                     private MenusWindow,
                     private BoardWindow,
                     private SeatWindow,
                     private ActionWindow,
                     private HandHistoryWindow,
                     private CourseWindow {
public:
    static constexpr uint32_t kDialogId = 139;

    CDialogTable(TableHost& host, const ZevozOettings& settings, bool replay, GfxImageSet* images);
    ~CDialogTable() override;
    CDialogTable(const CDialogTable&) = delete;
    CDialogTable& operator=(const CDialogTable&) = delete;

    // TableView.
    bool OnTableMessage(CQZMessage& message) override;
    void SetChipButtons(bool on) override;
    void ShowRebuyPrompt(bool addOn, int seconds) override { m_menus.ShowRebuyPrompt(addOn, seconds); }
    void OnPlayerInfoReply(CQZMessage& message) override;
    void ShowWaitingListButton() override;
    void OnLogin() override;
    void OnLogout() override;
    bool IsSeated() const override { return m_actions.Query().Seated(); }
    bool IsSitOutNextHandTicked() const override { return m_actions.IsSitOutTicked(); }
    int TableType() const override { return m_settings.tableType; }
    void SitDown(int seat) override { SitDown(true, seat, 0); }
    void ShowAllInsLine(bool) override {}
    void LogDisconnected() override;
    void BringForward() override { PopUpToFront(true); }
    int PendingActionCount() const override { return m_actions.Query().ActionCount(); }
    // Nothing at a table reads the frame's mark.
    void SetMark(bool) override {}
    // The close sequence; false when the player chose to stay.
    bool RequestClose() override { return m_close.Request(); }
    void OnOptionsChanged() override;

    // The sit-down and rebuy entry: the tourney question, the rebuy limit, the buy-in.
    void SitDown(bool sitDown, int32_t seatOrAmount, int32_t currentAmount) override;
    void PopUpToFront(bool raise) override;

    // Whether no advance action is chosen; the core pops the window up only then. Only a
    // betting layer chooses one, so a game window without it answers false.
    virtual bool HasNoAdvanceAction() { return false; }
    bool HasOwnCards() override = 0;

    // The seats' rows, pictures, marker, turn and tips.
    SeatDisplay& SeatView() override { return m_seatView; }
    // A key typed at the table (not a function key) goes to the panel's chat line while it
    // takes input; Enter sends the line. False when the line takes nothing.
    bool ForwardToChatLine(const ui::KeyEvent& event) { return m_sidePanel.ForwardToChatLine(event); }
    // The own-player area: name, chips, avatar and the best-hand label.
    OwnPlayerArea& OwnArea() override { return m_ownArea; }
    // A seat's turn shown or ended; a game layer may show it its own way.
    void ShowTurn(int32_t seat, bool on) override { m_seatView.ShowTurn(seat, on); }
    handstate::TableHandState* Hand() const override { return m_course.Hand(); }
    // The board's cards, the pot box and the pots.
    BoardDisplay& Board() override { return m_board; }

    // The side panel: the frame adds the table's chat pane, named as
    // the table's messages name it; the pane's dealer lines and the chat window's go there.
    void AddChatPane(const TString& name, int32_t chatMode) override;
    ui::Point SmallScreenChatMiddle() const override;
    CControlDlg* SidePanel() const override { return m_sidePanel.Panel(); }

    // Window links: the news strip of a ring table, and the companion
    // window that follows the table's moves while the frame asks for it.
    void LoadTickerItems();
    void AddTickerText(const std::string& text);

    // Every message the table sends goes here; a replay window's end here.
    bool SendTableMessage(std::unique_ptr<CQZMessage> message) override;

    // Reads and state, for the game layers and tests.
    const ZevozOettings& Settings() const override { return m_settings; }
    bool IsReplay() const override { return m_replay; }
    bool IsAccepting() const override { return m_accepting; }
    int32_t OwnSeat() const override { return m_ownSeat; }
    int32_t Amount() const override { return m_amount; }
    int32_t SecondValue() const { return m_secondValue; }
    const TString& HandId() const override { return m_handId; }
    CTable* Seats() const override { return m_seats.get(); }
    GfxCanvas* Scene() const override { return m_scene.get(); }
    CTablePictures* Pictures() const override { return m_pictures.get(); }
    const CQZBitmap* Picture() const { return m_picture; }
    TableTimers& Timers() override { return m_timers; }
    TableHandHistory& History() { return m_history; }
    // The seat the player holds, for the seating code (checked against the seat count).
    bool SetOwnSeat(int32_t seat) override;
    // The player's check boxes show only while seated.
    void SetSeated(bool seated);
    void SetTourneyLocked(bool locked) override { m_tourneyLocked = locked; }
    // A click on a seat: the player's information for an occupied one, the sit-down (or the
    // log-in first) for a free one. Taken only once the table's state has come.
    void OnSeatClick(int32_t seat);
    // The status line over its dimmed patch of felt; no patch while the line is empty.
    void SetStatusLine(const TString& text) override;
    // "Current hand: H" on the window's hand label.
    void SetHandId(const TString& handId) override;

    // The window's own controls, null when not built.
    TableControls Controls() const;

    // The picture timer's work: steps the scene, draws what changed, and keeps the timer
    // running only while there is more.
    void StepPicture();
    void UpdatePictureTimer();
    // The five cached settings, checked again (the frame calls it when it changes one).
    void RefreshOptionCache();

    // The server's queries and the player's answers: the action buttons and the player's boxes.
    ActionControl& Actions() { return m_actions; }

    // The menus, more chips, the previous hand and the rebuy offer.
    TableMenus& Menus() { return m_menus; }

    // A replay window's controls; a live table builds none.
    ReplayControl& Replays() { return m_replays; }

protected:
    intptr_t OnMessage(ui::Message& message) override;
    void OnTimer(uint32_t id) override;
    void OnCommand(uint32_t id) override;
    void OnNotify(uint32_t id, uint32_t code) override;
    void OnPaint(ui::Dc& dc, const ui::Rect& invalid) override;
    bool OnKey(const ui::KeyEvent& event) override;
    bool OnMouse(const ui::MouseEvent& event) override;
    bool OnClose() override;
    void OnActivate(bool active) override;
    // A docked side panel moves with the table.
    void OnMove(ui::Point topLeft) override;
    void showEvent(QShowEvent* event) override;

    // The player's turn as the game shows it (ActionHooks); the action control's by default.
    bool ProcessBettingQuery(QueryKind, const CQZMessage& message) override { return m_actions.ShowPrompt(message); }
    void PerformAction(int32_t button) override { m_actions.Click(button); }
    void HideActionButtons() override { m_actions.HideButtons(); }
    void UpdateHotkeyCaptions() override { m_actions.ShowHotkeyCaptions(); }
    void AdviseAutoPost() override { m_actions.AdviseAutoPost(); }
    // A pre-action box clicked; the betting layer owns the boxes.
    virtual void OnPreActionBox(int32_t, bool) {}

    // The window's own commands (its buttons and menus post them).
    // "This function is not yet implemented." in a box.
    virtual void OnNotImplemented();
    // Asks the lobby for the tourney's status.
    virtual void OnTourneyInfo();
    // The table's information page in the system browser.
    virtual void OpenInfoPage();
    // The rake in tooltip 1 for three seconds.
    virtual void ShowRake();
    // The side panel's manager question (the log-in box while logged out).
    virtual void ContactManager();

    // The hand's course, bound to the game chain; a game layer calls its steps around its own
    // or binds its own in their place.
    HandCourse& Course() { return m_course; }

    // What a game layer builds its window with and fills.
    // The felt of the table's kind and its scene; false when the picture cannot be had (the
    // window then has no scene and paints nothing).
    bool CreateTablePicture();
    // Builds the controls, sprites and labels, sets the title, starts the picture timer.
    bool OnInitDialog();
    // The game chain that takes a table message past the core's own control types: the core
    // runs its own steps straight from it; the game layers fill their card and betting steps.
    GameDispatcher& Dispatcher() const { return *m_dispatch; }
    // Every game layer fills these. The dispatcher's all-seat-cards step loads through the first.
    void LoadSeatCards(CQZMessage& message, const TString& prefix, int32_t seat) override = 0;
    // The hand-history line of a seat's hand; false (text unchanged) without one.
    virtual bool GetSeatHandLine(int32_t seat, std::string& text) = 0;
    void MuckSeatCards(int32_t dealerSeat, int32_t seat) override = 0;
    // The seat holds no cards from now on: its places empty and its card pictures gone at once.
    void ClearSeatCards(int32_t seat) override = 0;
    void MuckAllCards(int32_t dealerSeat) override = 0;
    virtual void OnUserAmount(int32_t cents, int32_t second) = 0;
    // When a key last went to the table or its chat (monotonic ms), 0 before the first.
    uint64_t LastChatKeyTime() const { return m_lastChatKey; }

    // The game layer gives its seat model before the picture is made.
    void SetSeatModel(std::unique_ptr<CTable> seats);
    // A game moves some of the layout points before OnInitDialog places the sprites.
    void SetLayoutPoint(int32_t index, ui::Point at) { m_board.SetLayoutPoint(index, at); }
    // The seats' labels as "ShowAvatars" turns on or off; a game layer whose seats show their
    // cards beside the labels lays them out its own way.
    virtual void ShowAvatarLayout() { m_seatView.LayoutSeatLabels(true); }
    virtual void HideAvatarLayout() { m_seatView.LayoutSeatLabels(false); }
    // The one of the two that the setting asks for now.
    void ApplyAvatarLayout();
    TableHost& Host() { return m_host; }
    GfxImageSet* Images() const { return m_images; }

private:
    // TableWindow: the frame's steps for a new window. The window is also the collaborators'
    // parent for their controls, boxes and timers.
    ui::Window& TopWindow() override { return *this; }
    void LoadReplay(std::vector<CQZMessage> frames, std::vector<size_t> handStarts) override
    {
        m_replays.FillHandCombo(std::move(frames), std::move(handStarts));
    }

    // Layout steps.
    void CreateSceneLabels();
    void CreateReplayControls();
    void PlaceOnScreen();
    void PostSetupMessages();

    // The table's title: name, stakes, game, structure and the application caption.
    static std::string MakeTitle(const ZevozOettings& settings);
    // "ShowAvatars", "ShowTotalPot", "ShowSidePots" and "ShowBetAmounts" applied again.
    void ApplyDisplayOptions() override;
    void ApplyBetAmountOption();
    // The options the frame pushes to open tables; apply: act on those that changed.
    void RefreshFrameOptions(bool apply);

    // Route handlers. The hand history is kept only while the player takes part.
    bool TakesPart() const;
    void OnUserAmountMessage(const CQZMessage& message);
    void OnEndOfDecision();
    void OnNotice(const CQZMessage& message);
    void OnForcedClose();

    // The sit-out box's command: 76 at ring tables, 53 at tourneys.
    void SendSitOutState(bool checked);
    // The seats ask whether a free seat offers itself (SeatWindow): to a player who may sit
    // down here, and not at a tourney's table or in a replay.
    bool OffersFreeSeats() const override;
    // What the hand's course asks of the window (CourseWindow).
    void LeaveOwnSeat() override;
    void SetStakes(const TString& stakes) override;
    void ResetHandValues() override;
    // The companion window takes the table's step from its last place.
    void FollowCompanion(ui::Point topLeft);
    void OnManagerAnswer(intptr_t answer);
    // The close sequence's steps.
    closeseq::CloseState CloseQuestionState() const override;
    bool AwayTicked() const override;
    void SetAway(bool away) override;
    std::optional<bool> AskToLeave(const closeseq::QuestionText& text) override;
    void SendLeave() override;
    void TearDown() override;
    // The dispatcher's own steps on the window (DispatchWindow).
    bool ClearExpiredStatus() override;
    void AppendDealerLine(const TString& text, int32_t code) override;
    void OnTableMsg2(int32_t previous, int32_t seat) override;
    void SetBottomLine(const TString& text) override;
    // A game layer may name its own controls Controls(); the collaborators read these.
    TableControls WindowControls() const override { return Controls(); }

    TableHost& m_host;
    ZevozOettings m_settings;
    bool m_replay;
    GfxImageSet* m_images;
    NullMessageSink m_replaySink;

    std::unique_ptr<CTable> m_seats;
    const CQZBitmap* m_picture = nullptr;
    std::unique_ptr<GfxCanvas> m_scene;
    CChipFactory m_chips;
    std::unique_ptr<CTablePictures> m_pictures;
    TableTimers m_timers;
    TableHandHistory m_history;
    closeseq::CloseSequence m_close{*this};
    SeatDisplay m_seatView{*this, m_host, m_images};
    OwnPlayerArea m_ownArea{*this, m_host};
    BoardDisplay m_board{*this, m_host, m_chips, m_images};

    // The window's own controls and its status and bottom lines.
    TableChrome m_chrome{*this, m_host, m_settings, m_replay, m_images};
    ReplayControl m_replays;
    TableMenus m_menus;
    std::unique_ptr<GameDispatcher> m_dispatch;
    TableSidePanel m_sidePanel{*this, m_host, m_images};

    // State.
    bool m_accepting = true;
    bool m_tourneyLocked = false;
    // Where the window was at its last move, for the companion's step.
    std::optional<ui::Point> m_linkedAt;
    bool m_drawingEnabled = true;
    int32_t m_ownSeat = -1;
    int32_t m_amount = 0;
    int32_t m_secondValue = 0;
    int32_t m_freeCheckSeat = -1;
    ActionControl m_actions;
    HandCourse m_course{{*this, m_host, m_seatView, m_board, m_ownArea, m_actions}};
    TString m_handId;
    // The options the frame applies to open tables: "4ColorCards", "ShowBestHand", "ShowFolded".
    std::array<bool, 3> m_frameOptions = {};
    uint64_t m_lastChatKey = 0;
};
