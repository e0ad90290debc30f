/*
 * Drives the modal buy-in window around a BuyInRules object, which does the arithmetic and builds
 * the messages, while this class owns the controls, the balance timer and the host's buy-in slot.
 * With a known balance the choice is set up at once; otherwise a balance request goes out and the
 * controls stay disabled until the first reply or the timeout. OK and Cancel both finish in End,
 * which gives back the slot and closes once. The dialog can be destroyed while a message box is
 * open, so code that goes on after one first checks a QPointer to itself.
 */
#include "shell/cashier/buy_in_dlg.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPointer>

#include "framework/amount.h"
#include "gfx/float_edit.h"
#include "gfx/sheet_table.h"
#include "shared/game_names.h"
#include "platform/ui/button.h"
#include "platform/ui/message_box.h"
#include "platform/ui/radio_button.h"
#include "platform/ui/static_text.h"
#include "protocol/message_sink.h"
#include "gfx/skin_style.h"
#include "shell/skin_look.h"

namespace {

constexpr ui::Size kSize{314, 355};
constexpr const char* kNoBalanceText = "Your balance could not be retrieved from the server.\nPlease try again later.";
constexpr int kRadioGroup = 1;

ui::Static* Caption(ui::Window* parent, const char* text, int y)
{
    auto* label = new ui::Static(parent, 0, text, ui::Static::kRight);
    StyleSkinText(label->Widget(), kSkinDlgLogin, 1);
    label->setGeometry(14, y, 80, 20);
    return label;
}

ui::Static* Value(ui::Window* parent, const std::string& text, int y)
{
    auto* label = new ui::Static(parent, 0, text, ui::Static::kLeft);
    StyleSkinText(label->Widget(), kSkinDlgLogin, 2);
    // The width keeps the right margin equal to the captions' left one: 314 - 116 = 198, so a
    // value starting at 102 ends at 300, 14 short of the edge.
    label->setGeometry(102, y, kSize.cx - 116, 20);
    return label;
}

std::string GameText(const ZevozOettings& table)
{
    // A game code without a known name is shown as it is, so the line is not left blank for it.
    const TString name = GetGameName(table.gameCode, true);
    return ToStd(name.empty() ? table.gameCode : name);
}

} // namespace

// Creates no controls: their pointers stay null until OnInitDialog has run, which is why several
// methods test them first.
CBuyInDlg::CBuyInDlg(ui::Window* parent, BuyInHost& host, const ZevozOettings& table, const TString& balanceText,
                     const TString& limitText, bool sitDown, int32_t seat, int32_t chipsAtTable, bool declineOnCancel)
    : ui::Window(parent, ui::WindowKind::Dialog), m_host(host),
      m_rules(table, balanceText, limitText, sitDown, seat, chipsAtTable, declineOnCancel)
{
    SetTitle(sitDown ? "Buy-in" : "Add chips");
    if (!SetSkinBackground(this, SkinFrame(kSheetWaiting, 0)))
        SetClientSize(kSize);
}

CBuyInDlg::~CBuyInDlg()
{
    // Covers a dialog destroyed without passing through End. End clears the flag, so the slot is
    // not released twice.
    if (m_holdsSlot)
        m_host.ReleaseBuyInSlot(this);
}

