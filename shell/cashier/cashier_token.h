#pragma once
// The cashier's one-time session token: the request to the game server, a sweeping progress
// dialog while it comes, and the cashier page opened with it. One request at a time, GUI
// thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "framework/tstring.h"
#include "platform/ui/window.h"
#include "protocol/message.h"

class MessageSink;
namespace ui {
class ProgressBar;
}

// What the request needs of the frame. The frame sets itself; tests record.
class CashierHost {
public:
    virtual ~CashierHost() = default;
    virtual MessageSink& GameSink() = 0;
    virtual bool IsLoggedIn() = 0;
    // Shows the page in the web dialog, titled "Cashier".
    virtual void OpenCashierPage(const std::string& address) = 0;
    // The parent of the progress dialog (null: none).
    virtual ui::Window* ProgressParent() = 0;
};
void SetCashierHost(CashierHost* host);

// "LINK", "DEP", "WTD", "HIST", "PROMO" for 0 to 4; null for any other.
const char* CashierTokenTypeText(int type);
// The "Cashier" setting, the token as received, "&SkinID=" and the skin id; nothing escaped.
std::string CashierPageAddress(const std::string& cashierSetting, const std::string& token, const std::string& skinId);

// Asks for a token of the type (0-4) and opens the page when one comes. Runs a modal loop;
// false when nothing opened. With an owner, nothing opens when the owner went away meanwhile.
bool RequestCashierSessionToken(int type, ui::Window* owner = nullptr);
// The lobby's cashier opening: the account link page (type 0) of an account that the log-in
// reply marked as blocked from real money gets the refusal box and no token request.
bool OpenCashier(int type, bool realMoneyBlocked, ui::Window* owner = nullptr);
// Every type 253 message the frame receives.
void OnCashierTokenReply(CQZMessage& message);
// The frame's log-out: a showing progress dialog closes and nothing opens.
void CloseCashierProgress();
// -1, or the type asked for while a request runs.
int PendingCashierTokenType();

// The progress dialog: an endless sweep, closing itself after five minutes.
class CDevavizProgress : public ui::Window {
public:
    static constexpr uint32_t kBarId = 1171;
    static constexpr uint32_t kSweepTimer = 137;
    static constexpr uint32_t kGiveUpTimer = 1215;
    static constexpr uint32_t kGiveUpMs = 300000;
    static constexpr int kCancel = 2;

    explicit CDevavizProgress(ui::Window* parent);

    ui::ProgressBar* Bar() const { return m_bar; }
    void Cancel();
    void OnTimer(uint32_t id) override;

protected:
    bool OnClose() override;

private:
    ui::ProgressBar* m_bar;
};
