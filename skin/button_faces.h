#pragma once
// Which face and caption each frame of the two button sheets shows. Frames whose window
// writes its own caption over the face stay without one.
#include <QPainter>
#include <QRect>

namespace skin {

void DrawButtonsFrame(QPainter& p, int frame, const QRect& r);
void DrawSmallButtonsFrame(QPainter& p, int frame, const QRect& r);

} // namespace skin
