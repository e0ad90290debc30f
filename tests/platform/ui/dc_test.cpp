/*
 * Draws onto small in-memory pictures and reads the pixels back to check copying, stretching,
 * filling, fonts and text; it then checks the loading of picture files and the conversion between
 * bytes and Qt strings. The copy tests start from pictures whose colours tell where a pixel came
 * from. Text is checked by measured sizes and by its rightmost lit pixel instead of by glyph
 * shapes. Pictures decoded on first use are held against the same files loaded whole.
 */
#include "platform/ui/dc.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/ui/text_codec.h"

namespace {

using ui::Rgb;

// Gives each pixel of a small picture a colour of its own: red counts columns from 10 and green
// counts rows from 100. Pixel (2, 4) is (12, 104, 7), so a misplaced pixel shows where it came
// from.
ui::Bitmap Numbered(int w, int h)
{
    ui::Bitmap b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b.SetPixel(x, y, Rgb(uint8_t(10 + x), uint8_t(100 + y), 7));
    return b;
}

TEST(Dc, BitBltCopiesExactlyAndClipsToBothPictures)
{
    struct Case {
        int x, y, w, h, sx, sy;
    };
    const Case cases[] = {
        {1, 1, 4, 4, 0, 0}, // inside
        {-2, 0, 4, 4, 0, 0}, // off the destination's left
        {4, 4, 4, 4, 0, 0}, // off the destination's right and bottom
        {0, 0, 4, 4, -1, -2}, // source starts before the source picture
        {0, 0, 9, 9, 2, 1}, // wider than the source
        {0, 0, 0, 3, 0, 0}, // nothing
    };
    const ui::Bitmap src = Numbered(4, 4);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " " << c.w << "x" << c.h << " from " << c.sx << ","
                                        << c.sy);
        // The background has blue 3 and the source has blue 7, so an untouched pixel cannot pass
        // for a copied one.
        ui::Bitmap dst(6, 6, Rgb(1, 2, 3));
        ui::Dc dc(dst);
        EXPECT_TRUE(dc.BitBlt(c.x, c.y, c.w, c.h, src, c.sx, c.sy));
        for (int y = 0; y < 6; ++y) {
            for (int x = 0; x < 6; ++x) {
                // Goes back from the target pixel to its source pixel. In the 9 x 9 case from (2,
                // 1), target (1, 2) takes source (3, 3), while target (2, 0) would need column 4
                // of a source four wide and keeps the background.
                const int sx = c.sx + x - c.x, sy = c.sy + y - c.y;
                const bool copied =
                    x >= c.x && x < c.x + c.w && y >= c.y && y < c.y + c.h && sx >= 0 && sy >= 0 && sx < 4 && sy < 4;
                EXPECT_EQ(dst.Pixel(x, y), copied ? src.Pixel(sx, sy) : Rgb(1, 2, 3)) << x << "," << y;
            }
        }
    }
}

TEST(Dc, BitBltWithinOnePictureHandlesOverlap)
{
    ui::Bitmap b = Numbered(3, 5);
    const ui::Bitmap before = b;
    // Source rows 0 to 3 and target rows 1 to 4 overlap in one picture. A plain copy from the top
    // down would read rows it had just overwritten and spread row 0 over the whole picture.
    ui::Dc(b).BitBlt(0, 1, 3, 4, b, 0, 0); // scroll down one row
    for (int y = 1; y < 5; ++y)
        EXPECT_EQ(b.Pixel(2, y), before.Pixel(2, y - 1));
    EXPECT_EQ(before.Pixel(2, 4), Rgb(12, 104, 7)); // the copy above was not disturbed
}

TEST(Dc, TransparentBltLeavesKeyColouredPixelsUntouched)
{
    ui::Bitmap src(3, 1, Rgb(255, 0, 255));
    src.SetPixel(1, 0, Rgb(9, 9, 9));
    ui::Bitmap dst(3, 1, Rgb(50, 60, 70));
    ui::Dc(dst).TransparentBlt(0, 0, 3, 1, src, 0, 0, Rgb(255, 0, 255));
    EXPECT_EQ(dst.Pixel(0, 0), Rgb(50, 60, 70));
    EXPECT_EQ(dst.Pixel(1, 0), Rgb(9, 9, 9));
    EXPECT_EQ(dst.Pixel(2, 0), Rgb(50, 60, 70));
}

