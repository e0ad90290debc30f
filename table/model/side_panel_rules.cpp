/*
 * Stateless helpers: a result depends on the arguments and the constants alone, so the caller
 * keeps the docking state and passes it back with the next drag. DockPanel derives the new state
 * from edge distances and leaves the snapped position to DockedRect. ProfileLines pairs message
 * values with captions that are string literals, so the returned pointers stay valid after the
 * call.
 */
#include "table/model/side_panel_rules.h"

#include <cstdio>
#include <cstdlib>

namespace sidepanel {

namespace {

// The position is the number in the message key: entry 0 captions "I0" and entry 11 "I11".
// Reordering the list would put captions on the wrong values.
constexpr std::array<const char*, 12> kProfileCaptions = {"Location: ",
                                                          "Favourite Book: ",
                                                          "Favourite Movie: ",
                                                          "Favourite Quote: ",
                                                          "Hobbies: ",
                                                          "Latest News: ",
                                                          "Web links: ",
                                                          "Brag about your kids: ",
                                                          "Brag about your pets: ",
                                                          "Poker story: ",
                                                          "Gender: ",
                                                          "Age: "};

bool Near(int32_t a, int32_t b)
{
    // Strict comparison: edges 9 pixels apart snap, edges 10 apart do not.
    return std::abs(a - b) < kDockSnap;
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

} // namespace

Targets DealerLineTargets(int32_t level)
{
    Targets t{};
    t[kAll] = true;
    t[kDealerOnly] = true;
    // Level 0 reaches all four histories, level 3 all but "No Dealer", and level 6 only "All" and
    // "Dealer Only".
    t[kDealerSummary] = level <= 5;
    t[kNoDealer] = level == 0;
    return t;
}

Targets ChatLineTargets()
{
    Targets t{};
    t[kAll] = t[kDealerSummary] = t[kNoDealer] = true;
    return t;
}

bool IsChatBlocked(bool hasPane, bool cashierAvailable, int32_t chatMode)
{
    // Without a pane, or with the cashier flag set, the mode is not consulted and nothing is
    // blocked.
    if (!hasPane || cashierAvailable)
        return false;
    return chatMode == 0 || chatMode == 2 || chatMode == 3;
}

std::string ChatToSend(std::string_view typed)
{
    size_t begin = 0, end = typed.size();
    while (begin < end && IsBlank(typed[begin]))
        ++begin;
    // For text of blanks alone the first loop has already brought begin up to end, so this one
    // does not run and the result is empty.
    while (end > begin && IsBlank(typed[end - 1]))
        --end;
    return std::string(typed.substr(begin, end - begin));
}

Rect DockedRect(const Rect& panel, const Rect& table, int32_t state)
{
    // Only the panel's size is used. A 200 x 400 panel beside a table with right 800 and top 50
    // goes to 800, 50, 1000, 450.
    if (state == kRight)
        return Rect{table.right, table.top, table.right + panel.Width(), table.top + panel.Height()};
    if (state == kLeft)
        return Rect{table.left - panel.Width(), table.top, table.left, table.top + panel.Height()};
    return panel;
}

DockMove DockPanel(const Rect& proposed, const Rect& table, int32_t state)
{
    DockMove move;
    const bool tops = Near(proposed.top, table.top);
    if (tops && Near(proposed.left, table.right))
        move.state = kRight;
    else if (tops && Near(proposed.right, table.left))
        move.state = kLeft;
    else
        move.state = kFree;
    // With no change of state, place stays false and rect stays all zero, so rect means something
    // only when place is true.
    if (move.state == state)
        return move;
    move.place = true;
    move.rect = move.state == kFree ? proposed : DockedRect(proposed, table, move.state);
    return move;
}

std::vector<std::pair<const char*, TString>> ProfileLines(const CQZMessage& message)
{
    std::vector<std::pair<const char*, TString>> lines;
    TString value;
    if (message.Get(TString("I12"), value))
        lines.emplace_back("Name: ", value);
    // "I12" lies outside this range, so the name read above is not listed twice.
    for (size_t i = 0; i < kProfileCaptions.size(); ++i) {
        char key[8];
        std::snprintf(key, sizeof key, "I%zu", i);
        if (message.Get(TString(key), value))
            lines.emplace_back(kProfileCaptions[i], value);
    }
    return lines;
}

} // namespace sidepanel
