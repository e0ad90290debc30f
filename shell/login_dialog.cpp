#include "shell/login_dialog.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/ui/message_box.h"
#include "platform/ui/text_codec.h"
#include "protocol/message_sink.h"
#include "shell/brand_texts.h"
#include "shell/login_request.h"
#include "shell/open_address.h"
#include "shell/settings.h"
#include "shell/skin_look.h"
#include "protocol/connection_frame.h"
#include "shell/splash_window.h"

namespace {

TString Trimmed(const TString& text) {
  std::string s = ToStd(text);
  const size_t first = s.find_first_not_of(' ');
  if (first == std::string::npos) return TString();
  s = s.substr(first, s.find_last_not_of(' ') - first + 1);
  return TString(s);
}

QLabel* MakeLabel(QWidget* parent, const char* text, int x, int y, int w) {
  auto* label = new QLabel(QString::fromLatin1(text), parent);
  label->setTextFormat(Qt::PlainText);
  label->setGeometry(x, y, w, 20);
  return label;
}

}  // namespace

CLoginDlg::CLoginDlg(LoginHost& host, ui::Window* frameWindow)
    : ui::Window(nullptr, ui::WindowKind::Dialog), m_host(host), m_frame(frameWindow ? frameWindow->Ref() : ui::WindowRef()) {
  SetTitle("Login");
  SetClientSize({314, 355});
  // Laid out on the skin's log-in picture: the form in its upper panel, links below.
  QLabel* welcome = MakeLabel(this, "Welcome Back, Please Login.", 24, 86, 266);
  QLabel* nameLabel = MakeLabel(this, "Screen Name: ", 24, 116, 96);
  QLabel* passwordLabel = MakeLabel(this, "Password: ", 24, 146, 96);
  m_name = new ui::EditBox(this);
  m_name->MoveTo({124, 114, 290, 136});
  m_password = new ui::EditBox(this);
  m_password->MoveTo({124, 144, 290, 166});
  m_password->Line()->setEchoMode(QLineEdit::Password);
  m_remember = new QCheckBox(QStringLiteral("Please remember my Password"), this);
  m_remember->setGeometry(24, 174, 266, 22);
  m_login = new QPushButton(QStringLiteral("Login"), this);
  m_login->setGeometry(190, 204, 100, 28);
  m_login->setDefault(true);
  m_status = MakeLabel(this, "", 24, 208, 160);
  QObject::connect(m_login, &QPushButton::clicked, [this] { DoLogin(); });

  QLabel* forgotLabel = MakeLabel(this, "Forgot your password?", 24, 258, 156);
  auto* forgot = new QPushButton(QStringLiteral("Click Here"), this);
  forgot->setFlat(true);
  forgot->setGeometry(190, 258, 100, 20);
  QObject::connect(forgot, &QPushButton::clicked, [this] { Post(kForgotPasswordMessage); });
  QLabel* signUpLabel = MakeLabel(this, "Not Registered?", 24, 282, 156);
  auto* signUp = new QPushButton(QStringLiteral("Click Here"), this);
  signUp->setFlat(true);
  signUp->setGeometry(190, 282, 100, 20);
  QObject::connect(signUp, &QPushButton::clicked, [this] { m_frame.Post(kSignUpMessage); });

  m_support = MakeLabel(this, "", 24, 306, 266);
  m_support->setGeometry(24, 306, 266, 34);

  // Without its picture the dialog keeps the plain look, where the skin's pale text would not read.
  if (SetSkinBackground(this, SkinPicture("ImageFiles\\bg_LOGN-RGST.jpg"))) {
    for (QWidget* text : {static_cast<QWidget*>(welcome), static_cast<QWidget*>(nameLabel),
                          static_cast<QWidget*>(passwordLabel), static_cast<QWidget*>(m_remember),
                          static_cast<QWidget*>(m_status), static_cast<QWidget*>(forgotLabel),
                          static_cast<QWidget*>(signUpLabel), static_cast<QWidget*>(m_support)}) {
      StyleSkinText(text, kSkinDlgLogin, 1);
    }
    StyleSkinLink(forgot, kSkinDlgRegisterLink);
    StyleSkinLink(signUp, kSkinDlgRegisterLink);
    StyleSkinButton(m_login);
  }
  UpdateSupportText();
}