TEST(Dc, StretchAndFill)
{
    ui::Bitmap src = Numbered(2, 2);
    ui::Bitmap dst(6, 6);
    ui::Dc dc(dst);
    // Each source pixel becomes a 2 x 2 block, so (1, 1) still shows source (0, 0) and (3, 2)
    // shows source (1, 1).
    dc.StretchBlt(0, 0, 4, 4, src, 0, 0, 2, 2);
    EXPECT_EQ(dst.Pixel(1, 1), src.Pixel(0, 0));
    EXPECT_EQ(dst.Pixel(3, 2), src.Pixel(1, 1));
    // The bottom edge is exclusive: rows 0 to 4 are filled and row 5 stays black.
    dc.FillRect(ui::Rect{4, -3, 99, 5}, Rgb(0, 0, 200)); // clipped to the picture
    EXPECT_EQ(dst.Pixel(5, 0), Rgb(0, 0, 200));
    EXPECT_EQ(dst.Pixel(5, 5), Rgb(0, 0, 0));
    EXPECT_EQ(dc.GetPixel(6, 0), ui::kInvalidColor);
}

TEST(Font, SkinFacesMapToTheirFamiliesAndHeightsMeanCellOrCharacter)
{
    struct Case {
        const char* face;
        const char* family;
    };
    // Face names are matched without regard to case.
    for (const Case& c : {Case{"VERDANA", "DejaVu Sans"}, Case{"MS SANS SERIF", "DejaVu Sans"},
                          Case{"verdana", "DejaVu Sans"}, Case{"COURIER NEW", "DejaVu Sans Mono"}}) {
        ui::Font font(ui::FontSpec{c.face, 13, 0, 700, true, true});
        EXPECT_EQ(QFontInfo(font.QtFont()).family(), QString(c.family)) << c.face;
        EXPECT_EQ(font.QtFont().weight(), QFont::Bold);
        EXPECT_TRUE(font.QtFont().italic());
        EXPECT_TRUE(font.QtFont().underline());
    }
    // A positive height is the whole line from ascent to descent, so the result may not exceed 13
    // but can fall a little short. A negative one is the character size itself: -13 gives exactly
    // 13 pixels.
    const ui::Font cell(ui::FontSpec{"VERDANA", 13});
    const int line = QFontMetrics(cell.QtFont()).height();
    EXPECT_LE(line, 13);
    EXPECT_GE(line, 11);
    const ui::Font character(ui::FontSpec{"VERDANA", -13});
    EXPECT_EQ(character.QtFont().pixelSize(), 13);
    EXPECT_FALSE(ui::Font().Create(ui::FontSpec{"VERDANA", 100000}));
}

// Gives each text test a fresh black canvas with a font selected. The members are built in this
// order and destroyed in reverse, so the canvas and the font outlive the Dc that uses them.
class DcText : public testing::Test {
protected:
    ui::Font font{ui::FontSpec{"VERDANA", 13, 0, 600}};
    ui::Bitmap canvas{200, 80, Rgb(0, 0, 0)};
    ui::Dc dc{canvas};
    void SetUp() override { dc.SelectFont(&font); }

    // Finds the rightmost column with a pixel that is not black, or -1 if there is none. Just the
    // rows come from the rectangle; the scan covers the full width, so text that runs past the
    // rectangle's right edge is noticed.
    int RightmostLit(const ui::Rect& r) const
    {
        for (int x = canvas.Width() - 1; x >= 0; --x)
            for (int y = r.top; y < r.bottom; ++y)
                if (canvas.Pixel(x, y) != Rgb(0, 0, 0))
                    return x;
        return -1;
    }
};

