#pragma once
// The skin's look for the shell's Qt-built windows: a background from the skin's pictures,
// labels and links in the skin's colours and shared fonts, and push buttons in its style.
#include <QImage>

#include "gfx/skin_color_keys.h"

class QAbstractButton;
class QLabel;
class QWidget;

// A picture of the skin by its file (backslashes as the skin names them), or a frame of a
// sheet of the sheet table; null when the file is missing. On a screen of ratio 2 the
// picture's 2x form, carrying that ratio.
QImage SkinPicture(const char* file);
QImage SkinFrame(int sheet, int frame);
// The picture stretched smoothly to width x height units, at its own device pixel ratio.
QImage SkinScaled(const QImage& picture, int width, int height);

// Paints the picture as the widget's background and sizes the widget to it; false (and the
// widget unchanged) for a null picture.
bool SetSkinBackground(QWidget* widget, const QImage& picture);
// Transparent text in a skin colour and shared font (1..11).
void StyleSkinText(QWidget* widget, SkinColorId colour, int sharedFont);
// A flat link: the skin's link colour and underlined shared font, a pointing hand.
void StyleSkinLink(QAbstractButton* link, SkinColorId colour);
// A push button in the skin's red and gold.
void StyleSkinButton(QAbstractButton* button);
