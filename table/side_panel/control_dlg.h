#pragma once
// A table's side panel: a small captioned window docked at the table's right edge with three
// picture tabs (the manager, a player's profile, the table's chat), the chat panes by name,
// the send button and the profile view. Closing it only hides it; the table deletes it.
#include <map>
#include <memory>
#include <string>

#include "framework/tstring.h"
#include "gfx/image_set.h"
#include "platform/ui/window.h"
#include "protocol/message.h"
#include "table/model/side_panel_rules.h"
#include "table/side_panel/control_chat.h"
#include "table/side_panel/control_tabs.h"
#include "table/side_panel/panel_host.h"

class CQZNotifyButton;

class CControlDlg : public ui::Window {
public:
    static constexpr uint32_t kDialogId = 138;
    static constexpr uint32_t kSendButton = 1024;
    static constexpr uint32_t kProfileTimer = 139;
    static constexpr uint32_t kTabMessage = ui::AppMessage(14);
    // The send button's click (its command, 1024, in the parameter).
    static constexpr uint32_t kSendMessage = ui::AppMessage(0x101);
    static constexpr GfxImageId kBackground = 0xF0000;
    static constexpr ui::Size kDefaultSize = {210, 573};
    // The tab message's parameter when a profile selected its tab.
    static constexpr intptr_t kProfileSelection = 1;

    // lowResolution: the screen is narrower than 801 and lower than 601 pixels; the panel
    // then starts free instead of docked.
    CControlDlg(SidePanelHost& host, bool lowResolution);
    ~CControlDlg() override;

    // The size of the background, the tabs and their groups, the profile view, the send
    // button; selects the chat tab.
    bool OnInitDialog();

    void AddChatPane(const TString& name, int32_t chatMode);
    void SelectChatPane(const TString& name);
    void SetPaneTitle(const TString& name, const TString& title);
    void ApplyLoggedIn();
    void ApplyLoggedOut();
    bool IsChatBlocked() const;

    // Types 30 and 3 for the pane named by the message, and 78, the profile.
    void OnChatMessage(const CQZMessage& message);
    // A play-by-play line ("_D" with its level "_L") for the pane of that name.
    void AppendToPane(const TString& name, const TString& text, int32_t level);
    void ShowProfile(const CQZMessage& message);
    // The send button and Enter: the current pane's line, trimmed and filtered.
    void SendChat();
    // Shows the panel beside the table: at its right edge when docked, inside its top-right
    // corner when free on a low-resolution screen.
    void ShowBeside(const ui::Rect& table);
    // A docked panel follows its table.
    void FollowTable(const ui::Rect& table);

    CControlChat* Pane(const TString& name) const;
    CControlChat* CurrentPane() const { return m_current; }
    const TString& Conversation() const { return m_conversation; }
    ControlTabSet& Tabs() { return m_tabs; }
    CLobbyChatCtrl* ProfileView() const { return m_profile; }
    CQZNotifyButton* SendButton() const { return m_send; }
    int32_t DockState() const { return m_dock; }

protected:
    intptr_t OnMessage(ui::Message& message) override;
    void OnTimer(uint32_t id) override;
    void OnCommand(uint32_t id) override;
    void OnNotify(uint32_t id, uint32_t code) override;
    void OnPaint(ui::Dc& dc, const ui::Rect& invalid) override;
    bool OnKey(const ui::KeyEvent& event) override;
    bool OnClose() override;
    void OnMove(ui::Point topLeft) override;
    void OnActivate(bool active) override;

private:
    void OnTabSelected(int tab, intptr_t param);
    void AskForManager();
    void ShowSendButton(bool show);
    void PlaceAt(const ui::Rect& rect);

    SidePanelHost& m_host;
    TString m_conversation = "-1";
    std::map<std::string, std::unique_ptr<CControlChat>> m_panes;
    std::map<std::string, TString> m_titles;
    CControlChat* m_current = nullptr;
    ControlTabSet m_tabs;
    CLobbyChatCtrl* m_profile = nullptr;
    CQZNotifyButton* m_send = nullptr;
    int32_t m_dock;
    bool m_lowResolution;
    bool m_placing = false;
};
