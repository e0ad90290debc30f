/*
 * Carries each redraw from the queues to the window. Compose restores the old areas of queued
 * stacks and labels from the background, then draws again whatever meets them. Update copies those
 * areas from the scene to the display and lays the floating sprites over it, and Present copies
 * the result to the window. Two rectangle lists tie the steps together, m_pending for composed
 * areas and m_floating for sprites, and Present swaps them, so a frame is one Update followed by
 * one Present.
 */
#include "gfx/canvas.h"

#include "platform/ui/debug_output.h"

void GfxCanvas::RectList::Add(const ui::Rect& r)
{
    if (r.IsEmpty())
        return;
    // A label is queued with the area it is then drawn in: an area the last few hold already
    // is copied once.
    constexpr int kLookBack = 16;
    // The intersection equals r only when r lies wholly inside the older area. With 20 areas held,
    // i runs from 19 down to 4.
    for (int i = count - 1; i >= 0 && i >= count - kLookBack; --i)
        if (ui::Intersect(rects[size_t(i)], r) == r)
            return;
    // A full list keeps its 1400 areas and raises the flag; Update and Present then copy the whole
    // canvas, which covers the area that was dropped.
    if (count < kMaxDirty)
        rects[size_t(count++)] = r;
    else
        overflow = true;
}

GfxCanvas::GfxCanvas(const CQZBitmap& background, GfxImageSet* imageSet)
    : m_background(background), m_scene(background), m_display(background), m_width(background.Width()),
      m_height(background.Height()), m_imageSet(imageSet), m_stacks(new GfxLayerStack[kStacks]),
      m_floats(new GfxFloatSprite[kFloatSlots]), m_labels(new GfxLabel[kLabels]),
      m_pending(std::make_unique<RectList>()), m_floating(std::make_unique<RectList>())
{
    // The scene and the display are drawn into: give each its own pixels now, not at the
    // first frame.
    m_scene.Image().detach();
    m_display.Image().detach();
    for (int i = 0; i < kLabels; ++i)
        m_labels[size_t(i)].m_canvas = this;
    ui::DebugOutput("--> Using Optimized graphics lib <--");
}

GfxCanvas::~GfxCanvas()
{
    // Done here because the stacks, floats and labels are declared after m_events and so are
    // destroyed before it; in this body they all still exist.
    m_events.Shutdown();
}

GfxLayerStack* GfxCanvas::AllocLayerStack(int32_t x, int32_t y, int group, bool alwaysRepaint)
{
    if (group < 0 || group >= kGroups || m_givenOut[size_t(group)] >= kStacksPerGroup)
        return nullptr;
    // Stacks are not handed back: m_givenOut only grows. The third stack of group 2 is index 2 *
    // 100 + 2 = 202 of the pool.
    GfxLayerStack& s = Stack(group, m_givenOut[size_t(group)]++);
    s.Redraw(); // a fresh stack has nothing to redraw
    s.m_position = ui::Point{x, y};
    for (ui::Point& p : s.m_layerPosition)
        p = ui::Point{x, y};
    s.m_dirty = ui::Rect{};
    s.m_canvas = this;
    s.m_alwaysRepaint = alwaysRepaint;
    return &s;
}

void GfxCanvas::QueueRedraw(GfxLayerStack* stack)
{
    if (!stack || m_stackQueueCount >= kStacks)
        return;
    m_stackQueue[size_t(m_stackQueueCount++)] = stack;
    m_idle = false;
}

void GfxCanvas::RedrawAllStacks()
{
    for (int group = 0; group < kGroups; ++group)
        for (int i = 0; i < m_givenOut[size_t(group)]; ++i)
            if (Stack(group, i).IsVisible())
                Stack(group, i).Redraw();
}

void GfxCanvas::QueueLabel(GfxLabel* label)
{
    if (!label || m_labelQueueCount >= kLabels)
        return;
    m_labelQueue[size_t(m_labelQueueCount++)] = label;
    m_idle = false;
}

bool GfxCanvas::HasWork() const
{
    // Present leaves the areas that just floated in m_pending, so this holds for one more frame
    // even when no event or queued redraw is left.
    return !m_idle || m_events.Count() > 0 || m_floatCount > 0 || m_pending->count > 0 || m_pending->overflow ||
           m_floating->count > 0 || m_floating->overflow;
}

