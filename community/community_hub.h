#pragma once
// The community and player tools of the running client. The hub owns the single instances
// that the tools share, makes them with the frame and frees them in the frame's teardown
// order (its destructor). Each tool keeps to its own section here and in the source.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "community/core/stats_file.h"
#include "shell/community_tools.h"

class CommunityHub : public CommunityTools {
public:
    CommunityHub();
    ~CommunityHub() override;
    CommunityHub(const CommunityHub&) = delete;
    CommunityHub& operator=(const CommunityHub&) = delete;

    // Buddy list, chat window and manager chat: not built yet.
    void MuteBuddyNoticesAfterLogin() override {}
    void SetBuddyPrivacy(bool) override {}
    void EnableChatInput() override {}
    void DisableChatInput() override {}
    void OpenConversation(const TString&) override {}
    void CloseConversation(const TString&) override {}
    void OnManagerChatMessage(CQZMessage&) override {}
    void ResetBuddyList() override {}

    // Player statistics.
    void LoadGameStats(const TString& screenName) override;
    void RestoreStatsSelections() override;
    CGameStatsFile& GameStats() { return *m_stats; }

    // Hand history: the page is kept; its windows are not built yet.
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

private:
    // Player statistics.
    std::unique_ptr<CGameStatsFile> m_stats;

    // Hand history.
    HandHistoryLog m_history;
};
