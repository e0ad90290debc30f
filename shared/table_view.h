#pragma once
// What the main frame and its dispatcher ask of an open table window. The table window core
// fills it.
#include "protocol/message.h"

class TableView {
public:
    virtual ~TableView() = default;

    // The table's own route; the caller keeps the message. False: the caller drops the
    // message without offering it to the ticker and the handlers.
    virtual bool OnTableMessage(CQZMessage& message) = 0;
    virtual void SetChipButtons(bool on) = 0;
    virtual void ShowRebuyPrompt(bool addOn, int seconds) = 0;
    virtual void OnPlayerInfoReply(CQZMessage& message) = 0;
    virtual void ShowWaitingListButton() = 0;
    virtual void OnLogin() = 0;
    virtual void OnLogout() = 0;
    virtual bool IsSeated() const = 0;
    virtual bool IsSitOutNextHandTicked() const = 0;
    // 2 and 3 are tourney tables.
    virtual int TableType() const = 0;
    virtual void SitDown(int seat) = 0;
    virtual void ShowAllInsLine(bool show) = 0;
    virtual void LogDisconnected() = 0;
    virtual void BringForward() = 0;
    // How many server queries wait for the player's answer at this table.
    virtual int PendingActionCount() const = 0;
    // The chat window's marker of the table it shows.
    virtual void SetMark(bool on) = 0;
    // False when the window refuses to close.
    virtual bool RequestClose() = 0;
    // The player changed an option: the table checks the settings it keeps cached.
    virtual void OnOptionsChanged() {}
};
