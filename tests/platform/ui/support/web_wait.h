#pragma once
// Waits for the web engine, which answers from its own process: the event loop runs until the
// condition holds or the bound passes.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <functional>

namespace test {

inline bool WaitUntil(const std::function<bool()>& done, int boundMs = 20000)
{
    QDeadlineTimer deadline(boundMs);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    }
    return true;
}

} // namespace test
