/*
 * Loads the skin's pictures as Qt images and puts the skin's colours and fonts on ordinary Qt
 * widgets. Every picture is read from the program folder when asked for; no cache is kept here. A
 * 2x picture carries a device pixel ratio of 2, and cropping, scaling and sizing read that ratio
 * back, so callers work in 1x units throughout.
 */
#include "shell/skin_look.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPalette>
#include <QWidget>

#include "gfx/shared_fonts.h"
#include "gfx/sheet_table.h"
#include "gfx/skin_colors.h"
#include "gfx/skin_style.h"
#include "platform/sys/folders.h"
#include "platform/ui/bitmap.h"
#include "platform/ui/font.h"

namespace {

QColor SkinQColor(SkinColorId id)
{
    return QColor::fromRgb(ui::ToArgb(SkinColors::Get(id)));
}

// The shared font, or the same face and size when the shared fonts are not made yet.
QFont SharedQFont(int n, bool underline)
{
    if (const ui::Font* font = SharedFonts::Get(n))
        return font->QtFont();
    // The number n plays no part in this fallback, and the underline flag counts only here: a
    // shared font comes back as it was made.
    ui::Font fallback(ui::FontSpec{"VERDANA", 13, 0, 600, false, underline});
    return fallback.QtFont();
}

} // namespace

QImage SkinPicture(const char* file)
{
    const std::string path = platform::ResolveDataPath(platform::ProgramFolder(), file);
    const std::string scaled = ui::ScaledPictureFile(path);
    // A 2x file that is named but does not load falls through to the plain picture at ratio 1.
    if (!scaled.empty()) {
        QImage picture(QString::fromStdString(scaled));
        if (!picture.isNull()) {
            picture.setDevicePixelRatio(2);
            return picture;
        }
    }
    return QImage(QString::fromStdString(path));
}

QImage SkinFrame(int sheet, int frame)
{
    if (sheet < 0 || sheet >= kGfxSheetCount || frame < 0 || frame >= g_gfxSheetTable[sheet].frameCount)
        return {};
    const QImage whole = SkinPicture(g_gfxSheetTable[sheet].path);
    const GfxFrameRect& f = g_gfxSheetTable[sheet].frames[frame];
    // The table holds 1x units: at ratio 2 a frame at x 10 and 20 wide is cut from pixel 20, 40
    // pixels wide.
    const int d = int(whole.devicePixelRatio());
    const QRect r(f.x * d, f.y * d, f.width * d, f.height * d);
    // A missing or too small sheet does not contain the rectangle, so the caller gets a null image
    // instead of a padded one.
    return whole.rect().contains(r) ? whole.copy(r) : QImage();
}

QImage SkinScaled(const QImage& picture, int width, int height)
{
    const qreal d = picture.devicePixelRatio();
    QImage scaled = picture.scaled(int(width * d), int(height * d), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    scaled.setDevicePixelRatio(d);
    return scaled;
}

bool SetSkinBackground(QWidget* widget, const QImage& picture)
{
    if (picture.isNull())
        return false;
    QPalette palette = widget->palette();
    palette.setBrush(QPalette::Window, QBrush(picture));
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
    // Sized in units, not pixels: a 628x320 picture of ratio 2 gives a 314x160 widget. The fixed
    // size also keeps the brush from tiling.
    widget->setFixedSize(picture.deviceIndependentSize().toSize());
    return true;
}

void StyleSkinText(QWidget* widget, SkinColorId colour, int sharedFont)
{
    widget->setFont(SharedQFont(sharedFont, false));
    QPalette palette = widget->palette();
    // Labels draw with WindowText and buttons with ButtonText, so both are set.
    palette.setColor(QPalette::WindowText, SkinQColor(colour));
    palette.setColor(QPalette::ButtonText, SkinQColor(colour));
    widget->setPalette(palette);
    widget->setAutoFillBackground(false);
}

void StyleSkinLink(QAbstractButton* link, SkinColorId colour)
{
    link->setFont(SharedQFont(2, true));
    link->setCursor(Qt::PointingHandCursor);
    link->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: transparent; border: none; "
                                       "text-align: left; padding: 0; }")
                            .arg(SkinQColor(colour).name()));
}

void StyleSkinButton(QAbstractButton* button)
{
    button->setFont(SharedQFont(1, false));
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(SkinButtonStyleSheet());
}
