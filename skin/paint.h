#pragma once
// Drawing helpers that every kind of art shares: fonts, recorded text, gold frames, panels and
// the room's emblem.
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <functional>

namespace skin {

// The scale the pictures are drawn at: 1, or 2 for their forms on screens of ratio 2. Every
// picture is drawn in units, the same code at either scale.
int PictureScale();
void SetPictureScale(int scale);
// A blank picture of the given size in units, with the current scale's device pixels.
QImage NewPicture(const QSize& size, QImage::Format format = QImage::Format_RGB32);
inline QImage NewPicture(int width, int height, QImage::Format format = QImage::Format_RGB32)
{
    return NewPicture(QSize(width, height), format);
}
// A picture's size in units.
QSize UnitSize(const QImage& image);

QFont SkinFont(double pixelSize, bool bold);
// Draws text smoothed and notes it, so that tests can see every string the skin holds.
void DrawLabel(QPainter& p, const QRectF& r, int flags, const QString& text, const QFont& font, const QColor& colour);
// The same with a dark drop shadow one pixel down and right.
void DrawShadowLabel(QPainter& p, const QRectF& r, int flags, const QString& text, const QFont& font,
                     const QColor& colour);
// Every string drawn since the last clear, in drawing order.
const QStringList& DrawnTexts();
void ClearDrawnTexts();

// A vertical gradient fill.
void FillGradient(QPainter& p, const QRectF& r, const QColor& top, const QColor& bottom);
// Dark-red backdrop with a soft light from the top and a faint suit pattern.
void WineBackdrop(QPainter& p, const QRectF& r, bool pattern);
// A recessed panel with a thin gold edge, where a window puts its controls.
void InsetPanel(QPainter& p, const QRectF& r, double radius);
// A gold double line along the rectangle's edge.
void GoldFrame(QPainter& p, const QRectF& r, double radius);
// The room's emblem: a gold-rimmed chip with the four suits around its centre.
void DrawEmblem(QPainter& p, const QPointF& centre, double radius);
// The room's name in gold with a shadow, centred in the rectangle.
void DrawBrandName(QPainter& p, const QRectF& r, double pixelSize);
// Draws smoothed art on a keyed sheet without a pink fringe: the art is drawn on a clear
// picture, its half-covered edge pixels are settled against the matte (the colour it will
// usually lie on) and the clear ones become the key.
void DrawKeyed(QPainter& p, const QRect& r, const QColor& matte,
               const std::function<void(QPainter&, const QRectF&)>& draw);
// Suit symbol 0..3 (clubs, diamonds, hearts, spades) as text.
QString SuitSymbol(int suit);

} // namespace skin
