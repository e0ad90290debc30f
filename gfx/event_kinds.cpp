/*
 * Implements the kinds of animation step: changing layers, moving a picture, playing frames,
 * delaying a child, setting a label, playing a sound, and running children one after another or
 * together. Step returns true while more is wanted; the layer, label and sound kinds do their work
 * in one step and return false. Sequences, groups and delays own their children and drive them
 * through Run, which leaves an ended child inactive. A looping container must therefore activate a
 * child as well as reset it.
 */
#include "gfx/event_kinds.h"

#include <cmath>

#include "gfx/canvas.h"
#include "gfx/label.h"
#include "gfx/layer_stack.h"
#include "platform/sys/clock.h"
#include "platform/ui/sound.h"

// ---- LayerSetEvent -------------------------------------------------------------------------

LayerSetEvent::LayerSetEvent(GfxCanvas* owner, GfxLayerStack* stack, GfxImageSet* set)
    : CQZEvent(owner), m_stack(stack), m_set(set)
{
    m_ids.fill(kNoImage);
}

void LayerSetEvent::SetLayer(int layer, GfxImageId id)
{
    if (layer < 0 || layer >= kLayers)
        return;
    // An image id and a bitmap exclude each other on a layer: setting one clears the other, so the
    // last call wins.
    m_ids[size_t(layer)] = id;
    m_bitmaps[size_t(layer)] = nullptr;
    m_changed[size_t(layer)] = true;
}

void LayerSetEvent::SetLayerBitmap(int layer, CQZBitmap* bitmap)
{
    if (layer < 0 || layer >= kLayers)
        return;
    m_ids[size_t(layer)] = kNoImage;
    m_bitmaps[size_t(layer)] = bitmap;
    m_changed[size_t(layer)] = true;
}

bool LayerSetEvent::Step()
{
    if (!m_stack)
        return false;
    // -1 leaves the stack's visibility alone; 0 hides it and a positive value shows it.
    if (m_visibility != -1) {
        m_stack->SetVisible(m_visibility > 0);
        m_stack->Redraw();
    }
    for (int layer = 0; layer < kLayers; ++layer) {
        // Layers that were never set keep their picture, so one event can change a single layer.
        if (!m_changed[size_t(layer)])
            continue;
        m_stack->SetLayerImage(m_set, m_ids[size_t(layer)], layer, 0, 0);
        m_stack->SetLayerBitmap(m_bitmaps[size_t(layer)], layer, 0, 0);
    }
    return false;
}

// ---- MoveEvent -----------------------------------------------------------------------------

MoveEvent::MoveEvent(GfxCanvas* owner, CQZBitmap* bitmap, GfxImageId id, int32_t x0, int32_t y0, int32_t x1, int32_t y1,
                     int32_t steps)
    : CQZEvent(owner), m_bitmap(bitmap), m_id(id), m_x0(x0), m_y0(y0), m_x1(x1), m_y1(y1), m_steps(steps)
{
    Reset();
}

void MoveEvent::Reset()
{
    m_current = 0;
    // From x 100 to 160 in 4 steps the delta is 15, and the positions are 115, 130, 145 and 160;
    // the start itself is not drawn. The test avoids dividing by zero.
    m_dx = m_steps > 0 ? float(m_x1 - m_x0) / float(m_steps) : 0.0f;
    m_dy = m_steps > 0 ? float(m_y1 - m_y0) / float(m_steps) : 0.0f;
    m_x = float(m_x0);
    m_y = float(m_y0);
}

namespace {
// Truncation toward zero, kept inside the 32-bit range.
int32_t Truncate(float v)
{
    // Converting NaN or an out-of-range float to an integer is undefined in C++, so these cases
    // are settled before the cast.
    if (!std::isfinite(v))
        return 0;
    // 2147483520 is the largest float below 2^31; the next one up would already overflow.
    if (v >= 2147483520.0f)
        return INT32_MAX;
    if (v <= -2147483520.0f)
        return INT32_MIN;
    return int32_t(v);
}
} // namespace

