#include "gfx/ticker_surface.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

StripSurface::StripSurface(QWidget* owner, Drawing drawing)
    : m_owner(owner), m_drawing(std::move(drawing)), m_store(this)
{
    setSurfaceType(QSurface::RasterSurface);
}

void StripSurface::Draw(const QRect& area)
{
    const QRect r = area & QRect(QPoint(), size());
    if (!isExposed() || r.isEmpty())
        return;
    m_store.beginPaint(r);
    {
        QPainter painter(m_store.paintDevice());
        painter.setClipRect(r);
        m_drawing(painter, r);
    }
    m_store.endPaint();
    m_store.flush(r);
    if (m_drawnHook)
        m_drawnHook(r);
}

QImage StripSurface::Shown()
{
    // A raster store paints into an image that outlives each paint.
    const auto* image = dynamic_cast<const QImage*>(m_store.paintDevice());
    return image ? image->copy(QRect(QPoint(), size())) : QImage();
}

void StripSurface::exposeEvent(QExposeEvent*)
{
    Draw(QRect(QPoint(), size()));
}

void StripSurface::resizeEvent(QResizeEvent*)
{
    m_store.resize(size());
}

bool StripSurface::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: {
        // The surface covers the strip from its top left: the same point on either.
        const auto* mouse = static_cast<QMouseEvent*>(event);
        QMouseEvent copy(mouse->type(), mouse->position(), mouse->globalPosition(), mouse->button(),
                         mouse->buttons(), mouse->modifiers());
        QCoreApplication::sendEvent(m_owner, &copy);
        return true;
    }
    case QEvent::Leave: {
        QEvent copy(QEvent::Leave);
        QCoreApplication::sendEvent(m_owner, &copy);
        return true;
    }
    default: return QWindow::event(event);
    }
}
