/*
 * Draws a list with the shared header and ground, loading the header face once at construction and
 * leaving the control's font alone when the skin's list font is not there.
 */
#include "lobby/lists/plain_list.h"

#include "gfx/shared_fonts.h"
#include "lobby/lists/list_art.h"
#include "lobby/lists/list_look.h"
#include "platform/ui/dc.h"

namespace {

constexpr int kListFont = 11; // the lists' font of the skin

} // namespace

CPlainLobbyList::CPlainLobbyList(ui::Window* parent)
    : ui::ListView(parent), m_headerFace(lobby::ListPicture(lobby::kListHeaderFile))
{
    if (const ui::Font* font = SharedFonts::Get(kListFont))
        SetListFont(font);
}

void CPlainLobbyList::EraseBackground(ui::Dc& dc)
{
    dc.FillRect(RowsArea(), lobby::kListGround);
}

void CPlainLobbyList::DrawHeader(ui::Dc& dc)
{
    lobby::DrawListHeader(*this, m_headerFace, dc);
}
