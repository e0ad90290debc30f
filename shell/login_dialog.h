#pragma once
// The log-in dialog: screen name, password and the remember box; it sends the log-in request
// through the game link's queue while the frame's log-in flag is set, and again by itself
// after each reconnection.
#include "framework/tstring.h"
#include "platform/ui/edit_box.h"
#include "platform/ui/window.h"

namespace ui {
class CheckBox;
class PushButton;
class Static;
} // namespace ui

// What the dialog needs of the frame.
class LoginHost {
public:
    virtual ~LoginHost() = default;
    virtual bool LoginFlag() const = 0;
    virtual void SetLoginFlag(bool on) = 0;
    // The account text that web pages carry as the cage id.
    virtual TString CageId() const = 0;
    // Cancel: what waited for the log-in (a seat, a lobby page) is dropped.
    virtual void OnLoginCancelled() = 0;
};

class CLoginDlg : public ui::Window {
public:
    static constexpr uint32_t kForgotPasswordMessage = ui::AppMessage(0x3B);
    static constexpr uint32_t kSignUpMessage = ui::AppMessage(0x11);
    static constexpr uint32_t kLoginButton = 1006;

    // The sign-up link asks the frame (WM_APP+0x11) through frameWindow.
    CLoginDlg(LoginHost& host, ui::Window* frameWindow);

    void DoLogin();
    // Sends the request when the frame's log-in flag is set; false when nothing was queued.
    bool SendLogin(bool repeat);
    // The game link came up: a request that found no link goes now; otherwise a player who
    // logged in before is logged in again (the automatic repeat).
    void OnConnected(bool loggedInBefore);
    // The status line says the client is connecting while the game link is down.
    void SetLinkState(bool gameUp);
    std::string StatusText() const;
    bool IsLoginPending() const { return m_pending; }
    void LoadSavedLogin();
    void SaveLoginSettings();
    void OpenForgotPassword();
    void OnCancel();

    ui::EditBox& NameEdit() { return *m_name; }
    ui::EditBox& PasswordEdit() { return *m_password; }
    // Control ids; the links and the box have none of the template's.
    enum : uint32_t { kRememberBox = 1101, kForgotLink = 1102, kSignUpLink = 1103 };
    ui::CheckBox* RememberBox() const { return m_remember; }
    ui::PushButton* LoginButton() const { return m_login; }
    std::string SupportText() const;

protected:
    intptr_t OnMessage(ui::Message& message) override;
    bool OnClose() override;
    bool OnKey(const ui::KeyEvent& event) override;
    void OnCommand(uint32_t id) override;
    void showEvent(QShowEvent* event) override;

private:
    void UpdateSupportText();

    LoginHost& m_host;
    ui::WindowRef m_frame;
    ui::EditBox* m_name = nullptr;
    ui::EditBox* m_password = nullptr;
    ui::CheckBox* m_remember = nullptr;
    ui::PushButton* m_login = nullptr;
    ui::Static* m_support = nullptr;
    ui::Static* m_status = nullptr;
    bool m_pending = false; // pressed while no game link existed to queue it
};
