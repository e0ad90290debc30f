#pragma once
// The pieces of every deal and muck animation: a card flying between two points, and a
// sequence that lands its last picture when the table ends its animations at once (a plain
// sequence would stop half-way) but lands nothing once cancelled.
#include <functional>

#include "gfx/canvas.h"
#include "gfx/event_kinds.h"
#include "table/model/seat_places.h"

class DealSequence final : public EventSequence {
public:
    DealSequence(GfxCanvas* canvas, std::function<void()> land) : EventSequence(canvas), m_land(std::move(land)) {}
    bool Finish() override
    {
        if (IsActive() && m_land)
            m_land();
        return false;
    }

private:
    std::function<void()> m_land;
};

// The flying card (HoldemCardsDown frame 18) from one point to another in the table's steps;
// offset moves the landing point.
CQZEvent* CardFlight(GfxCanvas& canvas, const seats::Point& from, const seats::Point& to);
