// The recorded hand at an offscreen table window against decoding its frames alone, in the same
// run: each text-form frame decoded and handed to the table, the events landed and one frame
// composed and presented at the hand's end. A second case plays the hand with its animations
// landed at once and the window's updates locked, as stepping a replay one frame back does.
// A third case plays the room's recorded Stud Hi/Lo hand at the stud window. Prints messages per
// second for each case, the ratios to the decode and the time per hand.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <vector>

#include "bench/ratio_reporter.h"
#include "bench/table_rig.h"
#include "games/common/register_game_windows.h"
#include "protocol/message_lines.h"

namespace {

struct Fixture {
    std::vector<TString> frames; // the hand's messages in text form
    std::vector<TString> studFrames;
    bench::TableRig rig;
};

Fixture& Hand()
{
    static Fixture f;
    return f;
}

// The demo table, or with the stud code the stud window of eight seats; the player at seat 4
// (the recorded stud hand seats him at 3).
std::unique_ptr<CDialogTable> OpenTable(Fixture& f, const char* code = "HNL")
{
    const bool stud = code[0] == 'T';
    return f.rig.Open("Local Hold'em",
                      {{"M", stud ? "8" : "9"},
                       {"ET", code},
                       {"S", "1/2"},
                       {"QZ", "PLAY"},
                       {"NS", "20"},
                       {"XS", "200"},
                       {"NR", "20"},
                       {"XR", "200"},
                       {"RT", "1"},
                       {"VIP", "0"}},
                      stud ? "3" : "4");
}

void DecodeOnly(benchmark::State& state)
{
    Fixture& f = Hand();
    for (auto _ : state)
        for (const TString& frame : f.frames) {
            CQZMessage m;
            m.ParseText(frame);
            benchmark::DoNotOptimize(m.Fields().size());
        }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(f.frames.size()));
}

// One hand per iteration on one window: what the messages queue is landed and one frame is
// composed and presented at the end.
void PlayHand(benchmark::State& state, bool landEach, bool stud = false)
{
    Fixture& f = Hand();
    auto table = OpenTable(f, stud ? "THL" : "HNL");
    const std::vector<TString>& frames = stud ? f.studFrames : f.frames;
    if (!table || !table->Scene()) {
        state.SkipWithError("no table window");
        return;
    }
    if (landEach)
        table->setUpdatesEnabled(false);
    GfxCanvas& scene = *table->Scene();
    for (auto _ : state) {
        for (const TString& frame : frames) {
            CQZMessage m;
            m.ParseText(frame);
            table->OnTableMessage(m);
            if (landEach)
                scene.FinishEvents();
        }
        scene.FinishEvents();
        table->StepPicture();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(frames.size()));
}

void TableHand(benchmark::State& state)
{
    PlayHand(state, false);
}

void TableHandLanded(benchmark::State& state)
{
    PlayHand(state, true);
}

void StudHand(benchmark::State& state)
{
    PlayHand(state, false, true);
}

BENCHMARK(DecodeOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(TableHand)->Unit(benchmark::kMicrosecond);
BENCHMARK(TableHandLanded)->Unit(benchmark::kMicrosecond);
BENCHMARK(StudHand)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    std::vector<char*> args = bench::InterleavedByDefault(argc, argv);
    int count = int(args.size()) - 1;
    benchmark::Initialize(&count, args.data());
    Fixture& f = Hand();
    if (!f.rig.Load(FP_SKIN_DIR, "table_hand"))
        return 1;
    MessageLines lines;
    if (!ReadMessageFile(FP_HAND_FILE, lines) || lines.messages.empty()) {
        std::fprintf(stderr, "table_hand: no hand in %s\n", FP_HAND_FILE);
        return 1;
    }
    for (const CQZMessage& m : lines.messages)
        f.frames.push_back(m.SerializeText());
    MessageLines stud;
    if (!ReadMessageFile(FP_STUD_HAND_FILE, stud) || stud.messages.empty()) {
        std::fprintf(stderr, "table_hand: no hand in %s\n", FP_STUD_HAND_FILE);
        return 1;
    }
    for (const CQZMessage& m : stud.messages)
        f.studFrames.push_back(m.SerializeText());
    RegisterGameWindows();

    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double messages = double(f.frames.size());
    std::printf("\nthe recorded hand: %zu messages\n", f.frames.size());
    for (const char* name : {"DecodeOnly", "TableHand", "TableHandLanded"}) {
        const double us = reporter.Time(name);
        if (us > 0)
            std::printf("  %-16s %12.0f messages/s  %10.1f us per hand\n", name, messages * 1e6 / us, us);
    }
    std::printf("  %-16s / DecodeOnly = %7.2f (aim <= 30)\n", "TableHand", reporter.Ratio("TableHand", "DecodeOnly"));
    std::printf("  %-16s / DecodeOnly = %7.2f\n", "TableHandLanded", reporter.Ratio("TableHandLanded", "DecodeOnly"));
    // Per message: the stud hand has its own length.
    const double studUs = reporter.Time("StudHand");
    const double decodeUs = reporter.Time("DecodeOnly");
    if (studUs > 0 && decodeUs > 0)
        std::printf("  %-16s / DecodeOnly = %7.2f per message (aim <= 30; %zu messages)\n", "StudHand",
                    (studUs / double(f.studFrames.size())) / (decodeUs / messages), f.studFrames.size());
    benchmark::Shutdown();
    return 0;
}
