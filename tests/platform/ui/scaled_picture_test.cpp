// Pictures of two device pixels per unit, as on a screen of ratio 2: drawing keeps to units,
// the pixels stay the device's.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include "platform/ui/dc.h"

namespace {

using ui::Rgb;

constexpr ui::ColorRef kKey = Rgb(255, 0, 255);

// A 2x picture whose every device pixel differs: (x, y) device -> Rgb(x, y, 5).
ui::Bitmap DeviceNumbered(int w, int h)
{
    ui::Bitmap b;
    b.Create(w, h, 0, 2);
    for (int y = 0; y < h * 2; ++y)
        for (int x = 0; x < w * 2; ++x)
            b.Image().setPixel(x, y, qRgb(x, y, 5));
    return b;
}

QRgb Device(const ui::Bitmap& b, int x, int y)
{
    return b.Image().pixel(x, y) & 0xFFFFFF;
}

TEST(ScaledDc, PicturesOfOneScaleCopyEveryDevicePixelAndFillsCoverWholeUnits)
{
    const ui::Bitmap src = DeviceNumbered(4, 3);
    ui::Bitmap dst;
    ASSERT_TRUE(dst.Create(6, 5, Rgb(1, 2, 3), 2));
    EXPECT_EQ(dst.Width(), 6);
    EXPECT_EQ(dst.Image().width(), 12);
    ui::Dc dc(dst);
    // Clipped in units: from (-1, 0) the source's first column lies off the target.
    ASSERT_TRUE(dc.BitBlt(-1, 1, 3, 2, src, 1, 0));
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 12; ++x) {
            const bool copied = x < 4 && y >= 2 && y < 6;
            EXPECT_EQ(Device(dst, x, y), copied ? qRgb(x + 4, y - 2, 5) & 0xFFFFFF : 0x010203u) << x << "," << y;
        }
    dc.FillRect(ui::Rect{5, 4, 9, 9}, Rgb(0, 0, 200));
    for (const QPoint p : {QPoint(10, 8), QPoint(11, 9)})
        EXPECT_EQ(Device(dst, p.x(), p.y()), 0x0000C8u);
    EXPECT_EQ(Device(dst, 9, 9), 0x010203u);
    EXPECT_EQ(dc.GetPixel(5, 4), Rgb(0, 0, 200));
}

TEST(ScaledDc, TheKeyIsSkippedPixelByPixelWithinAUnit)
{
    // One unit half ink, half key: its edge is finer than a unit, as a 2x picture's is.
    ui::Bitmap src;
    src.Create(1, 1, kKey, 2);
    src.Image().setPixel(0, 0, qRgb(9, 9, 9));
    src.Image().setPixel(1, 1, qRgb(8, 8, 8));
    ui::Bitmap dst;
    dst.Create(2, 1, Rgb(50, 60, 70), 2);
    ui::Dc(dst).TransparentBlt(1, 0, 1, 1, src, 0, 0, kKey);
    EXPECT_EQ(Device(dst, 2, 0), 0x090909u);
    EXPECT_EQ(Device(dst, 3, 0), 0x323C46u);
    EXPECT_EQ(Device(dst, 2, 1), 0x323C46u);
    EXPECT_EQ(Device(dst, 3, 1), 0x080808u);
    EXPECT_EQ(Device(dst, 0, 0), 0x323C46u);
}

TEST(ScaledDc, APictureOfAnotherScaleTakesTheNearestDevicePixel)
{
    // A 1x picture on a 2x surface: each pixel a 2x2 block, key skipped by block.
    ui::Bitmap once(2, 1, kKey);
    once.SetPixel(1, 0, Rgb(7, 8, 9));
    ui::Bitmap twice;
    twice.Create(2, 1, Rgb(1, 1, 1), 2);
    ui::Dc(twice).TransparentBlt(0, 0, 2, 1, once, 0, 0, kKey);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(Device(twice, x, y), x < 2 ? 0x010101u : 0x070809u) << x << "," << y;
    ui::Dc(twice).BitBlt(0, 0, 1, 1, once, 0, 0);
    EXPECT_EQ(Device(twice, 1, 1), 0xFF00FFu);

    // A 2x picture on a 1x one: the top-left device pixel of each unit.
    const ui::Bitmap src = DeviceNumbered(2, 2);
    ui::Bitmap plain(2, 2, Rgb(0, 0, 0));
    ui::Dc(plain).BitBlt(0, 0, 2, 2, src, 0, 0);
    EXPECT_EQ(plain.Pixel(1, 1), Rgb(2, 2, 5));
}

