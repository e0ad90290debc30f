#pragma once
// The small chat window with one conversation per open table, one shown at a time: each has
// the same chat pane as a table's side panel. The frame opens a conversation when a table
// opens, the tables switch to theirs when they become active, and their chat and dealer
// lines reach it from the tables' dispatch. Closing the window only hides it.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "community/core/chat_conversations.h"
#include "platform/ui/window.h"
#include "protocol/message.h"
#include "table/side_panel/chat_feed.h"
#include "table/side_panel/panel_host.h"

class CControlChat;
class MessageSink;
namespace ui {
class PushButton;
}

class C86ChatDlg : public ui::Window, public TableChatFeed, private SidePanelHost {
public:
    static constexpr uint32_t kSend = 1;
    static constexpr ui::Size kSize{342, 143};
    static constexpr ui::ColorRef kBackground = ui::Rgb(107, 24, 0);

    struct Context {
        MessageSink* game = nullptr;
        std::function<bool()> loggedIn;
        std::function<bool()> realMoneyAccount;
        std::function<TString()> screenName;
        std::function<bool(TString& text)> filter; // masks in place; false drops
        std::function<bool(const TString& name)> ignored;
        std::function<void(const TString& table)> markTable;
        std::function<void(const std::string& text)> refuse; // default: a message box
    };

    explicit C86ChatDlg(Context context);
    ~C86ChatDlg() override;

    void OpenConversation(const TString& name, int tableClass);
    void SelectConversation(const TString& name);
    void CloseConversation(const TString& name);
    // Lines of ignored players show here too: only the table's panel and the lobby drop them.
    void OnChatMessage(const CQZMessage& message) override;
    void AppendToPane(const TString& name, const TString& text, int level) override;
    void EnableChatInput();
    void DisableChatInput();
    // The Send button and Enter.
    void Send();

    CControlChat* Pane(const TString& name) const;
    CControlChat* CurrentPane() const { return m_current; }
    const ChatConversations& Conversations() const { return m_conversations; }

protected:
    void OnCommand(uint32_t id) override;
    void OnSize(ui::Size size) override;
    void OnPaint(ui::Dc& dc, const ui::Rect& invalid) override;

private:
    void Layout(CControlChat& pane);
    static void DestroyPane(CControlChat& pane);
    void SetInputs(bool loggedIn);

    // SidePanelHost: what the panes ask of the window.
    bool IsLoggedIn() const override;
    bool IsCashierAvailable() const override;
    TString ScreenName() const override;
    bool LobbyExists() const override { return true; }
    ui::CharFormat TextFormat(int format) const override;
    bool FilterChat(TString& text) override;
    bool IsPlayerIgnored(const TString& name) override;
    void SendChat(const TString& pane, const TString& text) override;
    bool IsManagerChatOpen() override { return false; }
    TString ManagerPrompt() override { return TString(); }
    void OnPaneSelected(const TString& name) override { SelectConversation(name); }
    bool ForwardKey(const ui::KeyEvent&) override { return false; }
    ui::Window* OwnerWindow() override { return this; }
    GfxImageSet* Images() override { return nullptr; }

    Context m_context;
    ChatConversations m_conversations;
    std::map<std::string, std::unique_ptr<CControlChat>> m_panes;
    CControlChat* m_current = nullptr;
    ui::PushButton* m_send = nullptr;
};
