// The lobby's list path, from the compressed frame to the merged result, against zlib's
// uncompress of the same body in the same run: a full ring list at 500 and 5000 rows (the cost
// per row should not grow with the rows, also at 50 000 on the core alone), the same full list
// into an empty game, a 5000-row ring update over a merged full list, and a 5000-row multi-table
// tourney list. Prints the ratios of the fastest of many short repetitions, all interleaved.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench/list_bodies.h"
#include "bench/ratio_reporter.h"
#include "lobby/core/merge_ring.h"
#include "lobby/core/merge_tourney.h"
#include "protocol/message.h"

namespace {

using benchlists::ListFixture;

const ListFixture& RingFull(int64_t rows)
{
    static const ListFixture small = benchlists::MakeFixture(msgtype::kRingList, benchlists::RingListBody(500));
    static const ListFixture large = benchlists::MakeFixture(msgtype::kRingList, benchlists::RingListBody(5000));
    return rows == 500 ? small : large;
}

const ListFixture& RingUpdate()
{
    static const ListFixture f = benchlists::MakeFixture(msgtype::kRingList, benchlists::RingUpdateBody(5000));
    return f;
}

const ListFixture& Mtt()
{
    static const ListFixture f = benchlists::MakeFixture(msgtype::kMttList, benchlists::MttListBody(5000));
    return f;
}

bool Decode(const ListFixture& f, CQZMessage& m)
{
    TString buffer(f.frame);
    return m.ParseBinary(buffer) == FrameResult::kMessage;
}

void Uncompress(benchmark::State& state, const ListFixture& f)
{
    std::vector<Bytef> out(f.plain.size());
    for (auto _ : state) {
        uLongf size = uLongf(out.size());
        uncompress(out.data(), &size, reinterpret_cast<const Bytef*>(f.packed.data()), uLong(f.packed.size()));
        benchmark::DoNotOptimize(out.data());
    }
}

void RingInflate(benchmark::State& state)
{
    Uncompress(state, RingFull(state.range(0)));
}

void RingDecode(benchmark::State& state)
{
    const ListFixture& f = RingFull(state.range(0));
    for (auto _ : state) {
        CQZMessage m;
        if (!Decode(f, m))
            state.SkipWithError("ring list not decoded");
        benchmark::DoNotOptimize(m.Rows());
    }
}

// Decodes the frame and merges it, once per iteration. A first merge, untimed, fills the rows:
// otherwise the first iteration of each short repetition makes them all, as RingFresh does.
template <class Merge>
void DecodeAndMerge(benchmark::State& state, const ListFixture& f, Merge merge)
{
    CQZMessage first;
    if (!Decode(f, first))
        state.SkipWithError("list not decoded");
    merge(first);
    for (auto _ : state) {
        CQZMessage m;
        if (!Decode(f, m))
            state.SkipWithError("list not decoded");
        const MergeResult r = merge(m);
        benchmark::DoNotOptimize(r.realRowCount + r.treeValues.size());
    }
}

void RingPath(benchmark::State& state)
{
    RingGameRows game;
    DecodeAndMerge(state, RingFull(state.range(0)), [&](CQZMessage& m) { return MergeRingList(m, game, 0, 0); });
}

// A full list into a game that holds no rows yet, and the game freed: the first list of a run.
void RingFresh(benchmark::State& state)
{
    const ListFixture& f = RingFull(state.range(0));
    for (auto _ : state) {
        RingGameRows game;
        CQZMessage m;
        if (!Decode(f, m))
            state.SkipWithError("list not decoded");
        const MergeResult r = MergeRingList(m, game, 0, 0);
        benchmark::DoNotOptimize(r.realRowCount + r.playRowCount);
    }
}

// The core alone over plain bodies, the row cap passed in: 50 000 rows fit no frame (the body
// inflates past the cap) and no merge (5000 rows), yet the cost per row must not grow.
void RingCore(benchmark::State& state)
{
    static std::map<int64_t, std::vector<uint8_t>> bodies;
    std::vector<uint8_t>& plain = bodies[state.range(0)];
    if (plain.empty()) {
        const std::string text = benchlists::RingListBody(uint32_t(state.range(0)));
        plain.assign(text.begin(), text.end());
    }
    RingGameRows game;
    const auto merge = [&](CQZMessage& m) { return MergeRingList(m, game, 0, 0, int(state.range(0))); };
    // Filled before the timing, as in DecodeAndMerge.
    CQZMessage first;
    if (!first.DecodeBinaryBody(uint32_t(msgtype::kRingList), plain))
        state.SkipWithError("the list did not decode");
    merge(first);
    for (auto _ : state) {
        CQZMessage m;
        if (!m.DecodeBinaryBody(uint32_t(msgtype::kRingList), plain))
            state.SkipWithError("ring list not decoded");
        const MergeResult r = merge(m);
        benchmark::DoNotOptimize(r.realRowCount + r.playRowCount);
    }
}

void RingUpdateInflate(benchmark::State& state)
{
    Uncompress(state, RingUpdate());
}

void RingUpdatePath(benchmark::State& state)
{
    RingGameRows game;
    CQZMessage full;
    Decode(RingFull(5000), full);
    MergeRingList(full, game, 0, 0);
    DecodeAndMerge(state, RingUpdate(), [&](CQZMessage& m) { return MergeRingList(m, game, 0, 0); });
}

void MttInflate(benchmark::State& state)
{
    Uncompress(state, Mtt());
}

void MttPath(benchmark::State& state)
{
    TourneyRowMap rows;
    DecodeAndMerge(state, Mtt(), [&](CQZMessage& m) { return MergeMttList(m, rows, 0, 9); });
}

BENCHMARK(RingInflate)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", bench::Minimum);
BENCHMARK(RingDecode)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", bench::Minimum);
BENCHMARK(RingPath)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", bench::Minimum);
BENCHMARK(RingFresh)->Arg(5000)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", bench::Minimum);
BENCHMARK(RingCore)
    ->Arg(500)
    ->Arg(5000)
    ->Arg(50000)
    ->Unit(benchmark::kMicrosecond)
    ->ComputeStatistics("min", bench::Minimum);
BENCHMARK(RingUpdateInflate)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", bench::Minimum);
BENCHMARK(RingUpdatePath)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", bench::Minimum);
BENCHMARK(MttInflate)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", bench::Minimum);
BENCHMARK(MttPath)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", bench::Minimum);

} // namespace

