/*
 * Gives each flight the same seatanim::kFlightSteps steps whatever its distance, so a longer one
 * covers more per step.
 */
#include "games/common/deal_flight.h"

#include "games/common/seat_cards.h"
#include "table/model/seat_animation_plan.h"

CQZEvent* CardFlight(GfxCanvas& canvas, const seats::Point& from, const seats::Point& to)
{
    return new MoveEvent(&canvas, nullptr, seatcards::FlyingCardImage(), from.x, from.y, to.x, to.y,
                         seatanim::kFlightSteps);
}
