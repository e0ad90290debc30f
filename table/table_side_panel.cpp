/*
 * Builds a table's chat panel together with the host object it is constructed on, and passes on to
 * it the table's moves, chat lines and typed keys. Create must come first: before it and after
 * Destroy the calls that need the panel find m_panel null and skip it. AddChatPane stores the
 * conversation name under which later dealer lines and titles are sent.
 */
#include "table/table_side_panel.h"

#include <QRect>

#include "platform/ui/edit_box.h"
#include "platform/ui/window.h"
#include "shell/table_host.h"
#include "table/side_panel/chat_feed.h"
#include "table/side_panel/control_chat.h"
#include "table/side_panel/control_dlg.h"

namespace {

ui::Rect FrameRect(const ui::Window& window)
{
    // QRect::right() is left + width - 1, so the edges are worked out from the size: a frame at
    // 100 with width 800 ends at 900, not 899.
    const QRect r = window.frameGeometry();
    return ui::Rect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

} // namespace

TableSidePanel::TableSidePanel(ui::Window& table, TableHost& host, GfxImageSet* images)
    : m_table(table), m_host(host), m_images(images)
{}

TableSidePanel::~TableSidePanel() = default;

void TableSidePanel::Create(TablePanelHost::Send send, TablePanelHost::Keys keys)
{
    m_panelHost = std::make_unique<TablePanelHost>(m_table, m_host, m_images, std::move(send), std::move(keys));
    const ui::Size screen = m_host.ScreenSize();
    // Both sides must be small: 800 x 600 counts as low, 1024 x 600 does not.
    const bool lowResolution = screen.cx < 801 && screen.cy < 601;
    m_panel = std::make_unique<CControlDlg>(*m_panelHost, lowResolution);
    m_panel->OnInitDialog();
    m_panel->Show(false);
}

void TableSidePanel::Destroy()
{
    // The panel was built on *m_panelHost, so it goes while that object still exists.
    m_panel.reset();
    m_panelHost.reset();
}

void TableSidePanel::ShowBeside()
{
    if (!m_panel)
        return;
    m_panel->ShowBeside(FrameRect(m_table));
    m_host.PostToFrame(TableHost::kShowChat, 0, reinterpret_cast<intptr_t>(&m_table));
}

void TableSidePanel::Raise()
{
    if (m_panel && m_panel->IsShown() && !m_table.isMinimized())
        m_panel->raise();
}

void TableSidePanel::FollowTable()
{
    if (m_panel && m_panel->IsShown())
        m_panel->FollowTable(FrameRect(m_table));
}

void TableSidePanel::AddChatPane(const TString& name, int32_t chatMode)
{
    // Kept even without a panel, since AppendDealerLine also feeds the host's chat window under
    // this name.
    m_chatName = name;
    if (m_panel)
        m_panel->AddChatPane(name, chatMode);
}

void TableSidePanel::AppendDealerLine(const TString& text, int32_t code)
{
    // A window without a conversation (a replay) feeds no chat window.
    if (m_chatName.empty())
        return;
    if (m_panel)
        m_panel->AppendToPane(m_chatName, text, code);
    if (TableChatFeed* window = m_host.ChatWindowFeed())
        window->AppendToPane(m_chatName, text, code);
}

void TableSidePanel::SetPaneTitle(const TString& title)
{
    if (m_panel)
        m_panel->SetPaneTitle(m_chatName, title);
}

bool TableSidePanel::ForwardToChatLine(const ui::KeyEvent& event)
{
    CControlChat* pane = m_panel ? m_panel->CurrentPane() : nullptr;
    ui::EditBox* line = pane ? pane->InputLine() : nullptr;
    if (!line || !line->isEnabled() || line->isHidden())
        return false;
    if (event.key == ui::kKeyReturn) {
        m_panel->SendChat();
        return true;
    }
    std::string text = line->Text();
    if (event.key == ui::kKeyBack) {
        if (!text.empty())
            text.pop_back();
    } else if (!event.control && !event.alt && !event.text.empty() && uint8_t(event.text[0]) >= 0x20) {
        // The cast to uint8_t lets bytes from 0x80 up pass the test, where a signed char would be
        // negative and refused.
        text += event.text;
    } else {
        return false;
    }
    line->SetText(text);
    return true;
}
