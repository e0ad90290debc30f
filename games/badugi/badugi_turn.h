#pragma once
// What a Badugi table shows at a seat's turn: the player's own turn blinks the frame around
// his cards in the pick area, unless the Draw button already blinks; a seated replay follows
// every seat as the own one; a watcher's replay rings the seat's cards. Qt-free.

namespace badugi {

struct TurnShow {
    bool popUp = false; // the window comes to the front
    bool glow = false; // the seat's turn sprite: the glow around its plate
    bool pickFrame = false; // the frame around the own cards in the pick area blinks
    bool watcherRing = false; // the seat's second turn sprite blinks the watcher's picture
};

TurnShow TurnOn(bool ownSeat, bool seated, bool replay, bool ownCards, bool drawArmed);

} // namespace badugi
