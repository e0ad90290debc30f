// The table's side panel: built with the window, shown beside it, fed the table's chat and
// the players' profiles, and answering the manager contact.
#include "framework/tstring.h"
#include "protocol/message_types.h"
#include "shell/community_tools.h"
#include "table/dialog_table.h"
#include "table/side_panel/chat_feed.h"
#include "table/side_panel/control_dlg.h"
#include "table/side_panel/table_panel_host.h"
#include "table/table_layout.h"

using namespace tablelayout;

// ---- The table's side ----

void CDialogTable::CreateSidePanel()
{
    m_panelHost = std::make_unique<TablePanelHost>(
        *this, m_host, m_images,
        [this](std::unique_ptr<CQZMessage> message) { return SendTableMessage(std::move(message)); },
        // The panel's hotkeys, as if pressed in the table.
        [this](const ui::KeyEvent& event) { return OnKey(event); });
    const ui::Size screen = m_host.ScreenSize();
    const bool lowResolution = screen.cx < 801 && screen.cy < 601;
    m_panel = std::make_unique<CControlDlg>(*m_panelHost, lowResolution);
    m_panel->OnInitDialog();
    m_panel->Show(false);
}

void CDialogTable::ShowSidePanel()
{
    if (!m_panel)
        return;
    const QRect r = frameGeometry();
    m_panel->ShowBeside(ui::Rect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()});
    // The frame shows its chat window too where the screen is small.
    m_host.PostToFrame(TableHost::kShowChat, 0, reinterpret_cast<intptr_t>(static_cast<ui::Window*>(this)));
}

void CDialogTable::RaiseSidePanel()
{
    if (m_panel && m_panel->IsShown() && !isMinimized())
        m_panel->raise();
}

void CDialogTable::showEvent(QShowEvent* event)
{
    ui::Window::showEvent(event);
    RaiseSidePanel();
}

void CDialogTable::OnMove(ui::Point topLeft)
{
    FollowCompanion(topLeft);
    if (!m_panel || !m_panel->IsShown())
        return;
    const QRect r = frameGeometry();
    m_panel->FollowTable(ui::Rect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()});
}

void CDialogTable::AddChatPane(const TString& name, int32_t chatMode)
{
    m_chatName = name;
    if (m_panel)
        m_panel->AddChatPane(name, chatMode);
}

void CDialogTable::AppendDealerLine(const TString& text, int32_t code)
{
    // A window without a conversation (a replay) feeds no chat window.
    if (m_chatName.empty())
        return;
    if (m_panel)
        m_panel->AppendToPane(m_chatName, text, code);
    if (TableChatFeed* window = m_host.ChatWindowFeed())
        window->AppendToPane(m_chatName, text, code);
}

void CDialogTable::ContactManager()
{
    // The manager's tab never stays selected: selecting it asks the question.
    if (m_panel)
        m_panel->Tabs().SelectTab(sidepanel::kManagerTab);
}

void CDialogTable::OnManagerAnswer(intptr_t answer)
{
    if (answer == 1)
        m_host.ManagerChat().RequestManagerChat();
}

void CDialogTable::OnLogin()
{
    if (m_panel)
        m_panel->ApplyLoggedIn();
}

void CDialogTable::OnLogout()
{
    LeaveOwnSeat();
    if (m_panel)
        m_panel->ApplyLoggedOut();
}
