#pragma once
// The what's-new window: the room's news page on the skin's backdrop, with a close button.
// One at most; modeless.
#include "platform/ui/window.h"

class CMyHtmlView;
namespace ui {
class PushButton;
}

class CWhatsNewDlg : public ui::Window {
public:
    static constexpr uint32_t kCloseButton = 1;
    static constexpr uint32_t kViewId = 1000;

    explicit CWhatsNewDlg(ui::Window* parent);

    CMyHtmlView* View() const { return m_view; }

protected:
    void OnCommand(uint32_t id) override;
    bool OnClose() override;

private:
    CMyHtmlView* m_view;
    ui::PushButton* m_close;
};

// Shows the window, making it when there is none. Not activated, it never takes the keyboard
// from the window the player types in (the start shows it beside the log-in dialog); the
// player's own command activates it.
void ShowWhatsNewDlg(ui::Window* parent, bool activate = true);
void DestroyWhatsNewDlg();
