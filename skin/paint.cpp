/*
 * Holds the drawing helpers that the skin's pictures are built from, together with two pieces of
 * state they share: the picture scale and the record of drawn strings. The scale must be set
 * before a picture is made; NewPicture then gives it more device pixels while painters go on
 * working in units. Text normally passes through DrawLabel, which records it; code that draws text
 * another way has to add it to the record itself. The painting helpers save and restore the
 * painter around their own settings, so a caller's pen, brush and opacity survive them.
 */
#include "skin/paint.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>

#include "framework/brand_name.h"
#include "skin/palette.h"

namespace skin {
namespace {

// The list lives as long as the program and grows with every recorded string until ClearDrawnTexts
// empties it.
QStringList& Record()
{
    static QStringList texts;
    return texts;
}

} // namespace

namespace {
int g_scale = 1;
} // namespace

int PictureScale()
{
    return g_scale;
}

void SetPictureScale(int scale)
{
    // Affects only pictures made afterwards; those that exist keep their own ratio.
    g_scale = scale;
}

QImage NewPicture(const QSize& size, QImage::Format format)
{
    // At scale 2 a picture of 100 x 50 units gets 200 x 100 pixels, and UnitSize still gives 100 x
    // 50. QImage leaves the pixels uninitialised, so the caller must fill or fully paint them.
    QImage image(size * g_scale, format);
    image.setDevicePixelRatio(g_scale);
    return image;
}

QSize UnitSize(const QImage& image)
{
    return image.deviceIndependentSize().toSize();
}

QFont SkinFont(double pixelSize, bool bold)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    // Qt takes whole pixel sizes above zero, so 14.28 becomes 14 and anything that rounds to 0
    // becomes 1.
    f.setPixelSize(std::max(1, int(std::lround(pixelSize))));
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferFullHinting);
    return f;
}

void DrawLabel(QPainter& p, const QRectF& r, int flags, const QString& text, const QFont& font, const QColor& colour)
{
    if (text.isEmpty())
        return;
    Record().append(text);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setFont(font);
    p.setPen(colour);
    p.drawText(r, flags, text);
    p.restore();
}

void DrawShadowLabel(QPainter& p, const QRectF& r, int flags, const QString& text, const QFont& font,
                     const QColor& colour)
{
    DrawLabel(p, r.translated(1, 1), flags, text, font, QColor(0, 0, 0, 190));
    // The shadow went through DrawLabel and was recorded too; its entry is dropped so that the
    // text counts once.
    Record().removeLast();
    DrawLabel(p, r, flags, text, font, colour);
}

const QStringList& DrawnTexts()
{
    // This is the live list, not a snapshot: later drawing or clearing changes what the caller
    // sees.
    return Record();
}
void ClearDrawnTexts()
{
    Record().clear();
}

void DrawKeyed(QPainter& p, const QRect& r, const QColor& matte,
               const std::function<void(QPainter&, const QRectF&)>& draw)
{
    // At the scale of the picture drawn on, so that a 2x form is settled pixel by pixel too.
    const int scale = std::max(1, int(p.device()->devicePixelRatio()));
    QImage art(r.size() * scale, QImage::Format_ARGB32_Premultiplied);
    art.setDevicePixelRatio(scale);
    art.fill(Qt::transparent);
    {
        // The inner scope ends this painter before the pixels are read below.
        QPainter ap(&art);
        ap.setRenderHint(QPainter::Antialiasing, true);
        draw(ap, QRectF(0, 0, r.width(), r.height()));
    }
    QImage out(art.size(), QImage::Format_RGB32);
    out.setDevicePixelRatio(scale);
    for (int y = 0; y < out.height(); ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(art.constScanLine(y));
        QRgb* to = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            // Pixels under 96 of 255 coverage become the key; the rest become fully opaque, since
            // a keyed sheet knows no half-clear pixels.
            const int a = qAlpha(in[x]);
            if (a < 96) {
                to[x] = kKey.rgb();
                continue;
            }
            // Premultiplied: colour + matte x (1 - alpha).
            const auto mix = [&](int c, int m) { return std::min(255, c + m * (255 - a) / 255); };
            // For white at alpha 128 on a cream matte, blue is 128 + 222 * 127 / 255 = 238.
            to[x] =
                qRgb(mix(qRed(in[x]), matte.red()), mix(qGreen(in[x]), matte.green()), mix(qBlue(in[x]), matte.blue()));
            // Art that happens to mix to exactly the key colour would turn transparent, so it is
            // moved one step off in red and blue.
            if (to[x] == kKey.rgb())
                to[x] = qRgb(254, 0, 254);
        }
    }
    // The result has no alpha, so it replaces the whole rectangle, key pixels included.
    p.drawImage(r.topLeft(), out);
}

QString SuitSymbol(int suit)
{
    static const QChar kSuits[4] = {QChar(0x2663), QChar(0x2666), QChar(0x2665), QChar(0x2660)};
    // The mask wraps any number into the table, so 5 gives diamonds like 1.
    return QString(kSuits[suit & 3]);
}

void FillGradient(QPainter& p, const QRectF& r, const QColor& top, const QColor& bottom)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillRect(r, g);
}

