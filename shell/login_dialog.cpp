/*
 * Shows the log-in form and turns it into a log-in message on the game link. DoLogin stores the
 * name and, if wanted, the password, raises the host's log-in flag and calls SendLogin; if the
 * link does not take the message, it stays pending until OnConnected sends it. OnConnected also
 * repeats the log-in of a player who was logged in before the link dropped. Each showing refills
 * the fields from the settings, and cancelling drops a pending log-in.
 */
#include "shell/login_dialog.h"

#include <QLineEdit>
#include <QPushButton>
#include <initializer_list>

#include "platform/ui/button.h"
#include "platform/ui/message_box.h"
#include "platform/ui/static_text.h"
#include "platform/ui/text_codec.h"
#include "protocol/message_sink.h"
#include "shell/brand_texts.h"
#include "shell/login_request.h"
#include "shell/open_address.h"
#include "shell/settings.h"
#include "gfx/skin_style.h"
#include "shell/skin_look.h"
#include "protocol/connection_frame.h"
#include "shell/splash_window.h"

namespace {

// The height is fixed at 20; a taller label must set its geometry again, as the support line does.
ui::Static* MakeLabel(ui::Window* parent, const char* text, int x, int y, int w)
{
    auto* label = new ui::Static(parent, 0xFFFF, text);
    label->setGeometry(x, y, w, 20);
    return label;
}

} // namespace

// The frame window may be null, which leaves an empty reference.
CLoginDlg::CLoginDlg(LoginHost& host, ui::Window* frameWindow)
    : ui::Window(nullptr, ui::WindowKind::Dialog), m_host(host),
      m_frame(frameWindow ? frameWindow->Ref() : ui::WindowRef())
{
    SetTitle("Login");
    SetClientSize({314, 355});
    // Laid out on the skin's log-in picture: the greeting over its rule, the support line under
    // it, the form on the upper panel, the forgotten password below that and the sign-up on the
    // lower panel.
    ui::Static* welcome = MakeLabel(this, "Welcome Back, Please Login.", 24, 76, 266);
    ui::Static* nameLabel = MakeLabel(this, "Screen Name: ", 24, 148, 96);
    ui::Static* passwordLabel = MakeLabel(this, "Password: ", 24, 176, 96);
    m_name = new ui::EditBox(this);
    // The fields have no control ids: scenes find them by name.
    m_name->setObjectName(QStringLiteral("screenName"));
    // MoveTo takes edges, not a size: left 124 to right 290 and top 146 to bottom 168 make a field
    // 166 wide and 22 high. The setGeometry calls take width and height, so the button at 190 with
    // width 100 ends at the same 290.
    m_name->MoveTo({124, 146, 290, 168});
    m_password = new ui::EditBox(this);
    m_password->setObjectName(QStringLiteral("password"));
    m_password->MoveTo({124, 174, 290, 196});
    m_password->Line()->setEchoMode(QLineEdit::Password);
    StyleSkinField(m_name->Line());
    StyleSkinField(m_password->Line());
    m_remember = new ui::CheckBox(this, kRememberBox, "Please remember my Password");
    m_remember->setGeometry(24, 202, 266, 22);
    m_login = new ui::PushButton(this, kLoginButton, "Login");
    m_login->setGeometry(190, 232, 100, 28);
    m_login->SetDefault(true);
    // Shares the row with the log-in button: 24 + 160 ends at 184, just short of the button's left
    // edge at 190.
    m_status = MakeLabel(this, "", 24, 236, 160);

    ui::Static* forgotLabel = MakeLabel(this, "Forgot your password?", 24, 282, 156);
    auto* forgot = new ui::PushButton(this, kForgotLink, "Click Here");
    static_cast<QPushButton*>(forgot->QtButton())->setFlat(true);
    forgot->setGeometry(190, 282, 100, 20);
    ui::Static* signUpLabel = MakeLabel(this, "Not Registered?", 24, 321, 156);
    auto* signUp = new ui::PushButton(this, kSignUpLink, "Click Here");
    static_cast<QPushButton*>(signUp->QtButton())->setFlat(true);
    signUp->setGeometry(190, 321, 100, 20);

    m_support = MakeLabel(this, "", 24, 106, 266);
    // Made taller than other labels to hold the phone lines: 106 + 30 ends at 136, above the
    // screen name row at 148.
    m_support->setGeometry(24, 106, 266, 30);

    // Without its picture the dialog keeps the plain look, where the skin's pale text would not read.
    if (SetSkinBackground(this, SkinPicture("ImageFiles\\bg_LOGN-RGST.jpg"))) {
        for (ui::Control* text : std::initializer_list<ui::Control*>{welcome, nameLabel, passwordLabel, m_remember,
                                                                     m_status, forgotLabel, signUpLabel, m_support}) {
            StyleSkinText(text->Widget(), kSkinDlgLogin, 1);
        }
        StyleSkinLink(forgot->QtButton(), kSkinDlgRegisterLink);
        StyleSkinLink(signUp->QtButton(), kSkinDlgRegisterLink);
        StyleSkinButton(m_login->QtButton());
    }
    UpdateSupportText();
}

void CLoginDlg::UpdateSupportText()
{
    // An empty result leaves the label as it is, and an unchanged text is not set again, so this
    // can be called repeatedly.
    const std::string text = SupportPhoneLines(Brand());
    if (text.empty())
        return;
    if (text != SupportText())
        m_support->SetText(text);
}

