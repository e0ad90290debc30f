#pragma once
// What the seat animations do, as data a window plays on its scene: the course of a card or
// the dealer marker, the marker's path from seat to seat, the swelling of a new bet amount
// and what a seat's action caption changes. No timers and no drawing here.
#include <cstdint>
#include <vector>

#include "framework/tstring.h"
#include "table/model/seat_model.h"
#include "table/model/seat_places.h"

namespace seatanim {

// Pictures of the image set.
constexpr int32_t kNoImage = -1;
constexpr int32_t kReservedSeatImage = 0xA0000;
constexpr int32_t kActiveSeatImage = 0xA0001;
constexpr int32_t kMarkerImage = 0x8000F;

// A card or the marker flies in five steps of a fifth of the way each.
constexpr int32_t kFlightSteps = 5;
constexpr float kFlightFraction = 0.2f;
// A group of steps run in order holds at most this many (a card's flight takes two: the
// course and the card's picture).
constexpr int32_t kMaxSequenceSteps = 50;
// A bet's pulse joins the caller's group only while that group holds fewer than this.
constexpr int32_t kMaxGroupEvents = 100;
// A seat shows its action caption this long before its name and chips return.
constexpr uint32_t kCaptionMs = 1500;

struct Flight {
    seats::Point from;
    seats::Point to;
    float dx; // per step
    float dy;
    int32_t steps;
};

// The course from one point to another in kFlightSteps steps.
Flight CardFlight(seats::Point from, seats::Point to);

struct MarkerStep {
    enum Kind { kHide, kMove, kShow } kind;
    int32_t seat; // hidden or shown here; a move leaves here
    int32_t next; // a move arrives here
};

// The marker's way from seat to seat, each step to the next seat (after the last, seat 0):
// hidden at the first seat, one move a seat, shown at the target. A target outside the seats
// gives no step (the message is ignored); an origin outside them gives the show alone (the
// marker is placed directly). Never more than kMaxSequenceSteps steps.
std::vector<MarkerStep> MarkerPath(int32_t from, int32_t to, int32_t seatCount);

// The font heights of a bet amount's pulse: up from the base by one a frame for half the
// frames, then down again, ending at the base. Frames: top - base (20 for the bet amount).
class FontPulse {
public:
    static constexpr int32_t kBetBase = 15;
    static constexpr int32_t kBetTop = 35;

    explicit FontPulse(int32_t base = kBetBase, int32_t top = kBetTop, int32_t repeat = 0);
    // The height of the next frame; false once the pulse (and its repeats) ended with it.
    bool Step(int32_t& height);
    int32_t Frames() const { return m_frames; }

private:
    int32_t m_base;
    int32_t m_frames;
    int32_t m_repeat;
    int32_t m_frame = 0;
};

// What a seat's action caption changes besides showing itself.
struct CaptionEffects {
    bool checkSound = false; // "Check" plays its sound (while the table's sound is on)
    bool raisedThisRound = false; // a "Raise" at another seat than the player's own
    bool allIn = false; // the chips label turns "* All In *"
};

// Bet, raise or call by a seat that holds a card and has no chips left (its chips read "0",
// or already "* All In *") is all in; a check never is.
CaptionEffects SeatCaptionEffects(const TString& caption, int32_t seat, int32_t ownSeat, const ZevozOeat& record);

} // namespace seatanim
