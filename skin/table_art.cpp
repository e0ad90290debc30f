/*
 * Paints the parts of the table scene with QPainter: floor, rail and felt, chairs, pot box, seat
 * plates, avatars and markers. Each function draws into the rectangle its caller gives and builds
 * its look from layers, so later calls cover earlier ones and their order matters. The same holds
 * between functions: a chair painted after the floor and before the rail ends up partly under the
 * rail. Plates, markers and felt lettering do their drawing in a callback handed to DrawKeyed,
 * while the others save and restore the caller's painter themselves.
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

// The corner radius is half the height unless the shape is too narrow. At 711 by 425 it is
// min(212.5, 222.2), so the ends are full half circles. Nested outlines each compute their own
// radius from their smaller rectangle.
QPainterPath Stadium(const QRectF& r)
{
    QPainterPath path;
    const double radius = std::min(r.height() / 2, r.width() / 3.2);
    path.addRoundedRect(r, radius, radius);
    return path;
}

} // namespace

void DrawFloor(QPainter& p, const QRect& r)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    FillGradient(p, r, QColor(40, 10, 16), kFloor);
    // A carpet weave, very faint.
    p.setPen(QPen(QColor(255, 200, 160, 8), 1));
    // One line every 4 units at alpha 8 of 255, so the weave only just tints the gradient.
    for (int y = r.top(); y < r.bottom(); y += 4)
        p.drawLine(r.left(), y, r.right(), y);
    // The radius of 0.6 widths reaches past the left and right edges, so the glow has not quite
    // faded out there.
    QRadialGradient light(QRectF(r).center(), r.width() * 0.6);
    light.setColorAt(0, QColor(120, 30, 30, 70));
    light.setColorAt(1, QColor(0, 0, 0, 0));
    p.fillRect(r, light);
    p.restore();
}

// Works from the outside in: every filled outline covers the middle of the one before, leaving
// only a ring of it visible. Changing an inset therefore changes the width of a ring and moves
// everything inside it.
void DrawRailAndFelt(QPainter& p, const QRect& table)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    const QRectF outer(table);
    // Shadow on the floor, padded leather rail, wooden inner edge, felt.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 120));
    // Shifted 8 down, so once the rail covers it only a rim along the lower side remains.
    p.drawPath(Stadium(outer.translated(0, 8)));
    QLinearGradient leather(outer.topLeft(), outer.bottomLeft());
    leather.setColorAt(0, QColor(70, 50, 46));
    leather.setColorAt(0.5, QColor(36, 24, 22));
    leather.setColorAt(1, QColor(20, 12, 10));
    p.setPen(QPen(QColor(8, 4, 4), 2));
    p.setBrush(leather);
    p.drawPath(Stadium(outer));
    p.setPen(QPen(QColor(255, 255, 255, 28), 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawPath(Stadium(outer.adjusted(5, 4, -5, -8)));
    // Insets add up: a rail of 711 by 425 gives wood of 667 by 383 and felt of 655 by 371.
    const QRectF wood = outer.adjusted(22, 21, -22, -21);
    QLinearGradient woodG(wood.topLeft(), wood.bottomLeft());
    woodG.setColorAt(0, QColor(150, 84, 40));
    woodG.setColorAt(1, kRailDark);
    p.setPen(QPen(QColor(20, 8, 4), 1));
    p.setBrush(woodG);
    p.drawPath(Stadium(wood));
    const QRectF felt = wood.adjusted(6, 6, -6, -6);
    // The bright spot sits a tenth of the felt's height above its middle, as if lit from behind
    // the table.
    QRadialGradient cloth(felt.center() - QPointF(0, felt.height() * 0.1), felt.width() * 0.55);
    cloth.setColorAt(0, kFeltLight);
    cloth.setColorAt(0.7, QColor(24, 112, 60));
    cloth.setColorAt(1, kFeltDark);
    p.setPen(QPen(QColor(6, 40, 20), 1.5));
    p.setBrush(cloth);
    p.drawPath(Stadium(felt));
    p.setPen(QPen(QColor(240, 210, 120, 90), 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawPath(Stadium(felt.adjusted(34, 30, -34, -30)));
    p.restore();
    // The room's name pressed into the felt below the board.
    p.save();
    // Set within its own save and restore, so the low opacity does not reach what the caller draws
    // next.
    p.setOpacity(0.16);
    DrawBrandName(p, QRectF(felt.left(), felt.center().y() + 2, felt.width(), 40), 30);
    p.restore();
}

// Draws the chair upright around the origin, with its back at negative y, and lets the painter's
// transform place and turn it. All coordinates after the rotation are relative to the chair's
// centre.
void DrawChair(QPainter& p, const QRectF& r, const QPointF& towards)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    const QPointF c = r.center();
    // Turns the chair's positive y axis towards the target. Screen y grows downwards, so a target
    // straight below gives 90 - 90 = 0 and no turn; one to the right gives -90.
    const double angle = std::atan2(towards.y() - c.y(), towards.x() - c.x()) * 180 / M_PI - 90;
    p.translate(c);
    p.rotate(angle);
    const double w = r.width(), h = r.height();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 110));
    // The offset is in the turned coordinates, so the shadow's direction turns with the chair.
    p.drawRoundedRect(QRectF(-w / 2 + 3, -h / 2 + 4, w, h), 14, 14);
    // Back (away from the table) and seat cushion, in dark leather with gold piping.
    QLinearGradient back(QPointF(0, -h / 2), QPointF(0, -h / 2 + h * 0.35));
    back.setColorAt(0, QColor(60, 20, 26));
    back.setColorAt(1, QColor(110, 24, 36));
    p.setPen(QPen(kGoldDark, 1.2));
    p.setBrush(back);
    p.drawRoundedRect(QRectF(-w / 2, -h / 2, w, h * 0.38), 12, 12);
    QRadialGradient seat(QPointF(0, h * 0.05), w * 0.55);
    seat.setColorAt(0, QColor(140, 32, 46));
    seat.setColorAt(1, QColor(70, 12, 22));
    p.setBrush(seat);
    // The seat starts at 0.26 of the height while the back ends at 0.38, so the two overlap and
    // the seat, drawn second, hides the back's lower edge. The gold pen set for the back outlines
    // it too.
    p.drawRoundedRect(QRectF(-w / 2 + 6, -h / 2 + h * 0.26, w - 12, h * 0.7), 10, 10);
    p.setPen(QPen(QColor(255, 220, 200, 40), 1));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(-w / 2 + 14, h * 0.1), QPointF(w / 2 - 14, h * 0.1));
    p.restore();
}

void DrawPotBox(QPainter& p, const QRect& r)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    // An opaque green goes down first: it shows in the corners outside the rounded box and through
    // the box's slightly transparent gradient.
    p.fillRect(r, QColor(30, 118, 64));
    // The inset keeps the whole width of the gold outline inside the rectangle.
    const QRectF box = QRectF(r).adjusted(1.5, 1.5, -1.5, -1.5);
    QLinearGradient g(box.topLeft(), box.bottomLeft());
    g.setColorAt(0, QColor(10, 46, 26, 230));
    g.setColorAt(1, QColor(4, 26, 14, 230));
    p.setPen(QPen(kGold, 1.2));
    p.setBrush(g);
    p.drawRoundedRect(box, 9, 9);
    p.setPen(QPen(QColor(240, 210, 120, 70), 1));
    p.drawLine(QPointF(box.left() + 10, box.center().y()), QPointF(box.right() - 10, box.center().y()));
    p.restore();
}

void DrawSeatPlate(QPainter& p, const QRect& r, int variant)
{
    // 0 a held seat, 1 a free seat offered to the player, 2..4 the turn indicator's three phases.
    DrawKeyed(p, r, kFeltDark, [&](QPainter& q, const QRectF& box) {
        // The turn indicator is rings only, with no plate or label, hence the early return below.
        if (variant >= 2) {
            QColor glow = kGoldLight;
            // Phases 2, 3 and 4 get alpha 120, 180 and 240; a higher variant would pass the limit
            // of 255.
            glow.setAlpha(120 + 60 * (variant - 2));
            for (int i = 0; i < 3; ++i) {
                q.setPen(QPen(glow, 2.0 - i * 0.5));
                q.setBrush(Qt::NoBrush);
                q.drawRoundedRect(box.adjusted(1 + i * 2, 1 + i * 2, -1 - i * 2, -1 - i * 2), 8, 8);
            }
            return;
        }
        QLinearGradient g(box.topLeft(), box.bottomLeft());
        g.setColorAt(0, QColor(40, 34, 40));
        g.setColorAt(1, QColor(12, 10, 14));
        q.setPen(QPen(variant == 1 ? kGold : QColor(140, 140, 150), 1));
        q.setBrush(g);
        q.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
        // Each says what it is: a blank plate tells a player nothing, and a free one takes a click.
        DrawLabel(q, box, Qt::AlignCenter, variant == 0 ? QStringLiteral("Reserved") : QStringLiteral("Sit here"),
                  SkinFont(11, true), variant == 0 ? QColor(200, 200, 210) : kGoldLight);
    });
}

// Reads the index like a number with mixed digits: skin from index % 5, hair colour from the next
// five, hair style from the next three. Index 37 gives skin 2, hair 2 and style 1. The features
// repeat after 75, though the two hues differ by then. The index must not be negative, as it
// selects array elements.
void DrawAvatar(QPainter& p, const QRect& r, int index)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    // A name plate with a small portrait: background, skin, hair and shirt vary with the index.
    FillGradient(p, r, QColor(36, 30, 36), QColor(12, 10, 14));
    p.setPen(QPen(kGoldDark, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5));
    // A square as high as the plate less its margins, at the left end; the rest of the plate is
    // left free.
    const QRectF frame(r.left() + 2, r.top() + 2, r.height() - 4, r.height() - 4);
    p.setPen(Qt::NoPen);
    // 37 shares no factor with 360, so the hue takes 360 different values before it repeats.
    p.setBrush(QColor::fromHsv((index * 37) % 360, 90, 150));
    p.drawRoundedRect(frame, 3, 3);
    p.save();
    // The shirt's ellipse is centred below the frame, and only this clip keeps its lower part off
    // the plate's border.
    p.setClipRect(frame);
    const QColor skins[5] = {QColor(250, 214, 180), QColor(226, 180, 140), QColor(190, 140, 100), QColor(140, 96, 64),
                             QColor(96, 64, 44)};
    const QColor hair[5] = {QColor(30, 20, 16), QColor(110, 64, 30), QColor(220, 190, 110), QColor(160, 50, 20),
                            QColor(150, 150, 150)};
    const QPointF c = frame.center();
    // The portrait is laid out on a grid of 24 units a side, so it scales with the plate.
    const double u = frame.width() / 24.0;
    p.setBrush(QColor::fromHsv((index * 71 + 200) % 360, 150, 170));
    p.drawEllipse(QPointF(c.x(), frame.bottom() + 2 * u), 10 * u, 8 * u);
    p.setBrush(skins[index % 5]);
    p.drawEllipse(QPointF(c.x(), c.y() - u), 5.5 * u, 6.5 * u);
    p.setBrush(hair[(index / 5) % 5]);
    const int style = (index / 25) % 3;
    // Hair goes on after the head so that it covers the crown. Qt counts chord angles in
    // sixteenths of a degree, so 180 * 16 is the upper half.
    if (style == 0)
        p.drawChord(QRectF(c.x() - 6 * u, c.y() - 8.5 * u, 12 * u, 10 * u), 0, 180 * 16);
    else if (style == 1)
        p.drawRect(QRectF(c.x() - 6 * u, c.y() - 8 * u, 12 * u, 3.5 * u));
    else
        p.drawEllipse(QRectF(c.x() - 6.5 * u, c.y() - 9 * u, 13 * u, 6 * u));
    p.setBrush(QColor(30, 20, 20));
    p.drawEllipse(QPointF(c.x() - 2 * u, c.y() - u), 0.8 * u, 0.8 * u);
    p.drawEllipse(QPointF(c.x() + 2 * u, c.y() - u), 0.8 * u, 0.8 * u);
    p.restore();
    p.restore();
}

void DrawTableMarker(QPainter& p, const QRect& r, const QString& text, const QColor& colour)
{
    DrawKeyed(p, r, QColor(26, 116, 62), [&](QPainter& q, const QRectF& box) {
        const QRectF pill = box.adjusted(1, 1, -1, -1);
        QColor fill = colour;
        fill.setAlpha(200);
        q.setPen(QPen(kGoldLight, 1.4));
        q.setBrush(fill);
        // A radius of half the height makes both ends round, whatever the size.
        q.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
        DrawShadowLabel(q, pill, Qt::AlignCenter, text, SkinFont(pill.height() * 0.5, true), kCream);
    });
}

void DrawFeltPrint(QPainter& p, const QRect& r, const QString& text)
{
    // Lettering pressed into the cloth, not a plate on it: the chips that the bets and pots
    // put over it then lie on felt, as they do over the room's name.
    const QColor felt(34, 130, 72);
    DrawKeyed(p, r, felt, [&](QPainter& q, const QRectF& box) {
        QFont font = SkinFont(box.height() * 0.62, true);
        font.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
        // The dark copy, one unit lower, must come first: the lighter text then covers all but its
        // lower edge, which gives the letters their depth.
        DrawLabel(q, box.translated(0, 1), Qt::AlignCenter, text, font, QColor(18, 92, 50));
        DrawLabel(q, box, Qt::AlignCenter, text, font, QColor(86, 178, 118));
    });
}

} // namespace skin
