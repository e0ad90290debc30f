#pragma once
// How a page is mounted in the lobby window. The lobby makes each of its eight pages through
// a factory of LobbyPageFactories (tabs 0-7, by the tab's number); a tab without a factory
// gets a plain page with its background. The factory gets the host, whose PageParent() is the
// window the page's controls go in (the lobby's client area, coordinates as the lobby's). A
// page registers its windows with CLobbyTab::AddCommon or AddToSubView, made hidden: the strip
// shows them with the page. The lobby then routes to the page through CLobbyTab's hooks
// (OnServerMessage, OnPageCommand, OnEnter, OnLobbyEvent, CanLeave).
#include <array>
#include <functional>
#include <memory>

class CLobbyTab;

namespace ui {
class Window;
}

class LobbyPageHost {
public:
    virtual ~LobbyPageHost() = default;
    // The parent of the page's controls; their commands reach the page's OnPageCommand.
    virtual ui::Window* PageParent() = 0;
    virtual int CurrentTab() const = 0;
    virtual void SelectTab(int tab) = 0;
    virtual bool IsLoggedIn() const = 0;
};

namespace lobbytab {
inline constexpr int kWelcome = 0;
inline constexpr int kChat = 1;
inline constexpr int kTables = 2;
inline constexpr int kCashier = 3;
inline constexpr int kProfile = 4;
inline constexpr int kBuddies = 5;
inline constexpr int kAvatars = 6;
inline constexpr int kManager = 7;
inline constexpr int kTabs = 8;
} // namespace lobbytab

using LobbyPageFactory = std::function<std::unique_ptr<CLobbyTab>(LobbyPageHost& host)>;
using LobbyPageFactories = std::array<LobbyPageFactory, lobbytab::kTabs>;