int main(int argc, char** argv)
{
    // One run of each, one after the other, swung by half between runs of a shared machine: the
    // ratios compare minimums of 40 short repetitions, the benchmarks shuffled among them (at 20
    // the 50 000-row core, a few iterations per repetition, still swung by a tenth).
    std::vector<char*> args = bench::InterleavedByDefault(argc, argv, 40, 0.03);
    int count = int(args.size()) - 1;
    benchmark::Initialize(&count, args.data());
    // CPU time: the machine that runs it is shared, and wall time swings with its load.
    bench::RatioReporter reporter(bench::RatioReporter::Clock::kCpu);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nlist bytes: ring 5000 rows %zu plain, %zu compressed; update %zu; MTT %zu\n",
                RingFull(5000).plain.size(), RingFull(5000).packed.size(), RingUpdate().plain.size(),
                Mtt().plain.size());
    // Aims: decoding at most 2x the inflate, the whole path at most 4x.
    auto print = [&](const char* slow, const char* fast, double scale, double aim) {
        std::printf("%-20s / %-20s = %7.2f (aim <= %.1f)\n", slow, fast, reporter.Ratio(slow, fast) * scale, aim);
    };
    print("RingDecode/5000", "RingInflate/5000", 1, 2);
    print("RingPath/5000", "RingInflate/5000", 1, 4);
    print("RingPath/500", "RingInflate/500", 1, 4);
    print("RingUpdatePath", "RingUpdateInflate", 1, 4);
    print("MttPath", "MttInflate", 1, 4);
    // The first list of a run makes every row, its texts and its tree node: reported, no aim.
    std::printf("%-20s / %-20s = %7.2f (first list; reported)\n", "RingFresh/5000", "RingInflate/5000",
                reporter.Ratio("RingFresh/5000", "RingInflate/5000"));
    // Cost per row at 5000 against 500 rows: 1.0 is flat.
    print("RingPath/5000", "RingPath/500", 0.1, 1.3);
    print("RingCore/5000", "RingCore/500", 0.1, 1.3);
    print("RingCore/50000", "RingCore/500", 0.01, 1.3);
    benchmark::Shutdown();
    return 0;
}
