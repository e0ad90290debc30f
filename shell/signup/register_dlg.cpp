/*
 * Collects the sign-up fields, has them checked and carries on the exchange with the room. Submit
 * validates the form, runs the terms and sends the registration; m_waiting then blocks further
 * presses until OnMessage gets an answer or Reset is called. On acceptance OnMessage puts the
 * name, and the password if wanted, into the settings and sends the log-in. Message boxes and the
 * terms dialog run while this dialog may be destroyed, so the code that goes on after them first
 * checks a QPointer to it.
 */
#include "shell/signup/register_dlg.h"

#include <iterator>

#include <QLineEdit>

#include "platform/sys/config_store.h"
#include "platform/ui/button.h"
#include "platform/ui/edit_box.h"
#include "platform/ui/message_box.h"
#include "platform/ui/modal_dialog.h"
#include "platform/ui/static_text.h"
#include "platform/ui/text_codec.h"
#include "protocol/message_types.h"
#include "shell/account_backdrop.h"
#include "shell/brand_texts.h"
#include "shell/community_tools.h"
#include "shell/login_request.h"
#include "shell/main_frame.h"
#include "shell/settings.h"
#include "gfx/skin_style.h"
#include "shell/skin_look.h"
#include "shell/tos_dialog.h"

namespace {

constexpr ui::Size kDialogSize{314, 355};
// The text stands under the brand; the five rows fill the backdrop's upper panel, the check box
// the band below it and the button the lower panel.
constexpr int kLabelLeft = 20, kEditLeft = 144, kEditRight = 294;
// The fifth row starts at kUpperTop + 105 and its edit, 22 high, ends at kUpperTop + 127; a sixth
// row or a larger step has to fit the panel.
constexpr int kRowTop = account_backdrop::kUpperTop + 5, kRowStep = 25;
constexpr int kRememberTop = account_backdrop::kUpperBottom + 9, kSubmitTop = account_backdrop::kLowerTop + 10;

struct EditRow {
    uint32_t id;
    const char* caption;
    int limit;
    bool password;
};
// The order is part of the contract: the constructor fills m_edits in this order, Edit() computes
// the index from the id, and ReadForm() takes the fields by position.
constexpr EditRow kRows[] = {
    {CRegisterDlgKVR::kNameEdit, "Screen Name: ", 11, false},
    {CRegisterDlgKVR::kPasswordEdit, "Password: ", 16, true},
    {CRegisterDlgKVR::kRepeatEdit, "Re-enter password: ", 16, true},
    {CRegisterDlgKVR::kLocationEdit, "Location: ", 12, false},
    {CRegisterDlgKVR::kEmailEdit, "Email address: ", 128, false},
};

SignUpField ReadField(const ui::EditBox* edit)
{
    const QString text = edit->Line()->text();
    SignUpField field{ui::FromQString(text), true};
    // Tests the text as typed, before conversion, and only marks the field; ValidateSignUp refuses
    // the form later.
    for (const QChar c : text)
        if (!ui::InCp1252(c))
            field.fits = false;
    return field;
}

} // namespace

TString ReadClassId()
{
    platform::ConfigKey key;
    std::string text;
    if (key.Open(platform::ConfigStore::ForHive(platform::Hive::Machine), "SOFTWARE\\Poker", false) != 0 ||
        key.QueryValue("ClassID", text) != 0)
        return TString();
    return TString(text);
}

CRegisterDlgKVR::CRegisterDlgKVR(ui::Window* parent, MessageSink& game)
    : ui::Window(parent, ui::WindowKind::Dialog), m_game(game)
{
    SetTitle("Sign Up");
    SetClientSize(kDialogSize);
    SetKeyPreview(true);
    const bool skinned = SetSkinBackground(this, SkinPicture("ImageFiles\\bg_LOGN-RGST.jpg"));

    std::vector<ui::Control*> texts;
    auto* intro = new ui::Static(this, 0xFFFF,
                                 "Please select your permanent Screen Name and a Password, Location and Email "
                                 "Address. You will NOT be able to change your screen name.",
                                 ui::Static::kWordBreak);
    intro->setGeometry(kLabelLeft, 78, kDialogSize.cx - 2 * kLabelLeft, 50);
    texts.push_back(intro);
    int i = 0;
    for (const EditRow& row : kRows) {
        const int top = kRowTop + i * kRowStep;
        auto* label = new ui::Static(this, 0xFFFF, row.caption);
        label->setGeometry(kLabelLeft, top + 2, kEditLeft - kLabelLeft - 4, 20);
        texts.push_back(label);
        auto* edit = new ui::EditBox(this);
        edit->MoveTo({kEditLeft, top, kEditRight, top + 22});
        edit->Line()->setMaxLength(row.limit);
        if (row.password)
            edit->Line()->setEchoMode(QLineEdit::Password);
        StyleSkinField(edit->Line());
        m_edits[i++] = edit;
    }
    m_remember = new ui::CheckBox(this, kRememberBox, "Please remember my Password");
    m_remember->setGeometry(kLabelLeft, kRememberTop, 270, 22);
    texts.push_back(m_remember);
    m_submit = new ui::PushButton(this, kSubmitButton, "Sign Up");
    m_submit->setGeometry(114, kSubmitTop, 86, 26);
    // Text and button styles belong to the background picture. Without it they keep their plain
    // look.
    if (skinned) {
        for (ui::Control* text : texts)
            StyleSkinText(text->Widget(), kSkinDlgRegister, 1);
        StyleSkinButton(m_submit->QtButton());
    }
    // Comes after the controls are made, because OnMessage reads m_remember.
    m_handler = RegisterMessageHandler(msgtype::kSignUp, this);
    // Submit calls the terms through this member, so a replacement must return the same codes: a
    // CTosDlg result or kTermsInterrupted.
    runTerms = [](CRegisterDlgKVR& dialog) { return dialog.RunTermsDialog(); };
}

