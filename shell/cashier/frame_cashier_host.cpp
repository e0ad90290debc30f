/*
 * Passes the token request's calls on to the main frame. The log-in state is read anew at each
 * call, so a log-out while the request waits is seen when it goes on.
 */
#include "shell/cashier/frame_cashier_host.h"

#include "protocol/message_sink.h"
#include "shell/main_frame.h"
#include "shell/web/web_dialog.h"

MessageSink& FrameCashierHost::GameSink()
{
    return GameLinkSink();
}

bool FrameCashierHost::IsLoggedIn()
{
    return m_frame.Account().loggedIn;
}

void FrameCashierHost::OpenCashierPage(const std::string& address)
{
    CWebDialog& dialog = m_frame.WebDialog();
    dialog.OpenPage("Cashier", address, true, 1);
    dialog.SetPageStyle(CWebDialog::kSizable | CWebDialog::kMinimizeBox | CWebDialog::kMaximizeBox |
                        CWebDialog::kSilent);
}

ui::Window* FrameCashierHost::ProgressParent()
{
    return m_frame.BoxOwner();
}
