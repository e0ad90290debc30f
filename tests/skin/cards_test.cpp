// A card frame's name and its picture agree: the rank in the corner is read back by matching
// it against each rank drawn in the same type, and the suit by the ink's colour.
#include <gtest/gtest.h>

#include <QPainter>
#include <cmath>

#include "table/card_faces.h"
#include "skin/art.h"
#include "skin/paint.h"
#include "skin_fixture.h"

namespace {

bool IsInk(QRgb c)
{
    const int hi = std::max({qRed(c), qGreen(c), qBlue(c)}), lo = std::min({qRed(c), qGreen(c), qBlue(c)});
    return hi - lo > 90 || hi < 110;
}

// The ink of a picture area, cropped to its bounding box; the area's top-left corner up to
// the given diagonal is left out (a card's cut corner).
QImage InkMask(const QImage& image, const QRect& area, int cut)
{
    const auto ink = [&](int x, int y) {
        return (x - area.left()) + (y - area.top()) > cut && IsInk(image.pixel(x, y));
    };
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (ink(x, y))
                box |= QRect(x, y, 1, 1);
    QImage mask(box.size().expandedTo(QSize(1, 1)), QImage::Format_Grayscale8);
    mask.fill(0);
    for (int y = 0; y < box.height(); ++y)
        for (int x = 0; x < box.width(); ++x)
            if (ink(box.left() + x, box.top() + y))
                mask.setPixel(x, y, 255);
    return mask;
}

int CutOf(const QRect& card)
{
    return std::max(2, card.width() / 14) + 2;
}

double Overlap(const QImage& a, const QImage& b)
{
    int both = 0, either = 0;
    for (int y = 0; y < std::max(a.height(), b.height()); ++y) {
        for (int x = 0; x < std::max(a.width(), b.width()); ++x) {
            const bool ia = a.rect().contains(x, y) && qGray(a.pixel(x, y)) > 0;
            const bool ib = b.rect().contains(x, y) && qGray(b.pixel(x, y)) > 0;
            both += ia && ib;
            either += ia || ib;
        }
    }
    return either ? double(both) / either : 0;
}

// The corner index's rank as the picture shows it: the best match of the thirteen.
char ReadRank(const QImage& image, const QRect& card)
{
    const double size = card.height() * 0.27;
    const QRect area(card.left() + 1, card.top() + 1, card.width() / 2, int(size));
    const QImage seen = InkMask(image, area, CutOf(card));
    char best = '?';
    double bestScore = -1;
    for (const char* rank : {"2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "A"}) {
        QImage drawn(area.size(), QImage::Format_RGB32); // cut where the card's area is cut
        drawn.fill(Qt::white);
        {
            QPainter p(&drawn);
            p.setRenderHint(QPainter::TextAntialiasing, true);
            p.setFont(skin::SkinFont(size, true));
            p.setPen(Qt::black);
            // As the skin draws it: a rank too wide for the strip comes narrower.
            skin::DrawCardIndex(p, QRectF(2, 1, card.width() * skin::kCardIndexStrip - 3, size + 2),
                                QString::fromLatin1(rank), skin::SkinFont(size, true), Qt::black);
        }
        const double score = Overlap(seen, InkMask(drawn, drawn.rect(), -1));
        if (score > bestScore) {
            bestScore = score;
            best = rank[1] ? 'T' : rank[0];
        }
    }
    return best;
}

// Mean colour of the index's ink.
QColor ReadInk(const QImage& image, const QRect& card)
{
    const QRect area(card.left() + 1, card.top() + 1, card.width() / 2, int(card.height() * 0.27));
    long r = 0, g = 0, b = 0, n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb c = image.pixel(x, y);
            if ((x - area.left()) + (y - area.top()) <= CutOf(card) || !IsInk(c))
                continue;
            r += qRed(c), g += qGreen(c), b += qBlue(c), ++n;
        }
    }
    return n ? QColor(int(r / n), int(g / n), int(b / n)) : QColor(Qt::white);
}

// Which suit an ink belongs to: 0 green, 1 blue, 2 red, 3 black (two-colour decks: 2 or 3).
int SuitOfInk(const QColor& c)
{
    if (c.red() > 120 && c.green() < 90)
        return 2;
    if (c.blue() > 120 && c.red() < 90)
        return 1;
    if (c.green() > 80 && c.red() < 80 && c.blue() < 100)
        return 0;
    return 3;
}

TEST(SkinCards, EveryDeckShowsTheCardItsFrameNames)
{
    const struct {
        const char* file;
        int sheet;
        int firstFrame;
        bool fourColour;
    } decks[] = {{"ImageFiles/CardsUp.bmp", kSheetCardsUp, 0, false},
                 {"ImageFiles/CardsUp.bmp", kSheetCardsUp, 52, false},
                 {"ImageFiles/CardsUp.bmp", kSheetCardsUp, 104, false},
                 {"ImageFiles/CardsUp4.bmp", kSheetCardsUp, 52, true},
                 {"ImageFiles/SmallCardsUp.bmp", kSheetSmallCardsUp, 0, false},
                 {"ImageFiles/SmallCardsUp4.bmp", kSheetSmallCardsUp, 0, true},
                 {"ImageFiles/CommCards.jpg", kSheetCommCards, 0, false},
                 {"ImageFiles/CommCards4.jpg", kSheetCommCards, 0, true}};
    // 2c, Ac, Td, Ah, Ks, Qc, 9d, Jh, 5s: ranks whose strip places are out of order among them.
    const int codes[] = {0, 12, 21, 38, 50, 10, 20, 35, 42};
    for (const auto& deck : decks) {
        const QImage image = ImageFile(deck.file);
        ASSERT_FALSE(image.isNull()) << deck.file;
        for (int code : codes) {
            const int frame = CardFrame(deck.sheet, deck.firstFrame / kCardCodes, code);
            SCOPED_TRACE(testing::Message() << deck.file << " frame " << frame << " card " << kCardRanks[code % 13]
                                            << kCardSuitLetters[code / 13]);
            const QRect card = FrameRect(deck.sheet, frame);
            EXPECT_EQ(ReadRank(image, card), kCardRanks[code % 13]);
            const int suit = code / 13;
            const int expected = deck.fourColour ? suit : (suit == 1 || suit == 2) ? 2 : 3;
            EXPECT_EQ(SuitOfInk(ReadInk(image, card)), expected);
        }
    }
}

TEST(SkinCards, StudIndexesFitTheStripTheNextCardLeaves)
{
    // A stud row puts a card every 19 pixels: the index must end before the next card.
    constexpr int kStudStep = 19;
    const QImage image = ImageFile("ImageFiles/SmallCardsUp.bmp");
    ASSERT_FALSE(image.isNull());
    for (int code = 0; code < 13; ++code) {
        SCOPED_TRACE(kCardRanks[code]);
        const QRect card = FrameRect(kSheetSmallCardsUp, CardFrame(kSheetSmallCardsUp, 0, code));
        const QRect index(card.left(), card.top() + 1, card.width() / 2, int(card.height() * 0.27));
        int right = -1;
        for (int y = index.top(); y <= index.bottom(); ++y)
            for (int x = index.left(); x <= index.right(); ++x)
                if ((x - index.left()) + (y - index.top()) > CutOf(card) && IsInk(image.pixel(x, y)))
                    right = std::max(right, x - card.left());
        EXPECT_GT(right, 0);
        EXPECT_LT(right, kStudStep);
    }
}

} // namespace
