#pragma once
// What the main frame asks of the community and player tools (buddy list, chat window,
// statistics, manager chat, hand-history log). The community subsystem fills it; the basic
// form below keeps the hand-history page and does nothing else.
#include <string>

#include "framework/tstring.h"
#include "protocol/message.h"

class CommunityTools {
public:
    virtual ~CommunityTools() = default;

    virtual void MuteBuddyNoticesAfterLogin() = 0;
    virtual void SetBuddyPrivacy(bool all) = 0;
    virtual void LoadGameStats(const TString& screenName) = 0;
    virtual void RestoreStatsSelections() = 0;
    virtual void EnableChatInput() = 0;
    virtual void DisableChatInput() = 0;
    virtual void OpenConversation(const TString& table) = 0;
    virtual void CloseConversation(const TString& table) = 0;
    virtual void OnManagerChatMessage(CQZMessage& message) = 0;
    virtual void ResetBuddyList() = 0;
    // The hand-history page: an empty one is written where none can be read; Load is false when
    // the page could not be read back (it has then been archived).
    virtual bool CreateEmptyLog(const std::string& path) = 0;
    virtual bool LoadLog(const std::string& path) = 0;
};

class BasicCommunityTools : public CommunityTools {
public:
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
    bool CreateEmptyLog(const std::string& path) override;
    bool LoadLog(const std::string& path) override;
};
