#pragma once
// The main frame's web dialog (cashier and help pages). Its browser is made when it first shows
// a page, so a client that never opens one never starts the web engine.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/window.h"
#include "shell/web/client_url.h"

class CMyHtmlView;

class CWebDialog : public ui::Window {
public:
    static constexpr uint32_t kViewId = 0xE900; // the first pane
    enum StyleFlags : uint32_t {
        kSizable = 1,
        kMinimizeBox = 2,
        kMaximizeBox = 4,
        kSilent = 8,
        kNoContextMenu = 16,
    };

    explicit CWebDialog(ui::Window* parent);
    ~CWebDialog() override;

    // Style 7 at 800 x 600, shown or hidden, the caption when given, then the address (empty:
    // through about:blank).
    void OpenPage(const std::string& title, const std::string& address, bool bringToTop, int show);
    // Width and height, when not 0, resize from the top-left corner.
    void SetPageStyle(uint32_t flags, int width = 0, int height = 0);
    // Hiding also empties the view.
    void ShowPage(int show);
    // Hides the dialog and registers the command for its pages.
    bool RegisterClientCommand(const std::string& address, ClientCommandHandler handler);

    // Null until a page was opened.
    CMyHtmlView* View() const { return m_view; }
    const std::string& Address() const { return m_address; }
    uint32_t PageStyle() const { return m_style; }

protected:
    bool OnClose() override;
    bool OnKey(const ui::KeyEvent& event) override;
    void OnSize(ui::Size size) override;

    CMyHtmlView* EnsureView();

private:
    std::string m_title;
    std::string m_address;
    ClientCommands m_commands; // handed to the view when it is made
    CMyHtmlView* m_view = nullptr;
    uint32_t m_style = 0;
    bool m_placed = false; // centred when it first shows a page, where the player left it after
};
