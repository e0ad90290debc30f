#pragma once
// Which window a table gets, by its game code, on both roads (a table message, a replay
// file); the description a replay's first frames give; where a new table window goes.
// Qt-free: tests and the frame read the same tables.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/ui/geometry.h"
#include "protocol/message.h"

// The eight windows of the four games: fixed limit, and pot or no limit.
enum class TableWindowClass {
    kNone,
    kHoldemFixed, // CHoldemZevozOtructDlg
    kHoldemPNLimit, // CHoldemTablePNLimitDlg
    kOmahaFixed, // COmahaZevozOtructDlg
    kOmahaPNLimit, // COmahaTablePNLimitDlg
    kBadugiFixed, // CBadugiZevozOtructDlg
    kBadugiPNLimit, // CBadugiTablePNLimitDlg
    kSevenCardFixed, // C7CardZevozOtructDlg
    kSevenCardPNLimit, // C7CardTablePNLimitDlg
};

// A live table: the game letter picks the family, and only the family's fixed-limit codes,
// whole and exact, get the fixed-limit window. A replay knows the listed codes only (no
// half-pot Hold'em or Omaha). kNone: no window.
TableWindowClass TableWindowClassOf(std::string_view code, bool replay);
bool IsFixedLimitWindow(TableWindowClass windowClass);
// The window's class name, for logs and tests.
const char* TableWindowClassName(TableWindowClass windowClass);

// The table message a replay describes its table with, from its second frame: the game code
// from "T" when usable, else four-card Omaha when a seat holds a fourth hole card, else
// fixed-limit Hold'em; the seats from "X" (else 9), the type from "Y" (else "REAL"). False
// with fewer than two frames.
bool DescribeReplayTable(const std::vector<CQZMessage>& frames, CQZMessage& description);

// Placement of each new table window below the last one's title bar. Screens narrower than
// 801 or lower than 601 pixels move nothing.
struct CascadeMemory {
    bool remembered = false;
    ui::Rect client; // the last placed window's client area, on the screen
};
// frame: the new window's outer rectangle; client: its client area, both on the screen.
// Returns the outer rectangle to use and remembers the client area it will have.
ui::Rect CascadeTableRect(ui::Size screen, const ui::Rect& frame, const ui::Rect& client, CascadeMemory& memory);
