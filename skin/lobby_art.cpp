/*
 * Paints the lobby's backdrops, strips and small marks with the shared drawing helpers. The
 * functions keep no state between calls: each gets the rectangle it has to fill and places things
 * by offsets from its edges, so it works wherever the frame lies on its sheet. Backdrops go down
 * first, panels and emblems over them, and the gold frame, where there is one, last.
 * DrawSheetFrame picks the function for a sheet's frame, while the list header and tree marks are
 * called from WriteListPictures.
 */
#include <iterator>
#include <QLinearGradient>
#include <QRadialGradient>

#include "skin/art.h"
#include "skin/paint.h"
#include "skin/palette.h"

namespace skin {

void DrawLobbyHeader(QPainter& p, const QRect& r)
{
    WineBackdrop(p, r, false);
    DrawEmblem(p, QPointF(r.left() + 46, r.top() + 46), 34);
    DrawBrandName(p, QRectF(r.left() + 88, r.top() + 16, 210, 44), 30);
    DrawShadowLabel(p, QRectF(r.left() + 84, r.top() + 58, 220, 18), Qt::AlignCenter,
                    QStringLiteral("Hold'em \u00b7 Omaha \u00b7 Stud \u00b7 Badugi"), SkinFont(10, true), kGold);
    // The tab strip's band along the bottom, under a gold line.
    const QRect band(r.left(), r.bottom() - 29, r.width(), 30);
    // QRect's bottom is the last row inside it, so the band is exactly the lowest 30 rows: 70 to
    // 99 in a header 100 high that starts at 0.
    FillGradient(p, band, QColor(30, 4, 10), QColor(12, 2, 4));
    p.save();
    p.setPen(QPen(kGold, 1));
    p.drawLine(band.topLeft(), band.topRight());
    p.setPen(QPen(kGoldDark, 1));
    p.drawLine(band.topLeft() + QPoint(0, 2), band.topRight() + QPoint(0, 2));
    p.restore();
}

// The chat and cashier panels stand at fixed offsets reaching 766 from the left edge (298 + 468)
// and do not follow the size of r; only the plain page panel and the outer frame do.
void DrawLobbyPage(QPainter& p, const QRect& r, int frame)
{
    WineBackdrop(p, r, true);
    // The ticker runs across the top of every page but the cashier's.
    if (frame != 1)
        InsetPanel(p, QRectF(r.left() + 38, r.top() + 13, 716, 24), 5);
    // Leaves 18 free at either side, 46 above, where the ticker's panel ends at 37, and 14 below.
    const QRectF page(r.left() + 18, r.top() + 46, r.width() - 36, r.height() - 60);
    switch (frame) {
    case 6: // lobby chat: the message of the day, the history, the input line
        InsetPanel(p, QRectF(r.left() + 34, r.top() + 54, 230, 276), 8);
        InsetPanel(p, QRectF(r.left() + 298, r.top() + 50, 468, 318), 8);
        InsetPanel(p, QRectF(r.left() + 298, r.top() + 366, 468, 40), 8);
        break;
    case 1: // cashier: no ticker; the real money and the points either side of the cashier's
            // buttons, the play chips and the account's own currency below
        InsetPanel(p, QRectF(r.left() + 20, r.top() + 5, 270, 104), 8);
        InsetPanel(p, QRectF(r.left() + 518, r.top() + 3, 244, 106), 8);
        InsetPanel(p, QRectF(r.left() + 22, r.top() + 124, 742, 158), 10);
        p.save();
        p.setPen(QPen(QColor(214, 172, 84, 70), 1));
        p.drawLine(QPointF(r.left() + 403.5, r.top() + 138), QPointF(r.left() + 403.5, r.top() + 268));
        // DrawEmblem does not set an opacity of its own, so this one fades all its parts; the
        // restore ends it before the frame is drawn. The emblem's centre, 203, is the middle of
        // the lower panel: 124 + 158 / 2.
        p.setOpacity(0.07);
        DrawEmblem(p, QPointF(r.left() + 588, r.top() + 203), 62);
        p.restore();
        break;
    case 0: { // welcome: the room's emblem behind the page
        InsetPanel(p, page, 10);
        p.save();
        p.setOpacity(0.08);
        DrawEmblem(p, QRectF(page).center(), 130);
        p.restore();
        break;
    }
    default: InsetPanel(p, page, 10); break;
    }
    GoldFrame(p, QRectF(r).adjusted(2, 0, -2, -2), 6);
}

void DrawClockPanel(QPainter& p, const QRect& r)
{
    // The panel is slightly see-through and its corners are round, so without this fill the
    // sheet's blank colour would show there.
    p.fillRect(r, QColor(26, 4, 10));
    InsetPanel(p, QRectF(r).adjusted(0, 0, 0, 0), 8);
    p.save();
    p.setPen(QPen(QColor(214, 172, 84, 110), 1));
    p.drawLine(QPointF(r.left() + 14, r.top() + 43.5), QPointF(r.right() - 14, r.top() + 43.5));
    p.restore();
}

void DrawTickerStrip(QPainter& p, const QRect& r)
{
    FillGradient(p, r, QColor(8, 2, 4), QColor(30, 8, 12));
    p.save();
    p.setPen(QPen(kGoldDark, 1));
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.restore();
}

void DrawSeparator(QPainter& p, const QRect& r)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(214, 172, 84, 0));
    g.setColorAt(0.5, kGold);
    g.setColorAt(1, QColor(214, 172, 84, 0));
    // The gradient is clear at both ends, so it needs a solid ground: the gold then fades into
    // dark wine above and below.
    p.fillRect(r, kWineDark);
    p.fillRect(r, g);
}

