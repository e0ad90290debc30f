#pragma once
// Shared test ground: a temporary program folder with a small image sheet, and helpers.
#include <QImage>
#include <QTemporaryDir>
#include <string>

#include "gfx/image_set.h"

namespace gfxtest {

constexpr ui::ColorRef kMagenta = ui::Rgb(255, 0, 255);
constexpr ui::ColorRef kRed = ui::Rgb(255, 0, 0);
constexpr ui::ColorRef kBlue = ui::Rgb(0, 0, 255);
constexpr ui::ColorRef kGreen = ui::Rgb(0, 255, 0);
constexpr ui::ColorRef kFelt = ui::Rgb(0, 80, 0);

// The program folder points into a fresh temporary folder while the object lives.
class ProgramFolder {
public:
    ProgramFolder();
    ~ProgramFolder();
    std::string Path(const std::string& relative = "") const;
    // Writes a picture, BMP or JPEG by the name's extension, under the folder.
    void WriteImage(const std::string& relative, const QImage& image) const;
    void WriteText(const std::string& relative, const std::string& text) const;

private:
    QTemporaryDir m_dir;
};

// "ImageFiles\Test.bmp": four 10 x 10 frames in a row. Frame 0 is the given colour with a
// magenta top-left pixel (the sheet's transparent colour), frame 1 blue, frame 2 magenta with
// a green 4 x 4 centre, frame 3 green.
QImage TestSheetImage(ui::ColorRef frame0 = kRed);
extern const GfxSheetRecord kTestTable[1];
constexpr GfxImageId kRedFrame = MakeImageId(0, 0);
constexpr GfxImageId kBlueFrame = MakeImageId(0, 1);
constexpr GfxImageId kSpotFrame = MakeImageId(0, 2);
constexpr GfxImageId kGreenFrame = MakeImageId(0, 3);

// A loaded image set over the test sheet, in its own program folder.
struct TestImages {
    ProgramFolder folder;
    GfxImageSet set;
    TestImages();
};

ui::Bitmap Solid(int w, int h, ui::ColorRef color);

} // namespace gfxtest
