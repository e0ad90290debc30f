/*
 * Dresses a sortable list in the skin's list font, cream ground and lobby header, and passes mouse
 * input on through two callbacks. A press goes to the base list first and to the click callback
 * afterwards. Neither callback is told the row, so the receiver asks Selected() for it.
 */
#include "lobby/tourney/tourney_list.h"

#include "gfx/shared_fonts.h"
#include "lobby/lists/list_art.h"
#include "lobby/lists/list_look.h"
#include "platform/ui/dc.h"

namespace {

constexpr int kListFont = 11; // the lists' font of the skin

} // namespace

CTourneyList::CTourneyList(ui::Window* parent, uint32_t id)
    : CSortableListCtrl(parent), m_headerFace(lobby::ListPicture(lobby::kListHeaderFile)), m_id(id)
{
    if (const ui::Font* font = SharedFonts::Get(kListFont))
        SetListFont(font);
    SetColor(0, lobby::kListGround);
}

void CTourneyList::Select(int item)
{
    if (item < 0 || item >= ItemCount())
        return;
    SelectItem(item);
    SetSelectionMark(item);
}

bool CTourneyList::ItemColors(intptr_t, RowColorSet& out) const
{
    // The plain white of the rows is the lobby lists' cream, beside them in the skin.
    out = {0x6A240A, lobby::kListGround, 0xFFFFFF, 0x000000};
    return true;
}

void CTourneyList::DrawHeader(ui::Dc& dc)
{
    lobby::DrawListHeader(*this, m_headerFace, dc);
}

bool CTourneyList::OnMouse(const ui::MouseEvent& event)
{
    const bool handled = CSortableListCtrl::OnMouse(event);
    // A press on the header reports no click, but one on the empty space below the rows does.
    if (event.kind == ui::MouseKind::LeftDown && m_onClick && event.pos.y >= HeaderHeight())
        m_onClick();
    return handled;
}

void CTourneyList::OnItemActivate(int)
{
    if (m_onDouble)
        m_onDouble();
}
