/*
 * Owns the one manager chat window and forwards the shell's calls to it. A message or a request
 * makes the window through MakeWindow; the other calls do nothing while there is none.
 */
#include "community/chat/manager_chat_tools.h"

#include <utility>

#include "community/chat/manager_chat_dlg.h"
#include "platform/ui/window_placement.h"

ManagerChatTools::ManagerChatTools(MessageSink* game, std::function<std::string()> screenName)
    : m_game(game), m_screenName(std::move(screenName))
{}

// Defaulted here because the unique_ptr needs the complete CManagerChatDlg to delete it, and the
// header only declares that class.
ManagerChatTools::~ManagerChatTools() = default;

CManagerChatDlg& ManagerChatTools::MakeWindow()
{
    if (!m_window) {
        CManagerChatDlg::Context context;
        context.game = m_game;
        context.screenName = m_screenName;
        m_window = std::make_unique<CManagerChatDlg>(std::move(context));
        ui::CentreOnScreen(*m_window);
    }
    return *m_window;
}

void ManagerChatTools::OnManagerChatMessage(CQZMessage& message)
{
    // This must be read before MakeWindow, which fills m_window and would make the answer false
    // every time.
    const bool isNew = !m_window;
    MakeWindow().OnChatMessage(message, isNew);
}

void ManagerChatTools::RequestManagerChat()
{
    MakeWindow().RequestSession();
}

bool ManagerChatTools::IsManagerChatOpen() const
{
    return m_window && m_window->IsOpen();
}

void ManagerChatTools::ShowManagerChat()
{
    // An open chat implies that m_window is set, so no separate null check is needed.
    if (IsManagerChatOpen())
        m_window->Raise();
}

void ManagerChatTools::ManagerChatSessionClosed()
{
    if (m_window)
        m_window->OnSessionClosed();
}

void ManagerChatTools::HideManagerChat()
{
    if (m_window)
        m_window->HideChat();
}
