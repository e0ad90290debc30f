/*
 * Runs one cashier token request from the send to the page. RequestCashierSessionToken marks the
 * request as pending, sends it and waits in the progress dialog's modal loop; OnCashierTokenReply,
 * reached from within that loop, stores the token in the shared state and cancels the dialog,
 * which lets the request go on and open the page. The give-up timer, the user closing the dialog
 * and a log-out cancel it too, but store no token, so nothing opens. A host must be set before the
 * first request.
 */
#include "shell/cashier/cashier_token.h"

#include <QLabel>
#include <QProgressBar>
#include <QPointer>

#include "platform/ui/message_box.h"
#include "platform/ui/modal_dialog.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui/static_text.h"
#include "platform/ui/window_placement.h"
#include "protocol/message_sink.h"
#include "protocol/message_types.h"
#include "gfx/sheet_table.h"
#include "gfx/skin_style.h"
#include "shell/brand_texts.h"
#include "shell/cashier/cashier_token_reply.h"
#include "shell/settings.h"
#include "shell/skin_look.h"

namespace {

constexpr ui::Size kProgressSize{300, 74};
constexpr int kBackdropFrame = 5; // the skin's dialog backdrop

struct CashierState {
    CashierHost* host = nullptr;
    int pending = -1;
    std::string token;
    // Turns null by itself when the dialog is destroyed, so a late reply does not reach a dead
    // window.
    QPointer<CDevavizProgress> progress;
};

CashierState& State()
{
    static CashierState state;
    return state;
}

void CloseProgress()
{
    // Does nothing when no dialog shows, so callers need not ask first.
    if (CDevavizProgress* progress = State().progress)
        progress->Cancel();
}

} // namespace

void SetCashierHost(CashierHost* host)
{
    State().host = host;
}

const char* CashierTokenTypeText(int type)
{
    static const char* const kTexts[] = {"LINK", "DEP", "WTD", "HIST", "PROMO"};
    return type >= 0 && type < 5 ? kTexts[type] : nullptr;
}

std::string CashierPageAddress(const std::string& cashierSetting, const std::string& token, const std::string& skinId)
{
    return cashierSetting + token + "&SkinID=" + skinId;
}

int PendingCashierTokenType()
{
    return State().pending;
}

bool RequestCashierSessionToken(int type, ui::Window* owner)
{
    CashierState& state = State();
    const char* typeText = CashierTokenTypeText(type);
    // The modal loop below goes on handling events, so this can be entered again while a request
    // runs; the second call is refused and leaves the first one's state alone.
    if (state.pending != -1 || !typeText || !state.host)
        return false;
    // From here on each way out must set this back to -1, or no later request would get through.
    state.pending = type;
    state.token.clear();
    // The owner can be destroyed while the loop runs, which the raw pointer would not show.
    QPointer<ui::Window> ownerAlive(owner);

    auto request = std::make_unique<CQZMessage>(msgtype::kCashierToken);
    request->Set("CMDTYPE", "GETSESSIONTOKEN");
    request->Set("TOKENTYPE", typeText);
    if (!state.host->GameSink().Send(std::move(request))) {
        state.pending = -1;
        return false;
    }

    {
        // The block ends the dialog's life before the token is used, so it is gone when the page
        // opens.
        ui::ModalDialog<CDevavizProgress> progress(state.host->ProgressParent());
        state.progress = progress.Get();
        progress.Run();
        state.progress = nullptr;
    }
    // The request ends here whatever happened in the loop.
    const std::string token = std::move(state.token);
    // A moved-from string has no promised content, so it is emptied explicitly.
    state.token.clear();
    state.pending = -1;
    // A null owner passes, but one that was given must still exist. The host and the log-in are
    // asked again because both can change during the loop.
    if (token.empty() || (owner && !ownerAlive) || !state.host || !state.host->IsLoggedIn())
        return false;
    state.host->OpenCashierPage(CashierPageAddress(GetSettingString("Cashier"), token, ToStd(Brand().skinId)));
    return true;
}

bool OpenCashier(int type, bool realMoneyBlocked, ui::Window* owner)
{
    if (type == 0 && realMoneyBlocked) {
        const BrandTexts& brand = Brand();
        ui::MessageBox(owner, RealMoneyRefusalText(brand), ToStd(brand.realMoneyErrorTitle), ui::Buttons::Ok,
                       ui::Icon::Stop);
        return false;
    }
    return RequestCashierSessionToken(type, owner);
}

void OnCashierTokenReply(CQZMessage& message)
{
    CashierState& state = State();
    const cashier::TokenReply reply = cashier::ReadTokenReply(message);
    if (reply.kind == cashier::TokenReply::kError) {
        // An error gets its box even when no request is pending; there is then no dialog to
        // cancel.
        CloseProgress();
        ui::MessageBox(nullptr, reply.text, "Failed to submit your request");
        return;
    }
    // Another command's reply leaves this request waiting.
    if (reply.kind != cashier::TokenReply::kToken || state.pending == -1)
        return;
    // Only the first answer while the dialog shows counts.
    if (!state.progress)
        return;
    // An empty token ends the wait as well; the request then returns false.
    state.token = reply.text;
    CloseProgress();
}

void CloseCashierProgress()
{
    CloseProgress();
}

CDevavizProgress::CDevavizProgress(ui::Window* parent)
    : ui::Window(parent, ui::WindowKind::Dialog), m_bar(new ui::ProgressBar(this, kBarId))
{
    SetTitle("Please wait");
    SetClientSize(kProgressSize);
    SetSkinBackground(this,
                      SkinFrame(kSheetBackgrounds, kBackdropFrame)
                          .scaled(kProgressSize.cx, kProgressSize.cy, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    auto* label = new ui::Static(this, 0, "Contacting the cashier...");
    label->setGeometry(16, 14, 268, 18);
    StyleSkinText(label->Label(), kSkinDlgLogin, 1);
    m_bar->setGeometry(16, 40, 268, 18);
    StyleSkinProgress(m_bar->Bar());
    ui::CentreOnScreen(*this);
    m_bar->SetRange(0, 100);
    // Three of 100 at every 100 ms tick: one sweep takes a little over three seconds.
    m_bar->SetStep(3);
    SetTimer(kSweepTimer, 100);
    SetTimer(kGiveUpTimer, kGiveUpMs);
}

void CDevavizProgress::Cancel()
{
    KillTimer(kSweepTimer);
    KillTimer(kGiveUpTimer);
    // Hidden at once: a box that follows (an error) runs before the modal loop returns.
    Show(false);
    // Ending the loop lets Run return in RequestCashierSessionToken; outside a loop, hiding is
    // enough.
    if (InModal())
        EndModal(kCancel);
}

void CDevavizProgress::OnTimer(uint32_t id)
{
    if (id == kSweepTimer) {
        m_bar->StepIt();
        if (m_bar->Pos() >= m_bar->Upper())
            m_bar->SetPos(m_bar->Lower());
    } else if (id == kGiveUpTimer) {
        Cancel();
    }
}

bool CDevavizProgress::OnClose()
{
    Cancel();
    return true;
}
