#pragma once
// Animation steps. A table's 30 ms timer steps its canvas's event list once per frame; an
// event is stepped until it reports that it is done and is then deleted. Events nest
// (sequences, groups, delays); handles cancel them safely even after they have ended.
#include <cstdint>

class GfxCanvas;

class CQZEvent {
public:
    explicit CQZEvent(GfxCanvas* owner) : m_owner(owner) {}
    virtual ~CQZEvent() = default;
    CQZEvent(const CQZEvent&) = delete;
    CQZEvent& operator=(const CQZEvent&) = delete;

    // One step; true while the event wants more.
    virtual bool Step() = 0;
    // Back to the first step.
    virtual void Reset() = 0;
    // To the end at once; the base does nothing.
    virtual bool Finish() { return false; }

    // Steps an active event; an event that ends stays inactive until someone activates it.
    bool Run();

    GfxCanvas* Owner() const { return m_owner; }
    bool IsActive() const { return m_active; }
    void SetActive(bool active) { m_active = active; }
    uint32_t Serial() const { return m_serial; }

private:
    friend class GfxEventList;
    friend class GfxEventHandle;
    GfxCanvas* m_owner;
    bool m_active = true;
    uint32_t m_serial = 0;
};

class GfxEventList;

// What a caller keeps of an added event: cancelling through it is harmless once the event
// has ended or its slot holds another.
class GfxEventHandle {
public:
    GfxEventHandle() = default;
    void Cancel();
    int32_t Slot() const { return m_slot; }
    const CQZEvent* Event() const { return m_event; }
    uint32_t Serial() const { return m_serial; }

private:
    friend class GfxEventList;
    GfxEventList* m_list = nullptr;
    CQZEvent* m_event = nullptr;
    uint32_t m_serial = 0;
    int32_t m_slot = -1;
};

class GfxEventList {
public:
    static constexpr int kSlots = 100;

    GfxEventList() = default;
    ~GfxEventList();
    GfxEventList(const GfxEventList&) = delete;
    GfxEventList& operator=(const GfxEventList&) = delete;

    // Takes the event. A full or frozen list deletes it at once and returns an empty handle.
    GfxEventHandle Add(CQZEvent* event);
    // Runs every event once, deleting those that end; false when frozen or empty.
    bool StepAll();
    // Ends every event at once (Finish, then delete).
    void FinishAll();
    // Deletes every event and refuses later ones.
    void Shutdown();

    int Count() const { return m_count; }
    bool IsFrozen() const { return m_frozen; }
    const CQZEvent* At(int slot) const { return (slot >= 0 && slot < kSlots) ? m_slots[slot] : nullptr; }

private:
    friend class GfxEventHandle;
    CQZEvent* m_slots[kSlots] = {};
    int m_count = 0;
    bool m_frozen = false;
    uint32_t m_serial = 1;
};
