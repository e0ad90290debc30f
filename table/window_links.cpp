// The windows linked to a table: its news strip, the profile its seat clicks asked for, and
// the companion window that moves with it.
#include <QPoint>

#include "gfx/ticker.h"
#include "table/dialog_table.h"
#include "table/model/table_route_rule.h"
#include "table/side_panel/control_dlg.h"

void CDialogTable::LoadTickerItems()
{
    if (m_ticker && tableroute::IsRing(m_settings.tableType))
        m_ticker->SetRotation(m_host.News());
}

void CDialogTable::AddTickerText(const std::string& text)
{
    if (m_ticker && tableroute::IsRing(m_settings.tableType))
        m_ticker->AddItem(text);
}

void CDialogTable::OnPlayerInfoReply(CQZMessage& message)
{
    // Only the profile of the player last clicked here: every table gets every reply.
    TString name;
    if (m_menus.SelectedPlayer().empty() || !message.Get("I12", name) ||
        TString::ToLower(name) != TString::ToLower(m_menus.SelectedPlayer()))
        return;
    m_menus.SelectPlayer(TString());
    if (m_panel)
        m_panel->ShowProfile(message);
}

void CDialogTable::FollowCompanion(ui::Point topLeft)
{
    const std::optional<ui::Point> from = m_linkedAt;
    m_linkedAt = topLeft;
    ui::Window* companion = m_host.TableCompanion();
    if (!from || !companion || companion == this)
        return;
    companion->move(companion->pos() + QPoint(topLeft.x - from->x, topLeft.y - from->y));
}