TEST_F(DcText, CalcRectMeasuresAndKeepsTheTopLeft)
{
    // Both rectangles start empty; measuring moves the right and bottom edges and leaves the
    // corner where it is.
    ui::Rect shortText{5, 7, 5, 7}, longText{5, 7, 5, 7};
    const int h = dc.DrawText("Pot", shortText, ui::kDtCalcRect | ui::kDtNoPrefix);
    dc.DrawText("Current total pot", longText, ui::kDtCalcRect | ui::kDtNoPrefix);
    EXPECT_EQ(shortText.left, 5);
    EXPECT_EQ(shortText.top, 7);
    EXPECT_EQ(shortText.Height(), h);
    EXPECT_GT(shortText.Width(), 10);
    EXPECT_GT(longText.Width(), 3 * shortText.Width());
    EXPECT_EQ(canvas.Pixel(10, 10), Rgb(0, 0, 0)); // measuring draws nothing

    // Word break wraps inside the width; a word longer than the width still shows whole.
    ui::Rect wrapped{0, 0, 60, 0};
    dc.DrawText("aaa bbb ccc ddd", wrapped, ui::kDtCalcRect | ui::kDtWordBreak);
    EXPECT_LE(wrapped.Width(), 60);
    EXPECT_GE(wrapped.Height(), 2 * h);
    ui::Rect longWord{0, 0, 20, 0};
    dc.DrawText("Mississippi", longWord, ui::kDtCalcRect | ui::kDtWordBreak);
    EXPECT_GT(longWord.Width(), 20);

    // Without kDtNoPrefix "&&" is one ampersand and "&x" underlines x.
    ui::Rect prefixed{0, 0, 0, 0}, plain{0, 0, 0, 0};
    // With prefixes the text measures as A&BC, four characters, against the six drawn literally.
    dc.DrawText("A&&B&C", prefixed, ui::kDtCalcRect);
    dc.DrawText("A&&B&C", plain, ui::kDtCalcRect | ui::kDtNoPrefix);
    EXPECT_LT(prefixed.Width(), plain.Width());
}

TEST_F(DcText, DrawingATextTwiceChangesNothingAndMeasuresAgree)
{
    dc.SetBkMode(ui::BkMode::Transparent);
    dc.SetTextColor(Rgb(250, 200, 100));
    ui::Rect r{10, 10, 190, 40};
    dc.DrawText("Player 5 $132.56", r, ui::kDtLeft | ui::kDtNoPrefix);
    const ui::Bitmap once = canvas;
    // Nothing clears the canvas in between, so soft glyph edges would blend a second time and
    // change the picture.
    dc.DrawText("Player 5 $132.56", r, ui::kDtLeft | ui::kDtNoPrefix);
    EXPECT_EQ(canvas.Image(), once.Image()); // crisp glyphs: no darker edges on a redraw
    ui::Rect measured{0, 0, 0, 0};
    dc.DrawText("Player 5 $132.56", measured, ui::kDtCalcRect | ui::kDtNoPrefix);
    EXPECT_EQ(dc.TextExtent("Player 5 $132.56").cx, measured.Width());
    EXPECT_LE(RightmostLit(r), 10 + measured.Width());
    // The last glyph need not fill its advance width, hence the three pixels of slack.
    EXPECT_GE(RightmostLit(r), 10 + measured.Width() - 3);
}

TEST_F(DcText, AlignmentPlacesTextInItsRectangle)
{
    dc.SetBkMode(ui::BkMode::Transparent);
    dc.SetTextColor(Rgb(255, 255, 255));
    ui::Rect right{20, 10, 150, 30};
    dc.DrawText("99", right, ui::kDtRight | ui::kDtNoPrefix);
    const int lit = RightmostLit(right);
    EXPECT_LT(lit, 150);
    EXPECT_GE(lit, 150 - 3);

    ui::Rect left{20, 40, 150, 60};
    dc.DrawText("99", left, ui::kDtLeft | ui::kDtNoPrefix);
    EXPECT_LT(RightmostLit(left), 20 + 30);

    ui::Rect opaque{0, 62, 200, 80};
    dc.SetBkMode(ui::BkMode::Opaque);
    dc.SetBkColor(Rgb(0, 0, 255));
    dc.DrawText("x", opaque, ui::kDtLeft);
    EXPECT_EQ(canvas.Pixel(0, 63), Rgb(0, 0, 255));
}

namespace {

// An 8 x 4 picture of one colour as rgb.bmp, rgb.jpg and an 8-bit pal.bmp, and a bad.bmp that
// only starts like a bitmap.
void WriteSampleImages(const std::string& base)
{
    QImage rgb(8, 4, QImage::Format_RGB32);
    rgb.fill(qRgb(200, 10, 20));
    ASSERT_TRUE(rgb.save(QString::fromStdString(base + "/rgb.bmp")));
    ASSERT_TRUE(rgb.save(QString::fromStdString(base + "/rgb.jpg"), nullptr, 95));
    ASSERT_TRUE(rgb.convertToFormat(QImage::Format_Indexed8).save(QString::fromStdString(base + "/pal.bmp")));
    // The first two bytes are a bitmap's signature, so a check of the file type alone would accept
    // this file.
    std::ofstream(base + "/bad.bmp") << "BM not a bitmap";
}

} // namespace

