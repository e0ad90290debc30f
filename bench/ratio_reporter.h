#pragma once
// The console report plus each benchmark's time per iteration, kept for the ratios a bench
// prints: the median when repetitions are asked for, else the single run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace bench {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred)
                continue;
            const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (single || median)
                m_times[NameOf(run)] = run.GetAdjustedRealTime();
        }
    }

    // slow / fast, or 0 when either is missing.
    double Ratio(const std::string& slow, const std::string& fast) const
    {
        const auto s = m_times.find(slow), f = m_times.find(fast);
        return s != m_times.end() && f != m_times.end() && f->second > 0 ? s->second / f->second : 0.0;
    }

    void PrintRatio(const std::string& slow, const std::string& fast, double aim) const
    {
        std::printf("%-26s / %-26s = %7.2f (aim >= %.0f)\n", slow.c_str(), fast.c_str(), Ratio(slow, fast), aim);
    }

private:
    // "Name", or "Name/500" for a benchmark run with arguments.
    static std::string NameOf(const Run& run)
    {
        const std::string& args = run.run_name.args;
        return args.empty() ? run.run_name.function_name : run.run_name.function_name + "/" + args;
    }

    std::map<std::string, double> m_times;
};

} // namespace bench
