/*
 * Draws chips, chip stacks and small marks such as the dealer button and the check box. All the
 * public functions but DrawFlatChip hand DrawKeyed a colour and a lambda that paints into the
 * painter and box it is given; DrawFlatChip paints straight onto the caller's painter. ChipShape
 * draws one tilted chip from a kLooks entry at a chosen height, which lets DrawChip and
 * DrawMixedStack share it. The lambdas capture by reference, so they must run before the function
 * that made them returns.
 */
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>

#include "skin/art.h"
#include "skin/paint.h"
#include "skin/palette.h"

namespace skin {
namespace {

// One entry of kLooks. The marks colour serves the stripes on the edge, the ticks on the rim and
// the dashes round the inlay; the value is printed by DrawChip but not on a mixed stack.
struct ChipLook {
    QColor body;
    QColor marks;
    const char* value;
};

// Smallest first: 1c, 5c, 25c, 50c, $1, $5, $25, $100, $500, $1K, $5K.
const ChipLook kLooks[kChipDenominations] = {
    {QColor(236, 236, 232), QColor(40, 80, 200), "1"},   {QColor(200, 28, 32), QColor(255, 255, 255), "5"},
    {QColor(30, 140, 60), QColor(255, 255, 255), "25"},  {QColor(236, 128, 24), QColor(255, 255, 255), "50"},
    {QColor(36, 78, 196), QColor(255, 255, 255), "1"},   {QColor(112, 48, 160), QColor(255, 230, 120), "5"},
    {QColor(20, 140, 150), QColor(255, 255, 255), "25"}, {QColor(28, 28, 30), QColor(230, 200, 90), "100"},
    {QColor(230, 192, 36), QColor(120, 30, 20), "500"},  {QColor(150, 88, 40), QColor(255, 240, 200), "1K"},
    {QColor(128, 130, 140), QColor(200, 20, 30), "5K"}};

// A chip seen slightly from above: its top face in rows top..top+face, its edge below.
void ChipShape(QPainter& p, const QRectF& r, double top, const ChipLook& look)
{
    // With top at 11 the face reaches from 11 to 30 and the edge carries the chip down to 36, the
    // last row the stacks use. Changing face or edge breaks that fit.
    const double w = r.width() - 1, face = 19, edge = 6;
    const QRectF topFace(r.left() + 0.5, r.top() + top, w, face);
    // Edge: a band under the face, with the marks showing on its side.
    QPainterPath side;
    side.moveTo(topFace.left(), topFace.center().y());
    side.lineTo(topFace.left(), topFace.center().y() + edge);
    // Runs from the left end counter-clockwise through the bottom to the right end, so the band's
    // lower rim repeats the front half of the face, 6 pixels down.
    side.arcTo(topFace.translated(0, edge), 180, 180);
    side.lineTo(topFace.right(), topFace.center().y());
    side.closeSubpath();
    p.setPen(QPen(look.body.darker(220), 0.8));
    p.setBrush(look.body.darker(140));
    p.drawPath(side);
    p.save();
    // The marks are plain rectangles; this clip gives them their curved lower ends.
    p.setClipPath(side);
    p.setPen(Qt::NoPen);
    p.setBrush(look.marks);
    for (int k = 0; k < 3; ++k) {
        const double x = topFace.left() + w * (0.14 + 0.32 * k);
        p.drawRect(QRectF(x, topFace.center().y(), w * 0.1, face / 2 + edge));
    }
    p.restore();
    // Face: body colour with marks on the rim and a lighter inlay.
    QRadialGradient shine(topFace.center() - QPointF(w * 0.2, face * 0.3), w * 0.8);
    shine.setColorAt(0, look.body.lighter(125));
    shine.setColorAt(1, look.body);
    p.setPen(QPen(look.body.darker(200), 0.8));
    p.setBrush(shine);
    // Must follow the edge: the lower half of this ellipse covers the band's straight top.
    p.drawEllipse(topFace);
    p.save();
    // Only the ring between the two ellipses can take paint, which cuts the spokes below down to
    // short ticks on the rim.
    p.setClipPath([&] {
        QPainterPath ring;
        ring.addEllipse(topFace.adjusted(0.5, 0.5, -0.5, -0.5));
        QPainterPath hole;
        hole.addEllipse(topFace.adjusted(4, 3, -4, -3));
        return ring.subtracted(hole);
    }());
    p.setPen(QPen(look.marks, 3.2));
    for (int k = 0; k < 6; ++k) {
        const double a = k * M_PI / 3 + 0.3;
        const QPointF c = topFace.center();
        // Scaling the cosine by the width and the sine by the height makes the spacing follow the
        // tilt. The ends lie at twice the radius, well past the clip.
        p.drawLine(c, c + QPointF(std::cos(a) * w, std::sin(a) * face));
    }
    p.restore();
    p.setPen(QPen(look.marks, 0.8, Qt::DashLine));
    p.setBrush(look.body.lighter(112));
    p.drawEllipse(topFace.adjusted(4.5, 3.5, -4.5, -3.5));
}

} // namespace

void DrawChip(QPainter& p, const QRect& frame, int denomination)
{
    // Values outside the table take its nearest end, so -1 draws the first chip.
    const ChipLook& look = kLooks[std::clamp(denomination, 0, kChipDenominations - 1)];
    // The stacks take rows 11 to 36 of each chip, so it lies there, with room above.
    DrawKeyed(p, frame, kFeltDark, [&](QPainter& q, const QRectF& r) {
        ChipShape(q, r, 11, look);
        // A single character is set at 8, longer values at 6.5. In this table only the first chip,
        // with a lightness of 234, passes 150 and gets dark text; the yellow 500 has 133 and stays
        // cream.
        DrawLabel(q, QRectF(r.left(), 15, r.width(), 11), Qt::AlignCenter, QString::fromLatin1(look.value),
                  SkinFont(look.value[1] ? 6.5 : 8, true), look.body.lightness() > 150 ? kInk : kCream);
    });
}

void DrawMixedStack(QPainter& p, const QRect& frame)
{
    DrawKeyed(p, frame, kFeltDark, [&](QPainter& q, const QRectF& r) {
        // Listed from the bottom up, because each chip must cover the one before it. The tops go
        // 11, 7, 3 and -1.
        const int picks[4] = {4, 2, 1, 7};
        for (int k = 0; k < 4; ++k)
            ChipShape(q, r, 11 - 4 * k, kLooks[picks[k]]);
    });
}

void DrawFlatChip(QPainter& p, const QRectF& face, const QColor& colour, double edge)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(colour.darker(210), 0.8));
    // With an edge of zero the chip is a flat disc. Otherwise a darker shape goes in first, moved
    // down by the edge, and shows below the face.
    if (edge > 0) {
        p.setBrush(colour.darker(130));
        p.drawRoundedRect(face.adjusted(0, edge, 0, edge), face.height() / 2, face.height() / 2);
    }
    p.setBrush(colour);
    p.drawEllipse(face);
    p.setPen(QPen(Qt::white, face.height() > 10 ? 2 : 1.2, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(face.adjusted(2, 1.5, -2, -1.5));
    p.restore();
}

void DrawNoteMark(QPainter& p, const QRect& r)
{
    // A little cream note with a turned corner and three written lines, edged in gold.
    DrawKeyed(p, r, kFeltDark, [&](QPainter& q, const QRectF& box) {
        // Clear of the top-left pixel, which carries the sheet's key colour.
        const QRectF page = box.adjusted(1.5, 1.5, -0.5, -0.5);
        const qreal fold = 3.5;
        QPainterPath sheet;
        sheet.moveTo(page.topLeft());
        sheet.lineTo(page.right() - fold, page.top());
        sheet.lineTo(page.right(), page.top() + fold);
        sheet.lineTo(page.bottomRight());
        sheet.lineTo(page.bottomLeft());
        sheet.closeSubpath();
        q.setPen(QPen(kGoldDark, 1));
        q.setBrush(kCream);
        q.drawPath(sheet);
        // Left open on purpose of shape: the fill closes it along the diagonal, which the sheet's
        // outline has already drawn.
        QPainterPath corner;
        corner.moveTo(page.right() - fold, page.top());
        corner.lineTo(page.right() - fold, page.top() + fold);
        corner.lineTo(page.right(), page.top() + fold);
        q.setBrush(kGold);
        q.drawPath(corner);
        q.setPen(QPen(kWineDark, 1));
        for (int line = 0; line < 3; ++line) {
            // The lines lie 5, 7.8 and 10.6 below the page's top, and the last one ends 2 pixels
            // before the others.
            const qreal y = page.top() + 5 + line * 2.8;
            q.drawLine(QPointF(page.left() + 2, y), QPointF(page.right() - (line == 2 ? 4 : 2), y));
        }
    });
}

void DrawCheckBox(QPainter& p, const QRect& r, bool checked)
{
    DrawKeyed(p, r, kWineDark, [&](QPainter& q, const QRectF& box) {
        const QRectF b = box.adjusted(1, 1, -1, -1);
        QLinearGradient g(b.topLeft(), b.bottomLeft());
        g.setColorAt(0, QColor(255, 250, 235));
        g.setColorAt(1, QColor(230, 215, 185));
        q.setPen(QPen(kGoldDark, 1));
        q.setBrush(g);
        q.drawRoundedRect(b, 2, 2);
        if (checked) {
            QPainterPath tick;
            tick.moveTo(b.left() + 2.5, b.center().y());
            tick.lineTo(b.left() + b.width() * 0.42, b.bottom() - 2.5);
            tick.lineTo(b.right() - 2, b.top() + 2.5);
            q.setPen(QPen(kWine, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            // Without this the gradient brush would fill the triangle between the arms of the
            // tick.
            q.setBrush(Qt::NoBrush);
            q.drawPath(tick);
        }
    });
}

void DrawDealerButton(QPainter& p, const QRect& r)
{
    DrawKeyed(p, r, kFeltDark, [&](QPainter& q, const QRectF& box) {
        // Both ellipses have the same size, with this one 3 pixels lower. Painted first, it shows
        // as a rim under the face.
        const QRectF side = box.adjusted(2, 4, -2, -1);
        const QRectF face = box.adjusted(2, 1, -2, -4);
        q.setPen(Qt::NoPen);
        q.setBrush(QColor(150, 140, 120));
        q.drawEllipse(side);
        QRadialGradient g(face.center() - QPointF(5, 5), face.width());
        g.setColorAt(0, QColor(255, 255, 255));
        g.setColorAt(1, QColor(222, 216, 200));
        q.setPen(QPen(QColor(120, 110, 90), 1));
        q.setBrush(g);
        q.drawEllipse(face);
        DrawLabel(q, face, Qt::AlignCenter, QStringLiteral("D"), SkinFont(face.height() * 0.6, true), kInk);
    });
}

void DrawHandMark(QPainter& p, const QRect& r, int kind)
{
    // Colour and letters are both picked by kind % 3, so 3 starts again at "HL". The kind must not
    // be negative, because % keeps the sign.
    const QColor colours[3] = {QColor(240, 196, 40), QColor(60, 160, 250), QColor(250, 110, 60)};
    const char* letters[3] = {"HL", "H", "L"};
    DrawKeyed(p, r, kFeltDark, [&](QPainter& q, const QRectF& box) {
        const QRectF b = box.adjusted(1, 2, -1, -2);
        q.setPen(QPen(colours[kind % 3].darker(170), 1));
        q.setBrush(colours[kind % 3]);
        q.drawRoundedRect(b, 4, 4);
        DrawLabel(q, b, Qt::AlignCenter, QString::fromLatin1(letters[kind % 3]), SkinFont(kind % 3 == 0 ? 8 : 10, true),
                  kInk);
    });
}

void DrawDrawMark(QPainter& p, const QRect& r)
{
    DrawKeyed(p, r, kCream, [&](QPainter& q, const QRectF& box) {
        q.setPen(QPen(QColor(210, 30, 30), 3));
        q.setBrush(Qt::NoBrush);
        // Half of the 3-pixel pen falls on either side of the path, so an inset of 1.5 puts the
        // frame's outer edge on the box.
        q.drawRoundedRect(box.adjusted(1.5, 1.5, -1.5, -1.5), 4, 4);
        const QRectF tag(box.left() + 4, box.center().y() - 8, box.width() - 8, 16);
        q.setPen(Qt::NoPen);
        q.setBrush(QColor(210, 30, 30));
        q.drawRoundedRect(tag, 3, 3);
        DrawLabel(q, tag, Qt::AlignCenter, QStringLiteral("DRAW"), SkinFont(10, true), Qt::white);
    });
}

void DrawHighlight(QPainter& p, const QRect& r, const QColor& colour)
{
    DrawKeyed(p, r, kFeltDark, [&](QPainter& q, const QRectF& box) {
        q.setBrush(Qt::NoBrush);
        for (int i = 0; i < 4; ++i) {
            QColor c = colour;
            // Opacity goes 255, 215, 175, 135 from the outer ring inwards, so the glow fades
            // towards the middle.
            c.setAlpha(255 - i * 40);
            q.setPen(QPen(c, 1.6));
            // The rings are 1.5 apart and the pen is 1.6 wide, which leaves no gaps between them.
            q.drawRoundedRect(box.adjusted(1 + i * 1.5, 1 + i * 1.5, -1 - i * 1.5, -1 - i * 1.5), 9, 9);
        }
    });
}

} // namespace skin
