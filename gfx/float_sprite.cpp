/*
 * Points a sprite at an image id or a bitmap, each setter clearing the other, and fixes the
 * covered rectangle from the position held at that moment.
 */
#include "gfx/float_sprite.h"

void GfxFloatSprite::SetImageId(GfxImageSet* set, GfxImageId id)
{
    m_imageSet = set;
    m_imageId = id;
    m_bitmap = nullptr;
    GfxFrameRect f{};
    m_rect = (set && set->GetFrameRect(id, f) == 0) ? ui::Rect{m_x, m_y, m_x + f.width, m_y + f.height}
                                                    : ui::Rect{m_x, m_y, m_x, m_y};
}

void GfxFloatSprite::SetBitmap(CQZBitmap* bitmap)
{
    m_bitmap = bitmap;
    m_imageId = kNoImage;
    m_rect = bitmap ? bitmap->SizeRect().Offset(m_x, m_y) : ui::Rect{m_x, m_y, m_x, m_y};
}

void GfxFloatSprite::Empty()
{
    // The rectangle is kept, so Rect() still gives the area last covered.
    m_bitmap = nullptr;
    m_imageId = kNoImage;
    m_x = 0;
    m_y = 0;
    m_state = kEmpty;
}
