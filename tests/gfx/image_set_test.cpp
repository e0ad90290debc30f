/*
 * Checks how sheets are loaded, looked up, drawn and replaced, using small files with known
 * colours and the generated skin. Load goes through a table of sheets for one group and collects
 * the names that failed; after that, an image id selects a sheet and a frame, and the draw methods
 * decode the sheet when it is first needed. Load, GetFrameRect, RenderFrame and ReloadSheet answer
 * 0 for success, while the draw methods answer true. The last tests cover the dimmed overlay and
 * the time stamp of the client log.
 */
#include "gfx/image_set.h"

#include <gtest/gtest.h>

#include <QFile>
#include <fstream>
#include <sstream>

#include "gfx/client_log.h"
#include "gfx/qz_overlay.h"
#include "gfx_fixture.h"
#include "platform/sys/folders.h"

namespace {

using namespace gfxtest;

// Binary mode keeps the line ends as written. A file that cannot be opened gives an empty string.
std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(ImageSet, MissingFilesOfTheGroupAreReportedAndLogged)
{
    ProgramFolder folder;
    folder.WriteImage("ImageFiles/Test.bmp", TestSheetImage());
    QImage palette = TestSheetImage().convertToFormat(QImage::Format_Indexed8);
    folder.WriteImage("ImageFiles/Palette.bmp", palette);
    static constexpr GfxFrameRect kOne[] = {{0, 0, 10, 10}};
    const GfxSheetRecord table[] = {
        {"ImageFiles\\Test.bmp", kOne, 1, "Generic"},
        {"ImageFiles\\Chips.bmp", kOne, 1, "Generic"}, // missing
        {"ImageFiles\\Palette.bmp", kOne, 1, "Table"}, // 256 colours: not loaded
        {"ImageFiles\\Other.bmp", kOne, 1, "Lobby"}, // missing, another group: ignored
    };
    GfxImageSet set;
    std::string error;
    // Asking for "Table" also loads the "Generic" rows, so the missing Chips sheet is reported
    // along with the palette one, and the "Lobby" row is left out.
    EXPECT_EQ(set.Load(error, "Table", table, 4), 1);
    EXPECT_EQ(error, "The following graphics did not load correctly:\n\n"
                     "ImageFiles\\Chips.bmp\nImageFiles\\Palette.bmp\n");
    const std::string log = ReadAll(folder.Path("Client.log"));
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), '[');
    // The stamp ends in AM or PM, so "M]" finds its end at whatever time the test runs.
    EXPECT_NE(log.find("M]\n\n" + error + "\n\n"), std::string::npos) << log;

    // The sheets that loaded are usable; the failed ones draw nothing.
    ui::Bitmap target(20, 20);
    ui::Dc dc(target);
    EXPECT_TRUE(set.DrawFrameAt(dc, MakeImageId(0, 0), 0, 0));
    EXPECT_FALSE(set.DrawFrameAt(dc, MakeImageId(1, 0), 0, 0));

    std::string unused;
    error.clear();
    // A count of 1 limits the table to its first row, whose file exists, so the missing ones are
    // not looked for.
    EXPECT_EQ(set.Load(error, "Lobby", table, 1), 0);
    EXPECT_TRUE(error.empty());
}

TEST(ImageSet, FrameLookupsAreBoundsChecked)
{
    TestImages images;
    GfxFrameRect f{};
    ASSERT_EQ(images.set.GetFrameRect(MakeImageId(0, 3), f), 0);
    EXPECT_EQ(f.x, 30);
    EXPECT_EQ(f.width, 10);
    ui::Bitmap target(20, 20, kFelt);
    ui::Dc dc(target);
    // The ids are no image, one frame past the last, one sheet past the last, a very large sheet
    // number and a value with the top bit set. Each must be refused before it is used as an index.
    for (GfxImageId bad :
         {kNoImage, MakeImageId(0, 4), MakeImageId(1, 0), MakeImageId(0x7FFF, 0), GfxImageId(0x80000000)}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(images.set.GetFrameRect(bad, f), 1);
        EXPECT_FALSE(images.set.DrawFrameAt(dc, bad, 0, 0));
        EXPECT_FALSE(images.set.DrawFrameTransparent(dc, bad, ui::Point{}, true));
        EXPECT_FALSE(images.set.DrawFrameDimmed(dc, bad, ui::Point{}));
        CQZBitmap out;
        EXPECT_EQ(images.set.RenderFrame(bad, out), 1);
    }
    EXPECT_EQ(target.Pixel(0, 0), kFelt);
}