GfxLabel* GfxCanvas::Label(int index)
{
    return (index >= 0 && index < kLabels) ? &m_labels[size_t(index)] : nullptr;
}

void GfxCanvas::SetLabelsInUse(int count)
{
    // Compose draws labels below this count only. A queued label past it still has its area
    // restored, so its text goes and does not come back.
    m_labelsInUse = count < 0 ? 0 : count > kLabels ? kLabels : count;
}

GfxFloatSprite* GfxCanvas::TakeFloatSlot()
{
    if (m_floatCount >= kFloatSlots)
        return nullptr;
    // Slots are filled in order and drawn in that order, later ones on top. They are freed
    // together in DrawOverlays, so an Update without drawFloating leaves them taken.
    return &m_floats[size_t(m_floatCount++)];
}

void GfxCanvas::AddPending(const ui::Rect& area)
{
    m_pending->Add(area);
}

void GfxCanvas::Update(bool compose, bool drawFloating)
{
    // Steps first and looks at the queues afterwards, so that what an event queues is composed in
    // this same frame.
    const bool stepped = m_events.StepAll();
    const bool queued = m_stackQueueCount > 0 || m_labelQueueCount > 0;
    if (!queued && !stepped && m_floatCount == 0)
        return;
    if (queued) {
        // Without compose the queues and m_idle stay as they are for a later frame; moving sprites
        // are still drawn, over the scene as last composed.
        if (compose)
            Compose();
        else if (!stepped && m_floatCount == 0)
            return;
    }
    ui::Dc display(m_display);
    // The display differs from the scene only where the scene was redrawn or sprites floated,
    // the areas Present copies to the window: only those are copied.
    if (m_pending->overflow || m_floating->overflow) {
        display.BitBlt(0, 0, m_width, m_height, m_scene, 0, 0);
    } else {
        // m_floating holds areas here only when no Present followed the last Update; copying them
        // too wipes those sprites off the display.
        for (const RectList* list : {m_pending.get(), m_floating.get()}) {
            for (int i = 0; i < list->count; ++i) {
                const ui::Rect& r = list->rects[size_t(i)];
                display.BitBlt(r.left, r.top, r.Width(), r.Height(), m_scene, r.left, r.top);
            }
        }
    }
    if (drawFloating)
        DrawOverlays(display);
}

