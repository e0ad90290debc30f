#pragma once
// The lobby window's pages that belong to the community tools: the chat, the profile (tab 4)
// and the buddy list (tab 5). The buddy list is a window of its own: its tab only opens it, and the
// strip stays on the page it was on.
#include <functional>

#include "lobby/tabs/lobby_page_host.h"
#include "lobby/tabs/lobby_tab.h"

class CommunityBuddies;

class CBuddyListTab : public CLobbyTab {
public:
    // tools: the running client's (none: the tab does nothing).
    explicit CBuddyListTab(std::function<CommunityBuddies*()> tools) : m_tools(std::move(tools)) {}

    // The lobby hands the tab's click over as command 0; a log-out hides the window.
    bool OnPageCommand(uint32_t id) override;
    void OnLobbyEvent(LobbyEvent event) override;

private:
    std::function<CommunityBuddies*()> m_tools;
};

// Factories for the chat and tabs 4 and 5; the others stay empty for the lobby's own or other
// pages.
LobbyPageFactories CommunityLobbyPages();
