#pragma once
// The frame a window manager draws around a top-level window.
#include <QMargins>

class QWidget;

namespace ui {

// The borders and title bar around the shown window, as the window manager announced them on
// the X server; where there is none to ask, what Qt knows of them. Null while the window has no
// frame (not shown yet, not framed yet, or no window manager).
QMargins DrawnFrame(const QWidget& window);
// The frame the window has or will get: on X11 a window has none until the window manager framed
// it after it showed, so it is taken from one it framed already (it frames them all alike),
// `like` first. Null where no window has one.
QMargins ExpectedFrame(const QWidget& window, const QWidget* like = nullptr);

} // namespace ui
