/*
 * Supplies the lobby with factories for three pages. The buddy tab shows the buddy list when
 * clicked and hides it on log-out, reaching the tools through a getter held as a function.
 */
#include "community/lobby_pages.h"

#include "community/chat/chat_page.h"
#include "community/profile/profile_tab.h"
#include "shell/main_frame.h"

namespace {

CommunityBuddies* FrameTools()
{
    // Looked up on each call, so no pointer is kept past the frame's life; null without a frame.
    CMainFrame* frame = GetMainFrame();
    return frame ? &frame->Tools().Buddies() : nullptr;
}

} // namespace

bool CBuddyListTab::OnPageCommand(uint32_t id)
{
    if (id != 0)
        return false;
    if (CommunityBuddies* tools = m_tools ? m_tools() : nullptr)
        tools->ShowBuddyList(true);
    return true;
}

void CBuddyListTab::OnLobbyEvent(LobbyEvent event)
{
    if (event != LobbyEvent::kLoggedOut)
        return;
    if (CommunityBuddies* tools = m_tools ? m_tools() : nullptr)
        tools->ShowBuddyList(false);
}

LobbyPageFactories CommunityLobbyPages()
{
    LobbyPageFactories pages;
    pages[lobbytab::kChat] = &CLobbyWelcomeTab::Make;
    pages[lobbytab::kProfile] = &CLobbyProfileTab::Make;
    pages[lobbytab::kBuddies] = [](LobbyPageHost&) -> std::unique_ptr<CLobbyTab> {
        return std::make_unique<CBuddyListTab>(&FrameTools);
    };
    return pages;
}