bool MoveEvent::Step()
{
    if (m_steps < 1 || m_current >= m_steps)
        return false;
    // The position advances even when nothing can be drawn, so the move keeps its duration when no
    // sprite slot is free.
    m_x += m_dx;
    m_y += m_dy;
    ++m_current;
    GfxCanvas* canvas = Owner();
    if (canvas && canvas->FloatingEnabled() && (m_bitmap || m_id != kNoImage)) {
        if (GfxFloatSprite* slot = canvas->TakeFloatSlot()) {
            slot->SetPosition(Truncate(m_x), Truncate(m_y));
            if (m_bitmap)
                slot->SetBitmap(m_bitmap);
            else
                slot->SetImageId(canvas->ImageSet(), m_id);
            slot->SetState(GfxFloatSprite::kDraw);
        }
    }
    // The last position also returns true, so that it counts as a frame; the call after it ends
    // the event.
    return true;
}

// ---- EventSequence -------------------------------------------------------------------------

EventSequence::~EventSequence()
{
    for (CQZEvent*& child : m_children) {
        delete child;
        child = nullptr;
    }
}

bool EventSequence::Add(CQZEvent* child)
{
    if (!child)
        return false;
    // The sequence takes the child even when it is full, so after a false return the caller must
    // not use or delete it.
    if (m_count >= kMaxChildren) {
        delete child;
        return false;
    }
    m_children[size_t(m_count++)] = child;
    return true;
}

bool EventSequence::Step()
{
    if (m_count == 0 || m_current >= m_count)
        return false;
    CQZEvent*& child = m_children[size_t(m_current)];
    if (child && child->Run())
        return true;
    if (child) {
        if (m_loop) {
            child->SetActive(true);
            child->Reset();
        } else {
            delete child;
            child = nullptr;
        }
    }
    // The next child gets its first step on the next call, so a child that ends at once still uses
    // up one step of the sequence.
    ++m_current;
    if (m_current < m_count)
        return true;
    if (!m_loop)
        return false;
    m_current = 0;
    return true;
}

bool EventSequence::Finish()
{
    if (!IsActive())
        return false;
    bool any = false;
    // Finish stands left of the || so that it runs for each remaining child, even once an earlier
    // one has returned true.
    for (int i = m_current; i < m_count; ++i)
        if (CQZEvent* child = m_children[size_t(i)])
            any = child->Finish() || any;
    m_current = m_count;
    SetActive(false);
    return any;
}

void EventSequence::Reset()
{
    // Without looping, ended children are already deleted and cannot be replayed; just the index
    // goes back, and Step passes over the empty places one per call.
    if (m_loop) {
        for (int i = 0; i < m_count; ++i) {
            if (CQZEvent* child = m_children[size_t(i)]) {
                child->SetActive(true);
                child->Reset();
            }
        }
    }
    m_current = 0;
}

// ---- EventGroup ----------------------------------------------------------------------------

EventGroup::~EventGroup()
{
    for (CQZEvent*& child : m_children) {
        delete child;
        child = nullptr;
    }
}

// Places of ended children are emptied while the group runs; a child added then takes the
// first free place, never one that still holds a running child.
bool EventGroup::Add(CQZEvent* child)
{
    if (!child)
        return false;
    if (m_count < kMaxChildren) {
        for (CQZEvent*& place : m_children) {
            if (place)
                continue;
            place = child;
            ++m_count;
            return true;
        }
    }
    delete child;
    return false;
}

bool EventGroup::Step()
{
    if (m_count == 0)
        return false;
    // m_count drops as children end, so the loop needs the starting number; testing against
    // m_count would leave later children unstepped.
    const int atStart = m_count;
    int seen = 0;
    for (size_t i = 0; i < m_children.size() && seen < atStart; ++i) {
        CQZEvent*& child = m_children[i];
        if (!child)
            continue;
        ++seen;
        if (child->Run())
            continue;
        // A looping group restarts each child as soon as it ends, without waiting for the others,
        // and so keeps wanting more until it is cancelled or finished.
        if (m_loop) {
            child->SetActive(true);
            child->Reset();
        } else {
            delete child;
            child = nullptr;
            --m_count;
        }
    }
    return m_count > 0;
}

