/*
 * Builds the community tools and hands each the stores, callbacks and sinks it works with. The
 * constructor first fills the gaps in m_options, then makes the tools from it, so a caller can
 * replace single links and leave the rest to the process's defaults. The destructor frees some
 * tools in a set order and leaves the others to the members' own destruction.
 */
#include "community/community_hub.h"

#include <utility>

#include "community/core/string_filter.h"
#include "platform/sys/config_store.h"
#include "protocol/message_sink.h"
#include "shell/main_frame.h"
#include "shell/server_clock_text.h"

CommunityHub::CommunityHub() : CommunityHub(Options{})
{}

CommunityHub::CommunityHub(Options options) : m_options(std::move(options))
{
    // Paired with DestroyStringFilter at the end of the destructor, which runs once the chat tools
    // are gone.
    CStringFilter::LoadDefaultLists();
    if (!m_options.userStore)
        m_options.userStore = &platform::ConfigStore::ForHive(platform::Hive::User);
    if (!m_options.machineStore)
        m_options.machineStore = &platform::ConfigStore::ForHive(platform::Hive::Machine);
    if (!m_options.game)
        m_options.game = &GameLinkSink();
    if (!m_options.screenName) {
        // The frame is looked up at each call, not captured, so the hub does not need a frame
        // while it is being made. With no frame the name is empty, and the two account checks
        // below answer false.
        m_options.screenName = [] {
            CMainFrame* frame = GetMainFrame();
            return frame ? ToStd(frame->Account().screenName) : std::string();
        };
    }
    if (!m_options.loggedIn)
        m_options.loggedIn = [] { return GetMainFrame() && GetMainFrame()->Account().loggedIn; };
    if (!m_options.realMoneyAccount)
        m_options.realMoneyAccount = [] { return GetMainFrame() && GetMainFrame()->Account().cashierAvailable; };
    if (!m_options.serverClock)
        m_options.serverClock = &ServerClockText;
    if (!m_options.boxOwner) {
        m_options.boxOwner = []() -> ui::Window* {
            CMainFrame* frame = GetMainFrame();
            return frame ? frame->BoxOwner() : nullptr;
        };
    }
    m_history = std::make_unique<HandHistoryTools>();
    m_history->Log().SetClock(m_options.serverClock);
    // The ignore tools come before the chat tools, which are given a reference to them. At
    // teardown m_chat is reset in the destructor's body while m_ignored lives on until the members
    // are destroyed.
    m_ignored = std::make_unique<IgnoreTools>(*m_options.userStore, *m_options.machineStore);
    m_chat = std::make_unique<ChatTools>(
        ChatTools::Links{m_options.game, m_options.screenName, m_options.loggedIn, m_options.realMoneyAccount},
        *m_ignored);
    m_managerChat = std::make_unique<ManagerChatTools>(m_options.game, m_options.screenName);
    m_stats = std::make_unique<StatsTools>(m_options.statsSaveDelayMs, m_options.clock, m_options.boxOwner);
    m_notes = std::make_unique<NoteTools>(m_options.clock);
    m_accountPages = std::make_unique<AccountPageTools>(m_options.boxOwner);
    m_buddies = std::make_unique<BuddyTools>(m_options.buddyLinks);
}

CommunityHub::~CommunityHub()
{
    // The frame's teardown order: the buddy list, the notes editor, the statistics (saved once
    // more), the chat windows, then the hand history.
    m_buddies.reset();
    m_notes.reset();
    m_stats.reset();
    m_managerChat.reset();
    m_chat.reset();
    DestroyStringFilter();
}
