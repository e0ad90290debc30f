/*
 * Keeps the contents and places of a sprite's layers, works out which area a change touches, and
 * paints the layers. Changes gather their areas in m_dirty and queue the stack on its canvas
 * unless m_queued is already set; Draw then paints a clipped part. LayerRect reads the current
 * contents, positions and fixed size, so an old area has to be taken before the change that alters
 * it.
 */
#include "gfx/layer_stack.h"

#include "gfx/canvas.h"

ui::Rect GfxLayerStack::LayerRect(int layer) const
{
    if (!ValidLayer(layer))
        return ui::Rect{};
    // A size given through SetSize overrides the layers' own places and sizes, and stands until
    // another size replaces it.
    if (!m_fixed.IsEmpty())
        return m_fixed;
    const ui::Point at = m_layerPosition[layer];
    if (m_bitmap[layer])
        return m_bitmap[layer]->SizeRect().Offset(at.x, at.y);
    if (m_image[layer] != kNoImage && m_imageSet) {
        GfxFrameRect f{};
        if (m_imageSet->GetFrameRect(m_image[layer], f) != 0)
            return ui::Rect{};
        return ui::Rect{m_position.x, m_position.y, at.x + f.width, at.y + f.height};
    }
    return ui::Rect{};
}

ui::Point GfxLayerStack::LayerPosition(int layer) const
{
    return ValidLayer(layer) ? m_layerPosition[layer] : ui::Point{};
}

void GfxLayerStack::SetLayerPosition(int layer, ui::Point at)
{
    if (ValidLayer(layer))
        m_layerPosition[layer] = at;
}

GfxImageId GfxLayerStack::LayerImage(int layer) const
{
    return ValidLayer(layer) ? m_image[layer] : kNoImage;
}

CQZBitmap* GfxLayerStack::LayerBitmap(int layer) const
{
    return ValidLayer(layer) ? m_bitmap[layer] : nullptr;
}

void GfxLayerStack::MarkDirty(const ui::Rect& area)
{
    m_dirty = m_dirty.IsEmpty() ? area : ui::Union(m_dirty, area);
    if (!m_queued && m_canvas) {
        m_queued = true;
        m_canvas->QueueRedraw(this);
    }
}

// The old area is restored whenever the layer showed anything, also of the other kind: a
// bitmap replaced by a smaller image must not stay behind on the scene.
void GfxLayerStack::SetLayerImage(GfxImageSet* set, GfxImageId id, int layer, int32_t width, int32_t height)
{
    if (!ValidLayer(layer))
        return;
    // One image set serves the whole stack, so a new one also switches the images of the other
    // layers.
    m_imageSet = set;
    if (id != m_image[layer]) {
        const bool held = m_image[layer] != kNoImage || m_bitmap[layer] != nullptr;
        const ui::Rect before = LayerRect(layer);
        m_image[layer] = id;
        m_bitmap[layer] = nullptr;
        const ui::Rect after = LayerRect(layer);
        MarkDirty(!held ? after : id == kNoImage ? before : ui::Union(before, after));
    }
    SetSize(width, height);
}

void GfxLayerStack::SetLayerBitmap(CQZBitmap* bitmap, int layer, int32_t width, int32_t height)
{
    if (!ValidLayer(layer))
        return;
    if (bitmap != m_bitmap[layer]) {
        const bool held = m_image[layer] != kNoImage || m_bitmap[layer] != nullptr;
        const ui::Rect before = LayerRect(layer);
        m_bitmap[layer] = bitmap;
        // A layer shows either a bitmap or an image, so setting one drops the other.
        m_image[layer] = kNoImage;
        const ui::Rect after = LayerRect(layer);
        // A layer that was empty marks its new area, an emptied one its old area. Without a fixed
        // size, a 40 x 40 bitmap replaced by a 20 x 20 one at the same place marks the full 40 x
        // 40.
        MarkDirty(!held ? after : bitmap == nullptr ? before : ui::Union(before, after));
    }
    SetSize(width, height);
}

void GfxLayerStack::MoveTo(ui::Point at)
{
    const int32_t dx = at.x - m_position.x, dy = at.y - m_position.y;
    if (dx == 0 && dy == 0)
        return;
    // Marks the old place; the second Redraw below adds the new one. Both are needed because
    // LayerRect knows only the current positions.
    Redraw();
    for (ui::Point& p : m_layerPosition)
        p = ui::Point{p.x + dx, p.y + dy};
    if (!m_fixed.IsEmpty())
        m_fixed = m_fixed.Offset(dx, dy);
    m_position = at;
    Redraw();
}

void GfxLayerStack::Redraw()
{
    for (int layer = 0; layer < kLayers; ++layer) {
        // Empty layers are passed over, as a fixed size would give them an area too.
        if (m_image[layer] != kNoImage || m_bitmap[layer]) {
            m_dirty = ui::Union(m_dirty, LayerRect(layer));
        }
    }
    if (!m_queued && m_canvas) {
        m_queued = true;
        m_canvas->QueueRedraw(this);
    }
}

void GfxLayerStack::Clear()
{
    // Has to come first: once the layers are emptied, Redraw finds no area to mark.
    Redraw();
    for (int layer = 0; layer < kLayers; ++layer) {
        m_image[layer] = kNoImage;
        m_bitmap[layer] = nullptr;
    }
}

void GfxLayerStack::SetSize(int32_t width, int32_t height)
{
    if (width <= 0 || height <= 0)
        return;
    Redraw();
    m_fixed = ui::Rect::FromXywh(m_position.x, m_position.y, width, height);
}

ui::Rect GfxLayerStack::AreaMeeting(const ui::Rect& area) const
{
    ui::Rect meeting;
    for (int layer = 0; layer < kLayers; ++layer) {
        if (m_image[layer] == kNoImage && !m_bitmap[layer])
            continue;
        meeting = ui::Union(meeting, ui::Intersect(LayerRect(layer), area));
    }
    return meeting;
}

void GfxLayerStack::Draw(ui::Dc& dc, const ui::Rect& clip)
{
    if (!m_visible || clip.IsEmpty())
        return;
    for (int layer = kLayers - 1; layer >= 0; --layer) {
        const ui::Point at = m_layerPosition[layer];
        // The clip in the layer's own coordinates: a clip starting at x = 30 over a layer at x =
        // 10 starts at 20 in its bitmap.
        const ui::Rect source = clip.Offset(-at.x, -at.y);
        if (m_bitmap[layer]) {
            m_bitmap[layer]->Draw(dc, clip.left, clip.top, source, m_imageSet);
        } else if (m_image[layer] != kNoImage && m_imageSet) {
            m_imageSet->DrawFramePart(dc, m_image[layer], clip.TopLeft(), source, m_transparent);
        }
    }
}
