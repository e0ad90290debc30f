/*
 * Shows the player's profile in the lobby and sends it off when saved. Create builds the controls
 * directly on the lobby window; a server message with the profile goes through the model to
 * ShowValues, and Shown gathers the controls back into one value set, both for saving and for the
 * check for changes. A save is only sent here: its outcome arrives later as a separate server
 * message and is passed to the model.
 */
#include "community/profile/profile_tab.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "community/account/change_password_dlg.h"
#include "community/community_look.h"
#include "gfx/main_images.h"
#include "gfx/sheet_table.h"
#include "lobby/core/profile_save_result.h"
#include "lobby/tabs/lobby_page_host.h"
#include "platform/ui/button.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/edit_box.h"
#include "platform/ui/message_box.h"
#include "platform/ui/multi_line_edit.h"
#include "platform/ui/radio_button.h"
#include "protocol/message_types.h"
#include "shell/skin_look.h"

namespace {

constexpr LabelColours kColours{kSkinTabProfile, kSkinTabProfile, kSkinTabProfile, kSkinPsShadow};
// Shared by the three radio buttons so that they exclude one another.
constexpr int kGenderGroup = 1117;

ui::Rect RectOf(const ProfileRect& r)
{
    return ui::Rect{r.left, r.top, r.right, r.bottom};
}

} // namespace

// A null sink means the game link; a given one must outlive the page.
CLobbyProfileTab::CLobbyProfileTab(MessageSink* sink) : m_sink(sink ? sink : &GameLinkSink())
{
    // This question has no owner window; Make replaces it with one over the page's parent.
    m_ask = [] {
        return ui::MessageBox(nullptr,
                              "Some of the profile entries were modified. Would you like to save it before switching "
                              "to another view ?",
                              "Profile modified...", ui::Buttons::YesNo, ui::Icon::Question) == ui::Answer::Yes;
    };
}

CLobbyProfileTab::~CLobbyProfileTab() = default;

std::unique_ptr<CLobbyTab> CLobbyProfileTab::Make(LobbyPageHost& host)
{
    auto page = std::make_unique<CLobbyProfileTab>();
    ui::Window* parent = host.PageParent();
    page->Create(parent);
    page->SetAsk([parent] {
        return ui::MessageBox(parent,
                              "Some of the profile entries were modified. Would you like to save it before switching "
                              "to another view ?",
                              "Profile modified...", ui::Buttons::YesNo, ui::Icon::Question) == ui::Answer::Yes;
    });
    return page;
}

// Must run before values are shown or read, since it makes the controls they use. AddCommon
// registers each one with the page, as they are children of the lobby window and not of the page.
void CLobbyProfileTab::Create(ui::Window* lobby)
{
    m_owner = lobby;
    const auto label = [&](std::string_view text, const ui::Rect& rect, LabelRole role) {
        AddCommon(MakeSkinLabel(lobby, text, rect, role, kColours));
    };
    // Under the lobby's news strip, inside the page's frame.
    label("Tell people in the poker room about yourself.", {55, 174, 731, 198}, LabelRole::Header);
    const auto& fields = GetProfileFields();
    for (size_t i = 0; i < kProfileFieldCount; ++i) {
        label(fields[i].caption, RectOf(fields[i].label), LabelRole::Caption);
        // m_edits keeps both kinds under one base type; GetValue and ShowValues cast by this same
        // flag, so the kind made here and the flag must agree.
        if (fields[i].multiLine) {
            auto* edit = new ui::MultiLineEdit(lobby, kFieldEdit, int(kProfileMaxChars));
            StyleSkinField(edit->Edit());
            m_edits[i] = edit;
        } else {
            auto* edit = new ui::EditBox(lobby);
            LimitToCp1252(edit->Line(), int(kProfileMaxChars));
            StyleSkinField(edit->Line());
            m_edits[i] = edit;
        }
        m_edits[i]->setObjectName(QStringLiteral("profile%1").arg(QString::fromLatin1(fields[i].key)));
        m_edits[i]->MoveTo(RectOf(fields[i].edit));
        AddCommon(m_edits[i]);
    }
    label("Gender :", {75, 341, 225, 357}, LabelRole::Caption);
    label("Age :", {74, 402, 225, 419}, LabelRole::Caption);
    const auto radio = [&](uint32_t id, const char* text, int x, int y, int w) {
        auto* button = new ui::RadioButton(lobby, id, text, kGenderGroup);
        button->MoveTo(ui::Rect::FromXywh(x, y, w, 17));
        StyleSkinText(button->QtButton(), kSkinTabProfile, 11);
        AddCommon(button);
        return button;
    };
    m_male = radio(kMale, "Male", 74, 355, 71);
    m_female = radio(kFemale, "Female", 150, 355, 75);
    m_unspecified = radio(kNotSpecified, "Not specified", 74, 372, 151);
    m_unspecified->SetCheck(1);
    m_age = new ui::ComboBox(lobby, 0xFFFF);
    for (const char* age : kProfileAges)
        m_age->AddString(age);
    m_age->SetCurSel(1);
    // A drop-down keeps its own height; the rectangle's bottom is its list's.
    m_age->MoveTo(ui::Rect::FromXywh(74, 417, 151, 23));
    StyleSkinField(m_age->Combo());
    AddCommon(m_age);
    const auto button = [&](uint32_t id, int frame, ui::Point at) {
        auto* b = new CQZButton();
        // Two neighbouring frames serve one button: Save takes 0x75 and 0x76, the password button
        // 0x73 and 0x74.
        b->Create(GfxMainImages(), MakeImageId(kSheetButtons, frame), MakeImageId(kSheetButtons, frame + 1), at, lobby);
        b->SetControlId(id);
        AddCommon(b);
    };
    button(kSave, 0x75, {312, 500});
    button(kChangePassword, 0x73, {58, 500});
    Hide();
}

