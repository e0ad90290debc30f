/*
 * Makes a MoveEvent between two scene points, its course and step count taken from CardFlight; the
 * caller must schedule it.
 */
#include "table/scene_flights.h"

#include "table/model/seat_animation_plan.h"

MoveEvent* FlightOf(GfxCanvas* scene, GfxImageId image, seats::Point from, seats::Point to)
{
    const seatanim::Flight f = seatanim::CardFlight(from, to);
    auto* move = new MoveEvent(scene, nullptr, image, from.x, from.y, to.x, to.y, f.steps);
    move->SetCourse(float(from.x), float(from.y), f.dx, f.dy, f.steps);
    return move;
}
