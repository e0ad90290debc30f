// A table looks up the note of every seated player whenever its seats change. Nine lookups
// (five names with a note, four without) in a 5000-note file, against one pread of a record in
// the same run, and the plain scan of the file for comparison. Prints the cost of a lookup in
// record reads.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/ratio_reporter.h"
#include "community/core/note_file.h"
#include "community/core/note_lookup.h"
#include "platform/sys/atomic_file.h"

namespace {

constexpr int kNotes = 5000;
constexpr int kLookups = 9;

std::string Name(int i)
{
    return "player" + std::to_string(i);
}

// The notes file, made once and removed at exit.
struct NotesFixture {
    NotesFixture()
    {
        folder = (std::filesystem::temp_directory_path() / "fp-notes-bench-XXXXXX").string();
        if (!::mkdtemp(folder.data()))
            std::abort();
        path = folder + "/bench.pnt";
        std::string bytes;
        const auto header = EncodeNoteHeader(NoteFileHeader{1, kNotes, kNoteRecordSize, kNoteHeaderSize});
        bytes.assign(reinterpret_cast<const char*>(header.data()), header.size());
        for (int i = 0; i < kNotes; ++i) {
            const NoteRecordBytes r =
                EncodeNoteRecord({"Jan 1, 2026  00:00:00", "Jan 1, 2026  00:00:00", Name(i), std::string(200, 'n')});
            bytes.append(reinterpret_cast<const char*>(r.data()), r.size());
        }
        if (platform::WriteFileAtomically(path, bytes, 0600, platform::FileMode::Set) != 0)
            std::abort();
        // Spread over the file; the four without a note cost a full scan.
        for (int i = 0; i < kLookups; ++i)
            seated.push_back(i % 2 == 0 ? Name((i + 1) * kNotes / 6) : "stranger" + std::to_string(i));
    }
    ~NotesFixture() { std::filesystem::remove_all(folder); }

    std::string folder, path;
    std::vector<std::string> seated;
};

const NotesFixture& Notes()
{
    static const NotesFixture f;
    return f;
}

void OneRecordRead(benchmark::State& state)
{
    const int fd = ::open(Notes().path.c_str(), O_RDONLY | O_CLOEXEC);
    NoteRecordBytes image;
    for (auto _ : state) {
        benchmark::DoNotOptimize(::pread(fd, image.data(), image.size(), 16 + 2500 * kNoteRecordSize));
        benchmark::DoNotOptimize(DecodeNoteRecord(image.data()));
    }
    ::close(fd);
}

void NineLookups(benchmark::State& state)
{
    NoteLookup lookup(Notes().path);
    PlayerNoteRecord record;
    for (auto _ : state)
        for (const std::string& name : Notes().seated)
            benchmark::DoNotOptimize(lookup.Find(name, record));
}

// The plain way: read the records from the start until the name matches.
void NineScans(benchmark::State& state)
{
    const int fd = ::open(Notes().path.c_str(), O_RDONLY | O_CLOEXEC);
    NoteRecordBytes image;
    for (auto _ : state)
        for (const std::string& name : Notes().seated)
            for (int i = 0; i < kNotes; ++i) {
                if (::pread(fd, image.data(), image.size(), off_t(16 + i * kNoteRecordSize)) != off_t(image.size()))
                    break;
                if (DecodeNoteName(image.data()) == name)
                    break;
            }
    ::close(fd);
}

BENCHMARK(OneRecordRead);
BENCHMARK(NineLookups); // one unit for all three: the ratios compare their times as reported
BENCHMARK(NineScans);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double perLookup = reporter.Ratio("NineLookups", "OneRecordRead") / kLookups;
    const double perScan = reporter.Ratio("NineScans", "OneRecordRead") / kLookups;
    std::printf("\none lookup  = %8.2f record reads (aim <= 3)\n", perLookup);
    std::printf("one scan    = %8.2f record reads\n", perScan);
    benchmark::Shutdown();
    return 0;
}
