#pragma once
// The rules of a table's side panel without its windows: which chat histories take a line,
// when a player may chat, how far a history is cut back, where a dragged panel docks, what a
// chat line sends and what a profile shows.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/tstring.h"
#include "protocol/message.h"

namespace sidepanel {

// The dealer filters, in the list's order.
enum Filter { kAll = 0, kDealerSummary = 1, kDealerOnly = 2, kNoDealer = 3 };
constexpr int kFilterCount = 4;
inline constexpr std::array<const char*, kFilterCount> kFilterNames = {"All", "Dealer Summary", "Dealer Only",
                                                                       "No Dealer"};
constexpr int kDefaultFilter = kDealerSummary;

// The tabs of the panel.
enum Tab { kManagerTab = 0, kProfileTab = 1, kChatTab = 2 };
constexpr int kTabCount = 3;

constexpr uint32_t kProfileMs = 20000;
constexpr int32_t kDockSnap = 10;
constexpr int32_t kChatInputLimit = 100;

using Targets = std::array<bool, kFilterCount>;
// A dealer line of a level: "All" and "Dealer Only" always, "Dealer Summary" up to level 5,
// "No Dealer" only at level 0.
Targets DealerLineTargets(int32_t level);
// A player's line: every history but "Dealer Only".
Targets ChatLineTargets();

// Chat modes are the table types: 0 real-money ring, 1 play-money ring, 2 and 3 tourneys.
// Without the cashier-available flag a player chats only at play-money ring tables.
bool IsChatBlocked(bool hasPane, bool cashierAvailable, int32_t chatMode);

// The text a chat line sends: blanks trimmed at both ends (empty: nothing is sent).
std::string ChatToSend(std::string_view typed);

struct Rect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    int32_t Width() const { return right - left; }
    int32_t Height() const { return bottom - top; }
    bool operator==(const Rect&) const = default;
};

// Docking states.
enum Dock { kFree = 0, kRight = 1, kLeft = 2 };

struct DockMove {
    int32_t state = kFree;
    bool place = false; // the panel goes to rect
    Rect rect;
};

// A panel dragged to proposed beside the table: it snaps to the table's right edge, or its
// left, when within kDockSnap pixels (tops too); it is placed only when its state changes.
DockMove DockPanel(const Rect& proposed, const Rect& table, int32_t state);
// Where a docked panel sits beside the table (state kRight or kLeft; a free one stays).
Rect DockedRect(const Rect& panel, const Rect& table, int32_t state);

// The profile's captions and values in the order shown: the name ("I12") first, then "I0" to
// "I11" where present.
std::vector<std::pair<const char*, TString>> ProfileLines(const CQZMessage& message);

} // namespace sidepanel
