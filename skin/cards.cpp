#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainterPath>
#include <QPolygon>
#include <QRegion>
#include <algorithm>

#include "table/card_faces.h"
#include "skin/art.h"
#include "skin/paint.h"
#include "skin/palette.h"

namespace skin {
namespace {

QColor SuitInk(int suit, bool fourColour)
{
    if (fourColour) {
        const QColor inks[4] = {kClubGreen, kDiamondBlue, kHeartRed, kSpadeBlack};
        return inks[suit & 3];
    }
    return (suit == 1 || suit == 2) ? kHeartRed : kSpadeBlack;
}

QString RankText(int place)
{
    const char rank = kCardStripRanks[place];
    return rank == 'T' ? QStringLiteral("10") : QString(QChar::fromLatin1(rank));
}

// The card's outline with cut corners, moved `inset` pixels in on every side.
QPolygon Outline(const QRect& r, int inset)
{
    const int c = std::max(2, r.width() / 14);
    const int left = r.left() + inset, top = r.top() + inset, right = r.right() - inset, bottom = r.bottom() - inset;
    QPolygon shape;
    shape << QPoint(left + c, top) << QPoint(right - c, top) << QPoint(right, top + c) << QPoint(right, bottom - c)
          << QPoint(right - c, bottom) << QPoint(left + c, bottom) << QPoint(left, bottom - c) << QPoint(left, top + c);
    return shape;
}

// Card outline with cut corners, drawn without smoothing so that its edge never blends with
// the key colour around it; everything drawn later stays inside it.
void CardShape(QPainter& p, const QRect& r, const QColor& border, const QColor& corner)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(r, corner);
    p.setPen(border);
    p.setBrush(border);
    p.drawPolygon(Outline(r, 0));
    p.restore();
}

// The card's inside, one pixel in from its outline.
QRectF Inside(const QRect& r)
{
    return QRectF(r).adjusted(1, 1, -1, -1);
}

void FillInside(QPainter& p, const QRect& r, const QBrush& brush)
{
    p.save();
    // Clipped inside the outline: the smoothed corners bulge past the cut, and what they blend
    // into the key colour around the card shows as pink there.
    p.setClipRegion(QRegion(Outline(r, 1)), Qt::IntersectClip);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(brush);
    const double c = std::max(2, r.width() / 14);
    p.drawRoundedRect(Inside(r), c, c);
    p.restore();
}

} // namespace

// Cards at the tables overlap: the next card covers all but a strip of about a third of
// this one (19 of 50 pixels in a stud row). The corner index must fit that strip, so a rank
// too wide for it ("10") is drawn narrower rather than cut.
void DrawCardIndex(QPainter& p, const QRectF& r, const QString& text, const QFont& font, const QColor& ink)
{
    const double room = r.width();
    const double wide = QFontMetricsF(font).horizontalAdvance(text);
    if (wide <= room) {
        DrawLabel(p, r, Qt::AlignLeft | Qt::AlignTop, text, font, ink);
        return;
    }
    const double squeeze = room / wide;
    p.save();
    p.translate(r.left(), r.top());
    p.scale(squeeze, 1);
    DrawLabel(p, QRectF(0, 0, wide, r.height()), Qt::AlignLeft | Qt::AlignTop, text, font, ink);
    p.restore();
}

