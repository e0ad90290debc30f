/*
 * Asks the player how to clear the hand history and turns the outcome into a ClearAnswer. Ask
 * builds the dialog and runs it modally; a pressed button arrives in OnCommand, which ends the
 * modal run with the button's id as its result. Closing the box or pressing Escape ends it with
 * the Cancel id. The dialog itself touches no hands, it just reports the choice to its caller.
 */
#include "community/history/clear_history_dlg.h"

#include <utility>

#include "gfx/sheet_table.h"
#include "platform/ui/button.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal_dialog.h"
#include "platform/ui/static_text.h"
#include "shell/skin_look.h"

namespace {

constexpr ui::Size kSize{314, 355};

// Built on the first call and then shared by every later Ask, so a hook that is set stays in force
// until it is replaced.
CClearHHDlg::AnswerHook& Hook()
{
    static CClearHHDlg::AnswerHook hook;
    return hook;
}

struct Choice {
    uint32_t id;
    const char* caption;
    const char* explanation;
};
// The order counts: entry i fills m_buttons[i] and the constructor makes index 2 the default
// button, so Cancel has to stay third. A fourth entry would also need a larger m_buttons.
constexpr Choice kChoices[] = {
    {CClearHHDlg::kArchiveAndClear, "Archive and clear",
     "Your hands are saved to an archive page in your hand history folder (see \"View Archive\"), then the "
     "current page is emptied."},
    {CClearHHDlg::kDeleteAndClear, "Delete and clear",
     "Your hands are deleted for good and the current page is emptied."},
    {CClearHHDlg::kCancel, "Cancel", "Nothing changes."},
};

} // namespace

CClearHHDlg::CClearHHDlg(ui::Window* owner) : ui::Window(owner, ui::WindowKind::Dialog)
{
    SetTitle("Confirm Clear Hand History...");
    if (!SetSkinBackground(this, SkinFrame(kSheetWaiting, 0)))
        SetClientSize(kSize);

    auto* heading = new ui::Static(this, 0, "How do you want to clear your hand history?", ui::Static::kWordBreak);
    StyleSkinText(heading->Widget(), kSkinDlgLogin, 1);
    heading->setGeometry(20, 22, kSize.cx - 40, 44);

    // Rows start at 82, 170 and 258. The last explanation begins at 288 and is 50 high, so it ends
    // at 338, inside the height of 355.
    int y = 82;
    for (size_t i = 0; i < std::size(kChoices); ++i) {
        const Choice& choice = kChoices[i];
        m_buttons[i] = new ui::PushButton(this, choice.id, choice.caption);
        StyleSkinButton(m_buttons[i]->QtButton());
        m_buttons[i]->setGeometry(20, y, 150, 26);
        auto* text = new ui::Static(this, 0, choice.explanation, ui::Static::kWordBreak);
        StyleSkinText(text->Widget(), kSkinDlgLogin, 11);
        text->setGeometry(20, y + 30, kSize.cx - 40, 50);
        y += 88;
    }
    m_buttons[2]->SetDefault(true);
}

ClearAnswer CClearHHDlg::Ask(ui::Window* owner)
{
    ui::ModalDialog<CClearHHDlg> dialog(owner);
    // The hook gets a fully built dialog that has not been run, so it can look at the buttons.
    if (Hook())
        return Hook()(*dialog.Get());
    const std::optional<int> result = dialog.Run();
    if (!result)
        return ClearAnswer::Cancel;
    // The default branch takes kCancel and any result that is not one of the two clearing ids, so
    // an unexpected value clears nothing.
    switch (*result) {
    case kArchiveAndClear: return ClearAnswer::ArchiveAndClear;
    case kDeleteAndClear: return ClearAnswer::DeleteAndClear;
    default: return ClearAnswer::Cancel;
    }
}

void CClearHHDlg::SetAnswerHook(AnswerHook hook)
{
    Hook() = std::move(hook);
}

ui::PushButton* CClearHHDlg::Button(uint32_t id) const
{
    for (ui::PushButton* button : m_buttons) {
        if (button && button->ControlId() == id)
            return button;
    }
    return nullptr;
}

void CClearHHDlg::OnCommand(uint32_t id)
{
    if (id == kArchiveAndClear || id == kDeleteAndClear || id == kCancel)
        EndModal(int(id));
}

bool CClearHHDlg::OnClose()
{
    EndModal(int(kCancel));
    return true;
}

bool CClearHHDlg::OnKey(const ui::KeyEvent& event)
{
    if (event.down && event.key == ui::kKeyEscape) {
        EndModal(int(kCancel));
        return true;
    }
    return false;
}
