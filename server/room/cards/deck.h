#pragma once
// The seeded source of every shuffle. The generator's output is fixed by the standard and the
// draw below is our own, so one seed deals the same cards with any standard library.
#include <cstdint>
#include <random>
#include <span>
#include <vector>

namespace room {

class Rng {
public:
    explicit Rng(uint64_t seed) : m_gen(seed) {}
    uint64_t Next() { return m_gen(); }
    // Uniform in [0, n) for n >= 1: a multiply-and-shift with the biased low part rejected.
    uint32_t Below(uint32_t n);

private:
    std::mt19937_64 m_gen;
};

class Deck {
public:
    // A full deck, shuffled.
    explicit Deck(Rng& rng);

    size_t Left() const { return m_cards.size() - m_next; }
    // The next card; -1 when none is left.
    int Deal();
    // The undealt cards and the given ones (a draw's discards) shuffled together.
    void Reshuffle(std::span<const int> returned);

private:
    void Shuffle();

    Rng& m_rng;
    std::vector<int> m_cards;
    size_t m_next = 0;
};

} // namespace room
