#pragma once
// The chat with the room's manager: its window is made by the first message or request.
#include <functional>
#include <memory>
#include <string>

#include "shell/community_tools.h"

class CManagerChatDlg;
class MessageSink;

class ManagerChatTools final : public CommunityManagerChat {
public:
    ManagerChatTools(MessageSink* game, std::function<std::string()> screenName);
    ~ManagerChatTools() override;
    ManagerChatTools(const ManagerChatTools&) = delete;
    ManagerChatTools& operator=(const ManagerChatTools&) = delete;

    void OnManagerChatMessage(CQZMessage& message) override;
    void RequestManagerChat() override;
    bool IsManagerChatOpen() const override;
    void ShowManagerChat() override;
    void ManagerChatSessionClosed() override;
    void HideManagerChat() override;
    // Null until a message or request made it.
    CManagerChatDlg* Window() const { return m_window.get(); }

private:
    CManagerChatDlg& MakeWindow();

    MessageSink* m_game;
    std::function<std::string()> m_screenName;
    std::unique_ptr<CManagerChatDlg> m_window;
};
