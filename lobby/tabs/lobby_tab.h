#pragma once
// A page of the lobby: child windows of the lobby window shown and hidden together, some on
// every sub-view and some on one of up to twenty sub-views.
#include <array>
#include <vector>

#include <QPointer>

#include "gfx/image_set.h"
#include "platform/ui/window.h"

class LobbyBackgroundSet;
class CLobbyOverlay;
class CQZMessage;

// What happened to the lobby that a page may answer.
enum class LobbyEvent {
    kLoggedIn, // after the log-in reply: the welcome shows
    kLoggedOut, // the tabs were reset
    kGameLinkUp, // the game link came up (again)
    kChatGraceOver, // the lobby-chat subscription ended after its grace time
    kHelpSeen, // the player has seen the chat help often enough: no more blinking
};

class CLobbyTab {
public:
    static constexpr int kMaxWindows = 100;
    static constexpr int kSubViews = 20;

    CLobbyTab() = default;
    CLobbyTab(const CLobbyTab&) = delete;
    CLobbyTab& operator=(const CLobbyTab&) = delete;
    virtual ~CLobbyTab() = default;

    // False once the group holds 100 windows (or for a sub-view outside 0-19).
    bool AddCommon(ui::Window* window);
    bool AddToSubView(int n, ui::Window* window);

    virtual void Show(bool subViewOnly = false);
    virtual void Hide(bool subViewOnly = false);
    // True when the page chose the lobby's background entry itself.
    virtual bool PickBackground(LobbyBackgroundSet& backgrounds)
    {
        (void)backgrounds;
        return false;
    }
    // Switches the shown windows to sub-view n and repaints the page's area of repaint.
    virtual void SetSubView(int n, bool subViewOnly = false, ui::Window* repaint = nullptr);

    // The hooks through which the lobby reaches a page; a page answers those it needs.
    // False keeps the page (the strip then does not switch away from it).
    virtual bool CanLeave() { return true; }
    // A server message the lobby routes to its pages (lobby chat 49, the server's message 146,
    // balances 173 and 176, profile 175 and 174). True when the page took it.
    virtual bool OnServerMessage(CQZMessage& message)
    {
        (void)message;
        return false;
    }
    // A command of one of the page's controls (their parent is the lobby's client area).
    virtual bool OnPageCommand(uint32_t id)
    {
        (void)id;
        return false;
    }
    // Enter while the page shows; true when the page used it.
    virtual bool OnEnter() { return false; }
    virtual void OnLobbyEvent(LobbyEvent event) { (void)event; }

    int SubView() const { return m_subView; }
    bool IsShown() const { return m_shown; }

    GfxImageId background = kNoImage;
    int backgroundSecond = 0;
    std::array<CLobbyOverlay*, 3> overlays{};

private:
    using Group = std::vector<QPointer<ui::Window>>;
    static bool Add(Group& group, ui::Window* window);
    static void SetVisible(Group& group, bool show);

    Group m_common;
    std::array<Group, kSubViews> m_subViews;
    int m_subView = 0;
    bool m_shown = false;
};
