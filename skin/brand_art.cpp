#include <QLinearGradient>
#include <QRadialGradient>
#include <algorithm>

#include "skin/art.h"
#include "skin/paint.h"
#include "skin/palette.h"
#include "shell/account_backdrop.h"
#include "shell/splash_layout.h"

namespace skin {

void DrawSplash(QPainter& p, const QRect& r)
{
    WineBackdrop(p, r, true);
    GoldFrame(p, QRectF(r), 8);
    DrawEmblem(p, QPointF(r.left() + 58, r.top() + 56), 40);
    DrawBrandName(p, QRectF(r.left() + 106, r.top() + 26, r.width() - 116, 40), 30);
    DrawShadowLabel(p, QRectF(r.left() + 106, r.top() + 66, r.width() - 116, 18), Qt::AlignCenter,
                    QStringLiteral("Online Poker Room"), SkinFont(12, true), kGold);
    // The status line's groove and six sockets for the progress dots.
    InsetPanel(p, QRectF(r.left() + 8, r.top() + 110, r.width() - 16, 24), 5);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(QColor(214, 172, 84, 120), 1));
    p.setBrush(kSplashSocket);
    for (int i = 0; i < splash::kImageCount; ++i)
        p.drawEllipse(QPointF(r.left() + splash::ImageCentreX(i), r.top() + splash::kImageCentreY), 6, 6);
    p.restore();
}

void DrawSplashImage(QPainter& p, const QRect& r, int i)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    const QPointF centre = QRectF(r).center();
    const double radius = r.width() / 2.0 - 0.5;
    if (i < 4) {
        DrawLabel(p, QRectF(r).adjusted(0, -1, 0, 0), Qt::AlignCenter, SuitSymbol(i), SkinFont(r.height() - 1, true),
                  kGold);
    } else {
        // A chip: gold rim, wine face, cream spots.
        p.setPen(Qt::NoPen);
        p.setBrush(kGold);
        p.drawEllipse(centre, radius, radius);
        p.setBrush(i == 4 ? kWine : QColor(24, 60, 120));
        p.drawEllipse(centre, radius * 0.72, radius * 0.72);
        p.setBrush(kCream);
        p.drawEllipse(centre, radius * 0.28, radius * 0.28);
    }
    p.restore();
}

// The change of password's backdrop: its title stands free on the wallpaper below the brand
// (a title label from y 70), its three rows of labels and fields (y 155 to 257) sit on one
// panel, and its two buttons (y 322 to 349) on a band of their own.
void DrawLoginBackdrop(QPainter& p, const QRect& r)
{
    WineBackdrop(p, r, true);
    GoldFrame(p, QRectF(r), 8);
    DrawEmblem(p, QPointF(r.left() + 44, r.top() + 38), 28);
    DrawBrandName(p, QRectF(r.left() + 80, r.top() + 16, r.width() - 92, 40), 28);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(QColor(214, 172, 84, 110), 1));
    namespace bd = account_backdrop;
    p.drawLine(QPointF(r.left() + 40, r.top() + bd::kRuleY + 0.5), QPointF(r.right() - 40, r.top() + bd::kRuleY + 0.5));
    p.restore();
    InsetPanel(p,
               QRectF(r.left() + bd::kPanelLeft, r.top() + bd::kUpperTop, r.width() - 2 * bd::kPanelLeft,
                      bd::kUpperBottom - bd::kUpperTop),
               8);
    InsetPanel(p,
               QRectF(r.left() + bd::kPanelLeft, r.top() + bd::kLowerTop, r.width() - 2 * bd::kPanelLeft,
                      bd::kLowerBottom - bd::kLowerTop),
               8);
}

QImage DrawAppIcon(int size)
{
    QImage icon(size, size, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    QPainter p(&icon);
    p.setRenderHint(QPainter::Antialiasing, true);
    const QPointF centre(size / 2.0, size / 2.0);
    const double radius = size * 0.47;
    if (size >= 48) {
        DrawEmblem(p, centre, radius);
        return icon;
    }
    // Small sizes keep only what reads: the gold rim, the red chip and one spade.
    p.setPen(Qt::NoPen);
    p.setBrush(kGold);
    p.drawEllipse(centre, radius, radius);
    p.setBrush(kWine);
    p.drawEllipse(centre, radius * 0.84, radius * 0.84);
    p.setBrush(kCream);
    p.drawEllipse(centre, radius * 0.58, radius * 0.58);
    DrawLabel(p, QRectF(0, -size * 0.03, size, size), Qt::AlignCenter, SuitSymbol(3), SkinFont(size * 0.58, true),
              kSpadeBlack);
    return icon;
}

} // namespace skin
