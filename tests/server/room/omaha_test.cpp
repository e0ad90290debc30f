#include <gtest/gtest.h>

#include "eval_fixture.h"
#include "server/room/eval/high.h"
#include "server/room/eval/omaha.h"
#include "server/room/eval/reference.h"

namespace room {
namespace {

struct OmahaRow {
    const char* hole;
    const char* board;
    HighCategory high;
    const char* highUsed; // hole cards then board cards
    const char* low; // empty: no low
};

TEST(Omaha, TwoFromTheHandThreeFromTheBoard)
{
    const OmahaRow rows[] = {
        // One heart in the hand does not make the board's four hearts a flush.
        {"Ah Kc Qd Js", "2h 5h 9h Th 3c", kHighCard, "Ah Kc 5h 9h Th", ""},
        {"Ah Kh Qd Js", "2h 5h 9h Th 3c", kFlush, "Ah Kh 5h 9h Th", ""},
        // Two low board cards make no low whatever the hand holds.
        {"Ac 4d 5h 6s", "2c 3d Kh Qs Jc", kHighCard, "Ac 6s Kh Qs Jc", ""},
        {"Ac 2d Kh Ks", "4s 5h 7c 6d 3d", kStraight, "Ac 2d 4s 5h 3d", "Ac 2d 4s 5h 3d"},
        // The board pairs both low hole cards: the low must take three other board ranks.
        {"Ac 2d Kh Ks", "As 2h 7c 6d 3d", kTwoPair, "Ac 2d As 2h 7c", "Ac 2d 7c 6d 3d"},
        {"Ac 2d Kh Ks", "As 2h 7c Qd Jd", kTwoPair, "Ac 2d As 2h Qd", ""},
        // Quads on the board are trips in the hand.
        {"Ah Kd Qs Jc", "9c 9d 9h 9s 2c", kThreeOfAKind, "Ah Kd 9c 9d 9h", ""},
    };
    for (const OmahaRow& row : rows) {
        SCOPED_TRACE(std::string(row.hole) + " / " + row.board);
        const std::vector<int> hole = Cards(row.hole), board = Cards(row.board);
        std::vector<int> all = hole;
        all.insert(all.end(), board.begin(), board.end());
        const OmahaHands best = BestOmaha(std::span<const int, 4>(hole.data(), 4), board, true);
        EXPECT_EQ(CategoryOf(best.high.value), row.high);
        EXPECT_EQ(UsedNames(all, best.high.used), row.highUsed);
        EXPECT_EQ(UsedNames(all, best.low.used), row.low);
        EXPECT_EQ(best.low.value == 0, std::string(row.low).empty());
    }
}

TEST(Omaha, CounterfeitedLowIsWorse)
{
    const std::vector<int> hole = Cards("Ac 2d Kh Ks");
    const std::span<const int, 4> four(hole.data(), 4);
    EXPECT_GT(BestOmaha(four, Cards("4s 5h 7c 6d 3d"), true).low.value,
              BestOmaha(four, Cards("As 2h 7c 6d 3d"), true).low.value);
    EXPECT_EQ(BestOmaha(four, Cards("As 2h 7c 6d 3d"), false).low.value, 0u);
}

TEST(Omaha, SeededHandsJudgedAsTheReferenceDoes)
{
    Rng rng(99);
    int mismatches = 0;
    for (int hand = 0; hand < 20000; ++hand) {
        const std::vector<int> cards = DealNew(rng, 7 + static_cast<size_t>(hand % 3));
        const std::span<const int, 4> hole(cards.data(), 4);
        const std::span<const int> board = std::span<const int>(cards).subspan(4);
        const OmahaHands fast = BestOmaha(hole, board, true), plain = ReferenceOmaha(hole, board, true);
        if (fast.high.value != plain.high.value || fast.low.value != plain.low.value)
            ++mismatches;
    }
    EXPECT_EQ(mismatches, 0);
}

} // namespace
} // namespace room
