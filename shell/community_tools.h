#pragma once
// What the main frame, the lobby and the tables ask of the community and player tools, by
// role: buddies, account pages, chat, manager chat, ignore list, hand history, notes and
// statistics. The community subsystem fills them; the basic form below keeps the
// hand-history page and does nothing else.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "shared/hand_history_log.h"
#include "shared/note_record.h"
#include "shared/stats_record.h"
#include "framework/tstring.h"
#include "protocol/message.h"
#include "platform/ui/geometry.h"

class TableChatFeed;
namespace ui {
class Window;
}

// Buddy list and the privacy of the player's online state.
class CommunityBuddies {
public:
    virtual ~CommunityBuddies() = default;

    virtual void MuteBuddyNoticesAfterLogin() = 0;
    virtual void SetBuddyPrivacy(bool all) = 0;
    virtual void ResetBuddyList() = 0;
    // Another account logged in: the last one's buddies and their online states go.
    virtual void ForgetBuddies() {}
    // The buddy list window: the lobby's buddies tab and a table's menu open it, a log-out
    // hides it.
    virtual void ShowBuddyList(bool show) { (void)show; }
    // A seat's menu: "Add '<name>' to buddy list" while the name is not a buddy yet.
    virtual void AddBuddy(const TString& name) { (void)name; }
    virtual bool FindBuddy(const TString& name)
    {
        (void)name;
        return false;
    }
};

// The account's own pages: password and support (the profile is a lobby tab).
class CommunityAccountPages {
public:
    virtual ~CommunityAccountPages() = default;

    virtual void RunChangePassword() {}
    virtual void RunSupportDialog() {}
};

// The chat word filter, the tables' conversations and the chat window. The basic forms
// filter nothing and show nothing.
class CommunityChat {
public:
    virtual ~CommunityChat() = default;

    // True when a listed word was found; out then holds the masked text (else the text).
    virtual bool FilterChatText(std::string_view text, std::string& out, int level)
    {
        (void)level;
        out.assign(text);
        return false;
    }
    // True when the chat word filter lets the text through (a screen name at sign-up).
    virtual bool FilterChatText(const TString& text)
    {
        std::string out;
        return !FilterChatText(ToStd(text), out, 1);
    }
    virtual void EnableChatInput() = 0;
    virtual void DisableChatInput() = 0;
    virtual void OpenConversation(const TString& table) = 0;
    // A table's conversation in the chat window: class as ParseTableClass names the table's type.
    virtual void OpenConversation(const TString& table, int tableClass)
    {
        (void)tableClass;
        OpenConversation(table);
    }
    virtual void CloseConversation(const TString& table) = 0;
    virtual void SelectConversation(const TString& table) { (void)table; }
    // The chat window as the tables feed it their lines; null until it has been made.
    virtual TableChatFeed* ChatWindowFeed() { return nullptr; }
    // A window not shown yet opens with its middle at the screen point given.
    virtual void ShowChatWindow(std::optional<ui::Point> middle) { (void)middle; }
};

// The chat with the room's manager.
class CommunityManagerChat {
public:
    virtual ~CommunityManagerChat() = default;

    virtual void OnManagerChatMessage(CQZMessage& message) = 0;
    virtual void RequestManagerChat() {}
    virtual bool IsManagerChatOpen() const { return false; }
    // The open conversation's window forward; nothing when none is open.
    virtual void ShowManagerChat() {}
    virtual void ManagerChatSessionClosed() {}
    virtual void HideManagerChat() {}
};

// The players whose chat is not shown. The basic form ignores nobody.
class CommunityIgnoreList {
public:
    virtual ~CommunityIgnoreList() = default;

    virtual bool IsPlayerIgnored(std::string_view name) const
    {
        (void)name;
        return false;
    }
    virtual void AddIgnoredPlayer(std::string_view name) { (void)name; }
    virtual void RemoveIgnoredPlayer(std::string_view name) { (void)name; }
    // Modal, unless it is open already.
    virtual void RunIgnoreListDialog() {}
};

// The hand-history page and its windows.
class CommunityHandHistory {
public:
    virtual ~CommunityHandHistory() = default;

    // The page: an empty one is written where none can be read; LoadLog is false when the page
    // could not be read back (it has then been moved to an archive name).
    virtual bool CreateEmptyLog(const std::string& path) = 0;
    virtual bool LoadLog(const std::string& path) = 0;
    // The end of a hand, in this order under the frame's hand-history lock: the setting
    // "ArchiveHandHistory", the hand (the log owns its lines from here on; key as HistoryKey
    // makes it), then the page at path written (force: every hand to an archive page).
    virtual void SetArchiveMode(int mode) = 0;
    virtual int Overwrite(const std::string& key, std::unique_ptr<std::vector<std::string>> lines) = 0;
    virtual bool AddEntry(const std::string& path, bool force) = 0;
    // A table opening one of its hands: the "file://" link of the newest section of handId,
    // then the window at that link. An empty link (the menus) shows the top of the page.
    virtual bool FindLinkInFile(const std::string& path, const std::string& handId, std::string& link) = 0;
    virtual void ShowHandHistory(const std::string& link, ui::Window* owner, bool bring, bool show) = 0;
    // The "Previous hand summary" over its table window; it lives exactly as long as the table.
    virtual void ShowHandSummary(const TString& text, ui::Window* table) = 0;
    // Log-out.
    virtual void HideHandHistory() = 0;
};

