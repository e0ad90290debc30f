#pragma once
// The buy-in dialog: how much to bring to a seat (or to add to it), against the balance it
// asks the server for. One at a time, through the frame's buy-in slot; modal.
#include <cstdint>

#include "platform/ui/window.h"
#include "shell/cashier/buy_in_rules.h"
#include "shell/frame_dialogs.h"

class CFloatEdit;
class MessageSink;
namespace ui {
class PushButton;
class RadioButton;
class Static;
} // namespace ui

// What the dialog needs of the frame; tests record.
class BuyInHost {
public:
    virtual ~BuyInHost() = default;
    virtual bool IsCashierAvailable() const = 0;
    virtual bool AcquireBuyInSlot(BuyInView* dialog) = 0;
    virtual void ReleaseBuyInSlot(const BuyInView* dialog) = 0;
    virtual MessageSink& GameSink() = 0;
};

class CBuyInDlg : public ui::Window, public BuyInView {
public:
    static constexpr uint32_t kMaxAvailRadio = 1045, kOtherAmtRadio = 1043, kAmountEdit = 1041, kHelpButton = 1056;
    static constexpr uint32_t kOk = 1, kCancel = 2;
    static constexpr int kAmountChars = 10;
    // How long the dialog waits for the balance it asked for.
    static constexpr uint32_t kBalanceTimer = 1, kBalanceWaitMs = 20000;

    CBuyInDlg(ui::Window* parent, BuyInHost& host, const ZevozOettings& table, const TString& balanceText,
              const TString& limitText, bool sitDown, int32_t seat, int32_t chipsAtTable, bool declineOnCancel);
    ~CBuyInDlg() override;

    // Takes the slot, fills the fields and asks for the balance; false when the dialog
    // cancelled itself (no real-money account, another buy-in open, or its owner went away).
    bool OnInitDialog();
    void OnOK();
    void OnCancel();

    // BuyInView: the balances the frame hands over while the dialog is open.
    void OnBalance(CQZMessage& message) override;

    const BuyInRules& Rules() const { return m_rules; }
    ui::RadioButton* Radio(uint32_t id) const;
    CFloatEdit* AmountEdit() const { return m_amount; }
    std::string AvailableText() const;

protected:
    void OnCommand(uint32_t id) override;
    void OnTimer(uint32_t id) override;
    bool OnClose() override;
    bool OnKey(const ui::KeyEvent& event) override;

private:
    void SetUpChoice();
    int32_t ChosenAmount() const;
    void RefreshConverted();
    void End(int result);

    BuyInHost& m_host;
    BuyInRules m_rules;
    bool m_holdsSlot = false;
    bool m_ended = false;
    ui::Static* m_minimum = nullptr;
    ui::Static* m_maximum = nullptr;
    ui::Static* m_available = nullptr;
    ui::Static* m_convertedCaption = nullptr;
    ui::Static* m_converted = nullptr;
    ui::RadioButton* m_maxAvail = nullptr;
    ui::RadioButton* m_otherAmt = nullptr;
    CFloatEdit* m_amount = nullptr;
    ui::PushButton* m_ok = nullptr;
};
