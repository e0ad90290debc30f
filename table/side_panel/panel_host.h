#pragma once
// What a side panel asks of the window that owns it: the account, the frame's text formats,
// the chat filter and ignore list, the way out for a chat line, and the manager contact. The
// table window gives one; the frame's chat window may give its own.
#include <string_view>

#include "framework/tstring.h"
#include "platform/ui/rich_history.h"
#include "platform/ui/window.h"

class GfxImageSet;

class SidePanelHost {
public:
    // The frame's text formats for chat lines and profiles.
    enum Format : int { kText = 0, kFlaggedName = 1, kOtherName = 2, kDealer = 3, kOwnName = 4, kCaption = 4 };

    virtual ~SidePanelHost() = default;

    virtual bool IsLoggedIn() const = 0;
    virtual bool IsCashierAvailable() const = 0;
    virtual TString ScreenName() const = 0;
    virtual bool LobbyExists() const = 0;
    virtual ui::CharFormat TextFormat(int format) const = 0;
    // The word filter: false drops the line; the text comes back with its words masked.
    virtual bool FilterChat(TString& text) = 0;
    virtual bool IsPlayerIgnored(const TString& name) = 0;
    // A chat line for the pane's table, filtered and trimmed already.
    virtual void SendChat(const TString& pane, const TString& text) = 0;
    // The manager tab: whether a manager chat is open, and the question asked before one.
    virtual bool IsManagerChatOpen() = 0;
    virtual TString ManagerPrompt() = 0;
    // The pane of this name became the panel's: the frame marks its table and its chat
    // window follows.
    virtual void OnPaneSelected(const TString& name) = 0;
    // Keys the table's hotkeys use; true when taken.
    virtual bool ForwardKey(const ui::KeyEvent& event) = 0;
    // The window the panel docks to and whose box answers reach it.
    virtual ui::Window* OwnerWindow() = 0;
    virtual GfxImageSet* Images() = 0;
};
