// The written sheets against the sheet table the client reads: sizes, key colour and faces.
#include <gtest/gtest.h>

#include "skin/palette.h"
#include "skin_fixture.h"

namespace {

bool IsKey(QRgb c)
{
    return c == skin::kKey.rgb();
}
// JPEG sheets blur colours: anything close to magenta counts.
bool NearKey(QRgb c)
{
    return qRed(c) > 200 && qGreen(c) < 80 && qBlue(c) > 200;
}

TEST(SkinSheets, EveryFrameLiesInsideItsWrittenPicture)
{
    ASSERT_TRUE(TheSkin().ok);
    for (int s = 0; s < kGfxSheetCount; ++s) {
        const QImage image = SheetImage(s);
        ASSERT_FALSE(image.isNull()) << g_gfxSheetTable[s].path;
        for (int f = 0; f < g_gfxSheetTable[s].frameCount; ++f) {
            EXPECT_TRUE(image.rect().contains(FrameRect(s, f))) << g_gfxSheetTable[s].path << " frame " << f;
        }
    }
}

TEST(SkinSheets, KeyedPicturesCarryTheKeyWhereTheLoaderReadsIt)
{
    // The loader takes the transparent colour from the top-left pixel.
    for (int s = 0; s < kGfxSheetCount; ++s) {
        if (!QString::fromLatin1(g_gfxSheetTable[s].path).endsWith(".bmp"))
            continue;
        EXPECT_TRUE(IsKey(SheetImage(s).pixel(0, 0))) << g_gfxSheetTable[s].path;
    }
    for (const char* marker : {"table/playmoney.bmp", "table/private_table.bmp"}) {
        const QImage image = ImageFile(marker);
        EXPECT_TRUE(IsKey(image.pixel(0, 0))) << marker;
        // Something is drawn across the middle of the art at its top (a plate, or lettering pressed
        // into the felt); the rows below it are keyed, there to lift it (see table_pictures.cpp).
        int artRows = 0;
        for (int y = 0; y < image.height(); ++y) {
            bool row = false;
            for (int x = 0; x < image.width(); ++x)
                row = row || !IsKey(image.pixel(x, y));
            if (row)
                artRows = y + 1;
        }
        ASSERT_GT(artRows, 0) << marker;
        bool drawn = false;
        for (int x = 0; x < image.width(); ++x)
            drawn = drawn || !IsKey(image.pixel(x, artRows / 2));
        EXPECT_TRUE(drawn) << marker;
    }
}

TEST(SkinSheets, CardFacesAreKeyedAtTheirCutCornersOnly)
{
    const struct {
        const char* file;
        int sheet;
    } decks[] = {{"ImageFiles/CardsUp.bmp", kSheetCardsUp},
                 {"ImageFiles/CardsUp4.bmp", kSheetCardsUp},
                 {"ImageFiles/SmallCardsUp.bmp", kSheetSmallCardsUp},
                 {"ImageFiles/SmallCardsUp4.bmp", kSheetSmallCardsUp},
                 {"ImageFiles/FaceDownCard.bmp", kSheetFaceDownCard}};
    for (const auto& deck : decks) {
        const QImage image = ImageFile(deck.file);
        for (int f = 0; f < g_gfxSheetTable[deck.sheet].frameCount; ++f) {
            SCOPED_TRACE(testing::Message() << deck.file << " frame " << f);
            const QRect r = FrameRect(deck.sheet, f);
            EXPECT_TRUE(IsKey(image.pixel(r.topLeft())));
            EXPECT_TRUE(IsKey(image.pixel(r.topRight())));
            EXPECT_TRUE(IsKey(image.pixel(r.bottomLeft())));
            EXPECT_TRUE(IsKey(image.pixel(r.bottomRight())));
            // Everything but the corners' cuts is card: a cross of the full width and height.
            const int cut = r.width() / 7;
            int keyed = 0;
            for (const QRect& band : {r.adjusted(cut, 0, -cut, 0), r.adjusted(0, cut, 0, -cut)}) {
                for (int y = band.top(); y <= band.bottom(); ++y)
                    for (int x = band.left(); x <= band.right(); ++x)
                        keyed += IsKey(image.pixel(x, y));
            }
            EXPECT_EQ(keyed, 0);
            // Nor is any pixel half key: a smoothed edge blended into it shows pink at the table.
            int pink = 0;
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x)
                    pink += NearKey(image.pixel(x, y)) && !IsKey(image.pixel(x, y));
            EXPECT_EQ(pink, 0);
        }
    }
}

// A held seat and a free one each carry their word on the plate, not a blank plate.
TEST(SkinSheets, HeldAndFreeSeatPlatesAreLettered)
{
    const QImage image = SheetImage(kSheetAvatarMisc);
    for (int frame : {0, 1}) {
        const QRect r = FrameRect(kSheetAvatarMisc, frame);
        int light = 0;
        for (int x = r.left() + 8; x < r.right() - 8; ++x)
            light += qGray(image.pixel(x, r.center().y())) > 140 && !NearKey(image.pixel(x, r.center().y()));
        EXPECT_GT(light, 3) << "frame " << frame;
    }
}

TEST(SkinSheets, ButtonFacesHoldNoKeyColour)
{
    for (int sheet : {int(kSheetButtons), int(kSheetSmallButtons)}) {
        const QImage image = SheetImage(sheet);
        for (int f = 0; f < g_gfxSheetTable[sheet].frameCount; ++f) {
            const QRect r = FrameRect(sheet, f);
            int keyed = 0;
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x)
                    keyed += NearKey(image.pixel(x, y));
            EXPECT_EQ(keyed, 0) << g_gfxSheetTable[sheet].path << " frame " << f;
        }
    }
}

TEST(SkinSheets, TabFacesFitTheLobbyHeaderAndItsRow)
{
    // Eight tabs from x 87 on, each as wide as its normal face, in the header's height.
    const QImage header = SheetImage(kSheetLobbyTop);
    int x = 87;
    for (int normal : {0x63, 0x53, 0x60, 0x50, 0x5B, 0x4D, 0x4A, 0x58}) {
        const QRect face = FrameRect(kSheetButtons, normal);
        x += face.width();
        EXPECT_LE(95 + face.height(), header.height());
    }
    EXPECT_LE(x, header.width());
}

} // namespace
