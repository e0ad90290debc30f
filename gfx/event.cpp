/*
 * Steps animation events held in a fixed array of slots and deletes each one that ends. The list
 * owns the events added to it. A handle cancels by clearing the event's active flag, and the next
 * StepAll then deletes it, so cancelling during a step does not free a running event.
 */
#include "gfx/event.h"

bool CQZEvent::Run()
{
    if (!m_active)
        return false;
    const bool more = Step();
    if (!more)
        m_active = false;
    return more;
}

void GfxEventHandle::Cancel()
{
    // The slot is compared before the event is dereferenced, as an ended event is already deleted;
    // the serial then exposes a new event at the same address.
    if (m_list && m_event && m_slot >= 0 && m_slot < GfxEventList::kSlots && m_list->m_slots[m_slot] == m_event &&
        m_event->m_serial == m_serial) {
        m_event->m_active = false;
        return;
    }
    m_event = nullptr;
    m_serial = 0;
    m_slot = 0;
}

GfxEventList::~GfxEventList()
{
    Shutdown();
}

GfxEventHandle GfxEventList::Add(CQZEvent* event)
{
    GfxEventHandle handle;
    if (!event)
        return handle;
    if (!m_frozen) {
        for (int i = 0; i < kSlots; ++i) {
            if (m_slots[i])
                continue;
            event->m_serial = m_serial++;
            m_slots[i] = event;
            ++m_count;
            handle.m_list = this;
            handle.m_event = event;
            handle.m_serial = event->m_serial;
            handle.m_slot = i;
            return handle;
        }
    }
    delete event;
    return handle;
}

bool GfxEventList::StepAll()
{
    if (m_frozen || m_count == 0)
        return false;
    const int atStart = m_count;
    int seen = 0;
    for (int i = 0; i < kSlots && seen < atStart; ++i) {
        CQZEvent* event = m_slots[i];
        if (!event)
            continue;
        ++seen;
        if (!event->Run()) {
            // The event may have been removed meanwhile (an event that finishes the list).
            if (m_slots[i] == event) {
                m_slots[i] = nullptr;
                --m_count;
                delete event;
            }
        }
    }
    return true;
}

void GfxEventList::FinishAll()
{
    for (int i = 0; i < kSlots && m_count > 0; ++i) {
        CQZEvent* event = m_slots[i];
        if (!event)
            continue;
        // Emptied before Finish, so that a call back into the list cannot reach and delete this
        // event again.
        m_slots[i] = nullptr;
        --m_count;
        event->Finish();
        delete event;
    }
}

void GfxEventList::Shutdown()
{
    // Frozen first, so an event added while others are being destroyed is refused.
    m_frozen = true;
    for (int i = 0; i < kSlots; ++i) {
        delete m_slots[i];
        m_slots[i] = nullptr;
    }
    m_count = 0;
}