CRegisterDlgKVR::~CRegisterDlgKVR() = default;

// Needs the five edit ids to be consecutive: 1002 gives m_edits[2]. Other ids, such as the
// button's 1005, give null.
ui::EditBox* CRegisterDlgKVR::Edit(uint32_t id) const
{
    return id >= kNameEdit && id <= kEmailEdit ? m_edits[id - kNameEdit] : nullptr;
}

// The kept m_name and m_password are left alone; Submit overwrites them before the next
// registration goes out.
void CRegisterDlgKVR::Reset()
{
    for (ui::EditBox* edit : m_edits)
        edit->SetText("");
    m_remember->SetCheck(0);
    m_waiting = false;
}

SignUpForm CRegisterDlgKVR::ReadForm() const
{
    return SignUpForm{ReadField(m_edits[0]), ReadField(m_edits[1]), ReadField(m_edits[2]), ReadField(m_edits[3]),
                      ReadField(m_edits[4])};
}

void CRegisterDlgKVR::ShowBox(const std::string& text, bool selectName)
{
    // The dialog can be destroyed while the box is open. The guard is then null, and no member may
    // be touched.
    QPointer<CRegisterDlgKVR> self(this);
    ui::MessageBox(this, text, "Client", ui::Buttons::Ok, ui::Icon::Stop, true);
    if (!self || !selectName)
        return;
    m_edits[0]->SetSel(0, -1);
    m_edits[0]->Line()->setFocus();
    activateWindow();
}

void CRegisterDlgKVR::ShowFieldError(const TString& text)
{
    ShowBox(ToStd(text), true);
}

int CRegisterDlgKVR::RunTermsDialog()
{
    QPointer<CRegisterDlgKVR> self(this);
    // Hide() reaches the open terms dialog through m_terms, which is why its address goes in. An
    // empty result counts as interrupted.
    const std::optional<int> result = RunTermsOfService(this, &m_terms);
    if (!self)
        return kTermsInterrupted;
    m_terms = nullptr;
    return result.value_or(kTermsInterrupted);
}

void CRegisterDlgKVR::Submit()
{
    // A second press before the room answers would register the name twice.
    if (m_waiting)
        return;
    // Read once, before the terms are shown, so that what was validated is exactly what is sent.
    const SignUpForm form = ReadForm();
    CommunityChat* chat = GetMainFrame() ? &GetMainFrame()->Tools().Chat() : nullptr;
    // Without a main frame there is no chat filter, and the filter step accepts the name.
    const SignUpVerdict verdict =
        ValidateSignUp(form, [chat](const std::string& name) { return !chat || chat->FilterChatText(TString(name)); });
    if (verdict.kind != SignUpVerdict::kOk) {
        // A field error takes the player back to the name; a name reported as taken just shows its
        // text.
        ShowBox(verdict.text, verdict.kind == SignUpVerdict::kFieldError);
        return;
    }
    QPointer<CRegisterDlgKVR> self(this);
    const int terms = runTerms(*this);
    // An interruption ends quietly, without the box about disagreeing. m_waiting is still false,
    // so the player can submit again.
    if (!self || terms == kTermsInterrupted)
        return;
    // The missing file's result is the agreeing one: the sign-up goes on, as the terms box said.
    if (terms != CTosDlg::kAgree && terms != CTosDlg::kMissingFileResult) {
        ShowBox("You cannot register unless you agree to the terms of service.", false);
        return;
    }
    // Kept for the answer: the fields may have been edited by then, and the log-in must use what
    // was registered.
    m_name = form.name.text;
    m_password = form.password.text;
    // A send that fails leaves m_waiting false, so the button keeps working.
    if (m_game.Send(BuildSignUpMessage(form, Brand().skinId, GetMachineGuid(), ReadClassId())))
        m_waiting = true;
}

void CRegisterDlgKVR::OnMessage(CQZMessage& message)
{
    TString result;
    // A message without "R" is no answer, and the wait goes on.
    if (message.Type() != msgtype::kSignUp || !message.Get("R", result))
        return;
    // Cleared before the error box, since the dialog may be gone once that returns.
    m_waiting = false;
    if (result != "O") {
        TString text;
        message.Get("M", text);
        ShowFieldError(text);
        return;
    }
    SetSettingString("Username", m_name);
    if (m_remember->GetCheck()) {
        // Changes the settings in memory; the password is encoded when SaveSettings writes it.
        SetSettingString("Password", m_password);
        SetSettingString("RememberPassword", "1");
    } else {
        SetSettingString("Password", "");
    }
    // The name is empty until a Submit has got past the terms, as ValidateSignUp refuses empty
    // names. There is then nothing to log in with.
    if (m_name.empty())
        return;
    TString guid, serial;
    GetMachineIdentity(guid, serial);
    m_game.Send(BuildLoginMessage(TString(m_name), TString(m_password), Brand().skinId, guid, serial, false));
}

void CRegisterDlgKVR::Hide()
{
    // Ends the terms dialog with the interrupted code, so that the Submit waiting on it returns
    // without sending or complaining.
    if (m_terms)
        m_terms->EndModal(kTermsInterrupted);
    Show(false);
}

bool CRegisterDlgKVR::OnKey(const ui::KeyEvent& event)
{
    if (event.down && event.key == ui::kKeyReturn) {
        Submit();
        return true;
    }
    return false;
}

void CRegisterDlgKVR::OnCommand(uint32_t id)
{
    if (id == kSubmitButton)
        Submit();
}

// Closing only hides the dialog; the fields keep their text until Reset.
bool CRegisterDlgKVR::OnClose()
{
    Hide();
    return false;
}
