// A 5000-row sortable list control rewritten in place and sorted by a numeric and a text
// column, against the same rewrite and sorts of the same rows in a plain vector, in the same
// run. Prints the ratio (list / vector) after the usual table.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "gfx/color_list.h"
#include "bench/ratio_reporter.h"

namespace {

constexpr int kRows = 5000;
constexpr int kColumns = 5;
using RowTexts = std::array<std::string, kColumns>;

// Puts a comma before a digit when the digits left, itself included, are a multiple of three:
// 1234567 gets them at i = 1 (six left) and i = 4 (three left), giving 1,234,567. The test on i
// keeps 123 from becoming ,123. A minus sign would count as a digit, but both callers pass
// non-negative remainders.
std::string Grouped(long value)
{
    std::string digits = std::to_string(value), out;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i && (digits.size() - i) % 3 == 0)
            out += ',';
        out += digits[i];
    }
    return out;
}

// The rows of one refresh; each generation changes the numbers, so every sort has work.
RowTexts MakeRow(int i, int generation)
{
    // Row 1 shows 12,648 in generation 1 and 17,377 in generation 2. The table names below stay
    // distinct within a generation, because 31 and 5000 share no factor.
    const long players = (i * 7919L + generation * 104729L) % 100000;
    return RowTexts{"Table " + std::to_string((i * 31 + generation) % kRows), Grouped(players),
                    "$" + std::to_string(1 + i % 50) + "/$" + std::to_string(2 + i % 50),
                    i % 3 == 0 ? "nl" : (i % 3 == 1 ? "pl" : "lim"),
                    "$" + Grouped((i * 13L + generation) % 20000) + ".50"};
}

// The list's own order for a column of numbers with commas, then text.
bool VectorLess(const std::string& a, const std::string& b)
{
    // Reads the leading number, skipping commas and stopping at the first other character:
    // "12,648" gives 12648, while "Table 7" and "$5" give 0.
    auto number = [](const std::string& s) {
        double v = 0;
        for (char c : s) {
            if (c == ',')
                continue;
            if (c < '0' || c > '9')
                break;
            v = v * 10 + (c - '0');
        }
        return v;
    };
    const double x = number(a), y = number(b);
    if (x != y)
        return x < y;
    // Equal numbers fall back to byte order. Table names all read as 0, so "Table 10" sorts before
    // "Table 9".
    return a < b;
}

class Lobby : public CSortableListCtrl {
public:
    Lobby()
    {
        for (int c = 0; c < kColumns; ++c)
            InsertColumn(c, "col", 80);
        for (int i = 0; i < kRows; ++i) {
            // Each item is tied to its record once, here. The timed passes only rewrite texts and
            // sort, so creating rows is not measured.
            const int record = AddRow(std::make_unique<CColorListRow>());
            InsertItem(i, "", record);
        }
    }
    void Rewrite(int generation)
    {
        for (int i = 0; i < kRows; ++i) {
            const RowTexts row = MakeRow(i, generation);
            for (int c = 0; c < kColumns; ++c)
                SetItemText(i, c, row[size_t(c)]);
        }
    }
};

// Does the same two sorts as PlainVector: column 1 descending, then column 0 ascending. Change the
// columns or directions in both, or the ratio compares different work.
void ListInPlace(benchmark::State& state)
{
    Lobby list;
    list.MoveTo(ui::Rect{0, 0, 500, 400});
    int generation = 0;
    for (auto _ : state) {
        list.Rewrite(++generation);
        list.SetSort(1, true);
        list.SortItems();
        list.SetSort(0, false);
        list.SortItems();
        benchmark::DoNotOptimize(list.ItemText(0, 0).data());
    }
}

void PlainVector(benchmark::State& state)
{
    std::vector<RowTexts> rows(kRows);
    int generation = 0;
    for (auto _ : state) {
        ++generation;
        for (int i = 0; i < kRows; ++i) {
            const RowTexts row = MakeRow(i, generation);
            for (int c = 0; c < kColumns; ++c)
                rows[size_t(i)][size_t(c)] = row[size_t(c)];
        }
        // Swapping the arguments gives descending order. Negating VectorLess(a, b) instead would
        // call equal rows less than each other, which std::stable_sort does not allow.
        std::stable_sort(rows.begin(), rows.end(),
                         [](const RowTexts& a, const RowTexts& b) { return VectorLess(b[1], a[1]); });
        std::stable_sort(rows.begin(), rows.end(),
                         [](const RowTexts& a, const RowTexts& b) { return VectorLess(a[0], b[0]); });
        benchmark::DoNotOptimize(rows.front()[0].data());
    }
}

} // namespace

int main(int argc, char** argv)
{
    // A platform already set in the environment is kept. This has to come before QApplication,
    // which picks its platform when constructed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::RegisterBenchmark("rewrite_sort_5000/list_control", ListInPlace)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("rewrite_sort_5000/vector", PlainVector)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter(bench::RatioReporter::Clock::kCpu);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatioLine("ratio (list control / vector)", "rewrite_sort_5000", "rewrite_sort_5000/list_control",
                            "rewrite_sort_5000/vector");
    benchmark::Shutdown();
    return 0;
}
