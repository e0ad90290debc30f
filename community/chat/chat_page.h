#pragma once
// The lobby's chat tab: the room-wide chat history, the input line with its Send button, the
// message of the day in the status line, and the blinking help button. The lobby routes 49
// and 146 here, enables the chat at log-in and disables it at log-out.
#include <QPointer>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "lobby/tabs/lobby_tab.h"
#include "protocol/message.h"
#include "shell/web/client_url.h"

class CLobbyChatCtrl;
class LobbyPageHost;
class CommunityManagerChat;
class CQZButton;
class CStaticLabel;
class MessageSink;
namespace ui {
class EditBox;
}

// What the page needs of the client, handed in so tests can stand in for it.
struct LobbyChatContext {
    MessageSink* game = nullptr; // where 49 goes
    std::function<bool()> loggedIn;
    std::function<std::string()> screenName;
    // The chat word filter at the level every caller uses.
    std::function<std::string(std::string_view)> filter;
    std::function<bool(std::string_view)> ignored;
    // The manager chat (none in tests).
    std::function<CommunityManagerChat*()> managerChat;

    // The running frame's account, community tools and game link.
    static LobbyChatContext FromFrame();
};

class CLobbyWelcomeTab : public CLobbyTab {
public:
    static constexpr uint32_t kSendButton = 1013;
    static constexpr uint32_t kHelpButton = 1014;
    // The lobby's "Contacting host ?" box answered (its reply message).
    static constexpr uint32_t kContactingHostReply = ui::AppMessage(0x49);
    static constexpr int kInputLimit = 100;
    static constexpr uint32_t kHelpBlinkMs = 500;
    static constexpr const char* kLoggedOutText = "You must be logged in to chat...";

    CLobbyWelcomeTab(ui::Window* owner, LobbyChatContext context);
    ~CLobbyWelcomeTab() override;

    // Builds the controls in the owner, hidden until the page shows.
    void Create();
    void Show(bool subViewOnly = false) override;
    // The lobby window's page of its chat tab; it registers the web pages' manager-chat commands.
    static std::unique_ptr<CLobbyTab> Make(LobbyPageHost& host);
    // "client:manager_chat:open" asks "Contacting host ?" as the manager tab does (when logged in
    // and no manager chat is open); "client:manager_chat:close" ends and hides the manager chat.
    using WebCommandSink = std::function<bool(const std::string& address, ClientCommandHandler handler)>;
    void RegisterWebCommands(const WebCommandSink& add);

    void EnableChat(bool enable);
    void SendChat();
    void OnChat(const CQZMessage& message);
    void OnMessageOfTheDay(const CQZMessage& message);
    void ClearChat();
    void ClearChatOnNextLine() { m_clearOnNextLine = true; }
    void StopHelpBlink();

    // The lobby's routes to the page.
    bool OnServerMessage(CQZMessage& message) override;
    bool OnPageCommand(uint32_t id) override;
    bool OnEnter() override;
    void OnLobbyEvent(LobbyEvent event) override;

    CLobbyChatCtrl* History() const { return m_history; }
    ui::EditBox* Input() const { return m_input; }
    CStaticLabel* Status() const { return m_status; }
    CQZButton* HelpButton() const { return m_help; }
    CQZButton* SendButton() const { return m_send; }

private:
    class Panel;

    ui::Window* m_owner;
    LobbyChatContext m_context;
    QPointer<Panel> m_panel;
    CLobbyChatCtrl* m_history = nullptr;
    ui::EditBox* m_input = nullptr;
    CStaticLabel* m_status = nullptr;
    CQZButton* m_send = nullptr;
    CQZButton* m_help = nullptr;
    std::string m_messageOfTheDay;
    bool m_clearOnNextLine = false;
    bool m_focusOnShow = true;
};