bool CBuyInDlg::OnInitDialog()
{
    QPointer<CBuyInDlg> self(this);
    // Tested before the slot is taken, so this way out has nothing to give back.
    if (m_rules.IsRealMoneyRing() && !m_host.IsCashierAvailable()) {
        ui::MessageBox(this,
                       "You don't seem to have a real money account set up.\nPlease click 'Cashier' in the lobby and "
                       "follow instructions on how to create one.\nThank you!",
                       "Need real money account");
        if (self)
            OnCancel();
        return false;
    }
    // The slot is what routes the balance replies here, so a waiting dialog needs it.
    m_holdsSlot = m_host.AcquireBuyInSlot(this);
    // With a balance already known the dialog carries on without the slot; it then gets no balance
    // replies but can still send an amount.
    if (m_rules.WaitingForBalance() && !m_holdsSlot) {
        ui::MessageBox(this, "Another buy-in window is currently open. Please close it and try again.", "Error");
        if (self)
            OnCancel();
        return false;
    }
    if (!self)
        return false;

    const ZevozOettings& table = m_rules.Table();
    Caption(this, "Game :", 24);
    Value(this, GameText(table), 24);
    Caption(this, "Table :", 48);
    Value(this, ToStd(table.name) + " - " + ToStd(table.stakes), 48);
    Caption(this, "Minimum :", 72);
    // While the balance is unknown these are the table's own limits; SetUpChoice writes them again
    // once the balance has cut the maximum.
    m_minimum = Value(this, BuyInRules::LimitText(m_rules.Minimum()), 72);
    Caption(this, "Maximum :", 96);
    m_maximum = Value(this, BuyInRules::LimitText(m_rules.Maximum()), 96);

    m_maxAvail = new ui::RadioButton(this, kMaxAvailRadio, "Max Avail ", kRadioGroup);
    m_maxAvail->setGeometry(70, 152, 112, 22);
    StyleSkinText(m_maxAvail->Widget(), kSkinDlgLogin, 1);
    m_available = new ui::Static(this, 0, "", ui::Static::kLeft);
    StyleSkinText(m_available->Widget(), kSkinDlgLogin, 2);
    m_available->setGeometry(190, 152, 110, 22);
    m_otherAmt = new ui::RadioButton(this, kOtherAmtRadio, "Other Amt ", kRadioGroup);
    m_otherAmt->setGeometry(70, 182, 112, 22);
    StyleSkinText(m_otherAmt->Widget(), kSkinDlgLogin, 1);
    m_amount = new CFloatEdit(this);
    m_amount->Line()->setMaxLength(kAmountChars);
    m_amount->setGeometry(190, 180, 100, 24);
    StyleSkinField(m_amount->Line());
    // Setting the text from code fires this too, not just typing, so RefreshConverted has to cope
    // with being called before the converted labels exist.
    QObject::connect(m_amount->Line(), &QLineEdit::textChanged, this, [this] { RefreshConverted(); });

    m_convertedCaption = new ui::Static(this, 0, "Selected amount in the base currency:", ui::Static::kLeft);
    StyleSkinText(m_convertedCaption->Widget(), kSkinDlgLogin, 11);
    m_convertedCaption->setGeometry(20, 220, kSize.cx - 40, 18);
    m_converted = new ui::Static(this, 0, "", ui::Static::kLeft);
    StyleSkinText(m_converted->Widget(), kSkinDlgLogin, 2);
    m_converted->setGeometry(20, 240, kSize.cx - 40, 20);
    // Hidden until RefreshConverted finds a foreign currency, which the rules learn from a
    // real-money reply and not from the constructor's arguments.
    m_convertedCaption->hide();
    m_converted->hide();

    m_ok = new ui::PushButton(this, kOk, "OK");
    StyleSkinButton(m_ok->QtButton());
    m_ok->setGeometry(40, 300, 100, 28);
    m_ok->SetDefault(true);
    auto* cancel = new ui::PushButton(this, kCancel, "Cancel");
    StyleSkinButton(cancel->QtButton());
    cancel->setGeometry(152, 300, 100, 28);
    auto* help = new ui::PushButton(this, kHelpButton, "?");
    StyleSkinButton(help->QtButton());
    help->setGeometry(262, 300, 28, 28);
    help->QtButton()->setToolTip("Where are my chips?");

    if (m_rules.WaitingForBalance()) {
        m_available->SetText("Requesting balance...");
        // The waiting text needs more room than an amount, so the label moves to a wider row of
        // its own; SetUpChoice puts it back beside the radio button.
        m_available->setGeometry(70, 126, kSize.cx - 90, 20);
        m_maxAvail->Enable(false);
        m_otherAmt->Enable(false);
        m_amount->setEnabled(false);
        // A request that cannot go, or a reply that never comes, ends in a box rather than a
        // wait for ever.
        if (!m_host.GameSink().Send(m_rules.BalanceRequest())) {
            ui::MessageBox(this, kNoBalanceText, "Buy-in");
            if (self)
                OnCancel();
            return false;
        }
        // Started only after the request has gone out. OnBalance stops it when the balance arrives
        // or a box is about to close the dialog.
        SetTimer(kBalanceTimer, kBalanceWaitMs);
    } else {
        SetUpChoice();
    }
    return true;
}

