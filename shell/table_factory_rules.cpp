/*
 * Picks the window for a game code, builds a table message from a replay's frames and places new
 * windows in a cascade. The code's first letter selects a family and the rest selects one of its
 * two windows, with a stricter test of the code for replays. Nothing is kept between calls except
 * the cascade memory, which the caller owns.
 */
#include "shell/table_factory_rules.h"

#include <array>
#include <cstdio>
#include <string>

namespace {

struct Family {
    char letter;
    TableWindowClass fixed;
    TableWindowClass other;
};

// O and L share their windows, as do S and T. The letters must stay in step with the "HOLBST" test
// in DescribeReplayTable.
constexpr std::array<Family, 6> kFamilies = {{
    {'H', TableWindowClass::kHoldemFixed, TableWindowClass::kHoldemPNLimit},
    {'O', TableWindowClass::kOmahaFixed, TableWindowClass::kOmahaPNLimit},
    {'L', TableWindowClass::kOmahaFixed, TableWindowClass::kOmahaPNLimit},
    {'B', TableWindowClass::kBadugiFixed, TableWindowClass::kBadugiPNLimit},
    {'S', TableWindowClass::kSevenCardFixed, TableWindowClass::kSevenCardPNLimit},
    {'T', TableWindowClass::kSevenCardFixed, TableWindowClass::kSevenCardPNLimit},
}};

// The codes a replay opens; the structures after each letter.
bool KnownToReplays(std::string_view code)
{
    // This comes first because substr(1) throws on an empty code.
    if (code.size() != 3)
        return false;
    const std::string_view structure = code.substr(1);
    if (structure == "ST" || structure == "PL" || structure == "NL")
        return true;
    // Half-pot is known for Badugi and the Stud games only.
    return structure == "HL" && (code[0] == 'B' || code[0] == 'S' || code[0] == 'T');
}

} // namespace

TableWindowClass TableWindowClassOf(std::string_view code, bool replay)
{
    if (code.empty() || (replay && !KnownToReplays(code)))
        return TableWindowClass::kNone;
    // "HST" gets the fixed window and "HNL" the other. A live code with a known letter but an
    // unknown ending, such as "HSTX", also gets the other.
    for (const Family& family : kFamilies)
        if (family.letter == code[0])
            return code.size() == 3 && code.substr(1) == "ST" ? family.fixed : family.other;
    return TableWindowClass::kNone;
}

bool IsFixedLimitWindow(TableWindowClass windowClass)
{
    return windowClass == TableWindowClass::kHoldemFixed || windowClass == TableWindowClass::kOmahaFixed ||
           windowClass == TableWindowClass::kBadugiFixed || windowClass == TableWindowClass::kSevenCardFixed;
}

const char* TableWindowClassName(TableWindowClass windowClass)
{
    switch (windowClass) {
    case TableWindowClass::kHoldemFixed: return "CHoldemZevozOtructDlg";
    case TableWindowClass::kHoldemPNLimit: return "CHoldemTablePNLimitDlg";
    case TableWindowClass::kOmahaFixed: return "COmahaZevozOtructDlg";
    case TableWindowClass::kOmahaPNLimit: return "COmahaTablePNLimitDlg";
    case TableWindowClass::kBadugiFixed: return "CBadugiZevozOtructDlg";
    case TableWindowClass::kBadugiPNLimit: return "CBadugiTablePNLimitDlg";
    case TableWindowClass::kSevenCardFixed: return "C7CardZevozOtructDlg";
    case TableWindowClass::kSevenCardPNLimit: return "C7CardTablePNLimitDlg";
    case TableWindowClass::kNone: break;
    }
    return "";
}

bool DescribeReplayTable(const std::vector<CQZMessage>& frames, CQZMessage& description)
{
    if (frames.size() < 2)
        return false;
    const CQZMessage& first = frames[1];
    TString text;
    const std::string code = first.Get("T", text) ? ToStd(text) : std::string();
    // Looser than KnownToReplays: the structure may stand anywhere in the code. "HHL" is kept
    // here, yet the replay lookup gives it no window.
    const bool usable = !code.empty() && std::string_view("HOLBST").find(code[0]) != std::string_view::npos &&
                        (code.find("ST") != std::string::npos || code.find("HL") != std::string::npos ||
                         code.find("PL") != std::string::npos || code.find("NL") != std::string::npos);
    std::string chosen = code;
    if (!usable) {
        chosen = "HST";
        TString card;
        // Cards count from 0, so "U0C3" to "U8C3" are the fourth cards of nine seats. One seat
        // holding the field is enough.
        for (int seat = 0; seat <= 8; ++seat) {
            char key[16];
            std::snprintf(key, sizeof key, "U%dC3", seat);
            if (first.Get(key, card)) {
                chosen = "OST";
                break;
            }
        }
    }
    // Replaces the whole message, so fields the caller had set before are lost.
    description = CQZMessage(first.Type(), first.Name());
    // The room's recordings name the table for the player; else the messages' name.
    TString shown;
    description.Set("N", first.Get("N", shown) && !shown.empty() ? shown : first.Name());
    description.Set("ET", TString(chosen));
    TString value;
    description.Set("M", first.Get("X", value) ? value : TString("9"));
    description.Set("QZ", first.Get("Y", value) ? value : TString("REAL"));
    // Unlike the fields above, "S" has no default and stays absent when the frame lacks it.
    if (first.Get("S", value))
        description.Set("S", value);
    return true;
}

ui::Rect CascadeTableRect(ui::Size screen, const ui::Rect& frame, const ui::Rect& client, CascadeMemory& memory)
{
    // Leaves before the memory is read or written, so a small screen does not disturb the cascade.
    if (screen.cx < 801 || screen.cy < 601)
        return frame;
    ui::Rect placed = frame;
    if (memory.remembered) {
        // Brings the new outer top level with the last client top. With that at 130 and the
        // frame's top at 100, the window moves down 30. If its bottom would then pass the
        // screen's, it stays at its own place and the cascade starts again from there.
        const int32_t dy = memory.client.top - frame.top;
        if (frame.bottom + dy <= screen.cy)
            placed = frame.Offset(0, dy);
    }
    memory.remembered = true;
    // The client area shifts with the frame, so the next window steps from where this one will
    // really be: a client top of 130 moved by 30 is remembered as 160.
    memory.client = client.Offset(placed.left - frame.left, placed.top - frame.top);
    return placed;
}