TEST(ImageSet, TheGeneratedSkinMatchesTheSheetTable)
{
    platform::SetProgramFolder(FP_SKIN_DIR);
    GfxImageSet set;
    std::string error;
    EXPECT_EQ(set.Load(error, "Generic", g_gfxSheetTable, kGfxSheetCount), 0) << error;
    // The extent is the area the frames of a sheet need. A smaller picture would leave some frame
    // partly outside it.
    for (int s = 0; s < kGfxSheetCount; ++s) {
        const GfxFrameRect extent = GfxSheetExtent(g_gfxSheetTable[s]);
        ASSERT_NE(set.Sheet(s), nullptr);
        EXPECT_GE(set.Sheet(s)->Width(), extent.width) << s;
        EXPECT_GE(set.Sheet(s)->Height(), extent.height) << s;
    }
    GfxFrameRect back{};
    // An id is the sheet number times 65536 plus the frame number. Frame 18 starts at 18 * 51 =
    // 918 and is the last of sheet 2, so 19 is refused.
    EXPECT_EQ(set.GetFrameRect(2 * 65536 + 18, back), 0); // the flying card back
    EXPECT_EQ(back.x, 18 * 51);
    EXPECT_EQ(set.GetFrameRect(2 * 65536 + 19, back), 1);
    // The dealer button (Chips frame 15) is opaque in its middle and keyed at its corner.
    ui::Bitmap target(40, 40, kFelt);
    ui::Dc dc(target);
    ASSERT_TRUE(set.DrawFrameTransparent(dc, MakeImageId(kSheetChips, 15), ui::Point{0, 0}, true));
    EXPECT_EQ(target.Pixel(0, 0), kFelt);
    EXPECT_NE(target.Pixel(16, 20), kFelt);
    for (const char* path :
         {"imageFiles\\CardsUp4.bmp", "imageFiles\\SmallCardsUp4.bmp", "imageFiles\\CommCards4.jpg"}) {
        // "CardsUp" also occurs in "SmallCardsUp4", so the two special names are tested and the
        // plain cards are what remains.
        const int sheet = std::string(path).find("Small") != std::string::npos  ? kSheetSmallCardsUp
                          : std::string(path).find("Comm") != std::string::npos ? kSheetCommCards
                                                                                : kSheetCardsUp;
        EXPECT_EQ(set.ReloadSheet(sheet, path), 0) << path;
    }
    platform::SetProgramFolder("");
}

TEST(ImageSet, ReloadSheetKeepsTheOldPictureWhenTheNewFileIsBroken)
{
    TestImages images;
    images.folder.WriteText("ImageFiles/Broken.bmp", "BM this is no bitmap");
    images.folder.WriteImage("ImageFiles/Blue.bmp", TestSheetImage(kBlue));
    // This pointer is used again after each reload: a new picture goes into the same sheet object,
    // which also keeps its four frames.
    GfxSheet* sheet = images.set.Sheet(0);
    ASSERT_EQ(sheet->Pixel(5, 5), kRed);

    EXPECT_EQ(images.set.ReloadSheet(0, "ImageFiles\\Broken.bmp"), 1);
    EXPECT_EQ(sheet->Pixel(5, 5), kRed); // the cards are still there
    EXPECT_EQ(images.set.ReloadSheet(0, "ImageFiles\\Missing.bmp"), 1);
    // The file is good, but the set has only sheet 0.
    EXPECT_EQ(images.set.ReloadSheet(7, "ImageFiles\\Blue.bmp"), 1);
    EXPECT_EQ(images.set.ReloadSheet(0, ""), 1);
    EXPECT_EQ(sheet->Pixel(5, 5), kRed);

    EXPECT_EQ(images.set.ReloadSheet(0, "ImageFiles\\Blue.bmp"), 0);
    EXPECT_EQ(sheet->Pixel(5, 5), kBlue);
    EXPECT_EQ(sheet->FrameCount(), 4);
}

TEST(ImageSet, TransparentDrawsSkipTheKeyColourAndOpaqueOnesDoNot)
{
    TestImages images;
    ui::Bitmap target(20, 20, kFelt);
    ui::Dc dc(target);
    ASSERT_TRUE(images.set.DrawFrameTransparent(dc, kSpotFrame, ui::Point{0, 0}, true));
    EXPECT_EQ(target.Pixel(0, 0), kFelt);
    EXPECT_EQ(target.Pixel(4, 4), kGreen);
    // Part of a frame: the source is relative to the frame and never reaches its neighbours.
    ASSERT_TRUE(images.set.DrawFramePart(dc, kBlueFrame, ui::Point{10, 10}, ui::Rect{5, 5, 20, 20}, false));
    EXPECT_EQ(target.Pixel(14, 14), kBlue);
    EXPECT_EQ(target.Pixel(16, 16), kFelt); // beyond the frame: the green neighbour is not drawn
    // Opaque drawing copies the key colour too, so the corner turns magenta.
    ASSERT_TRUE(images.set.DrawFrameAt(dc, kSpotFrame, 10, 0));
    EXPECT_EQ(target.Pixel(10, 0), kMagenta);

    CQZBitmap bitmap;
    ASSERT_TRUE(bitmap.LoadFile(images.folder.Path("ImageFiles/Test.bmp")));
    EXPECT_EQ(bitmap.TransparentColor(), kMagenta);
    ui::Bitmap under(40, 10, kFelt);
    ui::Dc underDc(under);
    bitmap.Draw(underDc, 0, 0, bitmap.SizeRect(), nullptr);
    EXPECT_EQ(under.Pixel(20, 0), kFelt);
    EXPECT_EQ(under.Pixel(25, 5), kGreen);
    bitmap.SetTransparent(false);
    // Drawn again over the same surface: the felt that showed through at (20, 0) is now covered by
    // the key colour.
    bitmap.Draw(underDc, 0, 0, bitmap.SizeRect(), nullptr);
    EXPECT_EQ(under.Pixel(20, 0), kMagenta);
}