TEST(Bitmap, LoadsFilesAndKeepsTheirDepth)
{
    QTemporaryDir dir;
    const std::string base = dir.path().toStdString();
    // A failed ASSERT in the helper just returns from the helper; this wrapper makes it end the
    // test too.
    ASSERT_NO_FATAL_FAILURE(WriteSampleImages(base));

    ui::Bitmap b;
    ASSERT_TRUE(b.LoadFile(base + "/rgb.bmp"));
    EXPECT_GT(b.SourceDepth(), 8);
    EXPECT_EQ(b.Pixel(7, 3), Rgb(200, 10, 20));
    EXPECT_EQ(b.SizeRect(), (ui::Rect{0, 0, 8, 4}));
    ASSERT_TRUE(b.LoadFile(base + "/rgb.jpg"));
    ASSERT_TRUE(b.LoadFile(base + "/pal.bmp"));
    EXPECT_EQ(b.SourceDepth(), 8);
    // The same object held pal.bmp until now. A failed load leaves it null and not with the
    // earlier picture.
    EXPECT_FALSE(b.LoadFile(base + "/bad.bmp"));
    EXPECT_TRUE(b.IsNull());
    EXPECT_FALSE(b.LoadFile(base + "/missing.bmp"));
}

TEST(Bitmap, LoadedWhenUsedItReadsTheHeaderAloneAndDecodesAtFirstUse)
{
    QTemporaryDir dir;
    const std::string base = dir.path().toStdString();
    ASSERT_NO_FATAL_FAILURE(WriteSampleImages(base));
    // What the whole-file load says, the header alone says too.
    for (const char* name : {"rgb.bmp", "rgb.jpg", "pal.bmp", "bad.bmp", "missing.bmp"}) {
        SCOPED_TRACE(name);
        ui::Bitmap now, later;
        const bool loaded = now.LoadFile(base + "/" + name);
        ASSERT_EQ(later.LoadFileWhenUsed(base + "/" + name), loaded);
        EXPECT_EQ(later.SourceDepth(), now.SourceDepth());
        EXPECT_EQ(later.IsNull(), now.IsNull());
        EXPECT_EQ(later.SizeRect(), now.SizeRect());
        if (!loaded)
            continue;
        // Depth, size and null state were asked for above and must not have caused decoding; the
        // first pixel read does.
        EXPECT_FALSE(later.IsDecoded());
        EXPECT_EQ(later.Pixel(7, 3), now.Pixel(7, 3));
        EXPECT_TRUE(later.IsDecoded());
    }
}

TEST(Bitmap, PixelsThatCannotBeReadLaterLeaveAnEmptyPictureThatDrawsNothing)
{
    QTemporaryDir dir;
    const std::string path = dir.path().toStdString() + "/gone.bmp";
    QImage big(64, 64, QImage::Format_RGB32);
    big.fill(qRgb(1, 2, 3));
    ASSERT_TRUE(big.save(QString::fromStdString(path)));

    ui::Bitmap gone;
    ASSERT_TRUE(gone.LoadFileWhenUsed(path));
    // The width is known from the header, before a pixel is read.
    EXPECT_EQ(gone.Width(), 64);
    // Replaced or removed between the header and the first use (an upgrade under way).
    std::filesystem::remove(path);
    ui::Bitmap target(64, 64, Rgb(9, 9, 9));
    ui::Dc dc(target);
    // This draw is the first use and finds the file gone. It returns false, and from then on the
    // picture reports itself as null with width 0.
    EXPECT_FALSE(dc.BitBlt(0, 0, 64, 64, gone, 0, 0));
    EXPECT_FALSE(dc.TransparentBlt(0, 0, 64, 64, gone, 0, 0, 0));
    EXPECT_TRUE(gone.IsNull());
    EXPECT_EQ(gone.Width(), 0);
    EXPECT_EQ(gone.Pixel(0, 0), ui::kInvalidColor);
    EXPECT_EQ(target.Pixel(10, 10), Rgb(9, 9, 9));
}