TEST(ScaledDc, AWindowOfRatioTwoGetsTheDevicePixelsAsTheyAre)
{
    // What a window's paint does: a 2x surface onto the widget's 2x painter.
    const ui::Bitmap src = DeviceNumbered(3, 2);
    ui::Bitmap keyed;
    keyed.Create(1, 1, kKey, 2);
    keyed.Image().setPixel(1, 0, qRgb(4, 4, 4));
    QImage screen(6, 4, QImage::Format_RGB32);
    screen.setDevicePixelRatio(2);
    screen.fill(Qt::black);
    {
        QPainter painter(&screen);
        ui::Dc dc(painter, ui::Size{3, 2});
        ASSERT_TRUE(dc.BitBlt(0, 0, 3, 2, src, 0, 0));
        ASSERT_TRUE(dc.TransparentBlt(2, 1, 1, 1, keyed, 0, 0, kKey));
    }
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) {
            const QRgb want = x == 5 && y == 2 ? 0x040404u : qRgb(x, y, 5) & 0xFFFFFF;
            EXPECT_EQ(screen.pixel(x, y) & 0xFFFFFF, want) << x << "," << y;
        }
}

TEST(ScaledDc, TextOnA2xPictureIsDrawnAtTheDevicesResolution)
{
    ui::Bitmap b;
    b.Create(60, 20, Rgb(255, 255, 255), 2);
    ui::Dc dc(b);
    dc.SetTextColor(Rgb(0, 0, 0));
    ui::Rect r{0, 0, 60, 20};
    dc.DrawText("Ag8", r, ui::kDtSingleLine | ui::kDtNoPrefix);
    // Not 1x text doubled: some units hold device pixels of different colours.
    int mixed = 0, inked = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 60; ++x) {
            const QRgb a = Device(b, 2 * x, 2 * y);
            inked += a != 0xFFFFFFu;
            mixed += a != Device(b, 2 * x + 1, 2 * y) || a != Device(b, 2 * x, 2 * y + 1);
        }
    EXPECT_GT(inked, 10);
    EXPECT_GT(mixed, 10);
}

TEST(ScaledPicture, The2xFormIsLoadedWhereTheScaleAsksAndItIsExactlyTwiceTheSize)
{
    QTemporaryDir dir;
    const std::string base = dir.path().toStdString();
    const auto write = [&](const std::string& name, int w, int h, QRgb colour) {
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(colour);
        ASSERT_TRUE(image.save(QString::fromStdString(base + "/" + name)));
    };
    write("card.bmp", 4, 3, qRgb(10, 0, 0));
    write("card@2x.bmp", 8, 6, qRgb(20, 0, 0));
    write("odd.bmp", 4, 3, qRgb(10, 0, 0));
    write("odd@2x.bmp", 9, 6, qRgb(20, 0, 0)); // another skin's: not used
    write("alone.bmp", 4, 3, qRgb(10, 0, 0));
    EXPECT_EQ(ui::ScaledFormPath("a/b.c/card.bmp"), "a/b.c/card@2x.bmp");
    EXPECT_EQ(ui::ScaledFormPath("a\\noext"), "a\\noext@2x");

    struct Case {
        const char* file;
        int pictureScale;
        int scale;
    };
    const Case cases[] = {{"card.bmp", 2, 2}, {"card.bmp", 1, 1}, {"odd.bmp", 2, 1}, {"alone.bmp", 2, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.file << " at " << c.pictureScale);
        ui::SetPictureScale(c.pictureScale);
        ui::Bitmap now, later;
        ASSERT_TRUE(now.LoadFile(base + "/" + c.file));
        ASSERT_TRUE(later.LoadFileWhenUsed(base + "/" + c.file));
        for (const ui::Bitmap* b : {&now, &later}) {
            EXPECT_EQ(b->SizeRect(), (ui::Rect{0, 0, 4, 3}));
            EXPECT_EQ(b->Scale(), c.scale);
            EXPECT_EQ(b->Image().width(), 4 * c.scale);
            EXPECT_EQ(int(b->Image().devicePixelRatio()), c.scale);
            EXPECT_EQ(b->Pixel(3, 2) & 0xFF, c.scale == 2 ? 20u : 10u);
        }
    }
    ui::SetPictureScale(0);
}

TEST(ScaledPicture, AGrabOfRatioTwoIsAdoptedInUnits)
{
    QImage grab(8, 6, QImage::Format_ARGB32);
    grab.fill(qRgb(1, 2, 3));
    grab.setDevicePixelRatio(2);
    ui::Bitmap b;
    b.Adopt(grab);
    EXPECT_EQ(b.Scale(), 2);
    EXPECT_EQ(b.SizeRect(), (ui::Rect{0, 0, 4, 3}));
    grab.setDevicePixelRatio(1.5); // no whole number of pixels per unit
    b.Adopt(grab);
    EXPECT_EQ(b.Scale(), 1);
    EXPECT_EQ(b.Width(), 8);
}

} // namespace
