/*
 * Each handler passes its arguments on unchanged to the lobby window; the area adds no state but
 * that reference, and the message handler alone returns an answer, which is the lobby's.
 */
#include "lobby/lobby_client_area.h"

#include "lobby/lobby_dlg.h"

LobbyClientArea::LobbyClientArea(CLobbyDlg& lobby) : ui::Window(&lobby, ui::WindowKind::Child), m_lobby(lobby)
{
    // The background paints every pixel: no erase before it.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

intptr_t LobbyClientArea::OnMessage(ui::Message& message)
{
    return m_lobby.ClientMessage(message);
}

void LobbyClientArea::OnCommand(uint32_t id)
{
    m_lobby.ClientCommand(id);
}

void LobbyClientArea::OnNotify(uint32_t id, uint32_t code)
{
    m_lobby.ClientNotify(id, code);
}

void LobbyClientArea::OnPaint(ui::Dc& dc, const ui::Rect& invalid)
{
    m_lobby.PaintClient(dc, invalid);
}
