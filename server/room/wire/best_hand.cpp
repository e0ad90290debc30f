/*
 * Finds a seat's best hand for the game played and writes it as key and value texts, with marks
 * for the cards that make it. BestHandFields picks the evaluator, and the two helpers turn its bit
 * mask of used cards into keys. With too few cards for a game, the list comes back empty.
 */
#include "server/room/wire/best_hand.h"

#include "server/room/eval/badugi.h"
#include "server/room/eval/hand_text.h"
#include "server/room/eval/high.h"
#include "server/room/eval/low8.h"
#include "server/room/eval/omaha.h"

namespace room {
namespace {

// Omaha: the indexes of the hole cards used, as the values of two keys.
void HoleIndexes(Fields& fields, char letter, uint32_t used)
{
    // Keys are numbered by cards found, and the value tells which card: a mask with bits 1 and 3
    // set gives H0 = 1 and H1 = 3.
    int n = 0;
    for (int k = 0; k < 4; ++k)
        if (used >> k & 1)
            fields.emplace_back(std::string{letter} + std::to_string(n++), std::to_string(k));
}

// Stud and Badugi: one key a card place used; the value is not read.
void Places(Fields& fields, char letter, uint32_t used, size_t count)
{
    // Here the key itself names the card, so bits 0 and 2 give H0 and H2, with no H1.
    for (size_t k = 0; k < count; ++k)
        if (used >> k & 1)
            fields.emplace_back(std::string{letter} + std::to_string(k), "1");
}

} // namespace

Fields BestHandFields(Game game, std::span<const int> own, std::span<const int> board)
{
    Fields fields;
    switch (game) {
    case Game::kHoldem: {
        // Own and board cards count alike, so they are judged as one set, and no card marks are
        // written.
        std::vector<int> all(own.begin(), own.end());
        all.insert(all.end(), board.begin(), board.end());
        if (!all.empty())
            fields.emplace_back("H", HighText(BestHigh(all).value));
        break;
    }
    case Game::kOmaha:
    case Game::kOmahaHiLo: {
        // The fixed-size view below needs exactly four hole cards, and no Omaha hand exists before
        // the flop.
        if (own.size() != 4 || board.size() < 3)
            break;
        const OmahaHands best = BestOmaha(own.first<4>(), board, IsHiLo(game));
        fields.emplace_back("H", HighText(best.high.value));
        HoleIndexes(fields, 'H', best.high.used);
        if (IsHiLo(game)) {
            fields.emplace_back("LH", LowText(best.low.value));
            HoleIndexes(fields, 'L', best.low.used);
        }
        break;
    }
    case Game::kStud:
    case Game::kStudHiLo: {
        // One card is enough, so the text can be given from the first street on.
        if (own.empty())
            break;
        const Made high = BestHigh(own);
        fields.emplace_back("H", HighText(high.value));
        Places(fields, 'H', high.used, own.size());
        if (IsHiLo(game)) {
            const Made low = BestLow8(own);
            fields.emplace_back("LH", LowText(low.value));
            Places(fields, 'L', low.used, own.size());
        }
        break;
    }
    case Game::kBadugi: {
        // Badugi's evaluator also takes exactly four cards; its hand goes out under the low keys,
        // without an "H".
        if (own.size() != 4)
            break;
        const Made best = BestBadugi(own.first<4>());
        fields.emplace_back("LH", BadugiText(best.value));
        Places(fields, 'L', best.used, 4);
        break;
    }
    }
    return fields;
}

} // namespace room
