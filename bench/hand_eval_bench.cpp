// The room's hand evaluators against the plain reference (every five-card subset, sorted) on
// the same seeded hands in one run: 7-card high hands (aim: at least 20 times the reference)
// and Omaha Hi/Lo showdowns, high and low (aim: at least 5 times). Prints the ratios from the
// median of the repetitions.
#include <benchmark/benchmark.h>

#include <array>
#include <vector>

#include "bench/ratio_reporter.h"
#include "server/room/cards/deck.h"
#include "server/room/eval/high.h"
#include "server/room/eval/omaha.h"
#include "server/room/eval/reference.h"

namespace {

constexpr int kHands = 10000;

struct Showdown {
    std::array<int, 4> hole;
    std::array<int, 5> board;
};

// Built on the first call and then shared. The fixed seed gives HighFast and HighReference the
// same hands, and every run of the program repeats them.
const std::vector<std::array<int, 7>>& SevenCardHands()
{
    static const auto hands = [] {
        room::Rng rng(2026);
        std::vector<std::array<int, 7>> all(kHands);
        for (auto& hand : all) {
            // A new deck for each hand, while the generator carries on from one to the next, so
            // the hands differ.
            room::Deck deck(rng);
            for (int& card : hand)
                card = deck.Deal();
        }
        return all;
    }();
    return hands;
}

// The same scheme for Omaha with a seed of its own. The four hole cards and five board cards come
// from one deck, so a showdown is nine cards of a single deal.
const std::vector<Showdown>& OmahaShowdowns()
{
    static const auto showdowns = [] {
        room::Rng rng(2027);
        std::vector<Showdown> all(kHands);
        for (Showdown& s : all) {
            room::Deck deck(rng);
            for (int& card : s.hole)
                card = deck.Deal();
            for (int& card : s.board)
                card = deck.Deal();
        }
        return all;
    }();
    return showdowns;
}

// Building the mask from the card array is part of the timed work, as the reference takes the
// array directly.
void HighFast(benchmark::State& state)
{
    for (auto _ : state) {
        for (const auto& hand : SevenCardHands())
            benchmark::DoNotOptimize(room::HighValue(room::MaskOf(hand)));
    }
    // Counts hands and not passes: 3 iterations report 30,000 items.
    state.SetItemsProcessed(state.iterations() * kHands);
}

void HighReference(benchmark::State& state)
{
    for (auto _ : state) {
        for (const auto& hand : SevenCardHands())
            benchmark::DoNotOptimize(room::ReferenceHigh(hand));
    }
    state.SetItemsProcessed(state.iterations() * kHands);
}

// The last argument must stay the same here and in OmahaHiLoReference, or one side would do a
// different job. Omaha plays two hole cards with three from the board, which makes 6 x 10 = 60
// five-card hands to choose from.
void OmahaHiLoFast(benchmark::State& state)
{
    for (auto _ : state) {
        for (const Showdown& s : OmahaShowdowns())
            benchmark::DoNotOptimize(room::BestOmaha(s.hole, s.board, true));
    }
    state.SetItemsProcessed(state.iterations() * kHands);
}

void OmahaHiLoReference(benchmark::State& state)
{
    for (auto _ : state) {
        for (const Showdown& s : OmahaShowdowns())
            benchmark::DoNotOptimize(room::ReferenceOmaha(s.hole, s.board, true));
    }
    state.SetItemsProcessed(state.iterations() * kHands);
}

// Only the aggregates of the five repetitions are reported, the median among them. All four
// benchmarks use one unit, so their times can be divided directly.
BENCHMARK(HighFast)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
BENCHMARK(HighReference)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
BENCHMARK(OmahaHiLoFast)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
BENCHMARK(OmahaHiLoReference)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n%d seeded hands a pass\n", kHands);
    // The reference comes first, so the ratio says how many times faster the evaluator is: 2000 us
    // against 50 us is 40. The aim is a lower bound here.
    reporter.PrintRatio("HighReference", "HighFast", 20);
    reporter.PrintRatio("OmahaHiLoReference", "OmahaHiLoFast", 5);
    benchmark::Shutdown();
    return 0;
}
