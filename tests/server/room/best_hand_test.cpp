/*
 * Feeds own cards and a board through BestHandFields for several games and compares the whole set
 * of message fields with the expected one. H and LH carry the text of the high and low hand, while
 * numbered fields point at the player's own cards. Because the sets are compared whole, a surplus
 * field fails a row just as a missing one does.
 */
#include <gtest/gtest.h>

#include "eval_fixture.h"
#include "server/room/wire/best_hand.h"

namespace room {
namespace {

TEST(BestHand, FieldsPerGame)
{
    const struct {
        const char* name;
        Game game;
        const char* own;
        const char* board;
        // In the omaha rows the number in the key counts the hole cards used and the value is the
        // card's index: Kh and Ah in "2c Kh 9d Ah" give H0=1, H1=3. In the stud and badugi rows
        // the key is the card's place and the value is 1, so dropping Kc from place 0 leaves no
        // L0.
        Fields expected;
    } rows[] = {
        {"hold'em: the text only", Game::kHoldem, "Ah Kh", "Qh Jh 2c", {{"H", "High Card, Ace"}}},
        {"hold'em before the flop", Game::kHoldem, "Ah Ad", "", {{"H", "One Pair, Aces"}}},
        {"omaha: the two hole cards by index",
         Game::kOmaha,
         "2c Kh 9d Ah",
         "Qh Jh Th",
         {{"H", "Royal Flush"}, {"H0", "1"}, {"H1", "3"}}},
        {"omaha before the flop: nothing yet", Game::kOmaha, "2c Kh 9d Ah", "", {}},
        {"omaha hi/lo with a low",
         Game::kOmahaHiLo,
         "Ac 2d Kh Ks",
         "4s 5h 7c",
         {{"H", "One Pair, Kings"}, {"H0", "2"}, {"H1", "3"}, {"LH", "7-5-4-2-A"}, {"L0", "0"}, {"L1", "1"}}},
        {"omaha hi/lo without a low",
         Game::kOmahaHiLo,
         "Ac 2d Kh Ks",
         "Ts Jh Qc",
         {{"H", "Straight, Ace High"}, {"H0", "0"}, {"H1", "2"}, {"LH", ""}}},
        {"stud: card places",
         Game::kStud,
         "9c 2d 9h Kc 9s",
         "",
         {{"H", "Three of a Kind, Nines"}, {"H0", "1"}, {"H1", "1"}, {"H2", "1"}, {"H3", "1"}, {"H4", "1"}}},
        {"stud hi/lo",
         Game::kStudHiLo,
         "Ac 2d 3h 4c 5s 5d Kh",
         "",
         {{"H", "Straight, Five High"},
          {"H0", "1"},
          {"H1", "1"},
          {"H2", "1"},
          {"H3", "1"},
          {"H4", "1"},
          {"LH", "5-4-3-2-A"},
          {"L0", "1"},
          {"L1", "1"},
          {"L2", "1"},
          {"L3", "1"},
          {"L4", "1"}}},
        {"badugi: the cards kept",
         Game::kBadugi,
         "Kc 2c 3h 4s",
         "",
         {{"LH", "Three Card 4-3-2"}, {"L1", "1"}, {"L2", "1"}, {"L3", "1"}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(BestHandFields(row.game, Cards(row.own), Cards(row.board)), row.expected);
    }
}

} // namespace
} // namespace room
