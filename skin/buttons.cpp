/*
 * Paints push buttons and header tabs with gradients, in the colours their state calls for.
 * ShadesOf turns a face and a tone into three colours and CaptionFont finds a size for the text;
 * DrawButtonFace uses both, while DrawTabFace has its own colours and shares only the font search.
 * Each drawing function paints its shape between save and restore, then adds the caption with the
 * caller's painter settings back in force.
 */
#include <QLinearGradient>
#include <QPainterPath>
#include <algorithm>

#include "skin/art.h"
#include "skin/paint.h"
#include "skin/palette.h"

namespace skin {
namespace {

struct Shades {
    QColor top;
    QColor bottom;
    QColor text;
};

// The tone gives the base colours and the face then changes them, so the order of the two switches
// matters. Selected and Disabled overwrite all three colours and look the same in every tone;
// Pressed and Blink only rework top and bottom.
Shades ShadesOf(Face face, Tone tone)
{
    QColor top, bottom, text = kCream;
    switch (tone) {
    case Tone::Wine:
        top = QColor(170, 32, 44);
        bottom = QColor(86, 8, 18);
        break;
    case Tone::Green:
        top = QColor(40, 150, 80);
        bottom = QColor(10, 72, 36);
        break;
    case Tone::Gold:
        top = QColor(250, 222, 140);
        bottom = QColor(176, 124, 40);
        text = kInk;
        break;
    }
    switch (face) {
    case Face::Normal: break;
    case Face::Pressed:
        // The swap brings the dark shade to the top, so the face looks pushed in.
        std::swap(top, bottom);
        top = top.darker(115);
        bottom = bottom.darker(115);
        break;
    case Face::Selected:
        top = QColor(252, 230, 160);
        bottom = QColor(200, 150, 60);
        text = kInk;
        break;
    case Face::Blink:
        top = top.lighter(150);
        bottom = bottom.lighter(160);
        break;
    case Face::Disabled:
        top = QColor(90, 80, 82);
        bottom = QColor(50, 44, 46);
        text = QColor(170, 160, 160);
        break;
    }
    return {top, bottom, text};
}

// Largest bold size up to 13 pixels at which the caption fits the face.
QFont CaptionFont(const QString& caption, const QRectF& room)
{
    // A room 17 high starts at 10.54 and goes down in half pixels; one 30 high starts at the cap
    // of 13. Below about 11.3 the start is already under 7 and the loop never runs.
    for (double px = std::min(13.0, room.height() * 0.62); px > 7; px -= 0.5) {
        const QFont f = SkinFont(px, true);
        const QRectF need = QFontMetricsF(f).boundingRect(room, Qt::AlignCenter | Qt::TextWordWrap, caption);
        if (need.width() <= room.width() && need.height() <= room.height())
            return f;
    }
    // This floor is not measured, so a long caption can still be larger than its room.
    return SkinFont(7, true);
}

} // namespace

void DrawButtonFace(QPainter& p, const QRect& r, Face face, Tone tone, const QString& caption, int margin)
{
    const Shades s = ShadesOf(face, tone);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    // The face sits on the near-black of the windows around it.
    p.fillRect(r, QColor(16, 6, 8));
    // Half a pixel in, so that the one-pixel outline falls on whole pixels instead of smearing
    // over two.
    const QRectF body = QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5);
    const double radius = std::min(6.0, r.height() / 4.0);
    QLinearGradient g(body.topLeft(), body.bottomLeft());
    g.setColorAt(0, s.top);
    g.setColorAt(0.5, s.top.darker(108));
    // So close to the stop at 0.5 that the shade breaks sharply across the middle.
    g.setColorAt(0.52, s.bottom.lighter(115));
    g.setColorAt(1, s.bottom);
    p.setPen(QPen(face == Face::Disabled ? QColor(110, 100, 100) : kGold, 1));
    p.setBrush(g);
    p.drawRoundedRect(body, radius, radius);
    // Gloss on the upper half, and a darker lip for a pressed face.
    QLinearGradient gloss(body.topLeft(), QPointF(body.left(), body.center().y()));
    gloss.setColorAt(0, QColor(255, 255, 255, face == Face::Pressed ? 10 : 60));
    gloss.setColorAt(1, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(gloss);
    p.drawRoundedRect(body.adjusted(1.5, 1.5, -1.5, -body.height() / 2), radius - 1, radius - 1);
    if (face == Face::Blink) {
        p.setPen(QPen(kGoldLight, 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(body.adjusted(1.5, 1.5, -1.5, -1.5), radius, radius);
    }
    p.restore();
    if (!caption.isEmpty()) {
        // Pressed moves top and bottom down by one pixel alike: the caption drops with the face,
        // but the room's height, and with it the font size, stays the same.
        const QRectF room =
            QRectF(r).adjusted(margin, face == Face::Pressed ? 3 : 2, -margin, face == Face::Pressed ? 0 : -1);
        const int flags = Qt::AlignCenter | Qt::TextWordWrap;
        const QFont font = CaptionFont(caption, room);
        if (s.text == kCream)
            DrawShadowLabel(p, room, flags, caption, font, s.text);
        else
            DrawLabel(p, room, flags, caption, font, s.text);
    }
}

void DrawTabFace(QPainter& p, const QRect& r, Face face, const QString& caption)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    // Tabs stand on the header's dark band; the selected one joins the page below.
    p.fillRect(r, QColor(22, 4, 8));
    QPainterPath shape;
    const QRectF b = QRectF(r).adjusted(1.5, 2.5, -1.5, 0.5);
    // The path stays open at the bottom. The brush fills it all the same, but the pen draws no
    // line there, so nothing parts the tab from the page.
    shape.moveTo(b.left(), b.bottom());
    shape.lineTo(b.left() + 3, b.top() + 3);
    shape.quadTo(b.left() + 4, b.top(), b.left() + 8, b.top());
    shape.lineTo(b.right() - 8, b.top());
    shape.quadTo(b.right() - 4, b.top(), b.right() - 3, b.top() + 3);
    shape.lineTo(b.right(), b.bottom());
    QLinearGradient g(b.topLeft(), b.bottomLeft());
    QColor text = kCream;
    switch (face) {
    case Face::Selected:
        g.setColorAt(0, QColor(252, 226, 150));
        g.setColorAt(1, QColor(196, 146, 58));
        text = kInk;
        break;
    case Face::Pressed:
        g.setColorAt(0, QColor(70, 8, 16));
        g.setColorAt(1, QColor(130, 20, 34));
        break;
    // Blink and Disabled have no look of their own on a tab and share the normal one.
    default:
        g.setColorAt(0, QColor(150, 26, 38));
        g.setColorAt(1, QColor(76, 8, 16));
        break;
    }
    p.setPen(QPen(kGold, 1));
    p.setBrush(g);
    p.drawPath(shape);
    p.restore();
    const QRectF room = QRectF(r).adjusted(4, face == Face::Pressed ? 5 : 4, -4, 0);
    const QFont font = CaptionFont(caption, room);
    if (face == Face::Selected)
        DrawLabel(p, room, Qt::AlignCenter, caption, font, text);
    else
        DrawShadowLabel(p, room, Qt::AlignCenter, caption, font, text);
}

} // namespace skin
