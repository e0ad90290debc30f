#pragma once
// The table's side panel as the window keeps it: built hidden with the window, shown and
// moved beside it, brought forward with it, fed the table's chat under the table's
// conversation name, and taking the keys typed at the table into its chat line.
#include <memory>

#include "framework/tstring.h"
#include "table/side_panel/table_panel_host.h"

class CControlDlg;
class GfxImageSet;
class TableHost;
namespace ui {
struct KeyEvent;
class Window;
} // namespace ui

class TableSidePanel {
public:
    TableSidePanel(ui::Window& table, TableHost& host, GfxImageSet* images);
    ~TableSidePanel();
    TableSidePanel(const TableSidePanel&) = delete;
    TableSidePanel& operator=(const TableSidePanel&) = delete;

    // send: where the panel's chat lines go; keys: the table's own key handling.
    void Create(TablePanelHost::Send send, TablePanelHost::Keys keys);
    // The panel goes before the table: it asks the table's host for what it shows.
    void Destroy();
    // Null before Create and after Destroy.
    CControlDlg* Panel() const { return m_panel.get(); }
    // The chat pane's and the chat window's name for the table; none in a replay.
    const TString& ChatName() const { return m_chatName; }

    // Beside the table's frame; the frame shows its chat window too where the screen is small.
    void ShowBeside();
    // The shown panel comes to the front with its table: without a window manager nothing
    // keeps it above the table, and another table's panel would stand beside this one.
    void Raise();
    // A shown panel moves with the table.
    void FollowTable();
    void AddChatPane(const TString& name, int32_t chatMode);
    // The dealer's line in the pane and in the frame's chat window.
    void AppendDealerLine(const TString& text, int32_t code);
    void SetPaneTitle(const TString& title);
    // A key typed at the table (not a function key) goes to the chat line while it takes
    // input; Enter sends the line. False when the line takes nothing.
    bool ForwardToChatLine(const ui::KeyEvent& event);

private:
    ui::Window& m_table;
    TableHost& m_host;
    GfxImageSet* m_images;
    std::unique_ptr<TablePanelHost> m_panelHost;
    std::unique_ptr<CControlDlg> m_panel;
    TString m_chatName;
};
