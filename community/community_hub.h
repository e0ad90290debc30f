#pragma once
// The community and player tools of the running client: one object a role, made with the
// frame and freed in the frame's teardown order (the hub's destructor).
#include <functional>
#include <memory>
#include <string>

#include "community/account/account_page_tools.h"
#include "community/buddies/buddy_tools.h"
#include "community/chat/chat_tools.h"
#include "community/chat/manager_chat_tools.h"
#include "community/history/hand_history_tools.h"
#include "community/ignore/ignore_tools.h"
#include "community/notes/note_tools.h"
#include "community/stats/stats_tools.h"
#include "shell/community_tools.h"

class MessageSink;
namespace platform {
class ConfigStore;
}

class CommunityHub final : public CommunityTools {
public:
    struct Options {
        int statsSaveDelayMs = StatsTools::kSaveDelayMs;
        UtcClock clock = SystemUtcClock();
        // The settings hives that hold the ignore list (default: the process's).
        platform::ConfigStore* userStore = nullptr;
        platform::ConfigStore* machineStore = nullptr;
        // Where the chat windows send (default: the game link).
        MessageSink* game = nullptr;
        std::function<std::string()> screenName; // default: the frame's account
        // What the buddy list reaches (default: the frame's links, strips and lobby).
        std::function<BuddyListLinks()> buddyLinks;
        std::function<bool()> loggedIn; // default: the frame's account
        std::function<bool()> realMoneyAccount; // default: the frame's account
        // The server clock text that names archive pages (default: the lobby's).
        std::function<std::string()> serverClock;
        // The owner of the tools' boxes and account pages (default: the frame's).
        std::function<ui::Window*()> boxOwner;
    };

    CommunityHub();
    explicit CommunityHub(Options options);
    ~CommunityHub() override;
    CommunityHub(const CommunityHub&) = delete;
    CommunityHub& operator=(const CommunityHub&) = delete;

    BuddyTools& Buddies() override { return *m_buddies; }
    AccountPageTools& AccountPages() override { return *m_accountPages; }
    ChatTools& Chat() override { return *m_chat; }
    ManagerChatTools& ManagerChat() override { return *m_managerChat; }
    IgnoreTools& IgnoredPlayers() override { return *m_ignored; }
    HandHistoryTools& HandHistoryPage() override { return *m_history; }
    NoteTools& Notes() override { return *m_notes; }
    StatsTools& Stats() override { return *m_stats; }

private:
    Options m_options;
    std::unique_ptr<HandHistoryTools> m_history;
    std::unique_ptr<IgnoreTools> m_ignored;
    std::unique_ptr<ChatTools> m_chat;
    std::unique_ptr<ManagerChatTools> m_managerChat;
    std::unique_ptr<StatsTools> m_stats;
    std::unique_ptr<NoteTools> m_notes;
    std::unique_ptr<AccountPageTools> m_accountPages;
    std::unique_ptr<BuddyTools> m_buddies;
};
