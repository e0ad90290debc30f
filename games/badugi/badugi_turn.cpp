/*
 * Maps five flags to the signs of a seat's turn, the first matching case winning.
 */
#include "games/badugi/badugi_turn.h"

namespace badugi {

TurnShow TurnOn(bool ownSeat, bool seated, bool replay, bool ownCards, bool drawArmed)
{
    TurnShow show;
    if (!seated) {
        show.glow = !replay;
        show.watcherRing = replay;
        return show;
    }
    if (!ownSeat && !replay) {
        show.glow = true;
        return show;
    }
    show.popUp = ownCards && !replay;
    // An armed button leaves popUp as set above, with neither glow nor frame.
    if (drawArmed)
        return show;
    show.glow = true;
    show.pickFrame = ownCards || replay;
    return show;
}

} // namespace badugi
