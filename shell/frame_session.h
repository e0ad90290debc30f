#pragma once
// The player's session as the frame ends it: the log-out and its confirmation, the server's
// log-out, the cancelled log-in, and the player tools that want a log-in. GUI thread only.
#include "framework/tstring.h"

class CMainFrame;

class FrameSession {
public:
    explicit FrameSession(CMainFrame& frame) : m_frame(frame) {}

    void Logout();
    // The "Confirm Logout" box; on Yes the tables close and the server is told.
    void ConfirmLogout();
    // False when a table refused to close.
    bool CloseAllZevozo();
    void OnServerLogout(const TString& reason);
    void OnLoginCancelled();
    // The lobby menu's "Player Notes", "Player Stats" and "Hand History": logged in only.
    void OpenPlayerNotes();
    void ShowPlayerStats();
    void ShowHandHistoryWindow();
    // A table's waiting-list button: the lobby's dialog for its row, after a log-in if need be.
    void OnTableWaitingList(const TString& table);

private:
    // Greys or enables the lobby's "&Log Out" entry.
    void EnableLoginMenu(bool enable);

    CMainFrame& m_frame;
    bool m_confirmingLogout = false;
};
