#pragma once
// The buddy list and the privacy of the player's online state. The list is made at its first
// use, not with the tools: making its window would delay the splash. Until then a relay takes
// the statuses for it (the list's own registration replaces the relay's).
#include <functional>
#include <memory>

#include "community/buddies/buddy_list_dlg.h"
#include "shell/community_tools.h"

class BuddyTools final : public CommunityBuddies {
public:
    // links: what the list reaches (default: the frame's links, strips and lobby).
    explicit BuddyTools(std::function<BuddyListLinks()> links);
    ~BuddyTools() override;
    BuddyTools(const BuddyTools&) = delete;
    BuddyTools& operator=(const BuddyTools&) = delete;

    void MuteBuddyNoticesAfterLogin() override;
    void SetBuddyPrivacy(bool all) override;
    void ResetBuddyList() override;
    void ForgetBuddies() override;
    void ShowBuddyList(bool show) override;
    void AddBuddy(const TString& name) override;
    bool FindBuddy(const TString& name) override;
    CBuddyListDlg& List();

private:
    struct StatusRelay : CQZMessageReceiver {
        explicit StatusRelay(BuddyTools& tools) : tools(tools) {}
        void OnMessage(CQZMessage& message) override
        {
            static_cast<CQZMessageReceiver&>(tools.List()).OnMessage(message);
        }
        BuddyTools& tools;
    };

    std::function<BuddyListLinks()> m_links;
    StatusRelay m_relay{*this};
    MessageHandlerToken m_relayToken;
    std::unique_ptr<CBuddyListDlg> m_list;
};
