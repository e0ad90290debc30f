/*
 * Shows the brand's support address and telephone texts in read-only fields and copies the address
 * to the clipboard on request. The flag g_open is shared by all instances and allows one modal run
 * at a time: DoModal sets it for the length of its loop, and both DoModal and RunSupportDialog
 * test it first. Escape, Enter and closing the window end the loop with the same result, 1.
 */
#include "community/account/support_dlg.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "community/community_look.h"
#include "community/core/account_rules.h"
#include "gfx/community_pictures.h"
#include "platform/ui/button.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/edit_box.h"
#include "platform/ui/message_box.h"
#include "platform/ui/modal_dialog.h"
#include "platform/ui/multi_line_edit.h"
#include "platform/ui/static_text.h"
#include "platform/ui/window_placement.h"
#include "framework/brand_name.h"
#include "shell/brand_texts.h"
#include "shell/skin_look.h"

namespace {

// Set by DoModal, not by the constructor, so a dialog that was built but not run does not count as
// open.
bool g_open = false;

} // namespace

CSupportDlg::CSupportDlg(ui::Window* owner) : ui::Window(owner, ui::WindowKind::Dialog)
{
    SetTitle("Customer Support");
    if (!SetSkinBackground(this, SkinPicture(kSupportBackdrop.file)))
        SetClientSize({kSupportBackdrop.width, kSupportBackdrop.height});
    const int w = width();
    auto* intro =
        new ui::Static(this, 0xFFFF, "This is the email address for customer support...", ui::Static::kCenter);
    StyleSkinText(intro->Widget(), kSkinPsHeader, 1);
    intro->MoveTo(ui::Rect::FromXywh(24, 26, w - 48, 20));

    m_address = new ui::EditBox(this);
    m_address->MoveTo(ui::Rect::FromXywh(40, 54, w - 80, 26));
    m_address->Line()->setReadOnly(true);
    m_address->Line()->setAlignment(Qt::AlignCenter);
    StyleSkinField(m_address->Line());
    m_address->SetText(ToStd(Brand().supportEmail));

    auto* copy = new ui::PushButton(this, kCopy, "Copy Email address to Clipboard");
    StyleSkinButton(copy->QtButton());
    // Half of the width left over goes on each side: with w = 400 the button starts at 75 and ends
    // at 325.
    copy->MoveTo(ui::Rect::FromXywh((w - 250) / 2, 90, 250, 28));

    m_phones = new ui::MultiLineEdit(this, kPhones);
    m_phones->MoveTo(ui::Rect::FromXywh(40, 134, w - 80, 90));
    m_phones->Edit()->setReadOnly(true);
    StyleSkinField(m_phones->Edit());
    // When no telephone text comes back, the field is left as it was created.
    if (const auto text = SupportPhoneText(ToStd(Brand().supportPhone), ToStd(Brand().supportPhone2)))
        m_phones->SetText(*text);
}

CSupportDlg::~CSupportDlg() = default;

bool CSupportDlg::IsOpen()
{
    return g_open;
}

int CSupportDlg::DoModal()
{
    // Returns before Clear exists, so a refused call cannot reset the flag that belongs to the
    // running dialog.
    if (g_open)
        return -1;
    g_open = true;
    // Cleared however the loop ends, the dialog going away with its owner included.
    struct Clear {
        ~Clear() { g_open = false; }
    } clear;
    return RunModal();
}

std::string CSupportDlg::AddressText() const
{
    return m_address->Text();
}

std::string CSupportDlg::PhoneText() const
{
    return m_phones->Text();
}

void CSupportDlg::OnCommand(uint32_t id)
{
    if (id == kCopy)
        CopyAddress();
}

void CSupportDlg::CopyAddress()
{
    // Only a failure is reported; a successful copy shows nothing.
    if (!ui::SetClipboardText(m_address->Text()))
        ui::MessageBox(this, "Unable to set Clipboard data", kBrandProductName, ui::Buttons::Ok, ui::Icon::Exclamation);
}

bool CSupportDlg::OnClose()
{
    EndModal(1);
    return true;
}

bool CSupportDlg::OnKey(const ui::KeyEvent& event)
{
    if (event.down && (event.key == ui::kKeyEscape || event.key == ui::kKeyReturn)) {
        EndModal(1);
        return true;
    }
    return false;
}

bool RunSupportDialog(ui::Window* owner)
{
    // Tested before the dialog is built, so a repeated request makes no second window. DoModal
    // tests again for callers that use it directly.
    if (CSupportDlg::IsOpen())
        return false;
    ui::ModalDialog<CSupportDlg> dialog(owner);
    ui::CentreOnScreen(*dialog.Get());
    // The dialog's own DoModal is called here because that is where the open flag is set.
    dialog->DoModal();
    return true;
}