TEST(ImageSet, SheetsAreDecodedWhenFirstDrawnAndKeyedAsIfLoadedWhole)
{
    TestImages images;
    images.folder.WriteImage("ImageFiles/Blue.bmp", TestSheetImage(kBlue));
    static constexpr GfxFrameRect kFrames[] = {{0, 0, 10, 10}, {10, 0, 10, 10}, {20, 0, 10, 10}, {30, 0, 10, 10}};
    const GfxSheetRecord table[] = {
        {"ImageFiles\\Test.bmp", kFrames, 4, "Generic"},
        {"ImageFiles\\Blue.bmp", kFrames, 4, "Generic"},
    };
    GfxImageSet set;
    std::string error;
    ASSERT_EQ(set.Load(error, "Generic", table, 2), 0);
    EXPECT_FALSE(set.Sheet(0)->IsDecoded());
    EXPECT_FALSE(set.Sheet(1)->IsDecoded());
    GfxFrameRect f{};
    // Frame rectangles come from the table, so asking for one does not decode the picture.
    EXPECT_EQ(set.GetFrameRect(MakeImageId(1, 3), f), 0);
    EXPECT_FALSE(set.Sheet(1)->IsDecoded());

    ui::Bitmap target(20, 20, kFelt);
    ui::Dc dc(target);
    // Drawing from the first sheet decodes that sheet alone, and its key colour must be known in
    // time for this very first draw.
    ASSERT_TRUE(set.DrawFrameTransparent(dc, kSpotFrame, ui::Point{0, 0}, true));
    EXPECT_TRUE(set.Sheet(0)->IsDecoded());
    EXPECT_FALSE(set.Sheet(1)->IsDecoded());
    EXPECT_EQ(target.Pixel(0, 0), kFelt);
    EXPECT_EQ(target.Pixel(4, 4), kGreen);
    EXPECT_EQ(set.Sheet(0)->TransparentColor(), kMagenta);
}

TEST(ImageSet, DimmingHalvesEveryChannel)
{
    TestImages images;
    ui::Bitmap target(10, 10);
    ui::Dc dc(target);
    ASSERT_TRUE(images.set.DrawFrameDimmed(dc, kSpotFrame, ui::Point{0, 0}));
    // Halving rounds down, so 255 becomes 127. A dimmed draw does not skip the key colour: the
    // magenta corner is drawn, only darker.
    EXPECT_EQ(target.Pixel(0, 0), ui::Rgb(127, 0, 127));
    EXPECT_EQ(target.Pixel(4, 4), ui::Rgb(0, 127, 0));

    // An overlay shows the dimmed picture with its label composed once per text.
    CQZOverlay overlay;
    overlay.SetSource(kBlueFrame, ui::Rect{0, 0, 10, 10});
    EXPECT_EQ(overlay.SizeRect(), (ui::Rect{0, 0, 10, 10}));
    ui::Bitmap shown(10, 10);
    ui::Dc shownDc(shown);
    // Blit only copies a picture that Draw has already composed, so it fails until the first Draw.
    EXPECT_FALSE(overlay.Blit(shownDc, 0, 0, overlay.SizeRect())); // no picture yet
    ASSERT_TRUE(overlay.Draw(shownDc, 0, 0, overlay.SizeRect(), &images.set));
    EXPECT_EQ(shown.Pixel(3, 3), ui::Rgb(0, 0, 127));
}

TEST(ClientLog, StampsUseTheUsualTwelveHourClock)
{
    struct Case {
        uint16_t hour, minute;
        const char* expected;
    };
    // Hours 0 and 12 both show as 12, and 13 becomes 1. Month, day and minute are padded to two
    // digits, the hour is not.
    const Case cases[] = {
        {0, 5, "[03/07/2024 - 12:05 AM]"}, {9, 0, "[03/07/2024 - 9:00 AM]"},    {12, 30, "[03/07/2024 - 12:30 PM]"},
        {13, 5, "[03/07/2024 - 1:05 PM]"}, {23, 59, "[03/07/2024 - 11:59 PM]"},
    };
    for (const Case& c : cases) {
        platform::SystemTime t;
        t.year = 2024;
        t.month = 3;
        t.day = 7;
        t.hour = c.hour;
        t.minute = c.minute;
        EXPECT_EQ(ClientLogStamp(t), c.expected);
    }
}

} // namespace
