#pragma once
// The community and player tools of the running client. The hub owns the single instances
// that the tools share, makes them with the frame and frees them in the frame's teardown
// order (its destructor). Each tool keeps to its own section here and in the source.
#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "community/buddies/buddy_list_dlg.h"
#include "community/core/note_lookup.h"
#include "community/core/stats_file.h"
#include "community/history/hand_history_tools.h"
#include "shell/community_tools.h"

class C86ChatDlg;
class CChatBan;
class CManagerChatDlg;
class CPlayerNote;
class CPlayerStatsDlg;
class IgnoreList;
class MessageSink;
namespace platform {
class ConfigStore;
}

class CommunityHub : public CommunityTools {
public:
    // Counts are saved this long after the first count since the last save, so that a crash
    // loses little.
    static constexpr int kStatsSaveDelayMs = 30000;

    struct Options {
        int statsSaveDelayMs = kStatsSaveDelayMs;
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
    };

    CommunityHub();
    explicit CommunityHub(Options options);
    ~CommunityHub() override;
    CommunityHub(const CommunityHub&) = delete;
    CommunityHub& operator=(const CommunityHub&) = delete;

    // Buddy list, password and support.
    void MuteBuddyNoticesAfterLogin() override;
    void SetBuddyPrivacy(bool all) override;
    void ResetBuddyList() override;
    void ForgetBuddies() override;
    void ShowBuddyList(bool show) override;
    void AddBuddy(const TString& name) override;
    bool FindBuddy(const TString& name) override;
    void RunChangePassword() override;
    void RunSupportDialog() override;
    CBuddyListDlg& BuddyList() { return Buddies(); }

    // The chat window: one conversation per open table.
    void EnableChatInput() override;
    void DisableChatInput() override;
    void OpenConversation(const TString& table) override { OpenConversation(table, 0); }
    void OpenConversation(const TString& table, int tableClass) override;
    void CloseConversation(const TString& table) override;
    void SelectConversation(const TString& table) override;
    TableChatFeed* ChatWindowFeed() override;
    void ShowChatWindow(std::optional<ui::Point> middle) override;
    C86ChatDlg& ChatWindow();

    // Chat word filter and ignore list.
    using CommunityTools::FilterChatText;
    bool FilterChatText(std::string_view text, std::string& out, int level) override;
    bool IsPlayerIgnored(std::string_view name) const override;
    void AddIgnoredPlayer(std::string_view name) override;
    void RemoveIgnoredPlayer(std::string_view name) override;
    void RunIgnoreListDialog() override;
    IgnoreList& Ignored() { return *m_ignore; }

    // Manager chat.
    void OnManagerChatMessage(CQZMessage& message) override;
    void RequestManagerChat() override;
    bool IsManagerChatOpen() const override;
    void ShowManagerChat() override;
    void ManagerChatSessionClosed() override;
    void HideManagerChat() override;
    CManagerChatDlg* ManagerChat() const { return m_managerChat.get(); }

    // Player notes.
    bool GetPlayerNote(const TString& account, const TString& player, PlayerNoteRecord& note) override;
    void MarkSeatMenuChoice() override { m_seatMenuChoice = true; }
    void OpenPlayerNote(const TString& account, const TString& player) override;
    void ClosePlayerNote() override;
    CPlayerNote* NoteEditor() { return m_noteEditor.get(); }
    // Frees editors that have closed, once no modal loop runs (called by a zero timer).
    void DestroyClosedEditors();

    // Player statistics.
    void LoadGameStats(const TString& screenName) override;
    void RestoreStatsSelections() override;
    void ShowStatsForGame(const std::string& code) override;
    void ShowPlayerStats() override;
    void CountGameStat(GameStat stat, const std::string& code) override;
    void SaveGameStats() override;
    void HidePlayerStats() override;
    void MakeStatsWindow() override { StatsDialog(); }
    CGameStatsFile& GameStats() { return *m_stats; }
    CPlayerStatsDlg& StatsDialog();
    bool IsStatsSavePending() const { return m_statsSaveTimer.isActive(); }

    // Hand history.
    bool CreateEmptyLog(const std::string& path) override { return m_history.Log().CreateEmptyLog(path); }
    bool LoadLog(const std::string& path) override { return m_history.Log().Load(path); }
    void SetArchiveMode(int mode) override { m_history.Log().SetArchiveMode(mode); }
    int Overwrite(const std::string& key, std::unique_ptr<std::vector<std::string>> lines) override
    {
        return m_history.Log().Overwrite(key, std::move(lines));
    }
    bool AddEntry(const std::string& path, bool force) override { return m_history.Log().AddEntry(path, force); }
    bool FindLinkInFile(const std::string& path, const std::string& handId, std::string& link) override
    {
        return m_history.Log().FindLinkInFile(path, handId, link);
    }
    void ShowHandHistory(const std::string& link, ui::Window* owner, bool bring, bool show) override
    {
        m_history.ShowHandHistory(link, owner, bring, show);
    }
    void ShowHandSummary(const TString& text, ui::Window* table) override { m_history.ShowHandSummary(text, table); }
    void HideHandHistory() override { m_history.HideHandHistory(); }

private:
    CManagerChatDlg& MakeManagerChat();

    Options m_options;
    QObject m_context; // what the hub's deferred steps run under; they die with the hub

    // Player notes.
    std::unique_ptr<CPlayerNote> m_noteEditor;
    // A seat's player menu was opened since the editor last opened (taken by the next opening).
    bool m_seatMenuChoice = false;
    std::vector<std::unique_ptr<CPlayerNote>> m_closedEditors;
    std::string m_notesAccount; // whose notes path m_notesPath is
    std::string m_notesPath;
    std::unique_ptr<NoteLookup> m_noteLookup;

    // Player statistics.
    std::unique_ptr<CGameStatsFile> m_stats;
    std::unique_ptr<CPlayerStatsDlg> m_statsDialog;
    QTimer m_statsSaveTimer;

    // Hand history: the log and its window.
    HandHistoryTools m_history;

    // Chat.
    std::unique_ptr<IgnoreList> m_ignore;
    std::unique_ptr<CManagerChatDlg> m_managerChat;
    std::unique_ptr<C86ChatDlg> m_chatWindow;

    // Buddy list and the profile window. The list is made at its first use, not with the hub:
    // making its window would delay the splash. Until then the relay takes the statuses for
    // it (the list's own registration replaces the relay's).
    CBuddyListDlg& Buddies();
    struct BuddyStatusRelay : CQZMessageReceiver {
        explicit BuddyStatusRelay(CommunityHub& hub) : hub(hub) {}
        void OnMessage(CQZMessage& message) override
        {
            static_cast<CQZMessageReceiver&>(hub.Buddies()).OnMessage(message);
        }
        CommunityHub& hub;
    };
    BuddyStatusRelay m_buddyRelay{*this};
    MessageHandlerToken m_buddyRelayToken;
    std::unique_ptr<CBuddyListDlg> m_buddies;
};