void DrawTopCards(QPainter& p, const QRect& r)
{
    WineBackdrop(p, r, false);
    p.save();
    p.translate(r.left() + 20, r.top() + 40);
    p.rotate(-10);
    DrawCardFace(p, QRect(-16, -30, 30, 42), 4 * 8 + 3, false, kWineDark);
    // Rotations add up: after the -10 above, this turns the second card to +10 about the same
    // origin. Drawn later, it lies over the first.
    p.rotate(20);
    DrawCardFace(p, QRect(-12, -14, 30, 42), 4 * 10 + 2, false, kWineDark);
    p.restore();
}

void DrawTopChips(QPainter& p, const QRect& r)
{
    WineBackdrop(p, r, false);
    const QColor colours[5] = {QColor(28, 28, 30), QColor(200, 28, 32), QColor(30, 140, 60), QColor(36, 78, 196),
                               QColor(200, 28, 32)};
    // Chips are stacked from the bottom up, tops running from 52 to 20. Each is 14 high but only 8
    // above the last, so it covers part of the one below, which gives the pile its look.
    for (int k = 0; k < 5; ++k)
        DrawFlatChip(p, QRectF(r.left() + 5, r.top() + 52 - 8 * k, 31, 14), colours[k], 4);
}

void DrawSidePanel(QPainter& p, const QRect& r)
{
    WineBackdrop(p, r, true);
    DrawBrandName(p, QRectF(r.left() + 8, r.top() + 6, r.width() - 16, 28), 18);
    InsetPanel(p, QRectF(r.left() + 2, r.top() + 98, r.width() - 4, 350), 6);
    GoldFrame(p, QRectF(r), 4);
}

void DrawDialogBackdrop(QPainter& p, const QRect& r)
{
    WineBackdrop(p, r, true);
    GoldFrame(p, QRectF(r), 6);
}

void DrawListHeader(QPainter& p, const QRect& r)
{
    FillGradient(p, r, kWine, kWineDark);
    p.save();
    p.setPen(QPen(QColor(214, 172, 84, 150), 1));
    p.drawLine(r.topLeft(), r.topRight());
    p.setPen(QPen(kWineDeep, 1));
    // The dark line lies on the last row but one, so that the gold line below it, on the last row,
    // stands out from the gradient.
    p.drawLine(r.bottomLeft() - QPoint(0, 1), r.bottomRight() - QPoint(0, 1));
    p.setPen(QPen(kGold, 1));
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.restore();
}

void DrawTreeIcon(QPainter& p, const QRect& r, int index)
{
    // A chip in the game's colour with its suit; the last mark, for tourney roots, a gold chip.
    static const QColor kColours[] = {
        QColor(200, 28, 32), QColor(36, 78, 196),  QColor(30, 140, 60),  QColor(120, 40, 160),
        QColor(28, 28, 30),  QColor(210, 120, 20), QColor(20, 140, 150), kGoldDark};
    static const int kSuits[] = {3, 2, 1, 0, 3, 2, 1, 0};
    // An index outside the table falls back to the last mark, so -1 and 9 both give 7, the gold
    // chip. The suit table must stay as long as the colour table, since the same index reads both.
    const int i = index < 0 || index >= int(std::size(kColours)) ? int(std::size(kColours)) - 1 : index;
    // Suits 1 and 2 are diamonds and hearts in SuitSymbol's order.
    const QColor ink = kSuits[i] == 1 || kSuits[i] == 2 ? kHeartRed : kSpadeBlack;
    // The trees are cream; a selected row shows a pixel of that at the chip's edge at most.
    DrawKeyed(p, r, kCream, [&](QPainter& q, const QRectF& box) {
        // The box starts at 0,0 on DrawKeyed's own picture, so the art must be placed by it and
        // not by r. The half unit inwards leaves the smoothed edge room inside the picture.
        const QRectF face = box.adjusted(0.5, 0.5, -0.5, -0.5);
        DrawFlatChip(q, face, kColours[i], 0);
        q.setBrush(kCream);
        q.setPen(Qt::NoPen);
        q.drawEllipse(face.adjusted(3.5, 3.5, -3.5, -3.5));
        DrawLabel(q, face.adjusted(0, -0.5, 0, 0), Qt::AlignCenter, SuitSymbol(kSuits[i]), SkinFont(8, true), ink);
    });
}

} // namespace skin
