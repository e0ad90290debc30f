#pragma once
// What a table window does with each server message that names its table: the few control
// types it handles itself, and whether the others go into the hand history first. Qt-free,
// so that the fuzz target and the benchmark drive the same rule as the window.
#include <cstdint>

#include "framework/tstring.h"
#include "protocol/message.h"

namespace tablemsg {

inline constexpr int32_t kNewHand = 0;
inline constexpr int32_t kUserAmount = 1;
inline constexpr int32_t kQuery = 4;
inline constexpr int32_t kEndOfDecision = 32;
inline constexpr int32_t kRingAway = 33;
inline constexpr int32_t kNotice = 36;
inline constexpr int32_t kForcedClose = 37;
inline constexpr int32_t kRake = 46;
inline constexpr int32_t kTourneyAway = 53;
inline constexpr int32_t kLeaveTable = 59;
inline constexpr int32_t kSitOut = 76;

} // namespace tablemsg

namespace tableroute {

enum class Route {
    kIgnore,
    kUserAmount,
    kQuery,
    kEndOfDecision,
    kRingAway,
    kNotice,
    kForcedClose,
    kRake,
    kTourneyAway,
    kDispatch, // recorded (or the open hand closed), then the game's own switch
};

Route RouteOf(int32_t type);

// Table types: 0 real-money ring, 1 play-money ring, 2 multi-table and 3 single-table tourney.
constexpr bool IsTourney(int32_t tableType)
{
    return tableType == 2 || tableType == 3;
}
constexpr bool IsRing(int32_t tableType)
{
    return tableType == 0 || tableType == 1;
}

// What decides whether the player takes part in the table's hands.
struct Participation {
    int32_t ownSeat = -1;
    int32_t seatCount = 0;
    int32_t tableType = 1;
    bool seated = false;
    bool ownSeatSittingOut = false;
};

// A hand is recorded only while this holds; otherwise the open hand is closed.
bool TakesPart(const Participation& p);

// Type 1's "U" in cents: the text before the first "," read exactly (no rounding through a
// double). False when the key is missing.
bool ReadUserAmount(const CQZMessage& message, int32_t& cents);
// Type 1's "R": the exact decimal number before the first ","; false when missing or garbled.
bool ReadSecondValue(const CQZMessage& message, int32_t& value);

} // namespace tableroute
