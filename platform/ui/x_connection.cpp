#include "platform/ui/x_connection.h"

#include <QGuiApplication>

namespace ui {

xcb_connection_t* XConnection()
{
    // The connection ends with its application, and a caller may outlive it: kept per
    // application, looked up again for another one. Asked at every strip step, so not through
    // Qt's interface lookup each time.
    static const QCoreApplication* owner = nullptr;
    static xcb_connection_t* connection = nullptr;
    const QCoreApplication* app = QCoreApplication::instance();
    if (app != owner) {
        owner = app;
        connection = nullptr;
        if (auto* gui = qobject_cast<const QGuiApplication*>(app))
            if (auto* x11 = gui->nativeInterface<QNativeInterface::QX11Application>())
                connection = x11->connection();
    }
    return connection;
}

} // namespace ui
