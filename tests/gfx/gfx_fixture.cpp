/*
 * Builds the files the picture tests load: a temporary program folder, a small sheet with known
 * colours in it, and an image set loaded from that sheet.
 */
#include "gfx_fixture.h"

#include <QDir>
#include <QFileInfo>
#include <fstream>

#include "platform/sys/folders.h"

namespace gfxtest {

ProgramFolder::ProgramFolder()
{
    platform::SetProgramFolder(m_dir.path().toStdString());
}

ProgramFolder::~ProgramFolder()
{
    // This runs before the member m_dir removes the folder, so the program folder does not point
    // at a deleted path.
    platform::SetProgramFolder("");
}

std::string ProgramFolder::Path(const std::string& relative) const
{
    return relative.empty() ? m_dir.path().toStdString()
                            : platform::ResolveDataPath(m_dir.path().toStdString(), relative);
}

void ProgramFolder::WriteImage(const std::string& relative, const QImage& image) const
{
    const QString path = QString::fromStdString(Path(relative));
    // Saving does not create missing folders, so the subfolder has to be made first.
    QDir().mkpath(QFileInfo(path).path());
    image.save(path, nullptr, 100);
}

void ProgramFolder::WriteText(const std::string& relative, const std::string& text) const
{
    const std::string path = Path(relative);
    QDir().mkpath(QFileInfo(QString::fromStdString(path)).path());
    std::ofstream(path, std::ios::binary) << text;
}

QImage TestSheetImage(ui::ColorRef frame0)
{
    QImage image(40, 10, QImage::Format_RGB32);
    auto fill = [&](int x0, int y0, int w, int h, ui::ColorRef c) {
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x)
                image.setPixel(x, y, ui::ToArgb(c));
    };
    fill(0, 0, 10, 10, frame0);
    // The later fills paint over the earlier ones, so the key pixel must follow frame 0, and the
    // green centre, pixels 3 to 6 of frame 2, must follow its magenta ground.
    fill(0, 0, 1, 1, kMagenta);
    fill(10, 0, 10, 10, kBlue);
    fill(20, 0, 10, 10, kMagenta);
    fill(23, 3, 4, 4, kGreen);
    fill(30, 0, 10, 10, kGreen);
    return image;
}

namespace {
constexpr GfxFrameRect kTestFrames[] = {{0, 0, 10, 10}, {10, 0, 10, 10}, {20, 0, 10, 10}, {30, 0, 10, 10}};
}

const GfxSheetRecord kTestTable[1] = {{"ImageFiles\\Test.bmp", kTestFrames, 4, "Generic"}};

TestImages::TestImages()
{
    // The file must exist before Load and stay there afterwards, because sheets are decoded only
    // when first drawn.
    folder.WriteImage("ImageFiles/Test.bmp", TestSheetImage());
    std::string error;
    set.Load(error, "Generic", kTestTable, 1);
}

ui::Bitmap Solid(int w, int h, ui::ColorRef color)
{
    return ui::Bitmap(w, h, color);
}

} // namespace gfxtest
