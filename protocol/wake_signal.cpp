/*
 * Turns an eventfd counter into a signal that stays up: a write makes the counter non-zero and the
 * descriptor readable, a read takes it back to zero, and waiting polls without reading.
 */
#include "protocol/wake_signal.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>

#include "framework/kernel.h"
#include "platform/sys/last_error.h"

WakeSignal::WakeSignal()
{
    m_fd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (m_fd < 0)
        CKernel::ThrowException(platform::SetLastErrorFromErrno(errno), "WakeSignal::WakeSignal");
}

WakeSignal::~WakeSignal()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

void WakeSignal::Set()
{
    const uint64_t one = 1;
    // Fails only when the counter is saturated, and then it is set anyway.
    while (::write(m_fd, &one, sizeof one) < 0 && errno == EINTR) {}
}

// One read takes the whole count, so one Clear undoes several Set calls. With nothing set, the
// non-blocking read fails at once instead of waiting.
void WakeSignal::Clear()
{
    uint64_t count;
    while (::read(m_fd, &count, sizeof count) < 0 && errno == EINTR) {}
}

bool WakeSignal::IsSet() const
{
    return Wait(0);
}

bool WakeSignal::Wait(uint32_t timeoutMs) const
{
    short arrived = 0;
    const bool ready = CKernel::WaitHelper(m_fd, POLLIN, timeoutMs, arrived);
    return ready && (arrived & POLLIN);
}
