// The table canvas's frame cost against the baseline of one full-canvas copy of the same
// size, measured in the same run: an animated frame of a nine-seat deal (nine cards flying,
// nine amounts changing, cards landing and lifting), and an idle frame. Prints the ratios and
// the time per frame after the usual table. Aim: an animated frame at most 3 copies, an
// idle frame nothing.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdio>
#include <string>

#include "platform/sys/folders.h"
#include "bench/ratio_reporter.h"
#include "table_scene.h"

namespace {

TableScene* g_scene = nullptr;

void FullCopy(benchmark::State& state)
{
    GfxCanvas& canvas = g_scene->Canvas();
    ui::Bitmap window(canvas.Width(), canvas.Height());
    ui::Dc dc(window);
    for (auto _ : state) {
        dc.BitBlt(0, 0, canvas.Width(), canvas.Height(), canvas.Display(), 0, 0);
        benchmark::DoNotOptimize(window.Image().constBits());
    }
}

void AnimatedFrame(benchmark::State& state)
{
    GfxCanvas& canvas = g_scene->Canvas();
    ui::Bitmap window(canvas.Width(), canvas.Height());
    ui::Dc dc(window);
    canvas.Paint(dc);
    g_scene->StartEndlessDeal(12);
    int frame = 0;
    for (auto _ : state) {
        g_scene->CountChips(frame++);
        canvas.Update(true, true);
        canvas.Present(dc);
    }
    canvas.FinishEvents();
    canvas.Update(true, true);
    canvas.Present(dc);
}

void IdleFrame(benchmark::State& state)
{
    GfxCanvas& canvas = g_scene->Canvas();
    ui::Bitmap window(canvas.Width(), canvas.Height());
    ui::Dc dc(window);
    for (int i = 0; i < 3; ++i) { // settle whatever is still queued or floating
        canvas.Update(true, true);
        canvas.Present(dc);
    }
    for (auto _ : state) {
        canvas.Update(true, true);
        canvas.Present(dc);
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::SetProgramFolder(FP_SKIN_DIR);
    TableScene scene;
    std::string error;
    if (!scene.Build(error)) {
        std::fprintf(stderr, "canvas_frame: %s\n", error.c_str());
        return 1;
    }
    scene.ShowHand();
    g_scene = &scene;

    benchmark::RegisterBenchmark("full_canvas_copy", FullCopy);
    benchmark::RegisterBenchmark("animated_frame", AnimatedFrame);
    benchmark::RegisterBenchmark("idle_frame", IdleFrame);
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    const double copy = reporter.Time("full_canvas_copy");
    const double animated = reporter.Time("animated_frame");
    const double idle = reporter.Time("idle_frame");
    if (copy > 0) {
        std::printf("\nframe cost in full-canvas copies of %dx%d (%.1f us each)\n", scene.Canvas().Width(),
                    scene.Canvas().Height(), copy / 1000.0);
        std::printf("  animated frame  %5.2f copies, %.1f us per frame (aim <= 3.00)\n", animated / copy,
                    animated / 1000.0);
        std::printf("  idle frame      %5.2f copies, %.3f us per frame (aim ~ 0)\n", idle / copy, idle / 1000.0);
    }
    benchmark::Shutdown();
    return 0;
}
