/*
 * Measures the frame a window manager puts around a window, and estimates it for a window that has
 * none yet. DrawnFrame asks the X server for the window's own extents and falls back to Qt's
 * geometry when there is no X connection. ExpectedFrame tries the window itself, then `like`, then
 * the application's other top-level windows, and takes the first frame that is not null.
 */
#include "platform/ui/window_frame.h"

#include <QApplication>
#include <QWidget>
#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>

#include "platform/ui/x_connection.h"

namespace ui {
namespace {

// left, right, top, bottom; empty when the window manager set none.
bool FrameExtents(xcb_connection_t* c, xcb_window_t window, uint32_t (&extents)[4])
{
    static constexpr char kName[] = "_NET_FRAME_EXTENTS";
    // The 1 asks for the atom only if it already exists, so an unknown name comes back as atom 0.
    // xcb replies are malloc'd, hence std::free.
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, sizeof kName - 1, kName), nullptr), &std::free);
    if (!atom || !atom->atom)
        return false;
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, atom->atom, XCB_ATOM_CARDINAL, 0, 4), nullptr),
        &std::free);
    // A missing property arrives as a reply with format 0, not as a null reply. Four 32-bit values
    // make 16 bytes, exactly what the copy below reads.
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 16)
        return false;
    const auto* values = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    std::copy(values, values + 4, extents);
    return true;
}

} // namespace

QMargins DrawnFrame(const QWidget& window)
{
    // winId() below would create a native window for a widget that has none, so such widgets leave
    // here.
    if (!window.isWindow() || !window.isVisible() || !window.testAttribute(Qt::WA_WState_Created))
        return {};
    // Qt reads the extents when the window moves or resizes, which may come before the window
    // manager announced them: it can hold none for a framed window.
    if (xcb_connection_t* c = XConnection()) {
        uint32_t e[4];
        // The property runs left, right, top, bottom but QMargins takes left, top, right, bottom:
        // 1, 2, 24, 3 becomes QMargins(1, 24, 2, 3).
        return FrameExtents(c, xcb_window_t(window.winId()), e) ? QMargins(int(e[0]), int(e[2]), int(e[1]), int(e[3]))
                                                                : QMargins();
    }
    const QRect outer = window.frameGeometry();
    const QRect inner = window.geometry();
    // QRect's right() and bottom() lie one pixel inside the true edge on both rectangles, so the
    // differences come out exact.
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

QMargins ExpectedFrame(const QWidget& window, const QWidget* like)
{
    for (const QWidget* known : {&window, like})
        if (known)
            if (const QMargins drawn = DrawnFrame(*known); !drawn.isNull())
                return drawn;
    for (const QWidget* top : QApplication::topLevelWidgets()) {
        // Dialogs, tools and pop-ups have other window types and are passed over as models.
        if (top->windowType() != Qt::Window || top->isMinimized())
            continue;
        if (const QMargins drawn = DrawnFrame(*top); !drawn.isNull())
            return drawn;
    }
    return {};
}

} // namespace ui
