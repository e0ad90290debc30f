#pragma once
// Drawing the skin's pictures: cards, backs, chips, buttons, felts and panels. Everything is
// drawn from code, so the skin is the same on every build.
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QString>

namespace skin {

// Transparent key of the bitmap sheets, and the felt colour that surrounds cards on the JPEG
// sheets (whose key is lossy, so what shows through must look like the felt anyway).
inline const QColor kKey(255, 0, 255);
inline const QColor kFelt(22, 110, 58);

// Card picture index = 4 x rank place (2..A) + suit (clubs, diamonds, hearts, spades).
void DrawCardFace(QPainter& p, const QRect& r, int pictureIndex, bool fourColour,
                  const QColor& corner);
void DrawCardBack(QPainter& p, const QRect& r, const QColor& corner);
// Overlapped backs of a hidden hand of n cards.
void DrawHiddenHand(QPainter& p, const QRect& r, int cards, int variant, const QColor& background);
void DrawChipStack(QPainter& p, const QRect& r, int denomination);
void DrawChip(QPainter& p, const QRect& r, const QColor& colour);
void DrawCheckBox(QPainter& p, const QRect& r, bool checked);
void DrawDealerButton(QPainter& p, const QRect& r);
void DrawMark(QPainter& p, const QRect& r, int kind);
void DrawButtonFace(QPainter& p, const QRect& r, bool pressed, const QString& label, int hue);
void DrawFelt(QPainter& p, const QRect& r, int variant);
void DrawAvatar(QPainter& p, const QRect& r, int index);
void DrawSeatPlate(QPainter& p, const QRect& r, int variant);
void DrawHighlight(QPainter& p, const QRect& r, const QColor& colour);
void DrawPanel(QPainter& p, const QRect& r, const QString& title, const QColor& top,
               const QColor& bottom);

QFont SkinFont(int pixelSize, bool bold);

} // namespace skin
