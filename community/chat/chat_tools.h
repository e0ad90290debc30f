/*
 * Implements the shell's chat interface on top of one owned chat window. The links supply the
 * account state and the message sink, and the window calls back into them for as long as it lives.
 */
#pragma once
// The chat word filter and the tables' conversations in the chat window, which is made at its
// first use.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "shell/community_tools.h"

class C86ChatDlg;
class MessageSink;

class ChatTools final : public CommunityChat {
public:
    struct Links {
        MessageSink* game = nullptr;
        std::function<std::string()> screenName;
        std::function<bool()> loggedIn;
        std::function<bool()> realMoneyAccount;
    };

    ChatTools(Links links, const CommunityIgnoreList& ignored);
    // Defined in the .cpp file, where C86ChatDlg is complete, as the unique_ptr needs for deleting
    // it.
    ~ChatTools() override;
    ChatTools(const ChatTools&) = delete;
    ChatTools& operator=(const ChatTools&) = delete;

    using CommunityChat::FilterChatText;
    bool FilterChatText(std::string_view text, std::string& out, int level) override;
    void EnableChatInput() override;
    void DisableChatInput() override;
    void OpenConversation(const TString& table) override { OpenConversation(table, 0); }
    void OpenConversation(const TString& table, int tableClass) override;
    void CloseConversation(const TString& table) override;
    void SelectConversation(const TString& table) override;
    TableChatFeed* ChatWindowFeed() override;
    void ShowChatWindow(std::optional<ui::Point> middle) override;
    C86ChatDlg& Window();

private:
    Links m_links;
    // Held by reference, so the list must outlive this object.
    const CommunityIgnoreList& m_ignored;
    // Declared last and therefore destroyed first, while the members its callbacks use still
    // exist.
    std::unique_ptr<C86ChatDlg> m_window;
};