// Runs once the balance is known, either at opening or on the first reply, and undoes the waiting
// state. It resets the choice to the maximum and overwrites the amount field, so later replies
// must not come through here.
void CBuyInDlg::SetUpChoice()
{
    m_available->setGeometry(190, 152, 110, 22);
    // Shows the most that may be brought, not the whole balance: with 50000 cents in the account
    // and a table maximum of 10000, it shows 10000 cents.
    m_available->SetText(ToStd(FormatCents(m_rules.Maximum())));
    m_minimum->SetText(BuyInRules::LimitText(m_rules.Minimum()));
    m_maximum->SetText(BuyInRules::LimitText(m_rules.Maximum()));
    m_maxAvail->Enable(true);
    m_maxAvail->SetText("Max Avail ");
    m_otherAmt->SetText("Other Amt ");
    m_maxAvail->SetCheck(1);
    // Also at opening with a known balance: "Other Amt " could offer no other amount.
    const bool onlyMaximum = m_rules.OnlyMaximum();
    m_otherAmt->setVisible(!onlyMaximum);
    m_amount->setVisible(!onlyMaximum);
    m_otherAmt->Enable(!onlyMaximum);
    // The proposal is visible but locked while the maximum is selected; ChosenAmount ignores the
    // field until the other radio button is checked.
    m_amount->setEnabled(false);
    m_amount->SetText(ToStd(FormatCents(m_rules.Proposal())));
    m_amount->SetSel(0, -1);
    m_amount->Line()->setFocus();
    RefreshConverted();
}

// The amount in cents that OK would send. The field counts only while its radio button is checked;
// otherwise the current maximum is used, so a later balance reply changes the choice by itself.
int32_t CBuyInDlg::ChosenAmount() const
{
    if (m_otherAmt && m_otherAmt->GetCheck())
        return ParseAmountStr(TString(m_amount->Text()));
    return m_rules.Maximum();
}

void CBuyInDlg::RefreshConverted()
{
    // The caption is created just before this label, so testing the label alone covers both.
    if (!m_converted)
        return;
    const bool shown = m_rules.IsRealMoneyRing() && m_rules.IsForeignCurrency();
    m_convertedCaption->setVisible(shown);
    m_converted->setVisible(shown);
    if (shown)
        m_converted->SetText(m_rules.ConvertedAmount(ChosenAmount()));
}

void CBuyInDlg::OnOK()
{
    if (m_ended)
        return;
    QPointer<CBuyInDlg> self(this);
    const int32_t amount = ChosenAmount();
    if (const std::optional<BuyInBox> box = m_rules.CheckAmount(amount)) {
        ui::MessageBox(this, box->text, box->title);
        // Focus goes back to the field only when it can be edited; with the maximum selected it is
        // disabled.
        if (self && m_amount && m_amount->isEnabled())
            m_amount->Line()->setFocus();
        return;
    }
    m_host.GameSink().Send(m_rules.AmountRequest(amount));
    End(kOk);
}

// Shared by the button, Escape, the window's close, the timeout and the refusal boxes. Any decline
// messages go out before End, and the ended flag keeps them from being sent twice.
void CBuyInDlg::OnCancel()
{
    if (m_ended)
        return;
    for (auto& request : m_rules.CancelRequests())
        m_host.GameSink().Send(std::move(request));
    End(kCancel);
}