std::string CLoginDlg::SupportText() const
{
    return m_support->Text();
}

void CLoginDlg::DoLogin()
{
    const std::string name = m_name->Text();
    if (name.empty()) {
        ui::MessageBox(this, "Please enter a screen name", "Login", ui::Buttons::Ok, ui::Icon::Stop);
        m_name->SetSel(0, -1);
        m_name->ScrollCaret();
        m_name->Line()->setFocus();
        return;
    }
    SetSettingString("Username", name);
    SaveLoginSettings();
    // Must come before SendLogin, which sends nothing and returns false while the flag is down.
    m_host.SetLoginFlag(true);
    // Kept for the link-up when the link is down: a log-in dropped there would leave the dialog waiting for nothing.
    m_pending = !SendLogin(false);
}

void CLoginDlg::OnConnected(bool loggedInBefore)
{
    // A log-in the player has just asked for goes before the automatic repeat, so one link-up
    // sends at most one of them. It goes out as a first log-in, not as a repeat.
    if (m_pending) {
        m_pending = false;
        SendLogin(false);
    } else if (loggedInBefore) {
        SendLogin(true);
    }
}

// Shows the splash's connecting text while the game link is down and clears it once the link is
// up.
void CLoginDlg::SetLinkState(bool gameUp)
{
    m_status->SetText(gameUp ? "" : kSplashStatusTexts[kSplashConnecting]);
}

std::string CLoginDlg::StatusText() const
{
    return m_status->Text();
}

bool CLoginDlg::SendLogin(bool repeat)
{
    // The host's flag says whether a log-in is wanted at all; without it even a link-up sends
    // nothing.
    if (!m_host.LoginFlag())
        return false;
    TString guid, serial;
    GetMachineIdentity(guid, serial);
    // The automatic repeat runs while the dialog may be hidden: take the stored name then.
    std::string name = m_name->Text();
    std::string password = m_password->Text();
    // Name and password are taken from the settings together, so a stored name is never paired
    // with a password from the field. A first log-in uses the fields alone.
    if (repeat && name.empty()) {
        name = GetSettingString("Username");
        password = GetSettingString("Password");
    }
    // The result tells DoLogin whether the link took the message, and so whether to keep the
    // log-in pending.
    return GameLinkSink().Send(
        BuildLoginMessage(TString(name), TString(password), Brand().skinId, guid, serial, repeat));
}

void CLoginDlg::SaveLoginSettings()
{
    if (m_remember->GetCheck()) {
        SetSettingString("Password", m_password->Text());
        SetSettingString("RememberPassword", "1");
    } else {
        // Overwrites a password stored earlier, so clearing the box also forgets the old one.
        SetSettingString("Password", "");
        SetSettingString("RememberPassword", "0");
    }
}

void CLoginDlg::LoadSavedLogin()
{
    m_name->SetText(GetSettingString("Username"));
    m_name->SetSel(0, -1);
    // Only the exact text "0" clears the box; with another value the stored password is filled in
    // and the box is ticked.
    if (GetSettingString("RememberPassword") == "0") {
        m_remember->SetCheck(0);
        m_password->SetText("");
    } else {
        m_password->SetText(GetSettingString("Password"));
        m_remember->SetCheck(1);
    }
}

void CLoginDlg::OpenForgotPassword()
{
    // The dialog hides first, even when the brand has no reminder page and nothing opens.
    Show(false);
    const TString& page = Brand().passwordReminderPage;
    if (page.empty())
        return;
    // The typed name wins over the stored one, so the page gets the account the player was just
    // trying.
    std::string name = m_name->Text();
    if (name.empty())
        name = GetSettingString("Username");
    const TString address = ForgotPasswordAddress(page, TString(name), m_host.CageId(), Brand().skinCode);
    OpenAddress(address);
}

void CLoginDlg::OnCancel()
{
    // Otherwise the next link-up would send a log-in the player has given up.
    m_pending = false;
    m_host.OnLoginCancelled();
    Show(false);
}

intptr_t CLoginDlg::OnMessage(ui::Message& message)
{
    if (message.id == kForgotPasswordMessage) {
        OpenForgotPassword();
        return 1;
    }
    return 0;
}

bool CLoginDlg::OnClose()
{
    // Closing the window counts as cancelling, so the host hears of it in the same way as with
    // Escape.
    OnCancel();
    return true;
}

void CLoginDlg::OnCommand(uint32_t id)
{
    switch (id) {
    case kLoginButton: DoLogin(); break;
    // Posted to this dialog and not run here, so the button's command is finished before OnMessage
    // hides the window.
    case kForgotLink: Post(kForgotPasswordMessage); break;
    // Sign-up is the frame's business: it gets a message, and this dialog does not hide itself.
    case kSignUpLink: m_frame.Post(kSignUpMessage); break;
    default: break;
    }
}

bool CLoginDlg::OnKey(const ui::KeyEvent& event)
{
    if (event.down && event.key == ui::kKeyEscape) {
        OnCancel();
        return true;
    }
    // Enter in a field presses the default button, as in a dialog; a window that is no
    // dialog class of Qt's does not do it by itself.
    if (event.down && event.key == ui::kKeyReturn && m_login->isEnabled()) {
        DoLogin();
        return true;
    }
    return false;
}

void CLoginDlg::showEvent(QShowEvent* event)
{
    ui::Window::showEvent(event);
    // Runs at every show, so text typed but not submitted is replaced by the stored values when
    // the dialog comes up again.
    LoadSavedLogin();
}