// The player's notes on other players.
class CommunityNotes {
public:
    virtual ~CommunityNotes() = default;

    // The first note named exactly player in the account's notes (a seat's icon and tooltip);
    // false for an empty player or no note.
    virtual bool GetPlayerNote(const TString& account, const TString& player, PlayerNoteRecord& note) = 0;
    // A seat's player menu is up: the next opening of the editor is on that player's note.
    virtual void MarkSeatMenuChoice() = 0;
    // Closes an open notes editor (asking about changes), then opens it: on that player's note
    // when a seat's menu chose it (the mark, taken here), else on the first saved note.
    virtual void OpenPlayerNote(const TString& account, const TString& player) = 0;
    // Log-out.
    virtual void ClosePlayerNote() = 0;
};

// The player's own game statistics.
class CommunityStats {
public:
    virtual ~CommunityStats() = default;

    virtual void LoadGameStats(const TString& screenName) = 0;
    virtual void RestoreStatsSelections() = 0;
    // The statistics window: for a table's game code, and for the window's own lists.
    virtual void ShowStatsForGame(const std::string& code) = 0;
    virtual void ShowPlayerStats() = 0;
    virtual void CountGameStat(GameStat stat, const std::string& code) = 0;
    // Log-out.
    virtual void SaveGameStats() = 0;
    virtual void HidePlayerStats() = 0;
    // The statistics window, made hidden with the frame once its start-up worker runs.
    virtual void MakeStatsWindow() {}
};

// The eight roles, each kept by an object of its own.
class CommunityTools {
public:
    virtual ~CommunityTools() = default;

    virtual CommunityBuddies& Buddies() = 0;
    virtual CommunityAccountPages& AccountPages() = 0;
    virtual CommunityChat& Chat() = 0;
    virtual CommunityManagerChat& ManagerChat() = 0;
    virtual CommunityIgnoreList& IgnoredPlayers() = 0;
    virtual CommunityHandHistory& HandHistoryPage() = 0;
    virtual CommunityNotes& Notes() = 0;
    virtual CommunityStats& Stats() = 0;
};

// The notice a hand-history log shows by default: a message box with no owner.
HandHistoryLog::Notice MessageBoxNotice();

// The do-nothing forms are small enough to share one object, which tests override in place.
class BasicCommunityTools : public CommunityTools,
                            public CommunityBuddies,
                            public CommunityAccountPages,
                            public CommunityChat,
                            public CommunityManagerChat,
                            public CommunityIgnoreList,
                            public CommunityHandHistory,
                            public CommunityNotes,
                            public CommunityStats {
public:
    CommunityBuddies& Buddies() override { return *this; }
    CommunityAccountPages& AccountPages() override { return *this; }
    CommunityChat& Chat() override { return *this; }
    CommunityManagerChat& ManagerChat() override { return *this; }
    CommunityIgnoreList& IgnoredPlayers() override { return *this; }
    CommunityHandHistory& HandHistoryPage() override { return *this; }
    CommunityNotes& Notes() override { return *this; }
    CommunityStats& Stats() override { return *this; }

    void MuteBuddyNoticesAfterLogin() override {}
    void SetBuddyPrivacy(bool) override {}
    void LoadGameStats(const TString&) override {}
    void RestoreStatsSelections() override {}
    void EnableChatInput() override {}
    void DisableChatInput() override {}
    void OpenConversation(const TString&) override {}
    void CloseConversation(const TString&) override {}
    void OnManagerChatMessage(CQZMessage&) override {}
    void ResetBuddyList() override {}

    // --- Hand history: the page is kept; there are no windows to show it in.
    bool CreateEmptyLog(const std::string& path) override { return m_history.CreateEmptyLog(path); }
    bool LoadLog(const std::string& path) override { return m_history.Load(path); }
    void SetArchiveMode(int mode) override { m_history.SetArchiveMode(mode); }
    int Overwrite(const std::string& key, std::unique_ptr<std::vector<std::string>> lines) override
    {
        return m_history.Overwrite(key, std::move(lines));
    }
    bool AddEntry(const std::string& path, bool force) override { return m_history.AddEntry(path, force); }
    bool FindLinkInFile(const std::string& path, const std::string& handId, std::string& link) override
    {
        return m_history.FindLinkInFile(path, handId, link);
    }
    void ShowHandHistory(const std::string&, ui::Window*, bool, bool) override {}
    void ShowHandSummary(const TString&, ui::Window*) override {}
    void HideHandHistory() override {}

    // --- Player notes and statistics: none kept.
    bool GetPlayerNote(const TString&, const TString&, PlayerNoteRecord&) override { return false; }
    void MarkSeatMenuChoice() override {}
    void OpenPlayerNote(const TString&, const TString&) override {}
    void ShowStatsForGame(const std::string&) override {}
    void ShowPlayerStats() override {}
    void CountGameStat(GameStat, const std::string&) override {}
    void SaveGameStats() override {}
    void ClosePlayerNote() override {}
    void HidePlayerStats() override {}

private:
    HandHistoryLog m_history{MessageBoxNotice()};
};
