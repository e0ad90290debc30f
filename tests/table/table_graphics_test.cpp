/*
 * Checks how table pictures are composed from a skin's image files and kept for reuse. The fixture
 * empties the store of pictures and collects debug lines; a test then writes a skin of flat
 * colours and asks GetTableGraphic for a kind, a type and the private flag. Pixels show what was
 * drawn, counters what was composed or loaded, and the collected lines what failed to load.
 */
#include "table/table_graphics.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "gfx_fixture.h"
#include "platform/ui/debug_output.h"
#include "table/model/seat_layouts.h"

namespace {

using gfxtest::kMagenta;

constexpr ui::ColorRef kFeltColour = ui::Rgb(0, 90, 30);

// Chair of place p: 32 x 32, its top-left 16 x 16 the key colour, the rest its own colour.
ui::ColorRef ChairColour(int place)
{
    // Neighbouring places differ by 20 in red and 15 in green, more than Near lets pass, so a
    // chair drawn at its neighbour's place is noticed: place 1 is 60, 185, 220.
    return ui::Rgb(40 + 20 * place, 200 - 15 * place, 220);
}

QImage Filled(int w, int h, ui::ColorRef c)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(ui::ToArgb(c));
    return image;
}

bool Near(ui::ColorRef a, ui::ColorRef b)
{
    // Felt and chairs are stored as JPEG, which shifts colours a little, so each channel may be
    // off by up to 11. The casts to int keep a negative difference from wrapping around.
    return std::abs(int(ui::RedOf(a)) - int(ui::RedOf(b))) < 12 &&
           std::abs(int(ui::GreenOf(a)) - int(ui::GreenOf(b))) < 12 &&
           std::abs(int(ui::BlueOf(a)) - int(ui::BlueOf(b))) < 12;
}

class TableGraphicsTest : public testing::Test {
protected:
    TableGraphicsTest()
    {
        ClearTableGraphics();
        ui::SetDebugObserver([this](const std::string& line) { lines.push_back(line); });
    }
    ~TableGraphicsTest() override
    {
        // The observer writes to lines through this, so it must go before the fixture's members
        // are destroyed.
        ui::SetDebugObserver({});
        FreeTableGraphics();
    }
    void WriteSkin(bool background = true)
    {
        if (background)
            folder.WriteImage("table/bg_GAME.jpg", Filled(791, 580, kFeltColour));
        for (int p = 0; p < seats::kPlaceCount; ++p) {
            QImage chair = Filled(32, 32, ChairColour(p));
            // The corner ends on JPEG block borders, which keeps the key colour from bleeding into
            // the rest of the chair.
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 16; ++x)
                    chair.setPixel(x, y, ui::ToArgb(kMagenta));
            folder.WriteImage("table/art_GAME_seat" + std::to_string(p + 1) + ".jpg", chair);
        }
        QImage play = Filled(40, 10, gfxtest::kBlue);
        play.setPixel(0, 0, ui::ToArgb(kMagenta));
        folder.WriteImage("table/playmoney.bmp", play);
        QImage privateMarker = Filled(40, 10, gfxtest::kRed);
        privateMarker.setPixel(0, 0, ui::ToArgb(kMagenta));
        folder.WriteImage("table/private_table.bmp", privateMarker);
    }

    gfxtest::ProgramFolder folder;
    std::vector<std::string> lines;
};

TEST_F(TableGraphicsTest, ASixSeatKindShowsItsChairsAtTheirPoints)
{
    WriteSkin();
    CHoldemTable seats(2);
    const CQZBitmap* felt = GetTableGraphic(2, 0, &seats, false);
    ASSERT_NE(felt, nullptr);
    for (int p = 0; p < seats::kPlaceCount; ++p) {
        SCOPED_TRACE(p);
        const seats::Point at = seats::ChairPoint(p);
        // Kind 2 fills these six places; the others must show bare felt. The probe at + 24 lies in
        // the chair's solid quarter.
        const bool seated = p == 1 || p == 2 || p == 3 || p == 5 || p == 6 || p == 7;
        EXPECT_TRUE(Near(felt->Pixel(at.x + 24, at.y + 24), seated ? ChairColour(p) : kFeltColour));
        // The key corner leaves the felt as it was.
        EXPECT_TRUE(Near(felt->Pixel(at.x + 5, at.y + 5), kFeltColour));
    }
    EXPECT_TRUE(lines.empty());
}

