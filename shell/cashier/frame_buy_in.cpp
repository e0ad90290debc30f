// The frame's side of the buy-in dialog: its slot, the account's cashier flag and the game link.
#include <optional>

#include "platform/ui/modal_dialog.h"
#include "protocol/message_sink.h"
#include "shell/cashier/buy_in_dlg.h"
#include "shell/main_frame.h"

namespace {

class FrameBuyInHost final : public BuyInHost {
public:
    explicit FrameBuyInHost(CMainFrame& frame) : m_frame(frame) {}
    bool IsCashierAvailable() const override { return m_frame.Account().cashierAvailable; }
    bool AcquireBuyInSlot(BuyInView* dialog) override { return m_frame.Dialogs().buyIn.Acquire(dialog); }
    void ReleaseBuyInSlot(const BuyInView* dialog) override { m_frame.Dialogs().buyIn.Release(dialog); }
    MessageSink& GameSink() override { return GameLinkSink(); }

private:
    CMainFrame& m_frame;
};

} // namespace

int CMainFrame::RunBuyInDialog(ui::Window* owner, const ZevozOettings& table, const TString& balance,
                               const TString& limit, bool sitDown, int32_t seat, int32_t chipsAtTable,
                               bool declineOnCancel)
{
    // Declared first, so the dialog goes before its host whatever ends it.
    FrameBuyInHost host(*this);
    ui::ModalDialog<CBuyInDlg> dialog(owner ? owner : this, host, table, balance, limit, sitDown, seat, chipsAtTable,
                                      declineOnCancel);
    if (!dialog->OnInitDialog())
        return dialog ? CBuyInDlg::kCancel : -1;
    const std::optional<int> result = dialog.Run();
    return result ? *result : -1;
}
