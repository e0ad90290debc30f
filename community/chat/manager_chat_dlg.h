#pragma once
// Live chat with a member of the room's staff: the staff's lines arrive as 168, the player's
// go out as 87 and come back from the server; 91 opens a conversation and 90 ends it.
#include <cstdint>
#include <functional>
#include <string>

#include "community/core/manager_chat_text.h"
#include "platform/ui/window.h"
#include "protocol/message.h"

class CQZButton;
class MessageSink;
namespace ui {
class EditBox;
class RichHistory;
} // namespace ui

class CManagerChatDlg : public ui::Window {
public:
    static constexpr uint32_t kSend = 1;
    static constexpr uint32_t kClose = 2;
    static constexpr uint32_t kHistory = 1132;

    struct Context {
        MessageSink* game = nullptr;
        std::function<std::string()> screenName;
        std::function<platform::SystemTime()> localTime;
    };

    explicit CManagerChatDlg(Context context);

    // Opens a conversation unless one is open: the window comes forward and 91 goes out.
    void RequestSession();
    // A 168: the window shows (or flashes when it was there already) and the line is added.
    void OnChatMessage(const CQZMessage& message, bool windowIsNew);
    void OnSessionClosed();
    void HideChat();
    bool IsOpen() const { return m_session.IsOpen(); }
    // Shown on top with the input focused.
    void Raise();

    void SendLine();
    void CloseChat();

    ui::RichHistory* History() const { return m_history; }
    ui::EditBox* Input() const { return m_input; }

protected:
    void OnCommand(uint32_t id) override;
    bool OnClose() override;

private:
    void BringForward();
    void Add(const std::string& text, int format);

    Context m_context;
    ManagerChatSession m_session;
    ui::RichHistory* m_history = nullptr;
    ui::EditBox* m_input = nullptr;
    CQZButton* m_send = nullptr;
    CQZButton* m_close = nullptr;
};
