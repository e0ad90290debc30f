/*
 * Builds the sign-up dialog on the first Show and enters it in the slot; IsVisible, Hide and
 * ShowFieldError then work on whatever view the slot has open, and without one they report false
 * or do nothing. A Show after Destroy builds a fresh dialog.
 */
#include "shell/frame_sign_up.h"

#include "platform/ui/message_box.h"
#include "platform/ui/window_placement.h"
#include "shell/signup/register_dlg.h"

FrameSignUp::FrameSignUp(DialogSlot<SignUpView>& slot) : m_slot(slot)
{}

FrameSignUp::~FrameSignUp()
{
    Destroy();
}

void FrameSignUp::Show()
{
    if (!m_dialog) {
        m_dialog = std::make_unique<CRegisterDlgKVR>(nullptr);
        m_slot.Acquire(m_dialog.get());
    }
    if (m_dialog->IsShown()) {
        m_dialog->Show();
        return;
    }
    m_dialog->Reset();
    ui::CentreOnScreen(*m_dialog);
    m_dialog->Show();
    m_dialog->BringToFront();
    ui::MessageBox(m_dialog.get(), "Please note, all email addresses will be validated", "Emails");
}

bool FrameSignUp::IsVisible() const
{
    const SignUpView* signUp = m_slot.Open();
    return signUp && signUp->IsVisible();
}

void FrameSignUp::Hide()
{
    if (SignUpView* signUp = m_slot.Open())
        signUp->Hide();
}

void FrameSignUp::ShowFieldError(const TString& text)
{
    if (SignUpView* signUp = m_slot.Open())
        signUp->ShowFieldError(text);
}

void FrameSignUp::Destroy()
{
    if (m_dialog) {
        // The slot was handed the raw pointer, so it is told before the dialog is deleted.
        m_slot.Release(m_dialog.get());
        m_dialog.reset();
    }
}
