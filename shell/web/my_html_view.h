#pragma once
// The client's browser view: the embedded browser plus the client's commands (a clicked
// "client:" address runs the command registered for it), a navigation through about:blank,
// and a local page shown when a page the client opened cannot be reached.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ui/web_view.h"
#include "shell/web/client_url.h"

class CMyHtmlView : public ui::WebView {
public:
    CMyHtmlView(QWidget* parent, uint32_t id);

    bool RegisterClientCommand(const std::string& address, ClientCommandHandler handler)
    {
        return m_commands.Register(address, std::move(handler));
    }
    ClientCommands& Commands() { return m_commands; }
    // True when a registered command took the address.
    bool HandleClientUrl(std::string_view url) { return m_commands.Handle(url); }

    // False while one is under way; otherwise loads about:blank, then the address.
    bool NavigateViaBlank(const std::string& address);
    bool IsNavigatePending() const { return m_navigatePending; }
    // A file shown when a page the client opened cannot be reached; empty: none.
    void SetLocalPage(const std::string& path) { m_localPage = path; }
    const std::string& LocalPage() const { return m_localPage; }

private:
    void OnProgress(bool complete, const std::string& address);
    void OnOwnNavigationFailed(const std::string& address);

    ClientCommands m_commands;
    bool m_navigatePending = false;
    std::string m_pendingAddress;
    std::string m_localPage;
};

// The page shown, without a local page, for an address that could not be reached: our own
// text, the address as plain text.
std::string UnreachablePage(std::string_view address);