void CLoginDlg::UpdateSupportText() {
  const TString first = Trimmed(Brand().supportPhone);
  const TString second = Trimmed(Brand().supportPhone2);
  if (first.empty() && second.empty()) return;
  std::string text = ToStd(first);
  if (!first.empty()) text += "\r\n";
  text += ToStd(second);
  if (text != SupportText()) m_support->setText(ui::ToQString(text));
}

std::string CLoginDlg::SupportText() const { return ui::FromQString(m_support->text()); }

void CLoginDlg::DoLogin() {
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
  m_host.SetLoginFlag(true);
  m_pending = !SendLogin(false);
}

void CLoginDlg::OnConnected(bool loggedInBefore) {
  if (m_pending) {
    m_pending = false;
    SendLogin(false);
  } else if (loggedInBefore) {
    SendLogin(true);
  }
}

void CLoginDlg::SetLinkState(bool gameUp) {
  m_status->setText(gameUp ? QString() : QString::fromLatin1(kSplashStatusTexts[kSplashConnecting]));
}

std::string CLoginDlg::StatusText() const { return ui::FromQString(m_status->text()); }

bool CLoginDlg::SendLogin(bool repeat) {
  if (!m_host.LoginFlag()) return false;
  TString guid, serial;
  GetMachineIdentity(guid, serial);
  // The automatic repeat runs while the dialog may be hidden: take the stored name then.
  std::string name = m_name->Text();
  std::string password = m_password->Text();
  if (repeat && name.empty()) {
    name = GetSettingString("Username");
    password = GetSettingString("Password");
  }
  return GameLinkSink().Send(
      BuildLoginMessage(TString(name), TString(password), Brand().skinId, guid, serial, repeat));
}

void CLoginDlg::SaveLoginSettings() {
  if (m_remember->isChecked()) {
    SetSettingString("Password", m_password->Text());
    SetSettingString("RememberPassword", "1");
  } else {
    SetSettingString("Password", "");
    SetSettingString("RememberPassword", "0");
  }
}

void CLoginDlg::LoadSavedLogin() {
  m_name->SetText(GetSettingString("Username"));
  m_name->SetSel(0, -1);
  if (GetSettingString("RememberPassword") == "0") {
    m_remember->setChecked(false);
    m_password->SetText("");
  } else {
    m_password->SetText(GetSettingString("Password"));
    m_remember->setChecked(true);
  }
}

void CLoginDlg::OpenForgotPassword() {
  Show(false);
  const TString& page = Brand().passwordReminderPage;
  if (page.empty()) return;
  std::string name = m_name->Text();
  if (name.empty()) name = GetSettingString("Username");
  const TString address = ForgotPasswordAddress(page, TString(name), m_host.CageId(), Brand().skinCode);
  OpenAddress(address);
}

void CLoginDlg::OnCancel() {
  m_pending = false;
  m_host.OnLoginCancelled();
  Show(false);
}

intptr_t CLoginDlg::OnMessage(ui::Message& message) {
  if (message.id == kForgotPasswordMessage) {
    OpenForgotPassword();
    return 1;
  }
  return 0;
}

bool CLoginDlg::OnClose() {
  OnCancel();
  return true;
}

bool CLoginDlg::OnKey(const ui::KeyEvent& event) {
  if (event.down && event.key == ui::kKeyEscape) {
    OnCancel();
    return true;
  }
  return false;
}

void CLoginDlg::showEvent(QShowEvent* event) {
  ui::Window::showEvent(event);
  LoadSavedLogin();
}
