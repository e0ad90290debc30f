// The table background, the nine chairs and the two markers that the table window composes
// into its picture, and that composition itself for the contact sheet.
#include <QDir>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "skin/art.h"
#include "skin/paint.h"
#include "skin/palette.h"
#include "skin/sheets.h"
#include "skin/table_pictures.h"
#include "table/model/seat_rows.h"

namespace skin {
namespace {

const QRect kRail(40, 45, 711, 425);
// The column of the seat boxes at the bottom left: clear of the rail's curve above it.
constexpr int kSeatBoxesTop = 452;
constexpr int kSeatBoxesRight = 162;
constexpr int kMarkerPictureHeight = 88;
constexpr double kChairRadius = 50;

QPointF TableCentre()
{
    return QRectF(kRail).center();
}

// The chair of a place: behind its seat box, pushed away from the table, never above or left
// of the place's point (where the window pastes the chair picture).
QRectF ChairRect(int place)
{
    const seats::Box& b = seats::kSeatBox[place];
    const QPointF box((b.left + b.right) / 2.0, (b.top + b.bottom) / 2.0);
    QPointF out = box - TableCentre();
    out /= std::hypot(out.x(), out.y());
    QPointF c = box + out * 14;
    const seats::Point at = seats::ChairPoint(place);
    c.setX(std::max(c.x(), at.x + kChairRadius));
    c.setY(std::max(c.y(), at.y + kChairRadius));
    return QRectF(c.x() - 43, c.y() - 36, 86, 72);
}

QRect ChairCrop(int place)
{
    const QRectF chair = ChairRect(place);
    const seats::Point at = seats::ChairPoint(place);
    const int right = std::min(kTableSize.width(), int(std::ceil(chair.center().x() + kChairRadius + 4)));
    const int bottom = std::min(kTableSize.height(), int(std::ceil(chair.center().y() + kChairRadius + 4)));
    return QRect(at.x, at.y, right - at.x, bottom - at.y);
}

// A rectangle in units as the current scale's device pixels.
QRect DeviceRect(const QRect& r)
{
    const int d = PictureScale();
    return QRect(r.topLeft() * d, r.size() * d);
}

// The table with a chair at the given place (or none): chairs stand under the rail's edge.
QImage RenderTable(int chairPlace)
{
    QImage image = NewPicture(kTableSize);
    QPainter p(&image);
    DrawFloor(p, QRect(QPoint(), kTableSize));
    if (chairPlace >= 0)
        DrawChair(p, ChairRect(chairPlace), TableCentre());
    DrawRailAndFelt(p, kRail);
    // The console under the table, where the action buttons and the ticker sit. At the left
    // it reaches up to take the player's three seat boxes (from 457 down to 540), so that its
    // edge never runs between them.
    const QColor shade(14, 4, 6, 220);
    const QRect console(0, 508, kTableSize.width(), kTableSize.height() - 508);
    const QRect boxes(0, kSeatBoxesTop, kSeatBoxesRight, 508 - kSeatBoxesTop);
    p.fillRect(console, shade);
    p.fillRect(boxes, shade);
    p.setPen(QPen(kGoldDark, 1));
    p.drawLine(boxes.topLeft(), QPoint(kSeatBoxesRight, kSeatBoxesTop));
    p.drawLine(QPoint(kSeatBoxesRight, kSeatBoxesTop), QPoint(kSeatBoxesRight, 508));
    p.drawLine(QPoint(kSeatBoxesRight, 508), console.topRight());
    return image;
}

QImage Marker(const QSize& size, const QString& text, const QColor& colour)
{
    QImage image = NewPicture(size);
    image.fill(kKey);
    QPainter p(&image);
    DrawTableMarker(p, QRect(QPoint(), size), text, colour);
    return image;
}

QImage FeltPrint(const QSize& size, const QString& text)
{
    QImage image = NewPicture(size);
    image.fill(kKey);
    QPainter p(&image);
    DrawFeltPrint(p, QRect(QPoint(), size), text);
    return image;
}

// The window puts a marker six tenths down the height its picture leaves free, which for a
// short picture is where the bet of the seat at the bottom middle and its amount stand. Keyed
// rows below the art make the picture taller, so that the art lands in the band between the
// board and those chips: 580 - 88 leaves 492, six tenths of it in tens is 294.
QImage Lifted(const QImage& art)
{
    QImage image = NewPicture(UnitSize(art).width(), kMarkerPictureHeight);
    image.fill(kKey);
    QPainter p(&image);
    p.drawImage(0, 0, art);
    return image;
}

// Pastes with the picture's own key, read at its top-left pixel, as the window does.
void PasteKeyed(QImage& target, const QImage& picture, QPoint at)
{
    const QRgb key = picture.pixel(0, 0);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QPoint t = at + QPoint(x, y);
            if (picture.pixel(x, y) != key && target.rect().contains(t))
                target.setPixel(t, picture.pixel(x, y));
        }
    }
}

} // namespace

bool WriteTablePictures(const QString& root, Pictures& written)
{
    if (!QDir().mkpath(root + "/table"))
        return false;
    bool ok = true;
    const auto write = [&](const QString& name, QImage image) {
        ok = SavePicture(image, root + "/" + name) && ok;
        written.push_back({name, std::move(image)});
    };
    write("table/bg_GAME.jpg", RenderTable(-1));
    for (int place = 0; place < seats::kPlaceCount; ++place) {
        write(QString("table/art_GAME_seat%1.jpg").arg(place + 1),
              RenderTable(place).copy(DeviceRect(ChairCrop(place))));
    }
    write("table/playmoney.bmp", Lifted(FeltPrint(QSize(150, 24), "PLAY MONEY")));
    write("table/private_table.bmp", Lifted(Marker(QSize(180, 24), "PRIVATE TABLE", QColor(110, 40, 140))));
    return ok;
}

QImage ComposeTable(const QString& root, int seatCount, int marker)
{
    QImage table(root + "/table/bg_GAME.jpg");
    table = table.convertToFormat(QImage::Format_RGB32);
    if (const int32_t* places = seats::PlacesForSeatCount(seatCount)) {
        for (int i = 0; i < seats::kPlaceCount && places[i] >= 0; ++i) {
            const QImage chair(root + QString("/table/art_GAME_seat%1.jpg").arg(places[i] + 1));
            PasteKeyed(table, chair.convertToFormat(QImage::Format_RGB32),
                       QPoint(seats::ChairPoint(places[i]).x, seats::ChairPoint(places[i]).y));
        }
    }
    if (marker > 0) {
        const QImage m(root + (marker == 1 ? "/table/playmoney.bmp" : "/table/private_table.bmp"));
        PasteKeyed(table, m.convertToFormat(QImage::Format_RGB32),
                   QPoint((table.width() - m.width()) / 2, (table.height() - m.height()) / 10 * 6));
    }
    return table;
}

} // namespace skin