TEST(Bitmap, ATallSheetIsDecodedByTheBandsDrawnAndWholeOnceAllAreAsked)
{
    // A sheet of ten frames, one colour each, 150 rows apart: frames that span bands.
    QTemporaryDir dir;
    const std::string path = dir.path().toStdString() + "/sheet.jpg";
    constexpr int kWidth = 720;
    QImage sheet(kWidth, 1500, QImage::Format_RGB32);
    const auto frameColour = [](int frame) { return qRgb(20 * frame, 200 - 15 * frame, 100); };
    for (int frame = 0; frame < 10; ++frame)
        for (int y = 0; y < 150; ++y)
            std::fill_n(reinterpret_cast<QRgb*>(sheet.scanLine(frame * 150 + y)), kWidth, frameColour(frame));
    ASSERT_TRUE(sheet.save(QString::fromStdString(path), "JPEG", 100));
    // Within a step or two of the whole file's pixels (a band's edge is smoothed alike).
    const auto near = [](ui::ColorRef a, ui::ColorRef b) {
        for (int shift : {0, 8, 16})
            if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 2)
                return false;
        return true;
    };
    ui::Bitmap whole;
    ASSERT_TRUE(whole.LoadFile(path));

    ui::Bitmap lazy;
    ASSERT_TRUE(lazy.LoadFileWhenUsed(path));
    ui::Bitmap frame(48, 150);
    ui::Dc dc(frame);
    // Frame 6 starts at row 900 of the sheet. Drawing it needs its own rows alone, so the picture
    // must not count as decoded yet.
    ASSERT_TRUE(dc.BitBlt(0, 0, 48, 150, lazy, 0, 6 * 150));
    EXPECT_FALSE(lazy.IsDecoded());
    // The remainder keeps x inside the 48 columns drawn: row 75 is checked at column 27 and row
    // 149 at column 5.
    for (int y : {0, 75, 149})
        EXPECT_TRUE(near(frame.Pixel(y % 48, y), whole.Pixel(y % 48, 6 * 150 + y))) << y;
    // The colour follows from frameColour(6): 20 * 6 = 120 and 200 - 15 * 6 = 110.
    EXPECT_TRUE(near(frame.Pixel(20, 75), ui::Rgb(120, 110, 100)));
    // Rows of another band, read alone, are right too.
    EXPECT_EQ(lazy.Pixel(5, 40), whole.Pixel(5, 40));
    EXPECT_FALSE(lazy.IsDecoded());

    // Past a few bands the rest is decoded at once: then it is the whole file's picture.
    for (int f : {2, 9, 4, 8})
        ASSERT_TRUE(dc.BitBlt(0, 0, 48, 150, lazy, 0, f * 150));
    EXPECT_TRUE(lazy.IsDecoded());
    for (int f = 0; f < 10; ++f) {
        SCOPED_TRACE(f);
        // Once decoded whole, the pixels must be equal and not just near. The painted colour below
        // is still compared with near, since JPEG is lossy.
        EXPECT_EQ(lazy.Pixel(20, f * 150 + 75), whole.Pixel(20, f * 150 + 75));
        const QRgb colour = frameColour(f);
        EXPECT_TRUE(near(lazy.Pixel(20, f * 150 + 75), ui::Rgb(uint8_t(qRed(colour)), uint8_t(qGreen(colour)), 100)));
    }
}

TEST(TextCodec, EveryByteRoundTripsAndTheHighRangeIsWindows1252)
{
    // Includes the NUL and the bytes Windows-1252 assigns no character to; these have to come back
    // unchanged as well.
    std::string all;
    for (int i = 0; i < 256; ++i)
        all.push_back(char(i));
    EXPECT_EQ(ui::FromQString(ui::ToQString(all)), all);
    EXPECT_EQ(ui::ToQString("\x80"), QString(QChar(0x20AC)));
    EXPECT_EQ(ui::ToQString("\xE9"), QString(QChar(0xE9)));
    // This Cyrillic letter has no Windows-1252 byte, and the codec puts a question mark in its
    // place.
    EXPECT_EQ(ui::FromQString(QString(QChar(0x0416))), "?");
}

} // namespace