void GfxCanvas::Compose()
{
    ui::Dc scene(m_scene);
    m_restoredCount = 0;
    auto restore = [&](const ui::Rect& r) {
        scene.BitBlt(r.left, r.top, r.Width(), r.Height(), m_background, r.left, r.top);
        m_pending->Add(r);
        // Each queued stack or label adds one area at most, and m_restored has room for 1400 +
        // 100, so the index needs no check.
        if (!r.IsEmpty())
            m_restored[size_t(m_restoredCount++)] = r;
    };
    for (int i = 0; i < m_stackQueueCount; ++i) {
        GfxLayerStack* s = m_stackQueue[size_t(i)];
        restore(s->m_dirty);
        s->m_queued = false;
        s->m_dirty = ui::Rect{};
    }
    for (int i = 0; i < m_labelQueueCount; ++i) {
        GfxLabel* label = m_labelQueue[size_t(i)];
        // Restores where the text was last drawn, or the label's own rectangle if it has not been
        // drawn. With m_drawn cleared below, the label pass tests a queued label by m_rect.
        restore(label->m_drawn.IsEmpty() ? label->m_rect : label->m_drawn);
        label->m_queued = false;
        label->m_drawn = ui::Rect{};
    }
    // Lowest group first, so that group 0 ends on top.
    for (int g = kGroups - 1; g >= 0; --g) {
        // This pass ends before any ordinary stack is drawn, so an always-repaint stack of group 0
        // still lies under an ordinary one of group 13.
        for (int i = 0; i < m_givenOut[size_t(g)]; ++i) {
            GfxLayerStack& s = Stack(g, i);
            if (s.m_alwaysRepaint) {
                s.Draw(scene, s.LayerRect(0));
                // Drawn anew every compose, so it must reach the window every compose too.
                m_pending->Add(s.LayerRect(0));
            }
        }
    }
    for (int g = kGroups - 1; g >= 0; --g) {
        for (int i = 0; i < m_givenOut[size_t(g)]; ++i) {
            GfxLayerStack& s = Stack(g, i);
            // A hidden stack draws nothing.
            if (s.m_alwaysRepaint || !s.m_visible || m_restoredCount == 0)
                continue;
            // The whole stack's area, once: most restored areas lie far from most stacks.
            ui::Rect bounds;
            for (int layer = 0; layer < GfxLayerStack::kLayers; ++layer)
                if (s.m_image[layer] != kNoImage || s.m_bitmap[layer])
                    bounds = ui::Union(bounds, s.LayerRect(layer));
            for (int r = 0; r < m_restoredCount; ++r) {
                // Only a cheap first test: bounds also spans the gaps between layers. With layers
                // at x 0 to 10 and 50 to 60, an area at 20 to 30 passes here, and the empty clip
                // below rejects it.
                if (!ui::Intersects(bounds, m_restored[size_t(r)]))
                    continue;
                // Every layer that meets the restored area is redrawn there, not only the first.
                const ui::Rect clip = s.AreaMeeting(m_restored[size_t(r)]);
                if (!clip.IsEmpty())
                    s.Draw(scene, clip);
            }
        }
    }
    for (int i = 0; i < m_labelsInUse; ++i) {
        GfxLabel& label = m_labels[size_t(i)];
        if (!label.m_visible || label.m_text.length() == 0)
            continue;
        const ui::Rect area = label.m_drawn.IsEmpty() ? label.m_rect : label.m_drawn;
        for (int r = 0; r < m_restoredCount; ++r) {
            if (ui::Intersects(area, m_restored[size_t(r)])) {
                label.Draw(scene); // the whole text: once is enough
                break;
            }
        }
    }
    m_stackQueueCount = 0;
    m_labelQueueCount = 0;
    m_idle = true;
}

void GfxCanvas::DrawOverlays(ui::Dc& display)
{
    for (int i = 0; i < m_floatCount; ++i) {
        GfxFloatSprite& slot = m_floats[size_t(i)];
        if (slot.State() == GfxFloatSprite::kDraw) {
            if (slot.Bitmap()) {
                slot.Bitmap()->Draw(display, slot.X(), slot.Y(), slot.Bitmap()->SizeRect(), m_imageSet);
            } else if (slot.ImageId() != kNoImage && m_imageSet) {
                m_imageSet->DrawFrameTransparent(display, slot.ImageId(), ui::Point{slot.X(), slot.Y()}, true);
            }
        }
        // A filled slot's area counts even when nothing was drawn from it. Present copies it in
        // this frame and, after the swap, in the next.
        if (slot.State() != GfxFloatSprite::kEmpty)
            m_floating->Add(slot.Rect());
        slot.Empty();
    }
    m_floatCount = 0;
}

void GfxCanvas::Present(ui::Dc& window)
{
    if (m_pending->overflow || m_floating->overflow) {
        window.BitBlt(0, 0, m_width, m_height, m_display, 0, 0);
    } else {
        for (const RectList* list : {m_pending.get(), m_floating.get()}) {
            for (int i = 0; i < list->count; ++i) {
                const ui::Rect& r = list->rects[size_t(i)];
                window.BitBlt(r.left, r.top, r.Width(), r.Height(), m_display, r.left, r.top);
            }
        }
    }
    // What floated this frame is copied once more next frame, which wipes it off the window.
    std::swap(m_pending, m_floating);
    // The overflow flag moves with its list, so when the floating areas overflow, the next frame
    // is copied whole as well.
    m_floating->Clear();
}

// Leaves both lists alone, so painting between frames does not lose an area that Present still has
// to copy.
void GfxCanvas::Paint(ui::Dc& dc, const ui::Rect* area)
{
    if (area)
        dc.BitBlt(area->left, area->top, area->Width(), area->Height(), m_display, area->left, area->top);
    else
        dc.BitBlt(0, 0, m_width, m_height, m_display, 0, 0);
}