void DrawCardFace(QPainter& p, const QRect& r, int pictureIndex, bool fourColour, const QColor& corner)
{
    const int place = (pictureIndex / 4) % 13, suit = pictureIndex % 4;
    const char rank = kCardStripRanks[place];
    CardShape(p, r, QColor(110, 110, 110), corner);
    QLinearGradient paper(r.topLeft(), r.bottomRight());
    paper.setColorAt(0, QColor(255, 255, 255));
    paper.setColorAt(1, QColor(238, 236, 230));
    FillInside(p, r, paper);

    const QColor ink = SuitInk(suit, fourColour);
    const double h = r.height(), w = r.width();
    const double rankSize = h * 0.27;
    const QRectF index(r.left() + 3, r.top() + 2, w * kCardIndexStrip - 3, rankSize + 2);
    DrawCardIndex(p, index, RankText(place), SkinFont(rankSize, true), ink);
    const double pip = rankSize * 0.8;
    DrawLabel(p, QRectF(r.left() + 3, index.bottom() - 2, pip * 1.2, pip * 1.2), Qt::AlignLeft | Qt::AlignTop,
              SuitSymbol(suit), SkinFont(pip, false), ink);

    // Centre: a large pip for the number cards and the ace, a framed panel for the court cards.
    const QRectF centre(r.left() + w * 0.32, r.top() + h * 0.30, w * 0.64, h * 0.64);
    if (rank == 'J' || rank == 'Q' || rank == 'K') {
        const QRectF panel = centre.adjusted(0, 0, -2, -3);
        p.save();
        p.setRenderHint(QPainter::Antialiasing, true);
        QLinearGradient g(panel.topLeft(), panel.bottomLeft());
        g.setColorAt(0, QColor(252, 236, 190));
        g.setColorAt(1, QColor(236, 200, 130));
        p.setPen(QPen(ink, 1.2));
        p.setBrush(g);
        p.drawRoundedRect(panel, 3, 3);
        p.restore();
        DrawLabel(p, panel.adjusted(0, 0, 0, -panel.height() * 0.35), Qt::AlignCenter, QString(QChar::fromLatin1(rank)),
                  SkinFont(panel.height() * 0.5, true), ink);
        DrawLabel(p, panel.adjusted(0, panel.height() * 0.5, 0, 0), Qt::AlignCenter, SuitSymbol(suit),
                  SkinFont(panel.height() * 0.4, false), ink);
    } else {
        const double size = rank == 'A' ? h * 0.56 : h * 0.42;
        DrawLabel(p, centre, Qt::AlignCenter, SuitSymbol(suit), SkinFont(size, false), ink);
    }
}

void DrawCardBack(QPainter& p, const QRect& r, const QColor& corner, int design)
{
    CardShape(p, r, QColor(70, 60, 60), corner);
    FillInside(p, r, QColor(250, 246, 238));
    const QColor bodies[kCardBackDesigns] = {kWine, QColor(24, 50, 130)};
    const QColor lines[kCardBackDesigns] = {kGold, QColor(130, 170, 240)};
    const QColor body = bodies[design % kCardBackDesigns];
    const QColor line = lines[design % kCardBackDesigns];
    const QRectF inner = QRectF(r).adjusted(3, 3, -3, -3);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(body);
    p.drawRoundedRect(inner, 2, 2);
    p.setClipRect(inner.adjusted(1, 1, -1, -1), Qt::IntersectClip);
    QColor faint = line;
    faint.setAlpha(110);
    p.setPen(QPen(faint, 1));
    const double step = design == 1 ? 4 : 6;
    for (double d = -inner.height(); d < inner.width(); d += step) {
        p.drawLine(QPointF(inner.left() + d, inner.top()), QPointF(inner.left() + d + inner.height(), inner.bottom()));
        p.drawLine(QPointF(inner.right() - d, inner.top()),
                   QPointF(inner.right() - d - inner.height(), inner.bottom()));
    }
    p.restore();
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(line, 1));
    p.drawRoundedRect(inner.adjusted(1.5, 1.5, -1.5, -1.5), 2, 2);
    p.restore();
    if (design == 0 && r.width() >= 30) {
        DrawEmblem(p, QRectF(r).center(), std::min(r.width(), r.height()) * 0.26);
    }
}

void DrawHiddenHand(QPainter& p, const QRect& r, int cards)
{
    p.fillRect(r, kKey);
    const int h = r.height() - 4;
    const int w = h * 5 / 7;
    const int step = cards > 1 ? std::min(w * 2 / 3, (r.width() - 2 - w) / (cards - 1)) : 0;
    const int total = w + step * (cards - 1);
    const int x0 = r.left() + (r.width() - total) / 2;
    for (int i = 0; i < cards; ++i) {
        DrawCardBack(p, QRect(x0 + i * step, r.top() + 2 + (i % 2), w, h - 1), kKey, 0);
    }
}

void DrawCardPlate(QPainter& p, const QRect& r, const int* cardLefts, const int* cardRights, int cards, int top,
                   int bottom)
{
    p.fillRect(r, kKey);
    if (cards <= 0)
        return;
    // The cards' shadow on the felt, hard-edged: the sheet is keyed, so no smoothing.
    const QRect shadow(r.left() + cardLefts[0] + 3, r.top() + top + 3, cardRights[cards - 1] - cardLefts[0],
                       bottom - top);
    p.fillRect(shadow, QColor(10, 56, 30));
}

} // namespace skin
