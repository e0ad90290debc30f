#pragma once
// Where Badugi's own pictures lie on the table and which pictures they are: the seats' four
// cards, the player's own large cards in the middle, the card-pick area with its Draw button
// and the draw's labels. Plain data, shared by the model, the sprites and the controls.
#include <array>
#include <cstdint>

#include "table/model/seat_rows.h"

namespace badugi {

constexpr int32_t kHandCards = 4;
constexpr int32_t kDrawRounds = 3;

struct Box {
    int32_t left, top, right, bottom;
    constexpr bool Contains(int32_t x, int32_t y) const { return x >= left && x < right && y >= top && y < bottom; }
};

// Every seat's four cards lie as at an Omaha table (omaha::FaceLayer and the rest).

// The player's own cards, 50 x 70 each: the face in layer 2, the hand mark in layer 1 at
// (1, 41), the selection mark in layer 0. They sit over the pick regions and clear of the
// Draw button, which the table's fifth board place would run into.
constexpr int32_t kOwnCardWidth = 50;
constexpr int32_t kOwnCardHeight = 70;
constexpr int32_t kOwnFaceLayer = 2;
constexpr int32_t kOwnMarkLayer = 1;
constexpr int32_t kOwnSelectLayer = 0;
inline constexpr seats::Point kOwnMarkOffset = {1, 41};
inline constexpr std::array<seats::Point, kHandCards> kOwnCards = {{{263, 219}, {313, 219}, {363, 219}, {413, 219}}};
// The turn frame around the own cards: 5 left of and 6 above the first.
inline constexpr seats::Point kPickFrame = {kOwnCards[0].x - 5, kOwnCards[0].y - 6};

// The pick map and its regions.
inline constexpr Box kPickBounds = {250, 200, 550, 320};
inline constexpr std::array<Box, kHandCards> kCardRegions = {
    {{265, 222, 312, 285}, {317, 222, 362, 285}, {366, 222, 411, 285}, {417, 222, 460, 285}}};
inline constexpr Box kDrawRegion = {467, 219, 535, 287};
constexpr int32_t kRegions = kHandCards + 1;

// The draw's labels.
inline constexpr Box kRoundLabel = {325, 35, 470, 51};
inline constexpr Box kMiddleLabel = {325, 142, 470, 158};
// The hint lies under the own cards, clear of the bottom seats' cards and draw labels.
inline constexpr Box kHintLabel = {263, 293, 535, 309};
constexpr int32_t kButtonLabelInset = 10;
constexpr int32_t kSeatDrawWidth = 55;
constexpr int32_t kSeatDrawHeight = 20;
// The "Draw when it's my turn" box, under the hint: at the bottom strip it lay over the
// action buttons and the advance boxes.
inline constexpr seats::Point kPreSelectPoint = {kHintLabel.left, kHintLabel.bottom + 3};

// Pictures of the image set (sheet in the high half, frame in the low); -1 is none.
constexpr int32_t kNoPicture = -1;
constexpr int32_t kHandMark = 0x80012;
constexpr int32_t kSelectMark = 0x80013;
constexpr int32_t kSeatTurnImage = 0x1B0001;
constexpr int32_t kSecondTurnImage = 0x1B0003;
constexpr int32_t kDrawBlink = 0x60031;
constexpr int32_t kDrawIdle = 0x60032;
constexpr int32_t kDrawArmed = 0x60033;
constexpr int32_t kDrawPressed = 0x60034;

// The player's own large card; none for a code outside 0..51.
int32_t OwnFaceImage(int32_t code);

// Window messages of the pick regions: own card 1 to 4, then the Draw button.
constexpr uint32_t kFirstRegionMessage = 0x8042;
constexpr uint32_t kDrawRegionMessage = 0x8046;
// Timers: the Draw button's blink, the end of the chip collection.
constexpr uint32_t kBlinkTimer = 12345;
constexpr uint32_t kBlinkMs = 500;
constexpr uint32_t kMuckTimer = 8642;
// The pre-selection box's control id.
constexpr uint32_t kPreSelectBox = 1228;

} // namespace badugi
