/*
 * Answers questions about the client's windows from the X server itself, over XCB, instead of from
 * Qt's own record of them. The queries share one lazily opened connection; property reads go
 * through a helper that turns a name into an atom and then into a list of 32-bit items. Each query
 * waits for its reply, so nothing is cached between calls except the connection. A query that gets
 * no reply yields zero or an empty list, which callers treat as "not set".
 */
#include "tests/live/live_desktop.h"

#include <QWidget>
#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>

namespace live::desktop {
namespace {

struct Disconnect {
    void operator()(xcb_connection_t* c) const { xcb_disconnect(c); }
};

xcb_connection_t* Connection()
{
    static std::unique_ptr<xcb_connection_t, Disconnect> connection;
    if (!connection) {
        connection.reset(xcb_connect(nullptr, nullptr));
        // xcb_connect returns a non-null object even when it fails, so only this check tells.
        // Resetting disconnects that object, which also frees it, and leaves the pointer null, so
        // the next call tries to connect again.
        if (xcb_connection_has_error(connection.get()))
            connection.reset();
    }
    return connection.get();
}

xcb_window_t Root()
{
    xcb_connection_t* c = Connection();
    return c ? xcb_setup_roots_iterator(xcb_get_setup(c)).data->root : 0;
}

xcb_atom_t Atom(const std::string& name)
{
    xcb_connection_t* c = Connection();
    if (!c)
        return 0;
    // The 1 asks for the atom only if it already exists: a name nobody has interned comes back as
    // atom 0, the same as a failed request, and the query adds nothing to the server. XCB replies
    // are allocated with malloc, hence std::free.
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, uint16_t(name.size()), name.data()), nullptr), &std::free);
    return reply ? reply->atom : 0;
}

// A property of 32-bit items (windows, atoms, cardinals); empty when it is not set.
std::vector<uint32_t> Property32(xcb_window_t window, const std::string& name)
{
    xcb_connection_t* c = Connection();
    const xcb_atom_t atom = Atom(name);
    if (!c || !atom || !window)
        return {};
    // The length limit counts 32-bit units, so at most 4096 items are read. A property that is not
    // set still gets a reply, but with format 0, which the format test below turns into an empty
    // list.
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, atom, XCB_GET_PROPERTY_TYPE_ANY, 0, 4096), nullptr),
        &std::free);
    if (!reply || reply->format != 32)
        return {};
    const auto* items = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    // The value length is in bytes: 16 bytes make 4 items.
    return {items, items + xcb_get_property_value_length(reply.get()) / 4};
}

// The top-level window (a child of the root: the frame, where one was drawn) holding window.
xcb_window_t TopLevelOf(xcb_window_t window)
{
    xcb_connection_t* c = Connection();
    const xcb_window_t root = Root();
    // Climbs one parent at a time until the parent is the root. For a client inside a frame the
    // first pass moves to the frame and the second returns it; an unframed window is returned at
    // once. Starting from the root or from 0 gives 0.
    while (c && window && window != root) {
        std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> tree(
            xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr), &std::free);
        if (!tree)
            return 0;
        if (tree->parent == root)
            return window;
        window = tree->parent;
    }
    return 0;
}

} // namespace

uint32_t NativeId(QWidget& window)
{
    // winId() creates the native window if the widget has none yet, so asking for the id can
    // itself change the widget.
    return uint32_t(window.winId());
}

bool HasWindowManager()
{
    return !Property32(Root(), "_NET_SUPPORTING_WM_CHECK").empty();
}

Frame FrameOf(QWidget& window)
{
    xcb_connection_t* c = Connection();
    const xcb_window_t id = NativeId(window);
    if (!c || !window.isVisible())
        return {};
    std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> geometry(
        xcb_get_geometry_reply(c, xcb_get_geometry(c, id), nullptr), &std::free);
    // The geometry's own position is relative to the parent, which may be the frame, so the
    // client's corner (0, 0) is translated to root coordinates instead. Only width and height come
    // from the geometry.
    std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&std::free)> at(
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, id, Root(), 0, 0), nullptr), &std::free);
    if (!geometry || !at)
        return {};
    Frame frame;
    frame.client = QRect(at->dst_x, at->dst_y, geometry->width, geometry->height);
    // left, right, top, bottom
    const std::vector<uint32_t> extents = Property32(id, "_NET_FRAME_EXTENTS");
    // With extents 5, 5, 30, 5 a client at 100,100 of 800x600 gets an outer frame at 95,70 of
    // 810x635. Without exactly four values the outer frame equals the client area.
    frame.outer = extents.size() == 4
                      ? frame.client.adjusted(-int(extents[0]), -int(extents[2]), int(extents[1]), int(extents[3]))
                      : frame.client;
    return frame;
}

std::vector<uint32_t> Stacking()
{
    return Property32(Root(), "_NET_CLIENT_LIST_STACKING");
}

int StackIndex(QWidget& window)
{
    const std::vector<uint32_t> order = Stacking();
    for (size_t i = 0; i < order.size(); ++i)
        if (order[i] == NativeId(window))
            return int(i);
    return -1;
}

bool HasState(QWidget& window, const std::string& state)
{
    const xcb_atom_t wanted = Atom(state);
    for (uint32_t atom : Property32(NativeId(window), "_NET_WM_STATE"))
        if (atom == wanted)
            return true;
    return false;
}

uint32_t ActiveWindow()
{
    const std::vector<uint32_t> active = Property32(Root(), "_NET_ACTIVE_WINDOW");
    return active.empty() ? 0 : active.front();
}

bool HasInputFocus(QWidget& window)
{
    xcb_connection_t* c = Connection();
    if (!c)
        return false;
    std::unique_ptr<xcb_get_input_focus_reply_t, decltype(&std::free)> focus(
        xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr), &std::free);
    // Focus values 0 (none) and 1 (pointer root) are not windows, so anything up to the pointer
    // root counts as no focus.
    return focus && focus->focus > XCB_INPUT_FOCUS_POINTER_ROOT &&
           TopLevelOf(focus->focus) == TopLevelOf(NativeId(window));
}

bool PlacedByClient(QWidget& window)
{
    // WM_NORMAL_HINTS: flags first; 1 is a user-set position, 4 a program-set one.
    const std::vector<uint32_t> hints = Property32(NativeId(window), "WM_NORMAL_HINTS");
    return !hints.empty() && (hints.front() & (1u | 4u)) != 0;
}

std::string Describe(QWidget& window)
{
    const Frame frame = FrameOf(window);
    const auto text = [](const QRect& r) {
        return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
               std::to_string(r.height());
    };
    std::string states;
    for (const char* state :
         {"_NET_WM_STATE_HIDDEN", "_NET_WM_STATE_ABOVE", "_NET_WM_STATE_MODAL", "_NET_WM_STATE_DEMANDS_ATTENTION"})
        if (HasState(window, state))
            states += std::string(" ") + state;
    // A hidden window is described with empty rectangles, and one the window manager does not list
    // as stacked -1.
    return window.windowTitle().toStdString() + ": frame " + text(frame.outer) + ", client " + text(frame.client) +
           ", stacked " + std::to_string(StackIndex(window)) + " of " + std::to_string(Stacking().size()) +
           (NativeId(window) == ActiveWindow() ? ", active" : "") + states;
}

} // namespace live::desktop
