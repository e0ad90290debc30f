#pragma once
// The hand's course at a table: one step per table message, applied to the hand's state and
// drawn from it. It binds its steps to the game chain itself; a game replaces a step there or
// calls these around its own. The window gives it only CourseWindow.
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/tstring.h"
#include "protocol/message.h"
#include "table/model/hand_state.h"

class ActionControl;
class BoardDisplay;
class CTablePictures;
class GfxCanvas;
class OwnPlayerArea;
class SeatDisplay;
class TableHost;
struct TableControls;
struct ZevozOettings;
namespace gamedispatch {
class GameChain;
}
namespace ui {
class Window;
}

// What the course reads of its table window, the game's card operations it calls, and the
// window's lines and seat that it sets.
class CourseWindow {
public:
    virtual ui::Window& TopWindow() = 0;
    virtual const ZevozOettings& Settings() const = 0;
    virtual CTable* Seats() const = 0;
    virtual GfxCanvas* Scene() const = 0;
    virtual CTablePictures* Pictures() const = 0;
    virtual TableControls WindowControls() const = 0;
    virtual bool IsSeated() const = 0;
    virtual int32_t OwnSeat() const = 0;
    virtual bool IsReplay() const = 0;
    virtual const TString& HandId() const = 0;

    // The game's cards and turn.
    virtual void LoadSeatCards(CQZMessage& message, const TString& prefix, int32_t seat) = 0;
    virtual void ClearSeatCards(int32_t seat) = 0;
    virtual void MuckSeatCards(int32_t dealerSeat, int32_t seat) = 0;
    virtual void MuckAllCards(int32_t dealerSeat) = 0;
    virtual void ShowTurn(int32_t seat, bool on) = 0;
    virtual void HideActionButtons() = 0;

    // The window's lines, buttons and seat.
    virtual void SetStatusLine(const TString& text) = 0;
    virtual void SetHandId(const TString& handId) = 0;
    virtual void SetChipButtons(bool on) = 0;
    virtual void ShowWaitingListButton() = 0;
    virtual void ShowAllInsLine(bool on) = 0;
    virtual void ApplyDisplayOptions() = 0;
    virtual void SetTourneyLocked(bool locked) = 0;
    virtual bool SetOwnSeat(int32_t seat) = 0;
    // The own seat was emptied by the room: the window is no longer seated anywhere.
    virtual void LeaveOwnSeat() = 0;
    // New stakes: the title and the chat pane's follow.
    virtual void SetStakes(const TString& stakes) = 0;
    // The ended hand's values the window keeps go with it.
    virtual void ResetHandValues() = 0;
    virtual bool SendTableMessage(std::unique_ptr<CQZMessage> message) = 0;

protected:
    ~CourseWindow() = default;
};

class HandCourse {
public:
    struct Parts {
        CourseWindow& window;
        TableHost& host;
        SeatDisplay& seats;
        BoardDisplay& board;
        OwnPlayerArea& ownArea;
        ActionControl& actions;
    };
    explicit HandCourse(Parts parts) : m(parts) {}
    HandCourse(const HandCourse&) = delete;
    HandCourse& operator=(const HandCourse&) = delete;

    // The game gave its seats: the hand's state reads them; none without them.
    void SetSeatModel(CTable* seats);
    handstate::TableHandState* Hand() const { return m_hand.get(); }
    // Each step bound to the operation that takes it; a game's steps, bound after, replace them.
    void BindSteps(gamedispatch::GameChain& chain);

    // Whether the player's answers or the server's word folded the own hand this hand.
    bool FoldedThisHand() const { return m_foldedThisHand; }
    void SetFoldedThisHand(bool folded) { m_foldedThisHand = folded; }
    // The rake of the hand as the table state or a rake message gave it.
    const TString& RakeText() const { return m_rakeText; }
    // The rake message's amount, kept for the rake tip.
    void OnRake(const CQZMessage& message);
    // The status line, with the tourney's starting sound once.
    void SetStatusText(const TString& text);

    // Types 0, 5, 48, 52, 88, 157.
    void OnNewHand(CQZMessage& message);
    void OnZevozOtate(CQZMessage& message);
    void OnTurn(CQZMessage& message);
    void OnTourneyStart(CQZMessage& message);
    void OnTableInfoChanged(CQZMessage& message);
    void ShowHandSummary(CQZMessage& message);
    void OnWaitingListUpdate(CQZMessage& message);
    // Types 9, 15, 19, 18, 41, 55.
    void OnPlayerAction(CQZMessage& message);
    void OnSeatActionLabel(CQZMessage& message);
    void OnFold(CQZMessage& message);
    void OnPotsUpdate(CQZMessage& message);
    void OnSeated(const CQZMessage& message);
    // The board dealt card by card, and the table cleared for the next hand.
    void DealCards(CQZMessage& message);
    void ResetForNewHand();
    // The pots at the end of each betting round and of the hand.
    void OnCollectPots(CQZMessage& message);
    void AwardPots(CQZMessage& message);
    // The pots fly to their winners after a pause (a game may keep the cards up first); the
    // seats that won, in the order of the pots.
    std::vector<int32_t> AwardPotsAfter(CQZMessage& message, uint32_t delayMs);

private:
    void StartChipBlink(bool on);

    Parts m;
    std::unique_ptr<handstate::TableHandState> m_hand;
    bool m_foldedThisHand = false;
    bool m_tourneySoundPlayed = false;
    TString m_rakeText;
};