// Any id but kMale and kFemale gives the Not specified button.
ui::RadioButton& CLobbyProfileTab::Gender(uint32_t id)
{
    return id == kMale ? *m_male : id == kFemale ? *m_female : *m_unspecified;
}

std::string CLobbyProfileTab::GetValue(size_t field) const
{
    // An index past the last field, or a page whose controls are not made yet, reads as empty.
    if (field >= kProfileFieldCount || !m_edits[field])
        return {};
    if (GetProfileFields()[field].multiLine)
        return static_cast<ui::MultiLineEdit*>(m_edits[field])->Text();
    return static_cast<ui::EditBox*>(m_edits[field])->Text();
}

ProfileValues CLobbyProfileTab::Shown() const
{
    ProfileValues values;
    for (size_t i = 0; i < kProfileFieldCount; ++i)
        values.fields[i] = GetValue(i);
    // CurSel is negative when nothing is chosen; the age is then empty. Gender is likewise empty
    // when neither Male nor Female is checked.
    const int age = m_age->CurSel();
    values.age = age < 0 ? std::string() : m_age->ItemText(age);
    values.gender = m_male->GetCheck() ? kProfileMale : m_female->GetCheck() ? kProfileFemale : "";
    return values;
}

void CLobbyProfileTab::ShowValues(const ProfileValues& values)
{
    for (size_t i = 0; i < kProfileFieldCount; ++i) {
        if (GetProfileFields()[i].multiLine)
            static_cast<ui::MultiLineEdit*>(m_edits[i])->SetText(values.fields[i]);
        else
            static_cast<ui::EditBox*>(m_edits[i])->SetText(values.fields[i]);
    }
    // An age that matches no entry leaves the choice as it was.
    for (int i = 0; i < m_age->Count(); ++i)
        if (m_age->ItemText(i) == values.age)
            m_age->SetCurSel(i);
    // An empty or unknown gender checks Not specified; the group clears the other two.
    Gender(values.gender == kProfileMale     ? kMale
           : values.gender == kProfileFemale ? kFemale
                                             : kNotSpecified)
        .SetCheck(1);
}

void CLobbyProfileTab::LoadItems(const CQZMessage& items)
{
    ShowValues(m_model.LoadItems(items));
}

void CLobbyProfileTab::SaveProfile()
{
    // Sends what the controls hold now; the reply reaches OnSaveResult through OnServerMessage.
    m_sink->Send(m_model.SaveProfile(Shown()));
}

void CLobbyProfileTab::OnSaveResult(bool ok)
{
    m_model.OnSaveResult(ok);
}

bool CLobbyProfileTab::IsModified() const
{
    return m_model.IsModified(Shown());
}

bool CLobbyProfileTab::CanLeave(bool closing)
{
    // The order matters: closing never asks, and the box comes up only when something differs. Yes
    // sends the save without waiting for its result, and No leaves the edits unsent; neither holds
    // the player on the page.
    if (!closing && IsModified() && m_ask && m_ask())
        SaveProfile();
    return true;
}

bool CLobbyProfileTab::OnServerMessage(CQZMessage& message)
{
    // True marks the message as handled here; types other than these two are left to the caller by
    // returning false.
    if (message.Type() == msgtype::kProfileItems) {
        LoadItems(message);
        return true;
    }
    if (message.Type() == msgtype::kProfileSaveResult) {
        OnSaveResult(ProfileSaveSucceeded(message));
        return true;
    }
    return false;
}

bool CLobbyProfileTab::OnPageCommand(uint32_t id)
{
    if (id == kSave) {
        SaveProfile();
        return true;
    }
    if (id == kChangePassword) {
        // The dialog gets the lobby window kept by Create.
        RunChangePasswordDialog(m_owner);
        return true;
    }
    return false;
}
