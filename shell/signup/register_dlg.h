#pragma once
// The sign-up dialog: a permanent screen name, a password, a location and an e-mail address;
// the terms of service; the registration (type 66) and, once the room accepts it, the log-in
// with the new name at once. Modeless; the frame keeps one.
#include <QPointer>
#include <cstdint>
#include <functional>

#include "framework/tstring.h"
#include "platform/ui/window.h"
#include "protocol/message_handlers.h"
#include "protocol/message_sink.h"
#include "shell/frame_dialogs.h"
#include "shell/signup/sign_up_rules.h"
#include "shell/tos_dialog.h"

namespace ui {
class CheckBox;
class EditBox;
class PushButton;
} // namespace ui

class CRegisterDlgKVR : public ui::Window, public CQZMessageReceiver, public SignUpView {
public:
    static constexpr uint32_t kNameEdit = 1000, kPasswordEdit = 1001, kRepeatEdit = 1002, kLocationEdit = 1003,
                              kEmailEdit = 1004, kSubmitButton = 1005, kRememberBox = 1014;
    // The terms dialog's end when this dialog is hidden meanwhile.
    static constexpr int kTermsInterrupted = 19;

    explicit CRegisterDlgKVR(ui::Window* parent, MessageSink& game = GameLinkSink());
    ~CRegisterDlgKVR() override;

    // Empty fields, the box unticked, no reply awaited.
    void Reset();
    // The OK key and the submit button; ignored while a reply is awaited.
    void Submit();
    bool IsWaitingForReply() const { return m_waiting; }

    // SignUpView.
    bool IsVisible() const override { return IsShown(); }
    void Hide() override;
    void ShowFieldError(const TString& text) override;

    // The room's answer (type 66).
    void OnMessage(CQZMessage& message) override;

    // The terms of service; tests answer in its place. Default: the terms dialog.
    std::function<int(CRegisterDlgKVR&)> runTerms;
    CTosDlg* OpenTerms() const { return m_terms; }
    // The terms dialog, modal; kTermsInterrupted when this dialog is hidden meanwhile.
    int RunTermsDialog();

    ui::EditBox* Edit(uint32_t id) const;
    ui::CheckBox* RememberBox() const { return m_remember; }

protected:
    bool OnKey(const ui::KeyEvent& event) override;
    void OnCommand(uint32_t id) override;
    bool OnClose() override;

private:
    SignUpForm ReadForm() const;
    void ShowBox(const std::string& text, bool selectName);

    MessageSink& m_game;
    MessageHandlerToken m_handler;
    ui::EditBox* m_edits[5] = {};
    ui::CheckBox* m_remember = nullptr;
    ui::PushButton* m_submit = nullptr;
    QPointer<CTosDlg> m_terms;
    std::string m_name;
    std::string m_password;
    bool m_waiting = false;
};

// "ClassID" under the machine hive's "SOFTWARE\Poker"; empty when absent.
TString ReadClassId();
