/*
 * Connects the side panel to its table: account, format, filter and manager questions go to the
 * table's host, while chat lines and keys leave through the two callbacks given at construction.
 * It stores no answers, so the panel sees the host's state at the moment of the call.
 */
#include "table/side_panel/table_panel_host.h"

#include "framework/tstring.h"
#include "protocol/message_types.h"
#include "shell/community_tools.h"
#include "shell/table_host.h"
#include "table/side_panel/chat_feed.h"
#include "table/side_panel/control_dlg.h"
#include "table/table_layout.h"

bool TablePanelHost::IsLoggedIn() const
{
    return m_host.IsLoggedIn();
}

bool TablePanelHost::IsCashierAvailable() const
{
    return m_host.IsCashierAvailable();
}

TString TablePanelHost::ScreenName() const
{
    return m_host.ScreenName();
}

bool TablePanelHost::LobbyExists() const
{
    return m_host.HasLobby();
}

ui::CharFormat TablePanelHost::TextFormat(int format) const
{
    return ToCharFormat(m_host.ChatFormat(format));
}

bool TablePanelHost::FilterChat(TString& text)
{
    // The filter writes to a second string, which then replaces the caller's text. This host
    // returns true each time, so a line is masked but not dropped.
    std::string masked;
    m_host.Chat().FilterChatText(ToStd(text), masked, 1);
    text = TString(masked);
    return true;
}

bool TablePanelHost::IsPlayerIgnored(const TString& name)
{
    return m_host.IgnoredPlayers().IsPlayerIgnored(ToStd(name));
}

void TablePanelHost::SendChat(const TString& pane, const TString& text)
{
    auto message = std::make_unique<CQZMessage>(msgtype::kTableChat, pane);
    message->Set("M", text);
    m_send(std::move(message));
}

bool TablePanelHost::IsManagerChatOpen()
{
    return m_host.ManagerChat().IsManagerChatOpen();
}

TString TablePanelHost::ManagerPrompt()
{
    return m_host.ManagerChatPrompt();
}

void TablePanelHost::OnPaneSelected(const TString& name)
{
    m_host.MarkTable(name);
    m_host.Chat().SelectConversation(name);
}

bool TablePanelHost::ForwardKey(const ui::KeyEvent& event)
{
    // The callback must be set at construction: calling an empty std::function throws.
    return m_keys(event);
}

ui::Window* TablePanelHost::OwnerWindow()
{
    return &m_table;
}
