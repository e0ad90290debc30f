#pragma once
// Where a table window puts its controls, sprites and labels: points, rectangles, pictures,
// captions and targets as data, read by the window and available to the skin generator.
// Points are top-left corners in window pixels, rectangles (left, top, right, bottom).
#include <array>
#include <cstdint>

#include "platform/ui/geometry.h"
#include "platform/ui/messages.h"

namespace ui {
class Font;
}

namespace tablelayout {

// The pot stacks (0-5), the board's card slots (6-10), the two side pots (11-14, 15-18), the
// pot box (19) and the three pot labels (20-22).
inline constexpr std::array<ui::Point, 23> kPoints = {{
    {319, 177}, {346, 177}, {373, 177}, {400, 177}, {427, 177}, {454, 177}, {265, 219}, {319, 219},
    {373, 219}, {427, 219}, {481, 219}, {208, 222}, {234, 222}, {234, 245}, {208, 245}, {533, 222},
    {559, 222}, {559, 245}, {533, 245}, {339, 78},  {346, 160}, {211, 207}, {528, 207},
}};
inline constexpr int kFirstCardSlot = 6;
inline constexpr int kCardSlots = 5;
inline constexpr int kPotBoxPoint = 19;
inline constexpr int kPotLabelPoint = 20;

// Picture ids of the image set.
inline constexpr int32_t kActionFace = 0x6002D;
inline constexpr int32_t kActionFacePressed = 0x6002E;
// How many pixels smaller an action caption's font may get to stay on one line.
inline constexpr int32_t kActionCaptionSmaller = 3;
inline constexpr int32_t kPotBox = 0x100000;
inline constexpr int32_t kTickerStrip = 0x110000;
// The seat's note marker: the chips sheet's first frame (11 x 14), drawn above the plates
// (canvas group 11; the plates are in 12).
inline constexpr int32_t kNoteIconFrame = 0;
inline constexpr int kNoteIconGroup = 11;

// The four action buttons; the fourth is placed by the query code.
inline constexpr std::array<ui::Point, 4> kActionButtons = {{{206, 526}, {337, 526}, {468, 526}, {0, 0}}};

// Window messages of the table (WM_APP + n).
inline constexpr uint32_t kActionMessage = ui::AppMessage(12);
inline constexpr uint32_t kCloseMessage = ui::AppMessage(7);
inline constexpr uint32_t kNotImplementedMessage = ui::AppMessage(8);
inline constexpr uint32_t kSidePanelMessage = ui::AppMessage(9);
inline constexpr uint32_t kReservedMessage = ui::AppMessage(15);
inline constexpr uint32_t kInfoPageMessage = ui::AppMessage(16);
inline constexpr uint32_t kRakeMessage = ui::AppMessage(19);
inline constexpr uint32_t kPreviousHandMessage = ui::AppMessage(21);
inline constexpr uint32_t kContactManagerMessage = ui::AppMessage(22);
inline constexpr uint32_t kChipsMessage = ui::AppMessage(30);
inline constexpr uint32_t kTableMenuMessage = ui::AppMessage(31);
inline constexpr uint32_t kRebuyAnswerMessage = ui::AppMessage(34);
inline constexpr uint32_t kTourneyInfoMessage = ui::AppMessage(58);
inline constexpr uint32_t kManagerAnswerMessage = ui::AppMessage(73);
// Our own: a control's message for the frame (wparam), passed on through the host.
inline constexpr uint32_t kForwardToFrame = ui::AppMessage(0x100);

// Control ids of the window.
enum : uint32_t {
    kSitOutBox = 1040,
    kAutoPostBox = 1041,
    kMuckBox = 1042,
    kBestHandLabel = 1048,
    kNameLabel = 1049,
    kMoneyLabel = 1050,
    kReplayPlay = 1063,
    kReplayNextFrame = 1064,
    kReplayBackFrame = 1065,
    kReplayRewind = 1068,
    kReplayFastForward = 1069,
    kReplayNextHand = 1070,
    kReplayPrevHand = 1071,
    kReplayStop = 1072,
    kWaitBigBlindBox = 1114,
    kReplayHandList = 1158,
};

struct BoxPlace {
    uint32_t id;
    ui::Rect rect;
};
// The boxes on the left are wider than the dialog's 109 and 119 pixels: our font is wider than
// the one those were measured for, and the strip is free up to the action buttons.
inline constexpr BoxPlace kAutoPost = {kAutoPostBox, {7, 485, 7 + 150, 485 + 26}};
inline constexpr BoxPlace kWaitBigBlind = {kWaitBigBlindBox, {206, 514, 206 + 164, 514 + 18}};
inline constexpr BoxPlace kSitOut = {kSitOutBox, {7, 457, 7 + 150, 457 + 24}};
inline constexpr BoxPlace kMuck = {kMuckBox, {7, 514, 7 + 150, 514 + 26}};

// The replay controls, in the bottom strip below the seats: the buttons in a row, the hand list
// under them (left of the menu button) and the frame counter at the strip's left.
// "RW" and "<" show with the others: hidden, their rewind and step back could not be reached.
struct ReplayButton {
    uint32_t id;
    const char* caption;
    ui::Rect rect;
};
inline constexpr std::array<ReplayButton, 8> kReplayControls = {{
    {kReplayPlay, "Play", {166, 514, 216, 538}},
    {kReplayStop, "Stop", {220, 514, 270, 538}},
    {kReplayRewind, "RW", {274, 514, 310, 538}},
    {kReplayBackFrame, "<", {314, 514, 340, 538}},
    {kReplayNextFrame, "Next Frame", {344, 514, 424, 538}},
    {kReplayFastForward, "Fast Forward", {428, 514, 520, 538}},
    {kReplayPrevHand, "Prev Hand", {524, 514, 600, 538}},
    {kReplayNextHand, "Next Hand", {604, 514, 680, 538}},
}};
inline constexpr ui::Rect kReplayHandListRect = {166, 546, 436, 570};
// "Frame Number", a blank line and the frame's index and the last index.
inline constexpr ui::Rect kReplayCounterRect = {4, 514, 160, 558};

// Labels of the scene.
// The most the felt's banner takes (it sizes to its text within it): between the pot box and
// the board, as wide as the middle where no seat's chips reach; (263, 140)-(530, 185) met them.
inline constexpr ui::Rect kStatusLine = {308, 134, 478, 218};
inline constexpr ui::Rect kBottomLine = {129, 555, 594, 570};
inline constexpr ui::Rect kPotCaption = {341, 78, 451, 94};
inline constexpr ui::Rect kPotAmount = {341, 91, 451, 106};
inline constexpr ui::Rect kTotalCaption = {341, 104, 451, 120};
inline constexpr ui::Rect kTotalAmount = {341, 118, 451, 133};
inline constexpr ui::Size kBetLabel = {40, 20};
inline constexpr ui::Size kMainPotLabel = {100, 20};
inline constexpr ui::Size kSidePotLabel = {50, 20};

// Window labels.
inline constexpr ui::Rect kHandLabel = {282, 0, 514, 16};
inline constexpr ui::Rect kPreviousHandLabel = {282, 17, 514, 33};
// Ends 8 pixels short of the Menu button (597): the text stops at the strip's end, not under it.
inline constexpr ui::Rect kTickerRect = {129, 555, 589, 572};
inline constexpr uint32_t kTickerMenuMask = 58;
inline constexpr ui::Rect kSuggestionSmallScreen = {336, 35, 460, 51};
inline constexpr ui::Rect kSuggestionLargeScreen = {2, 550, 126, 565};
inline constexpr ui::Rect kNameRect = {685, 456, 771, 471};
inline constexpr ui::Rect kMoneyRect = {685, 499, 771, 512};
inline constexpr ui::Rect kBestHandRect = {665, 515, 790, 571};
// The own avatar shows its portrait only (the left end of the avatar's plate), so that the
// own-player area never reads as one more seat.
inline constexpr ui::Rect kSeatImageRect = {714, 470, 742, 498};

// Who a skin button posts to, and when it exists.
enum class Target { kFrame, kTable };
enum class Shown {
    kAlways,
    kTourneyInfo, // not in a replay, multi-table tourney with a tourney id
    kLive, // not in a replay
    kRealRing, // created and shown at real-money ring tables only
    kChips, // created at tables of type 0, 1 and 2, hidden
};
struct SkinButton {
    ui::Point at;
    int32_t normal;
    int32_t pressed;
    Target target;
    uint32_t message;
    bool windowParam; // the parameter is the table window
    Shown shown;
    int32_t otherNormal = -1; // a second pair of faces
    int32_t otherPressed = -1;
};
inline constexpr std::array<SkinButton, 9> kSkinButtons = {{
    {{2, 2}, 0x6003F, 0x60040, Target::kFrame, ui::AppMessage(6), false, Shown::kAlways},
    {{114, 1}, 0x6003B, 0x6003C, Target::kTable, kTourneyInfoMessage, false, Shown::kTourneyInfo},
    {{2, 27}, 0x60035, 0x60036, Target::kTable, kCloseMessage, false, Shown::kAlways},
    {{682, 2}, 0x6002F, 0x60030, Target::kTable, kContactManagerMessage, false, Shown::kLive},
    {{682, 27}, 0x6003D, 0x6003E, Target::kTable, kSidePanelMessage, true, Shown::kLive},
    {{752, 52}, 0x70012, 0x70012, Target::kTable, kRakeMessage, true, Shown::kRealRing},
    {{7, 55}, 0x70015, 0x70016, Target::kTable, kChipsMessage, true, Shown::kChips, 0x70014, 0x70016},
    {{677, 473}, 0x60037, 0x60038, Target::kTable, kChipsMessage, false, Shown::kChips},
    {{597, 554}, 0x60039, 0x6003A, Target::kTable, kTableMenuMessage, true, Shown::kAlways},
}};
// The buttons' object names, in the same order: what scripts and tests find them by.
inline constexpr std::array<const char*, kSkinButtons.size()> kSkinButtonNames = {
    "lobbyButton", "tourneyInfoButton", "closeButton",     "contactButton", "sidePanelButton",
    "rakeButton",  "chipsButton",       "moreChipsButton", "menuButton"};

// Screens up to these sizes get the small-screen placements.
inline constexpr ui::Size kSmallScreen = {800, 600};
inline constexpr ui::Size kMoveScreen = {1152, 864};
inline constexpr ui::Point kSmallScreenPlace = {0, 1};
// The chat window's middle on a small screen: on the felt below the board, its frame above the
// lower seats' plates and clear of the side ones.
inline constexpr ui::Point kSmallScreenChatMiddle = {397, 365};

// The skin's shared font n, or the default font before the skin's fonts are made.
const ui::Font* SkinFont(int n);

} // namespace tablelayout
