// What the GUI thread does when a merge posts a ring list: swap the posted store in, rewrite
// the items, sort with the selection kept, and update the game tree with nothing new. The
// baseline, in the same run, copies the same records into a plain vector and stable-sorts
// them by the same key. Also a 5000-row multi-table tourney sort by start date.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/ratio_reporter.h"
#include "lobby/lists/multi_tourney_list_ctrl.h"
#include "lobby/lists/table_list_ctrl.h"
#include "lobby/tree/qz_tree_ctrl.h"

namespace {

// The sizes main prints. Each needs a matching Arg on both ListControl and PlainVector, since the
// result names are built from these numbers.
const int kSizes[] = {500, 5000, 20000, 50000};

// The row depends only on i and generation, and only text6 and players change with the generation.
// Row 1 is PL at $5/$10 in both, with text6 going from $13 to $14. Types repeat every 3 rows and
// stakes every 10, so 30 rows cover all 30 pairs.
LobbyListRecord Ring(int i, int generation)
{
    static const char* const kStakes[] = {"$0.05/$0.10", "$0.10/$0.25", "$0.25/$0.50", "$0.50/$1", "$1/$2",
                                          "$2/$4",       "$3/$6",       "$5/$10",      "$10/$20",  "$25/$50"};
    static const char* const kTypes[] = {"NL", "PL", "Lim"};
    LobbyListRecord r;
    r.tableId = TString(std::to_string(100000 + i));
    r.tableName = TString("Table " + std::to_string(i));
    r.typeText = TString(kTypes[i % 3]);
    r.stakes = TString(kStakes[(i * 7) % 10]);
    r.text6 = TString("$" + std::to_string((i * 13 + generation) % 900));
    r.seats = 9;
    r.players = TString(std::to_string((i + generation) % 10) + " / 9");
    return r;
}

// Two posted stores that differ in their players and pots, so every sort has work.
std::vector<std::vector<CSubItemData>> Posted(int rows)
{
    std::vector<std::vector<CSubItemData>> out(2);
    for (int g = 0; g < 2; ++g)
        for (int i = 0; i < rows; ++i)
            out[size_t(g)].emplace_back(Ring(i, g));
    return out;
}

// Everything up to the loop brings the list and tree to the state of a lobby already showing store
// 0, so the loop times an update and not a first fill.
void ListControl(benchmark::State& state)
{
    const int rows = int(state.range(0));
    const auto posted = Posted(rows);
    ui::Window parent;
    CTableListCtrl list(&parent);
    list.InitColumns(ui::Rect{0, 0, 400, 400}, 0);
    CQZTreeCtrl tree(&parent, 1);
    tree.BuildTree(ui::Rect{400, 0, 600, 400}, nullptr);
    // Both stores hold the same types and stakes, so classifying the first one is enough for the
    // timed UpdateNodes to meet no new game.
    for (const CSubItemData& r : posted[0])
        tree.ClassifyNode(0, ToStd(r.Ring().typeText), ToStd(r.Ring().stakes));
    tree.UpdateNodes();
    std::vector<CSubItemData> store = posted[0];
    list.SwapRecords(store);
    list.Refill();
    // Gives the sort a selection to keep, in the middle of the list.
    list.SetItemState(rows / 2, ui::kLvisSelected, ui::kLvisSelected);
    // Store 0 is already shown, so the passes take 1, 0, 1 and so on, and each one brings changed
    // players and pots.
    size_t g = 1;
    for (auto _ : state) {
        // The copy only prepares a store to hand over, so it stays outside the time.
        state.PauseTiming();
        store = posted[g];
        g ^= 1;
        state.ResumeTiming();
        list.SwapRecords(store);
        list.Refill();
        tree.UpdateNodes();
        benchmark::DoNotOptimize(list.SelectedItem());
    }
    state.SetItemsProcessed(state.iterations() * rows);
}

// Unlike ListControl, this times the copying of the records, which is part of the baseline.
// Clearing the vectors keeps their capacity, so later passes do not grow them again.
void PlainVector(benchmark::State& state)
{
    const int rows = int(state.range(0));
    const auto posted = Posted(rows);
    std::vector<LobbyListRecord> records;
    std::vector<lobby::RingSortKey> keys;
    std::vector<int> order;
    size_t g = 1;
    for (auto _ : state) {
        records.clear();
        keys.clear();
        order.clear();
        for (const CSubItemData& r : posted[g]) {
            records.push_back(r.Ring());
            // One key per row, made before the sort and not in every comparison. The 2 here and in
            // CompareRingKeys must stay the same.
            keys.push_back(lobby::MakeRingSortKey(records.back(), 2));
            order.push_back(int(order.size()));
        }
        g ^= 1;
        // Sorts indexes, so the records themselves do not move. Equal keys compare as 0, which is
        // not less, and keep their posted order.
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            return lobby::CompareRingKeys(keys[size_t(a)], keys[size_t(b)], 2, false) < 0;
        });
        benchmark::DoNotOptimize(order.data());
    }
    state.SetItemsProcessed(state.iterations() * rows);
}

// One row in five reads "Finished" and the rest share one date, so the sort handles 1000 and 4000
// rows with equal texts. The ids are all distinct, as 7919 shares no factor with 100000.
void MttStartDateSort(benchmark::State& state)
{
    ui::Window parent;
    CMultiTourneyListCtrl list(&parent);
    list.InitColumns(ui::Rect{0, 0, 400, 400});
    for (int i = 0; i < 5000; ++i) {
        CLobbyRow r;
        r.tourneyId = (i * 7919) % 100000;
        r.name = TString("Tourney " + std::to_string(i));
        r.textC = TString(i % 5 == 0 ? "Finished" : "Jan 5, 14:30");
        r.textA = TString("Registering");
        list.SetRow(i, CSubItemData(r, TourneyListKind::kMtt, ""));
    }
    bool descending = false;
    for (auto _ : state) {
        // The direction flips every pass, so each sort asks for the reverse of the one before.
        list.SetSort(1, descending);
        descending = !descending;
        list.SortItems();
        benchmark::DoNotOptimize(list.ItemData(0));
    }
}

} // namespace

// ArgName puts "rows:" into the names, as in "ListControl/rows:500", the form main looks up. The
// millisecond unit matters too, because main prints the times as ms without converting them.
BENCHMARK(ListControl)->ArgName("rows")->Arg(500)->Arg(5000)->Arg(20000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainVector)->ArgName("rows")->Arg(500)->Arg(5000)->Arg(20000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(MttStartDateSort)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nGUI thread share of a ring list update (ratio to the vector; ms per update, frame 16 ms)\n");
    // Time per row at 500 rows, the yardstick for the last column. If 500 rows take 1 ms and 5000
    // take 12 ms, that is 0.002 against 0.0024 ms a row, printed as 1.20; 1.00 means the cost per
    // row does not grow. Without a positive time here the column shows 0.00 and nothing is divided
    // by zero.
    const double small = reporter.Time("ListControl/rows:500") / 500;
    for (int rows : kSizes) {
        const std::string n = std::to_string(rows);
        const double ms = reporter.Time("ListControl/rows:" + n);
        std::printf("  %6d rows  ratio %5.2f  %7.2f ms  per row %.2f of 500 rows'\n", rows,
                    reporter.Ratio("ListControl/rows:" + n, "PlainVector/rows:" + n), ms,
                    small > 0 ? ms / rows / small : 0.0);
    }
    std::printf("  MTT sort by start date, 5000 rows: %.2f ms\n", reporter.Time("MttStartDateSort"));
    benchmark::Shutdown();
    return 0;
}
