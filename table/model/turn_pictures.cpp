/*
 * Turns three facts about the seat to act into flags for its markers.
 */
#include "table/model/turn_pictures.h"

namespace turns {

TurnPictures TableTurn(bool ownSeat, bool replay, bool ownCards)
{
    TurnPictures show;
    if (!ownSeat && !replay) {
        show.glow = true;
        return show;
    }
    // In live play ownCards picks either popUp or glow; a replay gets the ring alone.
    show.popUp = !replay && ownCards;
    show.glow = !replay && !ownCards;
    show.ring = true;
    return show;
}

} // namespace turns
