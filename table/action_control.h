#pragma once
// The player's side of the server's queries at one table: the four action buttons, the
// player's four boxes (sit out, auto-post, wait for the big blind, muck), the answer each query
// gets, and the statistics of the answers. What to answer is QueryState's; this shows the
// controls and sends. A game that shows or answers a query its own way does it through
// ActionHooks, which its table window fills.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "shared/stats_record.h"
#include "protocol/message.h"
#include "table/model/action_stats.h"
#include "table/model/query_state.h"

class CQZNotifyButton;
class GfxCanvas;
class GfxImageSet;
class SeatDisplay;
class TableHost;
class TableView;
struct ZevozOettings;
namespace handstate {
class TableHandState;
}
namespace ui {
class CheckBox;
class Window;
} // namespace ui

// What the action control reads of its table window, and where it sends.
class ActionWindow {
public:
    // The buttons' and boxes' parent, the free-check timer's window.
    virtual ui::Window& TopWindow() = 0;
    virtual const ZevozOettings& Settings() const = 0;
    virtual bool IsReplay() const = 0;
    virtual GfxCanvas* Scene() const = 0;
    virtual handstate::TableHandState* Hand() const = 0;
    virtual const TString& HandId() const = 0;
    // Asked to act, the player takes the turn from whichever seat still shows it.
    virtual int32_t OwnSeat() const = 0;
    virtual void ShowTurn(int32_t seat, bool on) = 0;
    // Whether a caption this betting round was a raise, for the statistics.
    virtual SeatDisplay& SeatView() = 0;
    virtual bool SendTableMessage(std::unique_ptr<CQZMessage> message) = 0;

protected:
    ~ActionWindow() = default;
};

// What a game may do its own way at the player's turn; each default is ActionControl's.
class ActionHooks {
public:
    // The query's action buttons shown and the player's clock started; true when answered at
    // once (from a box ticked in advance, say).
    virtual bool ProcessBettingQuery(QueryKind kind, const CQZMessage& message) = 0;
    // Action button 0..3 pressed.
    virtual void PerformAction(int32_t button) = 0;
    virtual void HideActionButtons() = 0;
    // " (F1)" ... on the shown action buttons while "hotkeys" is on.
    virtual void UpdateHotkeyCaptions() = 0;
    // The blinds were posted by hand: the player is told of the box that posts them.
    virtual void AdviseAutoPost() = 0;

protected:
    ~ActionHooks() = default;
};

class ActionControl {
public:
    // folded: after each answer, whether the player's answers of this hand folded it.
    // view: the table as the frame knows it, named when an answer leaves.
    ActionControl(ActionWindow& table, const TableView& view, ActionHooks& hooks, TableHost& host, GfxImageSet* images,
                  std::function<void(bool folded)> folded);

    // The buttons and the boxes, hidden until they mean something.
    void Create();

    // Controls, null when not built.
    CQZNotifyButton* Button(int index) const;
    ui::CheckBox* Box(uint32_t id) const;
    ui::CheckBox* SitOutBox() const { return m_sitOut; }
    bool IsSitOutTicked() const;

    const QueryState& Query() const { return m_query; }
    QueryState& Query() { return m_query; }
    // The captions of the shown query, as the default buttons show them.
    ActionStats& Stats() { return m_stats; }

    // Type 4: one answer per query, resent unchanged when the server asks again.
    void OnQuery(const CQZMessage& message);
    // The server's away state for the sit-out box, under the message's key.
    void OnAwayState(const CQZMessage& message, const char* key);
    // Action 1..4 answers the pending query ("BUTTON", "AUTOPOST", ...).
    void SendAction(int32_t action, const TString& how);
    // The bet or raise of an amount, answering the pending query.
    void SendBetAction(const TString& amount);
    // Action button 0..3 pressed, as the game takes it.
    void Press(int32_t button) { m_hooks.PerformAction(button); }
    // F1..F4 (index 0..3): the visible action button of that number; false when none took it.
    bool OnActionHotkey(int32_t index);
    void OnAutoPostClicked();
    void OnWaitForBigBlindClicked();
    // Type 55: the seat taken, with the player's boxes; -1 when ignored.
    int32_t OnSeated(const CQZMessage& message, int32_t seatCount, bool ring, bool replay);
    // Seated or not by other means; the boxes show only while seated at a live table.
    void SetSeated(bool seated, int32_t ownSeat, bool replay);
    // After an answer: the player's statistics.
    void UpdateActionControls(int32_t action, const TString& how);
    // Under the table's class code; a replay counts nothing.
    void CountStat(GameStat stat);

    // The defaults of the hooks: the captions "a" to "d" on the buttons (never answered at
    // once), the hotkey suffixes, the buttons hidden, the click (after the free-check warning
    // where checking is free), the advice box.
    bool ShowPrompt(const CQZMessage& message);
    void ShowHotkeyCaptions();
    void HideButtons();
    void Click(int32_t button);
    void AdviseAutoPost();

private:
    // What is left once the automatic answers were QueryState's: the player's.
    bool ProcessQuery(QueryKind kind, const CQZMessage& message);
    // An answer built: the statistics follow, and it leaves when it has a message.
    void Deliver(QueryAnswer& answer);
    bool AutoPostTicked() const;

    ActionWindow& m_table;
    const TableView& m_view;
    ActionHooks& m_hooks;
    TableHost& m_host;
    GfxImageSet* m_images;
    std::function<void(bool)> m_folded;
    std::array<CQZNotifyButton*, kActionCount> m_buttons = {};
    ui::CheckBox* m_sitOut = nullptr;
    ui::CheckBox* m_autoPost = nullptr;
    ui::CheckBox* m_waitBigBlind = nullptr;
    ui::CheckBox* m_muck = nullptr;
    QueryState m_query;
    BettingPrompt m_prompt;
    ActionStats m_stats;
};
