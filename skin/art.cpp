/*
 * Paints cards, chips, buttons, the table and panels with plain QPainter shapes and text, without
 * image files. Each drawing function works out its geometry from the rectangle it is given. Both
 * card sides start from CardShape, a hidden hand is a row of card backs, and captions and card
 * symbols go through Text. Pens, brushes and render hints are mostly left changed on the painter,
 * so each function sets what it needs before it draws.
 */
#include "skin/art.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>

namespace skin {
namespace {

const char* const kRanks[13] = {"2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "A"};
// Clubs, diamonds, hearts, spades; SuitColour counts suits in the same order.
const QChar kSuits[4] = {QChar(0x2663), QChar(0x2666), QChar(0x2665), QChar(0x2660)};

// With four colours clubs are green and diamonds blue; otherwise diamonds and hearts share red and
// the other two are black.
QColor SuitColour(int suit, bool fourColour) {
  if (fourColour) {
    switch (suit) {
      case 0: return QColor(0, 128, 0);
      case 1: return QColor(20, 60, 210);
      case 2: return QColor(200, 0, 0);
      default: return QColor(0, 0, 0);
    }
  }
  return (suit == 1 || suit == 2) ? QColor(200, 0, 0) : QColor(0, 0, 0);
}

// Card outline with cut corners, drawn without smoothing so that its edge never blends with
// the key colour around it.
void CardShape(QPainter& p, const QRect& r, const QColor& fill, const QColor& border,
               const QColor& corner) {
  p.setRenderHint(QPainter::Antialiasing, false);
  // The whole rectangle first, so that the four cut triangles outside the polygon keep the corner
  // colour.
  p.fillRect(r, corner);
  QPolygon shape;
  // The cut grows with the card: 5 pixels at a width of 70, and never under 2, so that small cards
  // still show it.
  const int c = std::max(2, r.width() / 14);
  shape << QPoint(r.left() + c, r.top()) << QPoint(r.right() - c, r.top())
        << QPoint(r.right(), r.top() + c) << QPoint(r.right(), r.bottom() - c)
        << QPoint(r.right() - c, r.bottom()) << QPoint(r.left() + c, r.bottom())
        << QPoint(r.left(), r.bottom() - c) << QPoint(r.left(), r.top() + c);
  p.setPen(border);
  p.setBrush(fill);
  p.drawPolygon(shape);
}

// Text is smoothed but must never touch the key colour: callers keep it inside the shape.
void Text(QPainter& p, const QRect& r, int flags, const QString& text, const QFont& font,
          const QColor& colour) {
  // Smoothing stays on after this call, so hard-edged shapes must switch it off again before they
  // draw.
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setRenderHint(QPainter::TextAntialiasing, true);
  p.setFont(font);
  p.setPen(colour);
  p.drawText(r, flags, text);
}

const QColor kChipColours[12] = {
    QColor(235, 235, 235), QColor(200, 30, 30), QColor(30, 150, 60), QColor(30, 30, 30),
    QColor(120, 40, 160), QColor(230, 200, 40), QColor(240, 130, 20), QColor(30, 80, 200),
    QColor(240, 120, 170), QColor(130, 130, 130), QColor(130, 80, 40), QColor(20, 160, 160)};

} // namespace

QFont SkinFont(int pixelSize, bool bold) {
  QFont f(QStringLiteral("DejaVu Sans"));
  // Sized in pixels so that text keeps its proportion to the picture whatever the screen's DPI. Qt
  // refuses a pixel size of 0 or less, which a tiny rectangle could otherwise produce.
  f.setPixelSize(std::max(1, pixelSize));
  f.setBold(bold);
  f.setHintingPreference(QFont::PreferFullHinting);
  return f;
}

void DrawCardFace(QPainter& p, const QRect& r, int pictureIndex, bool fourColour,
                  const QColor& corner) {
  // The index must lie in 0 to 51: 0 is the two of clubs, and 51 gives rank 12 and suit 3, the ace
  // of spades.
  const int rank = pictureIndex / 4, suit = pictureIndex % 4;
  CardShape(p, r, Qt::white, QColor(90, 90, 90), corner);
  const QColor ink = SuitColour(suit, fourColour);
  const QRect inner = r.adjusted(3, 2, -3, -3);
  // On a card 100 high the rank is 30 pixels, the small suit below it 24 and the large suit 45.
  // The floor of 8 keeps the rank legible on small cards.
  const int rankSize = std::max(8, r.height() * 30 / 100);
  Text(p, QRect(inner.left(), inner.top(), inner.width(), rankSize + 2),
       Qt::AlignLeft | Qt::AlignTop, QString::fromLatin1(kRanks[rank]), SkinFont(rankSize, true),
       ink);
  Text(p, QRect(inner.left(), inner.top() + rankSize, rankSize, rankSize),
       Qt::AlignLeft | Qt::AlignTop, QString(kSuits[suit]), SkinFont(rankSize * 8 / 10, false), ink);
  const int big = r.height() * 45 / 100;
  // The large suit is centred in the lower two thirds of the card, leaving the top to the rank.
  Text(p, QRect(inner.left(), inner.top() + inner.height() / 3, inner.width(), inner.height() * 2 / 3),
       Qt::AlignHCenter | Qt::AlignVCenter, QString(kSuits[suit]), SkinFont(big, false), ink);
}

void DrawCardBack(QPainter& p, const QRect& r, const QColor& corner) {
  CardShape(p, r, QColor(250, 250, 250), QColor(60, 60, 60), corner);
  const QRect inner = r.adjusted(3, 3, -3, -3);
  p.fillRect(inner, QColor(30, 60, 150));
  p.save();
  // The slanted lines overrun the inner area on both sides and are cut here. Intersecting keeps a
  // clip the caller may have set, and the restore below brings it back.
  p.setClipRect(inner, Qt::IntersectClip);
  p.setPen(QColor(90, 130, 220));
  // Starts one height to the left, because each line moves right by the height on its way down;
  // starting at 0 would leave the lower left corner bare.
  for (int d = -inner.height(); d < inner.width(); d += 5) {
    p.drawLine(QPoint(inner.left() + d, inner.top()),
               QPoint(inner.left() + d + inner.height(), inner.bottom()));
  }
  p.restore();
  p.setPen(QColor(200, 210, 240));
  p.setBrush(Qt::NoBrush);
  p.drawRect(inner.adjusted(1, 1, -1, -1));
}

void DrawHiddenHand(QPainter& p, const QRect& r, int cards, int variant, const QColor& background) {
  p.fillRect(r, background);
  // Card height is bounded by the room's height and by a share of its width. Four cards in 60 x 40
  // give min(36, 84 / 3) = 28, so each card is 20 wide.
  const int h = std::min(r.height() - 4, r.width() * 7 / 5 / std::max(1, cards / 2 + 1));
  const int w = h * 5 / 7;
  // Cards overlap by at least about a third, and more when room is short: in that example min(13,
  // 36 / 3) = 12, for a total width of 56. A single card has no step, which also avoids dividing
  // by zero.
  const int step = cards > 1 ? std::min(w * 2 / 3, (r.width() - 4 - w) / (cards - 1)) : 0;
  const int total = w + step * (cards - 1);
  // Centred, then moved by -1, 0 or 1 pixel for variants 0, 1 and 2.
  const int x0 = r.left() + (r.width() - total) / 2 + (variant % 3 - 1);
  const int y0 = r.top() + (r.height() - h) / 2;
  for (int i = 0; i < cards; ++i) {
    // DrawCardBack switches smoothing off, so the caller's hints are kept and put back around each
    // card. Every second card sits one pixel lower.
    QPainter::RenderHints hints = p.renderHints();
    DrawCardBack(p, QRect(x0 + i * step, y0 + (i % 2), w, h), background);
    p.setRenderHints(hints);
  }
}

void DrawChip(QPainter& p, const QRect& r, const QColor& colour) {
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(colour.darker(160));
  p.setBrush(colour);
  // An outline one pixel wide reaches one pixel past the right and bottom of its rectangle, so the
  // size is reduced by one to stay inside.
  p.drawEllipse(r.adjusted(0, 0, -1, -1));
  p.setPen(QPen(Qt::white, 1, Qt::DashLine));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(r.adjusted(2, 2, -3, -3));
}

void DrawChipStack(QPainter& p, const QRect& r, int denomination) {
  p.setRenderHint(QPainter::Antialiasing, false);
  const QColor c = kChipColours[denomination % 12];
  // Between 3 and 6 chips: denomination 6 gives 5. Six chips need 30 rows, and nothing here clips
  // a shorter rectangle.
  const int chips = 3 + denomination % 4;
  const int h = 9, w = r.width() - 2;
  // From the bottom up, 4 pixels apart, so that each chip covers the back of the one beneath.
  for (int i = 0; i < chips; ++i) {
    const int y = r.bottom() - h - i * 4;
    p.setPen(c.darker(170));
    p.setBrush(c);
    p.drawEllipse(QRect(r.left() + 1, y, w, h));
    p.setPen(Qt::white);
    p.drawLine(QPoint(r.left() + 4, y + h / 2 + 2), QPoint(r.left() + 8, y + h / 2 + 2));
    p.drawLine(QPoint(r.right() - 8, y + h / 2 + 2), QPoint(r.right() - 4, y + h / 2 + 2));
  }
}

void DrawCheckBox(QPainter& p, const QRect& r, bool checked) {
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(QColor(40, 40, 40));
  p.setBrush(QColor(245, 235, 200));
  p.drawRect(r.adjusted(1, 1, -2, -2));
  if (checked) {
    p.setPen(QPen(QColor(170, 0, 0), 2));
    // The tick's two strokes meet at the same point; in a 13 x 13 box they run (3,7), (6,9),
    // (9,3).
    p.drawLine(r.left() + 3, r.top() + 7, r.left() + 6, r.bottom() - 3);
    p.drawLine(r.left() + 6, r.bottom() - 3, r.right() - 3, r.top() + 3);
  }
}

void DrawDealerButton(QPainter& p, const QRect& r) {
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(QColor(60, 60, 60));
  p.setBrush(Qt::white);
  p.drawEllipse(r.adjusted(2, 1, -3, -2));
  // Drawn after the disc, since Text turns smoothing on and the disc's edge has to stay hard.
  Text(p, r, Qt::AlignCenter, QStringLiteral("D"), SkinFont(r.height() / 2, true), Qt::black);
}

void DrawMark(QPainter& p, const QRect& r, int kind) {
  p.setRenderHint(QPainter::Antialiasing, false);
  const QColor colours[3] = {QColor(250, 210, 40), QColor(60, 200, 250), QColor(250, 90, 40)};
  p.setPen(Qt::black);
  p.setBrush(colours[kind % 3]);
  QPolygon arrow;
  // A triangle pointing down, its tip at the middle of the bottom edge.
  arrow << QPoint(r.center().x(), r.bottom() - 1) << QPoint(r.left() + 1, r.top() + 4)
        << QPoint(r.right() - 1, r.top() + 4);
  p.drawPolygon(arrow);
}

void DrawButtonFace(QPainter& p, const QRect& r, bool pressed, const QString& label, int hue) {
  p.setRenderHint(QPainter::Antialiasing, true);
  QLinearGradient g(r.topLeft(), r.bottomLeft());
  // Pressing darkens the face and reverses the gradient: brightness runs from 215 down to 130
  // normally, and from 95 up to 150 when pressed, so the face looks sunken. The hue is in degrees,
  // 0 to 359.
  const QColor light = QColor::fromHsv(hue, 170, pressed ? 150 : 215);
  const QColor dark = QColor::fromHsv(hue, 200, pressed ? 95 : 130);
  g.setColorAt(0, pressed ? dark : light);
  g.setColorAt(1, pressed ? light : dark);
  p.fillRect(r, QColor(20, 20, 20));
  p.setPen(QColor(235, 200, 120));
  p.setBrush(g);
  // The half pixel puts the smoothed one-pixel border on pixel centres; on whole coordinates it
  // would blur over two rows.
  p.drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
  if (!label.isEmpty()) {
    Text(p, r.adjusted(2, pressed ? 1 : 0, -2, 0), Qt::AlignCenter, label,
         SkinFont(std::min(12, r.height() / 2), true), QColor(255, 240, 210));
  }
}

void DrawFelt(QPainter& p, const QRect& r, int variant) {
  p.setRenderHint(QPainter::Antialiasing, true);
  QLinearGradient bg(r.topLeft(), r.bottomLeft());
  bg.setColorAt(0, QColor(18, 22, 38));
  bg.setColorAt(1, QColor(8, 10, 20));
  p.fillRect(r, bg);
  // The rail is inset in proportion, the felt and the betting line by fixed pixels. An 800 x 600
  // picture gives a rail of 704 x 492, a felt of 672 x 460 and a line of 592 x 400. Corner radii
  // of half the height make the ends round.
  const QRectF rail = QRectF(r).adjusted(r.width() * 0.06, r.height() * 0.09, -r.width() * 0.06,
                                         -r.height() * 0.09);
  p.setPen(QPen(QColor(40, 20, 8), 3));
  p.setBrush(QColor(95, 52, 24));
  p.drawRoundedRect(rail, rail.height() / 2, rail.height() / 2);
  const QRectF felt = rail.adjusted(16, 16, -16, -16);
  QRadialGradient g(felt.center(), felt.width() / 2);
  // Each variant darkens the green by 7: variant 2 gives 136 at the centre and 76 at the edge.
  // Above 12 the edge value would fall below 0, outside the range of a colour.
  const int shift = variant * 7;
  g.setColorAt(0, QColor(40, 150 - shift, 80));
  g.setColorAt(1, QColor(16, 90 - shift, 46));
  p.setPen(QPen(QColor(200, 170, 90), 2));
  p.setBrush(g);
  p.drawRoundedRect(felt, felt.height() / 2, felt.height() / 2);
  p.setPen(QPen(QColor(255, 255, 255, 40), 2));
  p.setBrush(Qt::NoBrush);
  const QRectF line = felt.adjusted(40, 30, -40, -30);
  p.drawRoundedRect(line, line.height() / 2, line.height() / 2);
}

void DrawAvatar(QPainter& p, const QRect& r, int index) {
  p.setRenderHint(QPainter::Antialiasing, true);
  // Neither 47 nor 29 shares a factor with 360, so neighbouring indexes get well separated hues,
  // and a hue returns only after 360 indexes. The remainder keeps it in the range fromHsv accepts.
  const QColor base = QColor::fromHsv((index * 47) % 360, 120, 120);
  p.fillRect(r, Qt::black);
  p.fillRect(r.adjusted(1, 1, -1, -1), base.darker(200));
  // A square at the left, sized by the height; the number takes the width that is left, so the
  // picture has to be wider than tall.
  const QRect face(r.left() + 3, r.top() + 3, r.height() - 6, r.height() - 6);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor::fromHsv((index * 29) % 360, 90, 230));
  p.drawEllipse(face);
  p.setBrush(QColor(30, 30, 30));
  p.drawEllipse(QRect(face.left() + face.width() / 4, face.top() + face.height() / 3, 3, 3));
  // The extra 2 allows for the eye's own width of 3 and mirrors the left one.
  p.drawEllipse(QRect(face.right() - face.width() / 4 - 2, face.top() + face.height() / 3, 3, 3));
  Text(p, r.adjusted(r.height(), 0, -2, 0), Qt::AlignVCenter | Qt::AlignRight,
       QString::number(index + 1), SkinFont(10, false), QColor(230, 230, 230));
}

void DrawSeatPlate(QPainter& p, const QRect& r, int variant) {
  p.setRenderHint(QPainter::Antialiasing, false);
  p.fillRect(r, kKey);
  // Variants 0 to 3 combine two choices: 2 and 3 have the brown fill, odd ones the yellow border.
  const QColor fill = variant < 2 ? QColor(30, 30, 40) : QColor(70, 55, 20);
  p.setPen(variant % 2 ? QColor(250, 210, 60) : QColor(150, 150, 160));
  p.setBrush(fill);
  p.drawRect(r.adjusted(0, 0, -1, -1));
}

void DrawHighlight(QPainter& p, const QRect& r, const QColor& colour) {
  p.setRenderHint(QPainter::Antialiasing, false);
  p.fillRect(r, kKey);
  p.setBrush(Qt::NoBrush);
  // Three nested rings, each a pixel further in and lighter than the last (100, 130, 160 percent).
  // The key colour stays inside them and outside the round corners.
  for (int i = 0; i < 3; ++i) {
    p.setPen(QPen(colour.lighter(100 + i * 30), 1));
    p.drawRoundedRect(r.adjusted(i, i, -1 - i, -1 - i), 8, 8);
  }
}

void DrawPanel(QPainter& p, const QRect& r, const QString& title, const QColor& top,
               const QColor& bottom) {
  p.setRenderHint(QPainter::Antialiasing, true);
  QLinearGradient g(r.topLeft(), r.bottomLeft());
  g.setColorAt(0, top);
  g.setColorAt(1, bottom);
  p.fillRect(r, g);
  p.setPen(QColor(200, 170, 90));
  p.setBrush(Qt::NoBrush);
  p.drawRect(r.adjusted(0, 0, -1, -1));
  // Panels too small for a legible title go without one; at the least height of 14 the font is 7
  // pixels, and from 32 up it stays at 16.
  if (!title.isEmpty() && r.height() >= 14 && r.width() >= 30) {
    Text(p, r.adjusted(4, 2, -4, -2), Qt::AlignHCenter | Qt::AlignTop, title,
         SkinFont(std::min(16, r.height() / 2), true), QColor(250, 220, 150, 200));
  }
}

} // namespace skin
