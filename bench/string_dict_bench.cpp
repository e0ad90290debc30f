// TString and CDict against std::string and std::map<std::string, std::string> in the same run;
// prints each pair's time ratio (ours / standard) after the usual table.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "framework/dict.h"
#include "bench/ratio_reporter.h"
#include "framework/tstring.h"

namespace {

// Times copying, appending, inserting and looking up on the framework's string and dictionary
// types beside the same work on the standard ones. Both sides draw on the same constants and the
// same key sequence, and inputs are built before each timed loop, so a pair differs only in the
// type under test. main registers the pairs by name, runs them through a RatioReporter that keeps
// CPU time per iteration, then looks the same names up again to print the ratios.
constexpr int kKeys = 10000;
const std::string kShort = "short value 0123"; // typical field value
const std::string kLong(200, 'x'); // a chat line or a list row
const std::string kPiece = "piece78"; // appended 1000 times

std::vector<std::string> StdKeys()
{
    std::vector<std::string> keys;
    // 7919 shares no factor with 10000, so the products modulo kKeys visit each number once: K0,
    // K7919, K5838 and so on, 10000 distinct keys. A kKeys that is a multiple of 7919 would
    // produce duplicates, and inserts would turn into overwrites.
    for (int i = 0; i < kKeys; ++i)
        keys.push_back("K" + std::to_string(i * 7919 % kKeys)); // not in key order
    return keys;
}

std::vector<TString> FrameworkKeys()
{
    std::vector<TString> keys;
    for (const std::string& k : StdKeys())
        keys.emplace_back(k);
    return keys;
}

template <class S>
S Make(const std::string& text)
{
    if constexpr (std::is_same_v<S, TString>)
        return TString(text);
    else
        return text;
}

template <class S>
void Copy(benchmark::State& state, const std::string& text)
{
    const S source = Make<S>(text);
    for (auto _ : state) {
        // Construction and destruction of the copy both fall inside the timed loop; the source is
        // made once outside it.
        S copy(source);
        benchmark::DoNotOptimize(copy);
    }
}

template <class S>
void Append(benchmark::State& state)
{
    const S piece = Make<S>(kPiece);
    for (auto _ : state) {
        // Starts empty on each pass, so the growth from 0 to 7000 characters (1000 pieces of 7) is
        // part of the cost.
        S s;
        for (int i = 0; i < 1000; ++i) {
            if constexpr (std::is_same_v<S, TString>)
                s.Append(piece);
            else
                s.append(piece);
        }
        benchmark::DoNotOptimize(s);
    }
}

void DictInsert(benchmark::State& state)
{
    const std::vector<TString> keys = FrameworkKeys();
    const TString value = Make<TString>(kShort);
    for (auto _ : state) {
        // Built and destroyed within the iteration, so freeing the 10000 entries is timed too, as
        // it is in MapInsert.
        CDict dict;
        for (const TString& k : keys)
            dict.Set(k, value);
        benchmark::DoNotOptimize(dict);
    }
}

void MapInsert(benchmark::State& state)
{
    const std::vector<std::string> keys = StdKeys();
    for (auto _ : state) {
        std::map<std::string, std::string> map;
        for (const std::string& k : keys)
            map.insert_or_assign(k, kShort);
        benchmark::DoNotOptimize(map);
    }
}

void DictLookup(benchmark::State& state)
{
    const std::vector<TString> keys = FrameworkKeys();
    CDict dict;
    for (const TString& k : keys)
        dict.Set(k, Make<TString>(kShort));
    TString out;
    for (auto _ : state) {
        for (const TString& k : keys)
            benchmark::DoNotOptimize(dict.Get(k, out));
    }
}

void MapLookup(benchmark::State& state)
{
    const std::vector<std::string> keys = StdKeys();
    std::map<std::string, std::string> map;
    for (const std::string& k : keys)
        map[k] = kShort;
    std::string out;
    for (auto _ : state) {
        for (const std::string& k : keys) {
            // find leaves the map unchanged on a miss, where operator[] would insert. The hit is
            // copied into a string that outlives the loop, so its buffer can be reused.
            auto it = map.find(k);
            if (it != map.end())
                out = it->second;
            benchmark::DoNotOptimize(out);
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    // These names are the keys the reporter files times under, so they must match the pairs below
    // exactly.
    benchmark::RegisterBenchmark("copy_short/TString", Copy<TString>, kShort);
    benchmark::RegisterBenchmark("copy_short/std::string", Copy<std::string>, kShort);
    benchmark::RegisterBenchmark("copy_long/TString", Copy<TString>, kLong);
    benchmark::RegisterBenchmark("copy_long/std::string", Copy<std::string>, kLong);
    benchmark::RegisterBenchmark("append_1000/TString", Append<TString>);
    benchmark::RegisterBenchmark("append_1000/std::string", Append<std::string>);
    benchmark::RegisterBenchmark("insert_10000/CDict", DictInsert);
    benchmark::RegisterBenchmark("insert_10000/std::map", MapInsert);
    benchmark::RegisterBenchmark("lookup_10000/CDict", DictLookup);
    benchmark::RegisterBenchmark("lookup_10000/std::map", MapLookup);

    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter(bench::RatioReporter::Clock::kCpu);
    benchmark::RunSpecifiedBenchmarks(&reporter);

    const std::pair<const char*, const char*> pairs[] = {
        {"copy_short/TString", "copy_short/std::string"},   {"copy_long/TString", "copy_long/std::string"},
        {"append_1000/TString", "append_1000/std::string"}, {"insert_10000/CDict", "insert_10000/std::map"},
        {"lookup_10000/CDict", "lookup_10000/std::map"},
    };
    // A ratio above 1 means ours is slower: 30 ns against 20 ns prints 1.50. A pair with a side
    // that was filtered out or misspelled prints nothing, and the unchanged heading appears only
    // once.
    for (const auto& [ours, standard] : pairs)
        reporter.PrintRatioLine("ratio (ours / standard, aim <= 1.50)", ours, ours, standard);
    benchmark::Shutdown();
    return 0;
}
