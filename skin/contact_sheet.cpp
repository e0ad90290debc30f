/*
 * Saves pictures as PNG files for viewing, together with composed tables and chip stacks, and one
 * overview that shows them all in a captioned grid. WriteContactSheets first gathers the full
 * list, then writes each entry under a name from PngName and lets PlaceInCell put it in the grid.
 * ComposeStacks reads Chips.bmp back from the skin folder, so that sheet must be on disk before
 * the call.
 */
#include "skin/contact_sheet.h"

#include <QDir>
#include <QPainter>
#include <cstdio>

#include "gfx/sheet_table.h"
#include "skin/table_pictures.h"

namespace skin {
namespace {

constexpr int kCellWidth = 400, kCellHeight = 300, kColumns = 5, kCaption = 18;

void PlaceInCell(QPainter& p, int cell, const QImage& image, const QString& caption)
{
    // Cell 7 is column 2 of row 1, so its box starts at (800, 300).
    const QRect box(cell % kColumns * kCellWidth, cell / kColumns * kCellHeight, kCellWidth, kCellHeight);
    const QRect room = box.adjusted(6, 6, -6, -6 - kCaption);
    // Small pictures keep their pixels; large ones shrink to fit.
    QSize size = image.size();
    // The room is 388 by 270, so a picture of 800 by 600 comes out at 360 by 270.
    if (size.width() > room.width() || size.height() > room.height())
        size.scale(room.size(), Qt::KeepAspectRatio);
    const QRect at(room.left() + (room.width() - size.width()) / 2, room.top() + (room.height() - size.height()) / 2,
                   size.width(), size.height());
    p.drawImage(at, image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    p.setPen(QColor(220, 220, 220));
    p.drawText(QRect(box.left(), box.bottom() - kCaption - 4, box.width(), kCaption), Qt::AlignCenter, caption);
}

// Bet stacks as the table composes them from the chip frames: the first chip whole, then
// rows 11 to 36 of each further chip, keyed, 4 pixels higher each time.
QImage ComposeStacks(const QString& skinRoot)
{
    const QImage sheet = QImage(skinRoot + "/ImageFiles/Chips.bmp").convertToFormat(QImage::Format_RGB32);
    const QRgb key = sheet.pixel(0, 0);
    // Frame numbers from the bottom chip up. A 0 ends the stack, so frame 0 itself cannot be used
    // here.
    const int stacks[][4] = {{8, 0, 0, 0}, {4, 4, 0, 0}, {10, 0, 0, 0}, {9, 9, 0, 0},
                             {6, 6, 0, 0}, {4, 7, 7, 3}, {5, 5, 5, 5},  {13, 12, 11, 8}};
    QImage strip(8 * 36, 48, QImage::Format_RGB32);
    strip.fill(QColor(26, 116, 62));
    for (int k = 0; k < 8; ++k) {
        const QPoint at(4 + 36 * k, 4);
        for (int c = 0; c < 4 && stacks[k][c]; ++c) {
            const GfxFrameRect& f = g_gfxSheetTable[kSheetChips].frames[stacks[k][c]];
            const int first = c == 0 ? 0 : 11, last = c == 0 ? f.height - 1 : 36;
            // Taking off 11 makes up for the rows skipped at the start: the second chip's rows 11
            // to 36 land on 7 to 32, the third's on 3 to 28.
            const int y0 = c == 0 ? 0 : 7 - 4 * (c - 1) - 11;
            for (int y = first; y <= last; ++y)
                for (int x = 0; x < f.width; ++x) {
                    const QRgb px = sheet.pixel(f.x + x, f.y + y);
                    const QPoint t = at + QPoint(x, y + y0);
                    // Rows that fall outside the 48-pixel strip are dropped, since setPixel needs
                    // a point inside the image.
                    if (px != key && strip.rect().contains(t))
                        strip.setPixel(t, px);
                }
        }
    }
    return strip;
}

QString PngName(const QString& name)
{
    // Keeps only what stands before the first dot, so "composed 2 seats, private" becomes
    // "composed_2_seats_private.png". Names that differ only after the dot would share one file.
    QString flat = name.section('.', 0, 0);
    flat.replace('/', '_').replace(' ', '_').replace(',', "");
    return flat + ".png";
}

} // namespace

bool WriteContactSheets(const QString& folder, const QString& skinRoot, const Pictures& pictures)
{
    if (!QDir().mkpath(folder))
        return false;
    Pictures shown;
    for (const Picture& picture : pictures) {
        if (picture.name.startsWith("table/art_GAME_seat"))
            continue; // shown in the tables below
        shown.push_back(picture);
    }
    const struct {
        int seats;
        int marker;
        // Serves as the label in the grid and, through PngName, as the file name, so each must be
        // different.
        const char* caption;
    } tables[] = {{9, 0, "composed 9 seats, real money"},
                  {8, 0, "composed 8 seats"},
                  {6, 1, "composed 6 seats, play money"},
                  {2, 2, "composed 2 seats, private"}};
    for (const auto& t : tables)
        shown.push_back({QString::fromLatin1(t.caption), ComposeTable(skinRoot, t.seats, t.marker)});
    shown.push_back({QStringLiteral("composed chip stacks"), ComposeStacks(skinRoot)});

    bool ok = true;
    for (const Picture& picture : shown) {
        const QString path = folder + "/" + PngName(picture.name);
        ok = picture.image.save(path, "PNG") && ok;
    }
    // Rounds up: 23 pictures need 5 rows. The composed ones are always in the list, so there is at
    // least one row.
    const int rows = int(shown.size() + kColumns - 1) / kColumns;
    QImage overview(kColumns * kCellWidth, rows * kCellHeight, QImage::Format_RGB32);
    overview.fill(QColor(48, 48, 52));
    {
        // The block ends the painter before the overview is saved.
        QPainter p(&overview);
        for (size_t i = 0; i < shown.size(); ++i)
            PlaceInCell(p, int(i), shown[i].image, shown[i].name);
    }
    ok = overview.save(folder + "/overview.png", "PNG") && ok;
    if (!ok)
        std::fprintf(stderr, "skin: cannot write the contact sheets in %s\n", qPrintable(folder));
    return ok;
}

} // namespace skin
