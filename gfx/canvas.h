#pragma once
// The drawing surface of one table window. Three window-size bitmaps: the background
// (felt), the scene (background plus sprites and labels) and the display (scene plus the
// frame's floating sprites, the only source of what reaches the window). Only what was
// queued is restored and redrawn, and only dirty rectangles are copied to the window. Every
// pool has a fixed size; nothing is allocated while frames are drawn.
#include <array>
#include <memory>

#include "gfx/event.h"
#include "gfx/float_sprite.h"
#include "gfx/image_set.h"
#include "gfx/label.h"
#include "gfx/layer_stack.h"
#include "gfx/qz_bitmap.h"

class GfxCanvas {
public:
    static constexpr int kGroups = 14;
    static constexpr int kStacksPerGroup = 100;
    static constexpr int kStacks = kGroups * kStacksPerGroup;
    static constexpr int kLabels = 100;
    static constexpr int kFloatSlots = 100;
    static constexpr int kMaxDirty = 1400;

    GfxCanvas(const CQZBitmap& background, GfxImageSet* imageSet);
    ~GfxCanvas();
    GfxCanvas(const GfxCanvas&) = delete;
    GfxCanvas& operator=(const GfxCanvas&) = delete;

    // The group's next stack at (x, y): group 0 is drawn on top, 13 lowest. Null when the group
    // has given out its 100 stacks or the group does not exist.
    GfxLayerStack* AllocLayerStack(int32_t x, int32_t y, int group, bool alwaysRepaint);
    void QueueRedraw(GfxLayerStack* stack);
    // Every shown stack draws again, as after the image set's sheets changed.
    void RedrawAllStacks();
    void QueueLabel(GfxLabel* label);

    // One frame: steps the events, composes what was queued and draws the floating sprites;
    // then Present copies what changed to the window.
    void Update(bool compose, bool drawFloating);
    void Present(ui::Dc& window);
    // Copies the display (all of it, or one area) to a window that paints.
    void Paint(ui::Dc& dc, const ui::Rect* area = nullptr);
    // Lands every event at once (a new hand, a state change).
    void FinishEvents() { m_events.FinishAll(); }

    GfxEventList& Events() { return m_events; }
    GfxLabel* Label(int index);
    int LabelsInUse() const { return m_labelsInUse; }
    void SetLabelsInUse(int count);
    // The next floating slot of this frame, or null when all are taken.
    GfxFloatSprite* TakeFloatSlot();
    int FloatSlotsFilled() const { return m_floatCount; }
    // A slot filled in this frame, null past the filled ones.
    const GfxFloatSprite* FloatSlot(int index) const
    {
        return index >= 0 && index < m_floatCount ? &m_floats[size_t(index)] : nullptr;
    }
    bool FloatingEnabled() const { return m_floatingEnabled; }
    // An area that must reach the window at the next Present.
    void AddPending(const ui::Rect& area);

    bool IsIdle() const { return m_idle; }
    // The display is the scene as composed: nothing queued, and no flying picture on it from
    // this frame or the last one (the next frame wipes those).
    bool DisplayIsScene() const { return m_idle && m_floatCount == 0 && m_pending->count == 0 && !m_pending->overflow; }
    // Events to step, queued redraws, floating sprites or areas not yet presented: a window
    // keeps its frame timer only while this holds.
    bool HasWork() const;
    int32_t Width() const { return m_width; }
    int32_t Height() const { return m_height; }
    GfxImageSet* ImageSet() const { return m_imageSet; }
    const CQZBitmap& Background() const { return m_background; }
    const CQZBitmap& Scene() const { return m_scene; }
    const CQZBitmap& Display() const { return m_display; }

private:
    struct RectList {
        std::array<ui::Rect, kMaxDirty> rects;
        int count = 0;
        bool overflow = false; // an area did not fit: the whole canvas must be copied
        void Add(const ui::Rect& r);
        void Clear()
        {
            count = 0;
            overflow = false;
        }
    };

    void Compose();
    void DrawOverlays(ui::Dc& display);
    GfxLayerStack& Stack(int group, int index) { return m_stacks[size_t(group * kStacksPerGroup + index)]; }

    CQZBitmap m_background;
    CQZBitmap m_scene;
    CQZBitmap m_display;
    int32_t m_width = 0;
    int32_t m_height = 0;
    GfxImageSet* m_imageSet = nullptr;
    GfxEventList m_events;
    std::unique_ptr<GfxLayerStack[]> m_stacks;
    std::array<int, kGroups> m_givenOut = {};
    std::unique_ptr<GfxFloatSprite[]> m_floats;
    int m_floatCount = 0;
    std::unique_ptr<GfxLabel[]> m_labels;
    int m_labelsInUse = 0;
    std::array<GfxLayerStack*, kStacks> m_stackQueue = {};
    int m_stackQueueCount = 0;
    std::array<GfxLabel*, kLabels> m_labelQueue = {};
    int m_labelQueueCount = 0;
    std::unique_ptr<RectList> m_pending;
    std::unique_ptr<RectList> m_floating;
    std::array<ui::Rect, kStacks + kLabels> m_restored = {};
    int m_restoredCount = 0;
    bool m_idle = true;
    bool m_floatingEnabled = true;
};