TEST_F(TableGraphicsTest, PicturesAreComposedOncePerKindAndType)
{
    WriteSkin();
    CHoldemTable seats(1);
    const TableGraphicsCounts before = TableGraphicsCounters();
    const CQZBitmap* real = GetTableGraphic(1, 0, &seats, false);
    ASSERT_NE(real, nullptr);
    const TableGraphicsCounts once = TableGraphicsCounters();
    EXPECT_EQ(once.compositions - before.compositions, 1);
    EXPECT_EQ(once.fileLoads - before.fileLoads, 10); // the felt and nine chairs
    // The same pointer and an unchanged load count show that the second request reuses the first
    // picture.
    EXPECT_EQ(GetTableGraphic(1, 0, &seats, false), real);
    EXPECT_EQ(TableGraphicsCounters().fileLoads, once.fileLoads);

    const CQZBitmap* play = GetTableGraphic(1, 1, &seats, false);
    const CQZBitmap* privateTable = GetTableGraphic(1, 0, &seats, true);
    ASSERT_NE(play, nullptr);
    ASSERT_NE(privateTable, nullptr);
    EXPECT_NE(play, real);
    // The marker sits centred, six tenths down the free height.
    const int x = (791 - 40) / 2 + 20, y = (580 - 10) / 10 * 6 + 5;
    // The probe is the marker's middle: x = 375 + 20 = 395, y = 57 * 6 + 5 = 347. The plain
    // picture must stay felt there, so a marker may not be drawn into a shared one.
    EXPECT_TRUE(Near(play->Pixel(x, y), gfxtest::kBlue));
    EXPECT_TRUE(Near(privateTable->Pixel(x, y), gfxtest::kRed));
    EXPECT_TRUE(Near(real->Pixel(x, y), kFeltColour));
    EXPECT_EQ(TableGraphicsCounters().compositions - once.compositions, 2);
}

TEST_F(TableGraphicsTest, AMissingBackgroundGivesNothingAndIsToldAtEveryAttempt)
{
    WriteSkin(false);
    CHoldemTable seats(3);
    EXPECT_EQ(GetTableGraphic(3, 0, &seats, false), nullptr);
    // A failure is not remembered: the second request tries again and reports again.
    EXPECT_EQ(GetTableGraphic(3, 0, &seats, false), nullptr);
    EXPECT_EQ(lines, (std::vector<std::string>{"Failed to load holdem table background\n",
                                               "Failed to load holdem table background\n"}));
}

TEST_F(TableGraphicsTest, MissingPartsAreLeftOut)
{
    WriteSkin();
    // File names count from one, so seat7 is the chair of place 6.
    std::remove(folder.Path("table/art_GAME_seat7.jpg").c_str());
    std::remove(folder.Path("table/playmoney.bmp").c_str());
    CHoldemTable seats(3); // places 1 and 6: the second chair is missing
    const CQZBitmap* felt = GetTableGraphic(3, 1, &seats, false);
    ASSERT_NE(felt, nullptr);
    EXPECT_TRUE(Near(felt->Pixel(seats::ChairPoint(1).x + 24, seats::ChairPoint(1).y + 24), ChairColour(1)));
    EXPECT_EQ(lines,
              (std::vector<std::string>{"Failed to load holdem chair\n", "Failed to load additional graphic\n"}));
}

TEST_F(TableGraphicsTest, KindsAndTypesWithoutAPictureGiveNone)
{
    WriteSkin();
    CHoldemTable seats(1);
    // Each call has one bad argument: kind, type or seats. The unchanged load count proves that it
    // is refused before a file is loaded.
    const TableGraphicsCounts before = TableGraphicsCounters();
    EXPECT_EQ(GetTableGraphic(0, 0, &seats, false), nullptr);
    EXPECT_EQ(GetTableGraphic(19, 0, &seats, false), nullptr);
    EXPECT_EQ(GetTableGraphic(-1, 0, &seats, true), nullptr);
    EXPECT_EQ(GetTableGraphic(1, 4, &seats, false), nullptr);
    EXPECT_EQ(GetTableGraphic(1, -1, &seats, false), nullptr);
    EXPECT_EQ(GetTableGraphic(1, 0, nullptr, false), nullptr);
    EXPECT_EQ(TableGraphicsCounters().fileLoads, before.fileLoads);
}

} // namespace
