#pragma once
// Which pictures mark the seat whose turn it is. The game's seat-turn picture is the ring
// around a hand of face-up cards, so it marks the player's own seat, or in a replay any
// seat; another player's seat is marked by the glow around his name plate, where the eye
// finds him. Qt-free.

namespace turns {

struct TurnPictures {
    bool popUp = false; // the window comes to the front
    bool glow = false; // the blinking glow around the seat's plate
    bool ring = false; // the game's seat-turn picture around the seat's cards
};

TurnPictures TableTurn(bool ownSeat, bool replay, bool ownCards);

} // namespace turns
