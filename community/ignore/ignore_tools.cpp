/*
 * Holds one ignore list over a user and a machine store, loads it on construction and passes
 * look-ups and edits straight to it. The dialog is handed that same list.
 */
#include "community/ignore/ignore_tools.h"

#include "community/core/ignore_list.h"
#include "community/ignore/ignore_dialog.h"
#include "platform/ui/modal_dialog.h"
#include "platform/ui/window_placement.h"
#include "shell/brand_texts.h"
#include "shell/main_frame.h"

IgnoreTools::IgnoreTools(platform::ConfigStore& user, platform::ConfigStore& machine)
    : m_list(std::make_unique<IgnoreList>(user, machine, kSettingsKey))
{
    m_list->Load();
}

IgnoreTools::~IgnoreTools() = default;

bool IgnoreTools::IsPlayerIgnored(std::string_view name) const
{
    return m_list->IsPlayerIgnored(name);
}

void IgnoreTools::AddIgnoredPlayer(std::string_view name)
{
    m_list->AddPlayer(name);
}

void IgnoreTools::RemoveIgnoredPlayer(std::string_view name)
{
    m_list->RemovePlayer(name);
}

void IgnoreTools::RunIgnoreListDialog()
{
    // One dialog at a time; a repeated request is dropped.
    if (CChatBan::IsOpen())
        return;
    CMainFrame* frame = GetMainFrame();
    // Without a frame or a lobby the dialog runs with no owner window.
    ui::Window* owner = frame && frame->Lobby() ? frame->Lobby()->Window() : nullptr;
    ui::ModalDialog<CChatBan> dialog(owner, *m_list);
    ui::CentreOnScreen(*dialog.Get());
    dialog.Run();
}
