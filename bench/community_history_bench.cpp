// The hand-history log against the file work it cannot avoid, in the same run: adding one
// 40-line hand to a log of 100 cached hands against writing the same page bytes through the
// same temporary file and rename; loading a 1,000,000-byte page against reading the file.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "bench/ratio_reporter.h"
#include "shared/history_key.h"
#include "shared/history_page_writer.h"
#include "shared/html_logger.h"
#include "platform/sys/atomic_file.h"
#include "platform/sys/file_io.h"

namespace {

// Set once in main, before the benchmarks are registered. Page() builds its path from it, so
// nothing here may touch the page earlier.
std::string g_folder;

std::string Page()
{
    return g_folder + "/CurrentHandHistory.html";
}

// One hand of 40 lines: the title, then rows j = 1 to 39 of tab-separated cells. The last cell is
// width characters of filler, which lets the caller choose how large the page grows.
std::unique_ptr<CHtmlLogger::Lines> HandLines(int id, size_t width)
{
    auto lines = std::make_unique<CHtmlLogger::Lines>();
    lines->push_back("Hand #" + std::to_string(id));
    for (int j = 1; j < 40; ++j)
        lines->push_back("Seat " + std::to_string(j % 10) + "\traises\t$" + std::to_string(j) + "\t" +
                         std::string(width, 'x'));
    return lines;
}

// Rebuilds the same log of 100 hands each time, since the library may call a benchmark function
// more than once. It also leaves the page on disk, where WritePageBytes and MakeFullPage read it
// back.
void FillLog(size_t width)
{
    // The logger is one shared instance, so hands added by an earlier benchmark would otherwise
    // still be in it.
    CHtmlLogger::DestroyInstance();
    CHtmlLogger::CreateInstance();
    const HistoryLayout layout = HistoryLayout::Standard();
    for (size_t i = 0; i < layout.titles.size(); ++i) {
        CHtmlLogger::SetColumnTitle(static_cast<int>(i), layout.titles[i]);
        CHtmlLogger::SetColumnWidth(static_cast<int>(i), layout.contentsWidths[i]);
    }
    CHtmlLogger::SetOption(layout.sectionColumns);
    for (size_t i = 0; i < layout.sectionWidths.size(); ++i)
        CHtmlLogger::SetColumnAttr(static_cast<int>(i), layout.sectionWidths[i]);
    for (int id = 1; id <= 100; ++id) {
        CHtmlLogger::Overwrite(HistoryKey("Jan 5 13:04:09", "Alder", std::to_string(id), "$1/$2"),
                               HandLines(id, width));
        CHtmlLogger::AddEntry(Page(), false);
    }
}

void AddHand(benchmark::State& state)
{
    FillLog(20);
    // Timed ids start at 1001, clear of FillLog's 1 to 100, so no timed hand reuses a key.
    int id = 1000;
    for (auto _ : state) {
        ++id;
        CHtmlLogger::Overwrite(HistoryKey("Jan 5 13:04:09", "Alder", std::to_string(id), "$1/$2"), HandLines(id, 20));
        if (!CHtmlLogger::AddEntry(Page(), false))
            state.SkipWithError("page not written");
    }
}

void WritePageBytes(benchmark::State& state)
{
    FillLog(20);
    // Read once before the loop, so only the write through the temporary file is timed.
    std::string bytes;
    platform::ReadFile(Page(), bytes);
    for (auto _ : state) {
        if (platform::WriteFileAtomically(Page(), bytes, 0600, platform::FileMode::KeepOld) != 0)
            state.SkipWithError("page not written");
    }
}

// A page of exactly 1,000,000 bytes: 100 wide hands, padded before the footer.
void MakeFullPage()
{
    // Wide rows bring the page nearer the limit: 100 hands x 39 rows x 100 characters is 390,000
    // bytes of filler before any markup.
    FillLog(100);
    std::string page;
    platform::ReadFile(Page(), page);
    const std::string footer = "</body></html>\r\n";
    // The padding length below is an unsigned difference. A page over the limit would wrap it to a
    // huge count, so the run stops here.
    if (page.size() > CHtmlLogger::kMaxPageBytes)
        std::abort();
    // The spaces go in ahead of the 16-byte footer, which stays last. A page of 700,000 bytes gets
    // 300,000 spaces at offset 699,984.
    page.insert(page.size() - footer.size(), CHtmlLogger::kMaxPageBytes - page.size(), ' ');
    platform::WriteFileAtomically(Page(), page, 0600, platform::FileMode::Set);
}

void LoadPage(benchmark::State& state)
{
    MakeFullPage();
    for (auto _ : state) {
        if (!CHtmlLogger::Load(Page()))
            state.SkipWithError("page not loaded");
    }
}

void ReadPage(benchmark::State& state)
{
    MakeFullPage();
    std::string bytes;
    for (auto _ : state) {
        platform::ReadFile(Page(), bytes);
        benchmark::DoNotOptimize(bytes);
    }
}

} // namespace

int main(int argc, char** argv)
{
    // mkdtemp writes the chosen name over the X's, so this has to be a writable array and not a
    // pointer to a literal.
    char folder[] = "/tmp/fp-history-bench-XXXXXX";
    if (!::mkdtemp(folder))
        return 1;
    g_folder = folder;

    benchmark::RegisterBenchmark("add_hand/logger", AddHand);
    benchmark::RegisterBenchmark("add_hand/write_page", WritePageBytes);
    benchmark::RegisterBenchmark("load_1MB/logger", LoadPage);
    benchmark::RegisterBenchmark("load_1MB/read_file", ReadPage);

    std::vector<char*> args = bench::InterleavedByDefault(argc, argv);
    int count = int(args.size()) - 1;
    benchmark::Initialize(&count, args.data());
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The names must match the registered ones exactly, as the reporter finds the times by them.
    reporter.PrintRatioLine("ratio (logger / file work)", "add_hand (aim <= 1.5)", "add_hand/logger",
                            "add_hand/write_page");
    reporter.PrintRatioLine("ratio (logger / file work)", "load_1MB (aim <= 3)", "load_1MB/logger",
                            "load_1MB/read_file");
    benchmark::Shutdown();

    CHtmlLogger::DestroyInstance();
    // The page goes first because rmdir removes only an empty folder.
    std::remove(Page().c_str());
    ::rmdir(folder);
    return 0;
}
