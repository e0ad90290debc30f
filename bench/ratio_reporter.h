#pragma once
// The console report plus each benchmark's time per iteration, kept for the ratios a bench
// prints: when repetitions are asked for, the minimum for a benchmark that computes one (see
// Minimum), else the median (also when only the aggregates are reported); else the single
// run.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace bench {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    enum class Clock { kReal, kCpu };

    explicit RatioReporter(Clock clock = Clock::kReal)
        : ConsoleReporter(isatty(1) ? OO_Defaults : OO_Tabular), m_clock(clock)
    {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred)
                continue;
            const int rank = RankOf(run);
            if (rank < 0)
                continue;
            Kept& kept = m_times[NameOf(run)];
            // A minimum outranks a median, and either the single repetitions reported before it.
            if (rank < kept.rank)
                continue;
            kept.time = m_clock == Clock::kCpu ? run.GetAdjustedCPUTime() : run.GetAdjustedRealTime();
            kept.rank = rank;
        }
    }

    // Time per iteration of the benchmark registered under `name`, or 0 when it did not run.
    double Time(const std::string& name) const
    {
        const auto it = m_times.find(name);
        return it == m_times.end() ? 0.0 : it->second.time;
    }

    // slow / fast, or 0 when either is missing.
    double Ratio(const std::string& slow, const std::string& fast) const
    {
        const double s = Time(slow);
        const double f = Time(fast);
        return s > 0 && f > 0 ? s / f : 0.0;
    }

    void PrintRatio(const std::string& slow, const std::string& fast, double aim) const
    {
        std::printf("%-26s / %-26s = %7.2f (aim >= %.0f)\n", slow.c_str(), fast.c_str(), Ratio(slow, fast), aim);
    }

    // "  label  a / b" under a heading printed before its first line; nothing for a pair that did
    // not run.
    void PrintRatioLine(const std::string& heading, const std::string& label, const std::string& a,
                        const std::string& b)
    {
        const double ratio = Ratio(a, b);
        if (ratio <= 0)
            return;
        if (heading != m_heading) {
            std::printf("\n%s\n", heading.c_str());
            m_heading = heading;
        }
        std::printf("  %-24s %6.2f\n", label.c_str(), ratio);
    }

private:
    // "Name", or "Name/500" for a benchmark run with arguments.
    static std::string NameOf(const Run& run)
    {
        const std::string& args = run.run_name.args;
        return args.empty() ? run.run_name.function_name : run.run_name.function_name + "/" + args;
    }

    // 0 a single run, 1 the median, 2 the minimum, -1 another aggregate.
    static int RankOf(const Run& run)
    {
        if (run.run_type != Run::RT_Aggregate)
            return 0;
        if (run.aggregate_name == "median")
            return 1;
        return run.aggregate_name == "min" ? 2 : -1;
    }

    struct Kept {
        double time = 0;
        int rank = 0;
    };
    Clock m_clock;
    std::map<std::string, Kept> m_times;
    std::string m_heading;
};

// The "min" aggregate, which the ratios then use: BENCHMARK(f)->ComputeStatistics("min", bench::Minimum).
// Load on a shared machine only ever adds time (a preempted or evicted run, a busy sibling core),
// so over many short repetitions the fastest is the one nearest the code's own cost; subject and
// baseline, taken the same way in one interleaved run, compare fairly.
inline double Minimum(const std::vector<double>& times)
{
    return times.empty() ? 0.0 : *std::min_element(times.begin(), times.end());
}

// The arguments for benchmark::Initialize. On a busy machine the ratio of two benchmarks run one
// after the other follows the load of the moment: unless repetitions are asked for, each runs
// `repetitions` times (for at least `minTime` seconds each when given), interleaved with the
// others, and the aggregates are compared. The result lives as long as argv.
inline std::vector<char*> InterleavedByDefault(int argc, char** argv, int repetitions = 5, double minTime = 0)
{
    static std::string repeat;
    static std::string least;
    static char interleaving[] = "--benchmark_enable_random_interleaving=true";
    static char aggregates[] = "--benchmark_report_aggregates_only=true";
    std::vector<char*> args(argv, argv + argc);
    bool asked = false;
    bool timeAsked = false;
    for (int i = 1; i < argc; ++i) {
        asked = asked || std::strncmp(argv[i], "--benchmark_repetitions", 23) == 0;
        timeAsked = timeAsked || std::strncmp(argv[i], "--benchmark_min_time", 20) == 0;
    }
    if (!asked) {
        repeat = "--benchmark_repetitions=" + std::to_string(repetitions);
        args.insert(args.end(), {repeat.data(), interleaving, aggregates});
        if (minTime > 0 && !timeAsked) {
            // This library reads a bare number of seconds (no "s" suffix).
            least = "--benchmark_min_time=" + std::to_string(minTime);
            args.push_back(least.data());
        }
    }
    args.push_back(nullptr);
    return args;
}

} // namespace bench
