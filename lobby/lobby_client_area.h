#pragma once
// The lobby's client area under its menu bar: every control of the lobby and its pages is a
// child of it, and what it receives (messages, commands, notifications, paint) goes to the
// lobby window.
#include "platform/ui/window.h"

class CLobbyDlg;

class LobbyClientArea : public ui::Window {
public:
    explicit LobbyClientArea(CLobbyDlg& lobby);

protected:
    intptr_t OnMessage(ui::Message& message) override;
    void OnCommand(uint32_t id) override;
    void OnNotify(uint32_t id, uint32_t code) override;
    void OnPaint(ui::Dc& dc, const ui::Rect& invalid) override;

private:
    CLobbyDlg& m_lobby;
};
