#pragma once
// A strip of a window whose few pictures are sent to the X server once, so that each later
// step of it is composed there: a step costs two small requests and no pixels, and the steps
// of every strip of the program leave in one write (Flush) at the end of their wake-up. Only
// where the display is X11 with the RENDER extension and the window's pixels are plain 32-bit
// RGB; anywhere else Draw says no and the caller paints through Qt as usual.
//
// The window's own picture in Qt's backing store is not updated by a step: the widget paints
// itself as usual whenever Qt repaints it, and a window shown again (exposed) has its strip
// repainted through Qt before it is flushed.
#include <QImage>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <cstdint>

class QWidget;

namespace ui {

class ServerStrip : public QObject {
public:
    explicit ServerStrip(QWidget* widget);
    ~ServerStrip() override;
    ServerStrip(const ServerStrip&) = delete;
    ServerStrip& operator=(const ServerStrip&) = delete;

    // The strip's backdrop, the widget's size (RGB32), and the text that moves over it
    // (premultiplied ARGB32); a null text: none. Sent to the server when next drawn.
    void SetBackdrop(const QImage& backdrop);
    void SetText(const QImage& text);
    // The area (widget coordinates) drawn on the server: the backdrop, then the text at `at`,
    // both clipped to it. False when it cannot be drawn there now (another display, the widget
    // partly covered, out of sight, a picture too large): paint it through Qt then.
    bool Draw(const QRect& area, QPoint at);
    // Sends what the strips drew since the last call.
    static void Flush();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Display;
    // A picture as sent to the server: its pixmap and RENDER picture, none until sent.
    struct Picture {
        QImage image;
        uint32_t pixmap = 0;
        uint32_t picture = 0;
        bool unsendable = false; // too large for the server's requests
    };
    static Display* Server();
    bool Prepare();
    // Sends the picture unless it is there already or null; false when it cannot be sent.
    bool Send(Picture& picture, uint8_t depth, uint32_t format);
    static void Free(Picture& picture);
    void FreeWindowPicture();

    QPointer<QWidget> m_widget;
    Picture m_backdrop;
    Picture m_text;
    uint32_t m_window = 0; // the top-level's X window that m_windowPicture draws on
    uint32_t m_windowPicture = 0;
    uint32_t m_windowFormat = 0;
    QPointer<QObject> m_watched; // the top-level's window, watched for exposure
};

} // namespace ui
