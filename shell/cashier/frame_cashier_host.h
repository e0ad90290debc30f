#pragma once
// The main frame as the cashier token request sees it: the game link, the log-in state and
// the web dialog.
#include "shell/cashier/cashier_token.h"

class CMainFrame;

class FrameCashierHost : public CashierHost {
public:
    explicit FrameCashierHost(CMainFrame& frame) : m_frame(frame) {}
    MessageSink& GameSink() override;
    bool IsLoggedIn() override;
    void OpenCashierPage(const std::string& address) override;
    ui::Window* ProgressParent() override;

private:
    CMainFrame& m_frame;
};
