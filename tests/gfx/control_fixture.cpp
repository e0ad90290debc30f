/*
 * Records the messages an owner window receives and runs Qt's events until enough have come or the
 * time is up.
 */
#include "control_fixture.h"

#include <QCoreApplication>
#include <QTest>

namespace gfxtest {

RecordingWindow::RecordingWindow() : ui::Window(nullptr, ui::WindowKind::TopLevel)
{
    resize(400, 300);
}

intptr_t RecordingWindow::OnMessage(ui::Message& m)
{
    const Received r{m.id, m.wparam, m.lparam};
    messages.push_back(r);
    if (onMessage)
        onMessage(r);
    // The answer is the same for every message, so a control that sends rather than posts gets 1
    // back.
    return 1;
}

bool WaitForMessages(const RecordingWindow& window, size_t count, int boundMs)
{
    return QTest::qWaitFor([&] { return window.messages.size() >= count; }, boundMs);
}

void Flush()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

} // namespace gfxtest