void WineBackdrop(QPainter& p, const QRectF& r, bool pattern)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    FillGradient(p, r, kWineDark, kWineDeep);
    QRadialGradient glow(QPointF(r.center().x(), r.top()), std::max(r.width(), r.height()) * 0.75);
    glow.setColorAt(0, QColor(170, 30, 40, 110));
    glow.setColorAt(1, QColor(170, 30, 40, 0));
    p.fillRect(r, glow);
    if (pattern) {
        // Faint suits in a diagonal lattice, as pressed into wallpaper.
        const QFont font = SkinFont(18, false);
        p.setFont(font);
        p.setPen(QColor(255, 210, 150, 14));
        int i = 0;
        for (double y = r.top() + 10; y < r.bottom(); y += 44) {
            // Odd rows start 22 further right, half the spacing of 44, which makes the lattice
            // diagonal.
            for (double x = r.left() + ((i % 2) ? 30 : 8); x < r.right(); x += 44) {
                // One step of 44 to the right moves on to the next suit. From a corner at 0,0 the
                // first row gives 0, 1, 2, 3 and then clubs again, by SuitSymbol's wrapping.
                const QString suit = SuitSymbol(int(x / 44 + y / 44));
                Record().append(suit);
                p.drawText(QPointF(x, y + 16), suit);
            }
            ++i;
        }
    }
    p.restore();
}

void InsetPanel(QPainter& p, const QRectF& r, double radius)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(14, 2, 5, 235));
    g.setColorAt(1, QColor(36, 5, 10, 235));
    p.setPen(QPen(QColor(0, 0, 0, 160), 1));
    p.setBrush(g);
    // The half unit puts a line of width 1 on pixel centres, so smoothing does not spread it over
    // two rows. The gold line follows one unit further in.
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    p.setPen(QPen(QColor(214, 172, 84, 150), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r.adjusted(1.5, 1.5, -1.5, -1.5), radius, radius);
    p.restore();
}

void GoldFrame(QPainter& p, const QRectF& r, double radius)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kGoldDark, 1));
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    p.setPen(QPen(kGold, 1.2));
    // The inner line lies 2 further in, so its radius is 2 smaller to keep the corners concentric,
    // but not below zero.
    p.drawRoundedRect(r.adjusted(2.5, 2.5, -2.5, -2.5), std::max(0.0, radius - 2), std::max(0.0, radius - 2));
    p.restore();
}

void DrawEmblem(QPainter& p, const QPointF& c, double radius)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    // Shadow, gold rim, red body with rim inserts, inner gold ring, cream centre.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 110));
    p.drawEllipse(c + QPointF(radius * 0.06, radius * 0.08), radius, radius);
    QRadialGradient rim(c - QPointF(radius * 0.3, radius * 0.4), radius * 1.4);
    rim.setColorAt(0, kGoldLight);
    rim.setColorAt(1, kGoldDark);
    p.setBrush(rim);
    p.drawEllipse(c, radius, radius);
    p.setBrush(kWine);
    p.drawEllipse(c, radius * 0.88, radius * 0.88);
    p.setBrush(kCream);
    for (int k = 0; k < 8; ++k) {
        p.save();
        p.translate(c);
        p.rotate(k * 45.0);
        // Drawn at the top of the turned painter, from 0.88 to 0.68 of the radius, so each insert
        // starts at the red body's edge and stops short of the centre disc at 0.6.
        p.drawRoundedRect(QRectF(-radius * 0.1, -radius * 0.88, radius * 0.2, radius * 0.2), 1, 1);
        p.restore();
    }
    p.setPen(QPen(kGold, std::max(1.0, radius * 0.05)));
    p.setBrush(QColor(250, 240, 220));
    p.drawEllipse(c, radius * 0.6, radius * 0.6);
    const QFont font = SkinFont(radius * 0.42, true);
    const double d = radius * 0.27;
    const QPointF at[4] = {{-d, -d}, {d, -d}, {d, d}, {-d, d}};
    const QColor inks[4] = {kSpadeBlack, kHeartRed, kSpadeBlack, kHeartRed};
    const int suits[4] = {3, 2, 0, 1};
    for (int k = 0; k < 4; ++k) {
        // The four boxes meet at the centre. At radius 100, d is 27 and the first box runs from
        // -54 to 0 both ways.
        const QRectF box(c + at[k] - QPointF(d, d), QSizeF(2 * d, 2 * d));
        DrawLabel(p, box, Qt::AlignCenter, SuitSymbol(suits[k]), font, inks[k]);
    }
    p.restore();
}

void DrawBrandName(QPainter& p, const QRectF& r, double pixelSize)
{
    const QString name = QString::fromLatin1(kBrandProductName);
    QFont font = SkinFont(pixelSize, true);
    // The name takes the size asked for, or less where the room is narrower.
    while (QFontMetricsF(font).horizontalAdvance(name) > r.width() && pixelSize > 6) {
        // SkinFont rounds to whole pixels, so 29.5 still gives a 30 pixel font and 29 is the next
        // real change. The loop stops at 6 even if the name is still too wide. The reduced size
        // also sets the outline's width below.
        pixelSize -= 0.5;
        font = SkinFont(pixelSize, true);
    }
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    QPainterPath path;
    const QFontMetricsF m(font);
    const double w = m.horizontalAdvance(name);
    // Centres the span from ascent to descent: with a centre of 30, ascent 28 and descent 7, the
    // baseline is 40.5 and the span 12.5 to 47.5.
    const QPointF base(r.center().x() - w / 2, r.center().y() + (m.ascent() - m.descent()) / 2);
    path.addText(base, font, name);
    // The name is painted as a path, to take a gradient and an outline, and so bypasses
    // DrawLabel's recording.
    Record().append(name);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 170));
    p.drawPath(path.translated(1.5, 2));
    QLinearGradient g(QPointF(0, base.y() - m.ascent()), QPointF(0, base.y()));
    g.setColorAt(0, kGoldLight);
    g.setColorAt(0.55, kGold);
    g.setColorAt(1, kGoldDark);
    p.setBrush(g);
    p.setPen(QPen(QColor(70, 40, 10), std::max(0.6, pixelSize / 40)));
    p.drawPath(path);
    p.restore();
}

} // namespace skin