bool EventGroup::Finish()
{
    if (!IsActive())
        return false;
    bool any = false;
    for (CQZEvent* child : m_children)
        if (child)
            any = child->Finish() || any;
    // The children stay in their places after this and are deleted by the destructor.
    SetActive(false);
    return any;
}

void EventGroup::Reset()
{
    if (!m_loop)
        return;
    for (CQZEvent* child : m_children) {
        if (child) {
            child->SetActive(true);
            child->Reset();
        }
    }
}

// ---- CQZEvtAnimate -------------------------------------------------------------------------

CQZEvtAnimate::CQZEvtAnimate(GfxCanvas* owner, GfxLayerStack* stack, GfxImageSet* set, int layer, bool loop)
    : CQZEvent(owner), m_stack(stack), m_set(set), m_layer(layer), m_loop(loop)
{
    m_ids.fill(kNoImage);
}

void CQZEvtAnimate::SetFrame(int frame, GfxImageId id)
{
    if (frame < 0 || frame >= kMaxFrames)
        return;
    m_ids[size_t(frame)] = id;
    // The flag tells a frame that was set to kNoImage from one that was never set.
    m_flags[size_t(frame)] = true;
    if (m_last < frame)
        m_last = frame;
}

bool CQZEvtAnimate::Step()
{
    if (m_last == -1 || m_current == m_last)
        return false;
    ++m_current;
    if (m_current < 0 || m_current >= kMaxFrames)
        return false;
    // An unset frame holds the previous picture for one step: with frames 0 and 3 set, picture 0
    // stays through steps 1 and 2.
    if (!m_flags[size_t(m_current)])
        return true;
    if (m_set && m_stack)
        m_stack->SetLayerImage(m_set, m_ids[size_t(m_current)], m_layer, 0, 0);
    if (m_current < m_last)
        return true;
    if (!m_loop)
        return false;
    // The index is raised before use, so -1 makes frame 0 the next one shown.
    m_current = -1;
    return true;
}

bool CQZEvtAnimate::Finish()
{
    // Looping is turned off first, or the stepping would wrap round and not stop at the last
    // frame.
    m_loop = false;
    for (int i = 0; i < kMaxFrames && Step(); ++i) {}
    return true;
}

// ---- CQZTimeEvent --------------------------------------------------------------------------

CQZTimeEvent::CQZTimeEvent(GfxCanvas* owner, CQZEvent* child, uint32_t delayMs)
    : CQZEvent(owner), m_child(child), m_delay(delayMs)
{}

CQZTimeEvent::~CQZTimeEvent()
{
    delete m_child;
}

bool CQZTimeEvent::Step()
{
    if (m_delay == 0)
        return false;
    // The delay counts from the first step, not from construction, so time spent waiting in a
    // sequence is not deducted.
    if (!m_started) {
        m_lastTick = platform::TickCount();
        m_remaining = m_delay;
        m_started = true;
        return true;
    }
    if (m_remaining != 0) {
        const uint32_t now = platform::TickCount();
        // Unsigned subtraction survives the wrap of the tick counter: from 0xFFFFFFF0 to 0x10
        // gives 32 ms.
        m_remaining -= int64_t(uint32_t(now - m_lastTick));
        m_lastTick = now;
        if (m_remaining > 0)
            return true;
        // Zero marks the delay as over: later steps skip the clock and go straight to the child,
        // whose first step comes in this same call.
        m_remaining = 0;
    }
    return m_child ? m_child->Run() : false;
}

bool CQZTimeEvent::Finish()
{
    return m_child ? m_child->Run() : false;
}

// ---- CQZEvtLabel, CQZEvtSound --------------------------------------------------------------

CQZEvtLabel::CQZEvtLabel(GfxCanvas* owner, GfxLabel* label) : CQZEvent(owner), m_label(label)
{}

bool CQZEvtLabel::Step()
{
    if (!m_label)
        return false;
    // Text and visibility are applied independently, so an event can change one and leave the
    // other as it was.
    if (m_setText)
        m_label->SetText(m_text);
    if (m_show) {
        m_label->SetVisible(m_visible);
        m_label->Invalidate();
    }
    return false;
}

bool CQZEvtSound::Step()
{
    ui::PlaySoundFile(m_clip.file);
    return false;
}
