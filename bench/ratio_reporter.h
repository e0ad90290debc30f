#pragma once
// The console report plus each benchmark's time per iteration, kept for the ratios a bench
// prints: the median when repetitions are asked for (also when only the aggregates are
// reported), else the single run.
#include <benchmark/benchmark.h>
#include <unistd.h>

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
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type == Run::RT_Aggregate && !median)
                continue;
            Kept& kept = m_times[NameOf(run)];
            // A median outranks the single repetitions reported before it.
            if (kept.median && !median)
                continue;
            kept.time = m_clock == Clock::kCpu ? run.GetAdjustedCPUTime() : run.GetAdjustedRealTime();
            kept.median = median;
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

    struct Kept {
        double time = 0;
        bool median = false;
    };
    Clock m_clock;
    std::map<std::string, Kept> m_times;
    std::string m_heading;
};

// The arguments for benchmark::Initialize. On a busy machine the ratio of two benchmarks run one
// after the other follows the load of the moment: unless repetitions are asked for, each runs
// five times, interleaved with the others, and the medians are compared. The result lives as
// long as argv.
inline std::vector<char*> InterleavedByDefault(int argc, char** argv)
{
    static char repetitions[] = "--benchmark_repetitions=5";
    static char interleaving[] = "--benchmark_enable_random_interleaving=true";
    static char aggregates[] = "--benchmark_report_aggregates_only=true";
    std::vector<char*> args(argv, argv + argc);
    bool asked = false;
    for (int i = 1; i < argc; ++i)
        asked = asked || std::strncmp(argv[i], "--benchmark_repetitions", 23) == 0;
    if (!asked)
        args.insert(args.end(), {repetitions, interleaving, aggregates});
    args.push_back(nullptr);
    return args;
}

} // namespace bench
