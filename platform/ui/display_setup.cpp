#include "platform/ui/display_setup.h"

#include <QByteArray>
#include <QtGlobal>

namespace ui {

void UseRequestFlushes()
{
    // Through shared memory, an area flushed to the server may not be painted again until the
    // server has read it: a round trip before each repaint of the same area, which wakes the
    // connection's event thread and this one at every step of every news strip (100 and more
    // a second at rest with four tables). The areas drawn at rest are strips of a few dozen
    // kilobytes, which cost one copy in the request and no wait; whole-window repaints are
    // rare. A user's own setting stays.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
        qputenv("QT_XCB_NO_MITSHM", QByteArray("1"));
}

} // namespace ui
