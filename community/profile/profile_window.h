#pragma once
// Until the lobby window mounts the profile page among its tabs, the page lives in a window
// of its own, painted like the lobby: the header above, a page backdrop below. It asks for
// the profile each time it is shown, and asks about unsaved edits when it is closed.
#include <memory>

#include "community/profile/profile_tab.h"
#include "platform/ui/window.h"

class CProfileWindow : public ui::Window {
public:
    explicit CProfileWindow(MessageSink* sink = nullptr);
    ~CProfileWindow() override;

    void ShowProfile();
    CLobbyProfileTab& Tab() { return m_tab; }

protected:
    void OnCommand(uint32_t id) override;
    bool OnClose() override;
    void OnPaint(ui::Dc& dc, const ui::Rect& invalid) override;

private:
    CLobbyProfileTab m_tab;
    QImage m_header;
    QImage m_page;
};
