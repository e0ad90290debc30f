/*
 * Connects the shell's chat calls to a single chat window and to the word filter. Window() builds
 * the window on demand and fills its context with callbacks into this object's links, the ignore
 * list and the main frame. Opening, showing and enabling go through Window() and so create it,
 * while closing and selecting leave a missing window alone.
 */
#include "community/chat/chat_tools.h"

#include <utility>

#include "community/chat/chat_window.h"
#include "community/core/string_filter.h"
#include "platform/ui/window_placement.h"
#include "shell/main_frame.h"

ChatTools::ChatTools(Links links, const CommunityIgnoreList& ignored) : m_links(std::move(links)), m_ignored(ignored)
{}

ChatTools::~ChatTools() = default;

// The leading :: selects the free function; without it the method would call itself. When that
// function returns false, out receives the original text, so callers can use out either way.
bool ChatTools::FilterChatText(std::string_view text, std::string& out, int level)
{
    if (!::FilterChatText(text, out, level)) {
        out.assign(text);
        return false;
    }
    return true;
}

C86ChatDlg& ChatTools::Window()
{
    if (!m_window) {
        C86ChatDlg::Context c;
        c.game = m_links.game;
        c.loggedIn = m_links.loggedIn;
        c.realMoneyAccount = m_links.realMoneyAccount;
        // Called without a test, so Links::screenName must be set.
        c.screenName = [this] { return TString(m_links.screenName()); };
        // Masks the text in place and returns true whatever the filter found, so the window does
        // not drop a line on its account.
        c.filter = [this](TString& text) {
            std::string out;
            FilterChatText(ToStd(text), out, 1);
            text = TString(out);
            return true;
        };
        c.ignored = [this](const TString& name) { return m_ignored.IsPlayerIgnored(ToStd(name)); };
        c.markTable = [](const TString& table) {
            if (CMainFrame* frame = GetMainFrame())
                frame->Tables().MarkTableByName(table);
        };
        m_window = std::make_unique<C86ChatDlg>(std::move(c));
    }
    return *m_window;
}

void ChatTools::EnableChatInput()
{
    Window().EnableChatInput();
}

void ChatTools::DisableChatInput()
{
    Window().DisableChatInput();
}

void ChatTools::OpenConversation(const TString& table, int tableClass)
{
    Window().OpenConversation(table, tableClass);
}

void ChatTools::CloseConversation(const TString& table)
{
    if (m_window)
        m_window->CloseConversation(table);
}

void ChatTools::SelectConversation(const TString& table)
{
    if (!m_window)
        return;
    m_window->SelectConversation(table);
    // The table asking came to the front: the chat window, where it shows, stays in sight.
    if (m_window->IsShown())
        m_window->raise();
}

// Null until the window is first made. The pointer remains owned by this object.
TableChatFeed* ChatTools::ChatWindowFeed()
{
    return m_window.get();
}

// The given middle matters only for a hidden window; one already on screen keeps its place and
// just comes to the front.
void ChatTools::ShowChatWindow(std::optional<ui::Point> middle)
{
    C86ChatDlg& window = Window();
    if (!window.IsShown() && middle)
        ui::CentreAt(window, QPoint(middle->x, middle->y));
    else if (!window.IsShown())
        ui::CentreOnScreen(window);
    window.Show();
    window.BringToFront();
}
