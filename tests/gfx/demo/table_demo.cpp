// Composes a nine-seat table from the generated skin and writes it to a PNG for a person to
// look at: a few frames of a deal, then the hand as it stands. Fails when the seats, cards or
// felt are not where the picture should have them.
#include <QApplication>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/sys/folders.h"
#include "table_scene.h"

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const std::string out = argc > 1 ? argv[1] : "table_demo.png";
    platform::SetProgramFolder(argc > 2 ? argv[2] : FP_SKIN_DIR);

    TableScene scene;
    std::string error;
    if (!scene.Build(error)) {
        std::fprintf(stderr, "table_demo: %s\n", error.c_str());
        return 1;
    }
    GfxCanvas& canvas = scene.Canvas();
    ui::Bitmap window(canvas.Width(), canvas.Height());
    ui::Dc dc(window);
    canvas.Paint(dc);
    scene.StartEndlessDeal(8);
    for (int frame = 0; frame < 5; ++frame) {
        scene.CountChips(frame);
        canvas.Update(true, true);
        canvas.Present(dc);
    }
    canvas.FinishEvents();
    scene.ShowHand();
    for (int frame = 0; frame < 2; ++frame) {
        canvas.Update(true, true);
        canvas.Present(dc);
    }
    if (!window.SaveFile(out, "PNG")) {
        std::fprintf(stderr, "table_demo: cannot write %s\n", out.c_str());
        return 1;
    }
    std::printf("table_demo: wrote %s\n", out.c_str());

    std::vector<TableScene::Probe> probes;
    if (!scene.HandProbes(probes, error)) {
        std::fprintf(stderr, "table_demo: %s\n", error.c_str());
        return 1;
    }
    int wrong = 0;
    for (const TableScene::Probe& p : probes) {
        const ui::ColorRef got = window.Pixel(p.at.x, p.at.y);
        if (got != p.color) {
            std::fprintf(stderr, "table_demo: %s at (%d, %d) is %06x, not %06x\n", p.what.c_str(), p.at.x, p.at.y,
                         unsigned(got), unsigned(p.color));
            ++wrong;
        }
    }
    return wrong == 0 ? 0 : 1;
}
