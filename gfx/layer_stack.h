#pragma once
// A sprite of the canvas: up to 14 layers (13 lowest, 0 on top), each a bitmap or an image
// of the image set, drawn at the stack's place. Changing a layer marks the area to redraw and
// queues the stack on its canvas.
#include "gfx/image_set.h"
#include "gfx/qz_bitmap.h"
#include "platform/ui/dc.h"

class GfxCanvas;

class GfxLayerStack {
public:
    static constexpr int kLayers = 14;

    void SetLayerImage(GfxImageSet* set, GfxImageId id, int layer, int32_t width, int32_t height);
    void SetLayerBitmap(CQZBitmap* bitmap, int layer, int32_t width, int32_t height);
    // Marks every layer's area and queues the stack.
    void Redraw();
    // Redraw, then empties every layer.
    void Clear();
    // With both sizes above 0: Redraw, then every layer's area is width x height at the stack.
    void SetSize(int32_t width, int32_t height);
    void Draw(ui::Dc& dc, const ui::Rect& clip);

    ui::Rect LayerRect(int layer) const;
    ui::Point Position() const { return m_position; }
    ui::Point LayerPosition(int layer) const;
    // Moves where a layer's image is drawn; callers Redraw around the move.
    void SetLayerPosition(int layer, ui::Point at);
    // Moves the stack with all its layers; the old and the new areas are redrawn.
    void MoveTo(ui::Point at);
    GfxImageId LayerImage(int layer) const;
    CQZBitmap* LayerBitmap(int layer) const;
    bool IsVisible() const { return m_visible; }
    // Callers Redraw after a change, so that the area is restored.
    void SetVisible(bool visible) { m_visible = visible; }
    bool IsTransparent() const { return m_transparent; }
    void SetTransparent(bool transparent) { m_transparent = transparent; }
    bool IsQueued() const { return m_queued; }
    GfxCanvas* Canvas() const { return m_canvas; }

private:
    friend class GfxCanvas;
    static bool ValidLayer(int layer) { return layer >= 0 && layer < kLayers; }
    void MarkDirty(const ui::Rect& area);
    // The area of the layers that meet a rectangle, or an empty one.
    ui::Rect AreaMeeting(const ui::Rect& area) const;

    ui::Rect m_fixed;
    bool m_transparent = true;
    CQZBitmap* m_bitmap[kLayers] = {};
    GfxImageSet* m_imageSet = nullptr;
    GfxImageId m_image[kLayers] = {kNoImage, kNoImage, kNoImage, kNoImage, kNoImage, kNoImage, kNoImage,
                                   kNoImage, kNoImage, kNoImage, kNoImage, kNoImage, kNoImage, kNoImage};
    GfxCanvas* m_canvas = nullptr;
    ui::Point m_position;
    ui::Point m_layerPosition[kLayers] = {};
    bool m_queued = false;
    bool m_visible = true;
    ui::Rect m_dirty;
    bool m_alwaysRepaint = false;
};
