#include "platform/ui/server_strip.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPlatformSurfaceEvent>
#include <QWidget>
#include <QWindow>
#include <map>
#include <memory>
#include <xcb/render.h>
#include <xcb/xcb.h>

#include "platform/ui/x_connection.h"

namespace ui {

namespace {

bool IsRgb(const xcb_render_pictforminfo_t& f, uint8_t depth)
{
    const xcb_render_directformat_t& d = f.direct;
    return f.type == XCB_RENDER_PICT_TYPE_DIRECT && f.depth == depth && d.red_shift == 16 && d.red_mask == 0xff &&
           d.green_shift == 8 && d.green_mask == 0xff && d.blue_shift == 0 && d.blue_mask == 0xff &&
           (depth == 24 || (d.alpha_shift == 24 && d.alpha_mask == 0xff));
}

// Sends an image in bands of rows that fit the server's largest request.
bool PutImage(xcb_connection_t* c, uint32_t drawable, uint8_t depth, const QImage& image, uint32_t maxRequestBytes)
{
    const uint32_t header = 24;
    const uint32_t line = uint32_t(image.bytesPerLine());
    if (line == 0 || maxRequestBytes <= header + line || image.width() > 0xffff)
        return false;
    const int band = int(std::min<uint32_t>((maxRequestBytes - header) / line, 0xffff));
    const xcb_gcontext_t gc = xcb_generate_id(c);
    xcb_create_gc(c, gc, drawable, 0, nullptr);
    for (int y = 0; y < image.height(); y += band) {
        const int rows = std::min(band, image.height() - y);
        xcb_put_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, drawable, gc, uint16_t(image.width()), uint16_t(rows), 0,
                      int16_t(y), 0, depth, uint32_t(rows) * line, image.constScanLine(y));
    }
    xcb_free_gc(c, gc);
    return true;
}

// Whether a part of the area (the widget's coordinates) lies outside the widget's ancestors or
// under another widget in the same window: a child of its own, or a widget stacked above it
// or above one of its ancestors. Qt paints such widgets over the strip; the server would not.
bool Covered(const QWidget* widget, QRect area)
{
    // isWidgetType, not a cast: these run over every child of the window at every step.
    for (const QObject* child : widget->children()) {
        const auto* w = child->isWidgetType() ? static_cast<const QWidget*>(child) : nullptr;
        if (w && !w->isWindow() && !w->isHidden() && w->geometry().intersects(area))
            return true;
    }
    for (const QWidget* w = widget; !w->isWindow(); w = w->parentWidget()) {
        const QWidget* parent = w->parentWidget();
        if (!parent)
            return true;
        area.translate(w->pos());
        if (!parent->rect().contains(area))
            return true;
        const QObjectList& siblings = parent->children();
        // Later children are stacked higher.
        for (qsizetype i = siblings.indexOf(const_cast<QWidget*>(w)) + 1; i < siblings.size(); ++i) {
            const auto* s = siblings[i]->isWidgetType() ? static_cast<const QWidget*>(siblings[i]) : nullptr;
            if (s && !s->isWindow() && !s->isHidden() && s->geometry().intersects(area))
                return true;
        }
    }
    return false;
}

} // namespace

// What the server offers, asked once: the pictures' formats and the largest request.
struct ServerStrip::Display {
    xcb_render_pictformat_t argb = 0;
    std::map<xcb_visualid_t, xcb_render_pictformat_t> rgbVisuals;
    uint32_t maxRequestBytes = 0;
};

ServerStrip::Display* ServerStrip::Server()
{
    static std::unique_ptr<Display> display;
    static bool asked = false;
    if (asked)
        return display.get();
    xcb_connection_t* c = XConnection();
    if (!c)
        return nullptr; // no application yet, or not X11: asked again next time
    asked = true;
    const xcb_setup_t* setup = xcb_get_setup(c);
    // The images are sent as they lie in memory: 32 bits a pixel, least significant byte first.
    bool plain = setup->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST;
    for (auto f = xcb_setup_pixmap_formats_iterator(setup); f.rem; xcb_format_next(&f))
        if ((f.data->depth == 24 || f.data->depth == 32) && f.data->bits_per_pixel != 32)
            plain = false;
    const xcb_query_extension_reply_t* render = xcb_get_extension_data(c, &xcb_render_id);
    if (!plain || !render || !render->present)
        return nullptr;
    std::unique_ptr<xcb_render_query_pict_formats_reply_t, decltype(&free)> formats(
        xcb_render_query_pict_formats_reply(c, xcb_render_query_pict_formats(c), nullptr), &free);
    if (!formats)
        return nullptr;
    auto out = std::make_unique<Display>();
    std::map<xcb_render_pictformat_t, bool> rgb;
    for (auto f = xcb_render_query_pict_formats_formats_iterator(formats.get()); f.rem;
         xcb_render_pictforminfo_next(&f)) {
        if (IsRgb(*f.data, 32))
            out->argb = f.data->id;
        rgb[f.data->id] = IsRgb(*f.data, 24);
    }
    for (auto s = xcb_render_query_pict_formats_screens_iterator(formats.get()); s.rem; xcb_render_pictscreen_next(&s))
        for (auto d = xcb_render_pictscreen_depths_iterator(s.data); d.rem; xcb_render_pictdepth_next(&d))
            for (auto v = xcb_render_pictdepth_visuals_iterator(d.data); v.rem; xcb_render_pictvisual_next(&v))
                if (rgb[v.data->format])
                    out->rgbVisuals[v.data->visual] = v.data->format;
    out->maxRequestBytes = xcb_get_maximum_request_length(c) * 4;
    if (out->argb == 0 || out->rgbVisuals.empty())
        return nullptr;
    display = std::move(out);
    return display.get();
}

