#pragma once
// The news strip's own drawing surface: a native window laid over the strip, drawn and sent to
// the screen within the strip clock's wake-up, with none of the widget repaint in between.
// What the mouse does on it goes on to the strip.
#include <QBackingStore>
#include <QImage>
#include <QWindow>
#include <functional>

class QPainter;
class QWidget;

class StripSurface : public QWindow {
public:
    // Draws the area given (in the surface's own coordinates) with the painter given.
    using Drawing = std::function<void(QPainter& painter, const QRect& area)>;

    StripSurface(QWidget* owner, Drawing drawing);

    // Draws the area and shows it at once; nothing while the surface is not on screen (it is
    // drawn whole when it shows).
    void Draw(const QRect& area);
    // What the surface holds now, and a call with each area drawn (tests).
    QImage Shown();
    void SetDrawnHook(std::function<void(const QRect&)> hook) { m_drawnHook = std::move(hook); }

protected:
    void exposeEvent(QExposeEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    QWidget* m_owner;
    Drawing m_drawing;
    QBackingStore m_store;
    std::function<void(const QRect&)> m_drawnHook;
};
