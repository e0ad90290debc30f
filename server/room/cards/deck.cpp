/*
 * Draws unbiased numbers from the generator and uses them to shuffle and deal a deck. Cards before
 * m_next are dealt, the rest are still to come.
 */
#include "server/room/cards/deck.h"

#include <utility>

#include "server/room/cards/card.h"

namespace room {

uint32_t Rng::Below(uint32_t n)
{
    // The high half of the product is the result: with n 52, a draw of 2^31 gives 26.
    uint64_t product = (Next() >> 32) * n;
    auto low = static_cast<uint32_t>(product);
    if (low < n) {
        // 2^32 mod n: the values of the low part that would favour some results.
        const uint32_t threshold = static_cast<uint32_t>(-n) % n;
        while (low < threshold) {
            product = (Next() >> 32) * n;
            low = static_cast<uint32_t>(product);
        }
    }
    return static_cast<uint32_t>(product >> 32);
}

Deck::Deck(Rng& rng) : m_rng(rng)
{
    m_cards.reserve(kCardCount);
    for (int c = 0; c < kCardCount; ++c)
        m_cards.push_back(c);
    Shuffle();
}

int Deck::Deal()
{
    return m_next < m_cards.size() ? m_cards[m_next++] : -1;
}

void Deck::Reshuffle(std::span<const int> returned)
{
    // Dealt cards go first, so only those handed back in can appear again.
    m_cards.erase(m_cards.begin(), m_cards.begin() + static_cast<std::ptrdiff_t>(m_next));
    m_cards.insert(m_cards.end(), returned.begin(), returned.end());
    m_next = 0;
    Shuffle();
}

void Deck::Shuffle()
{
    // Each position swaps with one at or below it, itself included, which makes every order
    // equally likely.
    for (size_t i = m_cards.size(); i > 1; --i)
        std::swap(m_cards[i - 1], m_cards[m_rng.Below(static_cast<uint32_t>(i))]);
}

} // namespace room
