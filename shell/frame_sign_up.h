#pragma once
// The sign-up dialog the frame shows in place of the log-in dialog: made at first use, holding
// the frame's sign-up slot until the frame tears down. GUI thread only.
#include <memory>

#include "framework/tstring.h"
#include "shell/frame_dialogs.h"

class CRegisterDlgKVR;

class FrameSignUp {
public:
    explicit FrameSignUp(DialogSlot<SignUpView>& slot);
    ~FrameSignUp();

    // Shows the dialog reset and centred with the e-mail note; one already up is only shown.
    void Show();
    bool IsVisible() const;
    void Hide();
    void ShowFieldError(const TString& text);
    void Destroy();

private:
    DialogSlot<SignUpView>& m_slot;
    std::unique_ptr<CRegisterDlgKVR> m_dialog;
};
