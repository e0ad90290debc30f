/*
 * Turns the evaluators' packed worths back into words. The high text is chosen by category and
 * takes its ranks from fixed places in counting order, while the low and badugi texts both unpack
 * a row of low ranks. A low or badugi worth of 0 gives an empty string.
 */
#include "server/room/eval/hand_text.h"

#include "server/room/cards/card.h"
#include "server/room/eval/badugi.h"
#include "server/room/eval/high.h"
#include "server/room/eval/low8.h"

namespace room {
namespace {

constexpr const char* kNames[13] = {"Two",  "Three", "Four", "Five",  "Six",  "Seven", "Eight",
                                    "Nine", "Ten",   "Jack", "Queen", "King", "Ace"};
constexpr const char* kPlurals[13] = {"Twos",  "Threes", "Fours", "Fives",  "Sixes", "Sevens", "Eights",
                                      "Nines", "Tens",   "Jacks", "Queens", "Kings", "Aces"};

std::string Name(uint32_t value, int i)
{
    return kNames[RankAt(value, i)];
}
std::string Plural(uint32_t value, int i)
{
    return kPlurals[RankAt(value, i)];
}

// Ranks of a row of low ranks, highest first: "8-6-4-3-A".
std::string LowRanks(uint32_t row)
{
    std::string text;
    for (int low = 12; low >= 0; --low) {
        if (!(row >> low & 1))
            continue;
        if (!text.empty())
            text += '-';
        // Low ranks start at the ace, the letters at the deuce: low 0 becomes 12, the ace, and low
        // 7 becomes 6, the eight.
        text += RankLetter((low + 12) % 13);
    }
    return text;
}

} // namespace

std::string HighText(uint32_t value)
{
    switch (CategoryOf(value)) {
    case kHighCard: return "High Card, " + Name(value, 0);
    case kOnePair: return "One Pair, " + Plural(value, 0);
    // Packed as high pair, low pair, kicker, so the second pair begins at place 2; a full house's
    // pair begins at place 3.
    case kTwoPair: return "Two Pair, " + Plural(value, 0) + " and " + Plural(value, 2);
    case kThreeOfAKind: return "Three of a Kind, " + Plural(value, 0);
    case kStraight: return "Straight, " + Name(value, 0) + " High";
    case kFlush: return "Flush, " + Name(value, 0) + " High";
    case kFullHouse: return "Full House, " + Plural(value, 0) + " full of " + Plural(value, 3);
    case kFourOfAKind: return "Four of a Kind, " + Plural(value, 0);
    case kStraightFlush:
        return RankAt(value, 0) == kAce ? "Royal Flush" : "Straight Flush, " + Name(value, 0) + " High";
    }
    return {};
}

std::string LowText(uint32_t low8Value)
{
    return LowRanks(LowRowOf(low8Value));
}

std::string BadugiText(uint32_t value)
{
    constexpr const char* kSizes[5] = {"", "One Card ", "Two Card ", "Three Card ", "Badugi "};
    const int size = BadugiSize(value);
    // The range test keeps the index inside kSizes.
    return size >= 1 && size <= 4 ? kSizes[size] + LowRanks(BadugiRow(value)) : std::string();
}

} // namespace room
