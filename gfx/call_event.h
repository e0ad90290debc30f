#pragma once
// One call at its place in an animation sequence; ending the sequence at once still makes it.
#include <functional>
#include <utility>

#include "gfx/event.h"

class CallEvent final : public CQZEvent {
public:
    CallEvent(GfxCanvas* canvas, std::function<void()> call) : CQZEvent(canvas), m_call(std::move(call)) {}
    bool Step() override
    {
        m_call();
        return false;
    }
    void Reset() override {}
    bool Finish() override { return Run(); }

private:
    std::function<void()> m_call;
};
