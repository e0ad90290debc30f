// The chat filter runs on every typed line and every received lobby line. A 200-character
// line holding two listed words, at level 1, against a plain copy of the line in the same
// run; once with the built-in list and once with a 500-word list.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/ratio_reporter.h"
#include "community/core/string_filter.h"

namespace {

std::string Line()
{
    std::string line = "well the river was kind to me tonight, shit happens said the old man at seat four ";
    line += "and then he raised again with nothing but a dream and a pair of sevens, what a fuck ";
    while (line.size() < 200)
        line += "up ";
    return line.substr(0, 200);
}

const std::string& TheLine()
{
    static const std::string line = Line();
    return line;
}

CStringFilter BuiltIn()
{
    CStringFilter filter;
    for (const std::string& word : DefaultFilterWords())
        filter.AddWord(word);
    return filter;
}

CStringFilter Large()
{
    std::vector<std::string> words = DefaultFilterWords();
    for (int i = 0; words.size() < 500; ++i)
        words.push_back("spamword" + std::to_string(i * 7919));
    return CStringFilter(words);
}

void PlainCopy(benchmark::State& state)
{
    for (auto _ : state) {
        std::string copy = TheLine();
        benchmark::DoNotOptimize(copy.data());
    }
}

void FilterBuiltIn(benchmark::State& state)
{
    const CStringFilter filter = BuiltIn();
    std::string out;
    for (auto _ : state)
        benchmark::DoNotOptimize(filter.Filter(TheLine(), out, 1));
}

void Filter500(benchmark::State& state)
{
    const CStringFilter filter = Large();
    std::string out;
    for (auto _ : state)
        benchmark::DoNotOptimize(filter.Filter(TheLine(), out, 1));
}

BENCHMARK(PlainCopy);
BENCHMARK(FilterBuiltIn);
BENCHMARK(Filter500);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nbuilt-in list = %8.1f copies per line (aim <= 1000)\n",
                reporter.Ratio("FilterBuiltIn", "PlainCopy"));
    std::printf("500 words     = %8.2f x the built-in list (aim <= 2)\n", reporter.Ratio("Filter500", "FilterBuiltIn"));
    benchmark::Shutdown();
    return 0;
}