ServerStrip::ServerStrip(QWidget* widget) : m_widget(widget)
{}

ServerStrip::~ServerStrip()
{
    FreeWindowPicture();
    Free(m_backdrop);
    Free(m_text);
}

void ServerStrip::SetBackdrop(const QImage& backdrop)
{
    Free(m_backdrop);
    m_backdrop.unsendable = false;
    m_backdrop.image = backdrop.convertToFormat(QImage::Format_RGB32);
}

void ServerStrip::SetText(const QImage& text)
{
    Free(m_text);
    m_text.unsendable = false;
    m_text.image = text.isNull() ? QImage() : text.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

void ServerStrip::FreeWindowPicture()
{
    xcb_connection_t* c = XConnection();
    if (c && m_windowPicture)
        xcb_render_free_picture(c, m_windowPicture);
    m_windowPicture = 0;
    m_window = 0;
}

void ServerStrip::Free(Picture& picture)
{
    xcb_connection_t* c = XConnection();
    if (c && picture.picture) {
        xcb_render_free_picture(c, picture.picture);
        xcb_free_pixmap(c, picture.pixmap);
    }
    picture.picture = picture.pixmap = 0;
}

bool ServerStrip::Send(Picture& picture, uint8_t depth, uint32_t format)
{
    if (picture.picture || picture.image.isNull())
        return true;
    xcb_connection_t* c = XConnection();
    // A picture's sides are 16-bit numbers on the wire, and its place a signed one.
    if (picture.unsendable || picture.image.width() > 0x7fff || picture.image.height() > 0x7fff) {
        picture.unsendable = true;
        return false;
    }
    picture.pixmap = xcb_generate_id(c);
    xcb_create_pixmap(c, depth, picture.pixmap, m_window, uint16_t(picture.image.width()),
                      uint16_t(picture.image.height()));
    picture.picture = xcb_generate_id(c);
    xcb_render_create_picture(c, picture.picture, picture.pixmap, format, 0, nullptr);
    if (PutImage(c, picture.pixmap, depth, picture.image, Server()->maxRequestBytes))
        return true;
    // Too wide for one request's row: drawn through Qt.
    Free(picture);
    picture.unsendable = true;
    return false;
}

bool ServerStrip::Prepare()
{
    Display* display = Server();
    xcb_connection_t* c = XConnection();
    if (!display || !c || !m_widget || !m_widget->isVisible() || m_backdrop.image.isNull() ||
        m_widget->devicePixelRatioF() != 1.0)
        return false;
    QWidget* top = m_widget->window();
    QWindow* handle = top->windowHandle();
    const auto window = uint32_t(top->internalWinId());
    if (!handle || !window || !handle->isExposed())
        return false;
    if (window != m_window) {
        FreeWindowPicture();
        std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&free)> attributes(
            xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr), &free);
        const auto format = attributes ? display->rgbVisuals.find(attributes->visual) : display->rgbVisuals.end();
        if (format == display->rgbVisuals.end())
            return false;
        m_windowPicture = xcb_generate_id(c);
        xcb_render_create_picture(c, m_windowPicture, window, format->second, 0, nullptr);
        m_window = window;
        m_windowFormat = format->second;
        if (m_watched != handle) {
            if (m_watched)
                m_watched->removeEventFilter(this);
            m_watched = handle;
            handle->installEventFilter(this);
        }
        // The pictures are made for the window's format, so a new window makes them anew.
        Free(m_backdrop);
        Free(m_text);
    }
    return Send(m_backdrop, 24, m_windowFormat) && Send(m_text, 32, display->argb);
}

bool ServerStrip::Draw(const QRect& area, QPoint at)
{
    if (area.isEmpty() || !Prepare())
        return false;
    if (!m_widget->rect().contains(area) || Covered(m_widget, area))
        return false;
    xcb_connection_t* c = XConnection();
    const QPoint offset = m_widget->mapTo(m_widget->window(), QPoint(0, 0));
    const QRect to = area.translated(offset);
    xcb_render_composite(c, XCB_RENDER_PICT_OP_SRC, m_backdrop.picture, XCB_NONE, m_windowPicture, int16_t(area.x()),
                         int16_t(area.y()), 0, 0, int16_t(to.x()), int16_t(to.y()), uint16_t(to.width()),
                         uint16_t(to.height()));
    const QRect text = QRect(at, m_text.image.size()) & area;
    if (m_text.picture && !text.isEmpty()) {
        const QPoint from = text.topLeft() - at;
        const QPoint dest = text.topLeft() + offset;
        xcb_render_composite(c, XCB_RENDER_PICT_OP_OVER, m_text.picture, XCB_NONE, m_windowPicture, int16_t(from.x()),
                             int16_t(from.y()), 0, 0, int16_t(dest.x()), int16_t(dest.y()), uint16_t(text.width()),
                             uint16_t(text.height()));
    }
    return true;
}

void ServerStrip::Flush()
{
    if (xcb_connection_t* c = Server() ? XConnection() : nullptr)
        xcb_flush(c);
}

bool ServerStrip::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_watched) {
        // Qt shows an exposed window from its own copy, in which the strip stands where Qt
        // last painted it: marked for repainting first, it is painted as it is now.
        if (event->type() == QEvent::Expose && m_widget)
            m_widget->update();
        // The window goes, and the server frees its picture with it.
        if (event->type() == QEvent::PlatformSurface &&
            static_cast<QPlatformSurfaceEvent*>(event)->surfaceEventType() ==
                QPlatformSurfaceEvent::SurfaceAboutToBeDestroyed)
            FreeWindowPicture();
    }
    return QObject::eventFilter(watched, event);
}

} // namespace ui
