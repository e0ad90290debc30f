#pragma once
// The progress window the player sees while the upgrade runs: a picture, the status text,
// the percent text and the download and install bars. It takes its changes as posted
// messages, so the upgrade thread never touches a widget.
#include <QProgressBar>
#include <functional>
#include <string>

#include "platform/ui/static_text.h"
#include "platform/ui/window.h"
#include "upgrader/upgrade_view.h"

class CDisplayDlg : public ui::Window {
public:
    // Posted (payload std::string): the status or percent text.
    static constexpr uint32_t kSetStatus = ui::AppMessage(1);
    static constexpr uint32_t kSetPercent = ui::AppMessage(2);
    // wparam: the bar's control id (1000 or 1003); lparam: the count for kBarRange.
    static constexpr uint32_t kBarReset = ui::AppMessage(3);
    static constexpr uint32_t kBarRange = ui::AppMessage(4);
    static constexpr uint32_t kBarStep = ui::AppMessage(5);
    // Sent (lparam: a BoxRequest*): a message box owned by this window; returns when closed.
    static constexpr uint32_t kShowBox = ui::AppMessage(6);

    struct BoxRequest {
        std::string text;
        std::string caption;
        UpgradeBoxIcon icon = UpgradeBoxIcon::kNone;
    };

    // onClose runs when the player closes the window.
    explicit CDisplayDlg(std::function<void()> onClose);

    std::string StatusText() const;
    std::string PercentText() const;
    QProgressBar& Bar(UpgradeBar bar) { return bar == UpgradeBar::kDownload ? *m_download : *m_install; }

protected:
    intptr_t OnMessage(ui::Message& message) override;
    bool OnClose() override;

private:
    std::function<void()> m_onClose;
    ui::Static* m_status = nullptr;
    ui::Static* m_percent = nullptr;
    QProgressBar* m_download = nullptr;
    QProgressBar* m_install = nullptr;
};
