/*
 * Builds the modal password form, checks the new entries locally and hands the change to a message
 * sink. The OK button and the Enter key both lead to OnOk, which either reports a failed check and
 * leaves the form open, or sends the change and ends the modal loop with kOk. Cancel, Escape and
 * closing the window end it with kCancel. RunChangePasswordDialog turns the result into a bool.
 */
#include "community/account/change_password_dlg.h"

#include <QLineEdit>
#include <QPointer>

#include "community/community_look.h"
#include "community/core/account_rules.h"
#include "gfx/main_images.h"
#include "gfx/sheet_table.h"
#include "platform/ui/edit_box.h"
#include "platform/ui/message_box.h"
#include "platform/ui/modal_dialog.h"
#include "platform/ui/window_placement.h"
#include "shell/skin_look.h"

namespace {

constexpr LabelColours kColours{kSkinDlgChangePass, kSkinDlgChangePass, kSkinDlgChangePass, kSkinPsShadow};

struct EditPlace {
    const char* label;
    ui::Rect labelRect;
    ui::Rect editRect;
};
// The order matters: the constructor creates m_edits[i] from kPlaces[i], and Edit and OnOk read
// index 0 as the current password, 1 as the new one and 2 as its repeat.
constexpr EditPlace kPlaces[3] = {
    {"Current Password  ", {5, 157, 153, 172}, {153, 155, 295, 173}},
    {"New Password  ", {5, 196, 153, 211}, {153, 194, 295, 212}},
    {"Re-enter New  \nPassword  ", {5, 224, 153, 257}, {153, 233, 295, 251}},
};

} // namespace

CChgPasswd::CChgPasswd(ui::Window* owner, MessageSink* sink)
    : ui::Window(owner, ui::WindowKind::Dialog), m_sink(sink ? sink : &GameLinkSink())
{
    SetTitle("Change password");
    // Without the skin frame nothing else sets the size, and the controls sit at fixed positions
    // down to the buttons at y 322.
    if (!SetSkinBackground(this, SkinFrame(kSheetLogin, 0)))
        SetClientSize({314, 355});
    CStaticLabel* title = MakeSkinLabel(this, "Change Password", {10, 70, 303, 140}, LabelRole::Header, kColours);
    title->SetFormat(1);
    for (size_t i = 0; i < 3; ++i) {
        CStaticLabel* label = MakeSkinLabel(this, kPlaces[i].label, kPlaces[i].labelRect, LabelRole::Caption, kColours);
        label->SetFormat(2);
        m_edits[i] = new ui::EditBox(this);
        m_edits[i]->MoveTo(kPlaces[i].editRect);
        m_edits[i]->Line()->setEchoMode(QLineEdit::Password);
        LimitToCp1252(m_edits[i]->Line(), kPasswordMaxChars);
        StyleSkinField(m_edits[i]->Line());
    }
    auto* ok = new CQZButton();
    ok->Create(GfxMainImages(), MakeImageId(kSheetButtons, 4), MakeImageId(kSheetButtons, 5), ui::Point{166, 322},
               this);
    ok->SetControlId(kOk);
    ok->Show();
    auto* cancel = new CQZButton();
    cancel->Create(GfxMainImages(), MakeImageId(kSheetButtons, 2), MakeImageId(kSheetButtons, 3), ui::Point{26, 322},
                   this);
    cancel->SetControlId(kCancel);
    cancel->Show();
    m_edits[0]->Line()->setFocus();
}

ui::EditBox& CChgPasswd::Edit(uint32_t id)
{
    // Ids other than kCurrent and kNew fall through to the third edit, kAgain among them.
    return *m_edits[id == kCurrent ? 0 : id == kNew ? 1 : 2];
}

int CChgPasswd::DoModal()
{
    // Results other than kOk are folded into kCancel, so callers see just two values.
    return RunModal() == kOk ? kOk : kCancel;
}

void CChgPasswd::OnCommand(uint32_t id)
{
    if (id == kOk)
        OnOk();
    else if (id == kCancel)
        EndModal(kCancel);
}

void CChgPasswd::OnOk()
{
    const std::string current = m_edits[0]->Text(), next = m_edits[1]->Text(), again = m_edits[2]->Text();
    // Only the two new entries are checked here; the current password is sent as typed.
    const PasswordCheck check = CheckNewPassword(next, again);
    if (check != PasswordCheck::kOk) {
        ui::MessageBox(this, PasswordCheckText(check), kPasswordErrorCaption, ui::Buttons::Ok, ui::Icon::Exclamation);
        // The loop is not ended, so the user can correct the entries and try again.
        return;
    }
    m_sink->Send(MakePasswordChange(current, next));
    EndModal(kOk);
}

bool CChgPasswd::OnClose()
{
    EndModal(kCancel);
    return true;
}

bool CChgPasswd::OnKey(const ui::KeyEvent& event)
{
    if (!event.down)
        return false;
    if (event.key == ui::kKeyEscape)
        EndModal(kCancel);
    else if (event.key == ui::kKeyReturn)
        OnOk();
    else
        return false;
    return true;
}

bool RunChangePasswordDialog(ui::Window* owner)
{
    ui::ModalDialog<CChgPasswd> dialog(owner);
    ui::CentreOnScreen(*dialog.Get());
    // An empty optional means the run gave no result, so it is tested before it is read and counts
    // as not sent.
    const std::optional<int> result = dialog.Run();
    return result && *result == CChgPasswd::kOk;
}
