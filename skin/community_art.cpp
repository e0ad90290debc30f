/*
 * Builds an icon strip and two backdrops for the community windows and writes them below a root
 * folder. WriteCommunityPictures passes each through one lambda, which saves it, remembers a
 * failure and appends the picture to the caller's list. The icons are painted on the key colour
 * and then cleared of blended pixels before saving; the backdrops skip that step.
 */
#include "skin/community_art.h"

#include <QPainterPath>

#include "gfx/community_pictures.h"
#include "skin/art.h"
#include "skin/paint.h"
#include "skin/palette.h"
#include "skin/sheets.h"

namespace skin {
namespace {

// A card table seen from above: green felt in a brown rail.
void DrawTableIcon(QPainter& p, const QRect& r)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    const QRectF rail = QRectF(r).adjusted(0.5, 2.5, -0.5, -1.5);
    p.setPen(QPen(QColor(60, 30, 12), 1));
    p.setBrush(QColor(140, 82, 36));
    p.drawRoundedRect(rail, 4.5, 4.5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(24, 130, 60));
    p.drawRoundedRect(rail.adjusted(2, 2, -2, -2), 3, 3);
    p.setBrush(QColor(250, 250, 245));
    // These two cards sit at fixed offsets, so the icon does not scale with r.
    p.drawRect(QRectF(r.left() + 6, r.top() + 5.5, 2, 3));
    p.drawRect(QRectF(r.left() + 9, r.top() + 5.5, 2, 3));
    p.restore();
}

// A gold cup on a dark foot.
void DrawTrophyIcon(QPainter& p, const QRect& r)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    // The middle of a 16-pixel cell: the handles reach from cx - 8 to cx + 8.
    const double cx = r.left() + 8;
    QPainterPath cup;
    cup.moveTo(cx - 5, r.top() + 1);
    cup.lineTo(cx + 5, r.top() + 1);
    cup.quadTo(cx + 5, r.top() + 7, cx, r.top() + 8);
    cup.quadTo(cx - 5, r.top() + 7, cx - 5, r.top() + 1);
    p.setPen(QPen(QColor(120, 80, 10), 1));
    p.setBrush(QColor(236, 186, 50));
    p.drawPath(cup);
    p.setBrush(Qt::NoBrush);
    // Qt counts arcs in sixteenths of a degree, counter-clockwise from three o'clock. This is the
    // left half of a circle, the next one the right half.
    p.drawArc(QRectF(cx - 8, r.top() + 1.5, 4, 4), 90 * 16, 180 * 16);
    p.drawArc(QRectF(cx + 4, r.top() + 1.5, 4, 4), 270 * 16, 180 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 150, 30));
    p.drawRect(QRectF(cx - 1, r.top() + 8, 2, 2));
    p.setBrush(QColor(70, 40, 20));
    p.drawRect(QRectF(cx - 4, r.top() + 10, 8, 2.5));
    p.restore();
}

QImage Backdrop(const CommunityPicture& picture, int panelTop, int panelBottom)
{
    QImage image = NewPicture(picture.width, picture.height);
    QPainter p(&image);
    const QRect r(0, 0, picture.width, picture.height);
    DrawDialogBackdrop(p, r);
    // Both limits are rows of the picture: 30 and 350 give a panel 320 high.
    InsetPanel(p, QRectF(10, panelTop, picture.width - 20, panelBottom - panelTop), 8);
    return image;
}

} // namespace

bool WriteCommunityPictures(const QString& root, Pictures& written)
{
    bool ok = true;
    const auto save = [&](const CommunityPicture& picture, QImage image) {
        const QString name = QString::fromLatin1(picture.file).replace('\\', '/');
        // Saving stands before the && so that one failure does not keep later pictures from being
        // written. The picture joins the list either way.
        ok = SavePicture(image, root + "/" + name) && ok;
        written.push_back({name, std::move(image)});
    };
    QImage icons = NewPicture(kBuddyIcons.width, kBuddyIcons.height);
    icons.fill(kKey);
    {
        // The inner block ends this painter before the loop below changes the same image.
        QPainter p(&icons);
        DrawTableIcon(p, QRect(0, 0, kBuddyIconWidth, kBuddyIconHeight));
        DrawTrophyIcon(p, QRect(kBuddyIconWidth, 0, kBuddyIconWidth, kBuddyIconHeight));
    }
    // Anti-aliased edges would leave near-key pixels that show as a pink fringe.
    for (int y = 0; y < icons.height(); ++y)
        for (int x = 0; x < icons.width(); ++x) {
            const QColor c = icons.pixelColor(x, y);
            // A blend such as (230, 40, 225) becomes key, while the cards' (250, 250, 245) stays
            // because its green is not below 120.
            if (c != kKey && c.red() > 200 && c.blue() > 200 && c.green() < 120)
                icons.setPixelColor(x, y, kKey);
        }
    save(kBuddyIcons, icons);
    save(kBuddyBackdrop, Backdrop(kBuddyBackdrop, 30, 350));
    save(kSupportBackdrop, Backdrop(kSupportBackdrop, 12, kSupportBackdrop.height - 12));
    return ok;
}

} // namespace skin
