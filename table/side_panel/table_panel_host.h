#pragma once
// The table window's side of its side panel: the frame's account and formats through the
// table's host, chat lines out on the game link, keys back to the table.
#include <functional>
#include <memory>

#include "protocol/message.h"
#include "table/side_panel/panel_host.h"

class TableHost;

class TablePanelHost final : public SidePanelHost {
public:
    // send: where the table's messages go; keys: the table's own key handling.
    using Send = std::function<bool(std::unique_ptr<CQZMessage>)>;
    using Keys = std::function<bool(const ui::KeyEvent&)>;
    TablePanelHost(ui::Window& table, TableHost& host, GfxImageSet* images, Send send, Keys keys)
        : m_table(table), m_host(host), m_images(images), m_send(std::move(send)), m_keys(std::move(keys))
    {}

    bool IsLoggedIn() const override;
    bool IsCashierAvailable() const override;
    TString ScreenName() const override;
    bool LobbyExists() const override;
    ui::CharFormat TextFormat(int format) const override;
    bool FilterChat(TString& text) override;
    bool IsPlayerIgnored(const TString& name) override;
    void SendChat(const TString& pane, const TString& text) override;
    bool IsManagerChatOpen() override;
    TString ManagerPrompt() override;
    void OnPaneSelected(const TString& name) override;
    bool ForwardKey(const ui::KeyEvent& event) override;
    ui::Window* OwnerWindow() override;
    GfxImageSet* Images() override { return m_images; }

private:
    ui::Window& m_table;
    TableHost& m_host;
    GfxImageSet* m_images;
    Send m_send;
    Keys m_keys;
};
