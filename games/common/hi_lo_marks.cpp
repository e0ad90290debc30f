/*
 * Turns message keys into the marks of a seat's cards and builds the best-hand text. IndexMarks
 * takes card numbers from the values of its keys, while PlaceMarks goes by which keys are present;
 * both start from unmarked cards and let the Add functions merge high and low.
 */
#include "games/common/hi_lo_marks.h"

#include <cstdio>

#include "framework/number_text.h"
#include "protocol/message_field.h"

namespace hilo {
namespace {

TString PlaceKey(char letter, size_t place)
{
    char key[8];
    std::snprintf(key, sizeof key, "%c%zu", letter, place);
    return TString(key);
}

} // namespace

int32_t AddHigh(int32_t mark)
{
    return mark == kMarkLow ? kMarkBoth : kMarkHigh;
}

int32_t AddLow(int32_t mark)
{
    return mark == kMarkHigh ? kMarkBoth : kMarkLow;
}

std::array<int32_t, 4> IndexMarks(const CQZMessage& message)
{
    std::array<int32_t, 4> marks = {kNoMark, kNoMark, kNoMark, kNoMark};
    struct Key {
        const char* name;
        bool low;
    };
    for (const Key& key : {Key{"L0", true}, Key{"L1", true}, Key{"H0", false}, Key{"H1", false}}) {
        const std::optional<int32_t> index = ReadInt<int32_t>(message, key.name, 0, int32_t(marks.size()) - 1);
        if (!index)
            continue;
        // The order of the keys counts: with L0, H0 and H1 all 2, card 2 goes from low to both and
        // then to high alone.
        int32_t& mark = marks[size_t(*index)];
        mark = key.low ? AddLow(mark) : AddHigh(mark);
    }
    return marks;
}

template <size_t N>
bool PlaceMarks(const CQZMessage& message, std::array<int32_t, N>& marks)
{
    // Filled apart from marks, so the caller's array changes only on success. One named place
    // replaces the whole set, clearing the places not named.
    std::array<int32_t, N> found;
    found.fill(kNoMark);
    bool any = false;
    TString text;
    for (size_t k = 0; k < N; ++k)
        if (message.Get(PlaceKey('H', k), text)) {
            found[k] = kMarkHigh;
            any = true;
        }
    for (size_t k = 0; k < N; ++k)
        if (message.Get(PlaceKey('L', k), text)) {
            // The high marks are already in, so a place with both H3 and L3 turns from high to
            // both.
            found[k] = AddLow(found[k]);
            any = true;
        }
    if (any)
        marks = found;
    return any;
}

// The template's body is in this source file, so another array size needs its own instantiation
// here to link.
template bool PlaceMarks<4>(const CQZMessage&, std::array<int32_t, 4>&);
template bool PlaceMarks<7>(const CQZMessage&, std::array<int32_t, 7>&);

TString BestHandText(bool hiLoTable, const TString& high, const TString& low)
{
    TString text(hiLoTable ? "High hand:\n" : "Your best hand:\n");
    text.Append(high);
    if (!low.empty()) {
        text.Append(TString("\nLow hand: "));
        text.Append(low);
    }
    return text;
}

} // namespace hilo