void CBuyInDlg::End(int result)
{
    if (m_ended)
        return;
    // Set before closing, because Close can come back through OnClose into OnCancel, which must
    // then do nothing.
    m_ended = true;
    if (m_holdsSlot) {
        m_host.ReleaseBuyInSlot(this);
        m_holdsSlot = false;
    }
    // A dialog that cancels itself in OnInitDialog may not be in its modal loop yet, so there is
    // no loop to end and it is closed directly.
    if (InModal())
        EndModal(result);
    else
        Close();
}

void CBuyInDlg::OnBalance(CQZMessage& message)
{
    if (m_ended)
        return;
    QPointer<CBuyInDlg> self(this);
    const BuyInRules::BalanceOutcome outcome = m_rules.OnBalance(message);
    // Stopped before the box below opens, so the timeout cannot raise a second box behind it. A
    // reply that brings no balance and no closing box leaves the timer running.
    if (!m_rules.WaitingForBalance() || (outcome.box && outcome.box->cancel))
        KillTimer(kBalanceTimer);
    if (outcome.box) {
        ui::MessageBox(this, outcome.box->text, outcome.box->title);
        if (!self)
            return;
        if (outcome.box->cancel) {
            OnCancel();
            return;
        }
    }
    // An error that arrives when a balance is already known ends here: the user has seen the box
    // and the old figures stay.
    if (!outcome.taken || !m_available)
        return;
    if (outcome.wasWaiting) {
        SetUpChoice();
    } else {
        // A later balance only refreshes the figures; the selected radio button and the typed
        // amount are left alone.
        m_available->SetText(ToStd(FormatCents(m_rules.Maximum())));
        m_maximum->SetText(BuyInRules::LimitText(m_rules.Maximum()));
        RefreshConverted();
    }
}

ui::RadioButton* CBuyInDlg::Radio(uint32_t id) const
{
    return id == kMaxAvailRadio ? m_maxAvail : id == kOtherAmtRadio ? m_otherAmt : nullptr;
}

std::string CBuyInDlg::AvailableText() const
{
    return m_available ? m_available->Text() : std::string();
}

void CBuyInDlg::OnCommand(uint32_t id)
{
    switch (id) {
    case kOk: OnOK(); break;
    case kCancel: OnCancel(); break;
    case kMaxAvailRadio:
        // Only locks the field. Its text is kept, so going back to the other choice brings the
        // typed amount back.
        m_amount->setEnabled(false);
        RefreshConverted();
        break;
    case kOtherAmtRadio:
        // Enabled first, since a disabled field cannot take the keyboard focus.
        m_amount->setEnabled(true);
        m_amount->Line()->setFocus();
        m_amount->SetSel(0, -1);
        RefreshConverted();
        break;
    case kHelpButton:
        ui::MessageBox(this,
                       "Your chips may still be at another table.\nThey will be returned back to your account after "
                       "that hand is over.",
                       "Buy-in");
        break;
    default: break;
    }
}

void CBuyInDlg::OnTimer(uint32_t id)
{
    if (id != kBalanceTimer)
        return;
    // Stopped before the box, which could otherwise stay open long enough for the timer to fire
    // again.
    KillTimer(kBalanceTimer);
    if (m_ended || !m_rules.WaitingForBalance())
        return;
    QPointer<CBuyInDlg> self(this);
    ui::MessageBox(this, kNoBalanceText, "Buy-in");
    if (self)
        OnCancel();
}

bool CBuyInDlg::OnClose()
{
    OnCancel(); // nothing more once the dialog has ended
    return true;
}

bool CBuyInDlg::OnKey(const ui::KeyEvent& event)
{
    // Acts on the press alone, so the release of the same key does not trigger a second action.
    if (!event.down)
        return false;
    if (event.key == ui::kKeyEscape) {
        OnCancel();
        return true;
    }
    if (event.key == ui::kKeyReturn) {
        OnOK();
        return true;
    }
    return false;
}
