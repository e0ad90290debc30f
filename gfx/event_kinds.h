#pragma once
// The kinds of animation step: layer changes, moves drawn as floating sprites, sequences,
// groups, frame animations, delays, label changes and sounds.
#include <array>
#include <string>

#include "framework/tstring.h"
#include "gfx/event.h"
#include "gfx/image_set.h"

class CQZBitmap;
class GfxLabel;
class GfxLayerStack;

// Sets layers (image and bitmap) and the visibility of one stack, once.
class LayerSetEvent : public CQZEvent {
public:
    LayerSetEvent(GfxCanvas* owner, GfxLayerStack* stack, GfxImageSet* set);
    // Layer gets this image (and no bitmap).
    void SetLayer(int layer, GfxImageId id);
    // Layer gets this bitmap (and no image); null empties it.
    void SetLayerBitmap(int layer, CQZBitmap* bitmap);
    // -1 keeps, 0 hides, above 0 shows.
    void SetVisibility(int visibility) { m_visibility = visibility; }

    bool Step() override;
    void Reset() override {}
    // Ending at once still leaves the stack as the step would have.
    bool Finish() override { return Run(); }

private:
    static constexpr int kLayers = 14;
    GfxLayerStack* m_stack;
    GfxImageSet* m_set;
    std::array<GfxImageId, kLayers> m_ids;
    std::array<CQZBitmap*, kLayers> m_bitmaps = {};
    std::array<bool, kLayers> m_changed = {};
    int m_visibility = -1;
};

// A picture (a bitmap, or else an image id) flying from (x0, y0) to (x1, y1) in a number of
// frames, drawn through the canvas's floating sprites.
class MoveEvent : public CQZEvent {
public:
    MoveEvent(GfxCanvas* owner, CQZBitmap* bitmap, GfxImageId id, int32_t x0, int32_t y0, int32_t x1, int32_t y1,
              int32_t steps);
    bool Step() override;
    void Reset() override;

    // Callers may set the course themselves instead of Reset.
    void SetCourse(float x, float y, float dx, float dy, int32_t steps)
    {
        m_x = x;
        m_y = y;
        m_dx = dx;
        m_dy = dy;
        m_steps = steps;
    }

private:
    CQZBitmap* m_bitmap;
    GfxImageId m_id;
    int32_t m_x0, m_y0, m_x1, m_y1;
    float m_dx = 0, m_dy = 0, m_x = 0, m_y = 0;
    int32_t m_steps;
    int32_t m_current = 0;
};

// Children one after another; the next starts in the frame after its predecessor ended.
class EventSequence : public CQZEvent {
public:
    static constexpr int kMaxChildren = 50;
    explicit EventSequence(GfxCanvas* owner, bool loop = false) : CQZEvent(owner), m_loop(loop) {}
    ~EventSequence() override;
    // Takes the child; a child beyond the limit is deleted and false returned.
    bool Add(CQZEvent* child);
    bool Step() override;
    void Reset() override;
    // Ends the children not yet run, in their order, so that what they set lands.
    bool Finish() override;
    int Count() const { return m_count; }

private:
    std::array<CQZEvent*, kMaxChildren> m_children = {};
    int m_count = 0;
    int m_current = 0;
    bool m_loop;
};

// Children side by side.
class EventGroup : public CQZEvent {
public:
    static constexpr int kMaxChildren = 100;
    explicit EventGroup(GfxCanvas* owner, bool loop = false) : CQZEvent(owner), m_loop(loop) {}
    ~EventGroup() override;
    // Takes the child into a free place; beyond the limit it is deleted and false returned.
    bool Add(CQZEvent* child);
    bool Step() override;
    void Reset() override;
    // Ends every child, so that a flight held in the group lands when the table finishes events.
    bool Finish() override;
    int Count() const { return m_count; }

private:
    std::array<CQZEvent*, kMaxChildren> m_children = {};
    int m_count = 0;
    bool m_loop;
};

// Shows images in one layer of a stack at given frames; frames without an image hold.
class CQZEvtAnimate : public CQZEvent {
public:
    static constexpr int kMaxFrames = 100;
    CQZEvtAnimate(GfxCanvas* owner, GfxLayerStack* stack, GfxImageSet* set, int layer, bool loop);
    // Frame i shows this image (-1 clears the layer).
    void SetFrame(int frame, GfxImageId id);
    bool Step() override;
    void Reset() override { m_current = 0; }
    bool Finish() override;

private:
    GfxLayerStack* m_stack;
    GfxImageSet* m_set;
    std::array<GfxImageId, kMaxFrames> m_ids;
    std::array<bool, kMaxFrames> m_flags = {};
    int m_last = -1;
    int m_current = -1;
    int m_layer;
    bool m_loop;
};

// Runs its child after a delay in milliseconds of the monotonic clock.
class CQZTimeEvent : public CQZEvent {
public:
    CQZTimeEvent(GfxCanvas* owner, CQZEvent* child, uint32_t delayMs);
    ~CQZTimeEvent() override;
    bool Step() override;
    void Reset() override { m_started = false; }
    bool Finish() override;

private:
    CQZEvent* m_child;
    uint32_t m_delay;
    int64_t m_remaining = 0;
    bool m_started = false;
    uint32_t m_lastTick = 0;
};

// Sets a label's text and/or shows or hides it, once.
class CQZEvtLabel : public CQZEvent {
public:
    CQZEvtLabel(GfxCanvas* owner, GfxLabel* label);
    void SetText(const TString& text)
    {
        m_text = text;
        m_setText = true;
    }
    void SetShow(bool visible)
    {
        m_visible = visible;
        m_show = true;
    }
    bool Step() override;
    void Reset() override {}
    // Ending at once still shows the label as the step would have.
    bool Finish() override { return Run(); }

private:
    GfxLabel* m_label;
    TString m_text;
    bool m_setText = false;
    bool m_show = false;
    bool m_visible = false;
};

struct SoundClip {
    std::string file;
};

// Plays a sound file, once, without waiting for it.
class CQZEvtSound : public CQZEvent {
public:
    CQZEvtSound(GfxCanvas* owner, SoundClip clip) : CQZEvent(owner), m_clip(std::move(clip)) {}
    bool Step() override;
    void Reset() override {}

private:
    SoundClip m_clip;
};
