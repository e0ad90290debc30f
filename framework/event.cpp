/*
 * Keeps a flag behind a mutex and a condition variable, in a state block shared by the objects
 * opened under one name, so setting one of them wakes the waiters of the others. A table with a
 * mutex of its own finds the block for a name. Once PollFd has made an eventfd, it follows the
 * flag too; Set and Reset change both under the state's mutex, so a waiter on either sees the same
 * event.
 */
#include "framework/event.h"

#include "framework/kernel.h"

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <sys/eventfd.h>
#include <unistd.h>

struct CEvtM::State {
    mutable std::mutex mutex;
    mutable std::condition_variable cv;
    bool signalled = false;
    int fd = -1; // eventfd holding 1 while signalled, 0 otherwise

    ~State()
    {
        if (fd >= 0)
            ::close(fd);
    }
    // Under the mutex, on each change of the state.
    void MirrorToFd() const
    {
        if (fd < 0)
            return;
        uint64_t value = 1;
        if (signalled) {
            while (::write(fd, &value, sizeof value) < 0 && errno == EINTR) {}
        } else {
            // The loop repeats only when a signal interrupts the call. The descriptor is
            // non-blocking, so reading a counter that is already 0 fails with EAGAIN and ends the
            // loop.
            while (::read(fd, &value, sizeof value) < 0 && errno == EINTR) {}
        }
    }
};

namespace {

constexpr uint32_t kAlreadyExists = 183;

std::mutex g_namedMutex;
std::map<std::string, std::weak_ptr<CEvtM::State>>& NamedEvents()
{
    // Weak pointers, so the table itself keeps no event alive.
    static std::map<std::string, std::weak_ptr<CEvtM::State>> events;
    return events;
}

bool IsNoName(const TString& name)
{
    return name.length() == 0 || (name.length() == 1 && name.c_str()[0] == '\0');
}

} // namespace

std::string CEvtM::EventName(const TString& name)
{
    std::string out = "evtm//";
    for (uint32_t i = 0; i < name.length(); ++i) {
        char c = name.c_str()[i];
        if (c == '\\')
            c = '/';
        else if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        out += c;
    }
    return out;
}

CEvtM::CEvtM(bool initiallyClear, const TString& name, int openMode, void* /*security*/)
{
    if (IsNoName(name)) {
        m_state = std::make_shared<State>();
        m_state->signalled = !initiallyClear;
        return;
    }
    m_name = EventName(name);
    std::lock_guard lock(g_namedMutex);
    auto& events = NamedEvents();
    std::erase_if(events, [](const auto& e) { return e.second.expired(); });
    if (auto it = events.find(m_name); it != events.end()) {
        if (openMode != kOpenExisting) {
            // The failed object gets a private, unnamed state, clear whatever initiallyClear says;
            // the existing event is not touched.
            m_name.clear();
            m_state = std::make_shared<State>(); // usable if the no-throw switch is on
            CKernel::ReportError(kAlreadyExists, "CEvtM::CEvtM");
            return;
        }
        m_state = it->second.lock();
        return;
    }
    m_state = std::make_shared<State>();
    m_state->signalled = !initiallyClear;
    events[m_name] = m_state;
}

CEvtM::~CEvtM() = default;

void CEvtM::Set()
{
    {
        std::lock_guard lock(m_state->mutex);
        if (m_state->signalled)
            return;
        m_state->signalled = true;
        m_state->MirrorToFd();
    }
    m_state->cv.notify_all();
}

void CEvtM::Reset()
{
    std::lock_guard lock(m_state->mutex);
    if (!m_state->signalled)
        return;
    m_state->signalled = false;
    m_state->MirrorToFd();
}

int CEvtM::PollFd() const
{
    std::lock_guard lock(m_state->mutex);
    if (m_state->fd < 0) {
        m_state->fd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
        // A new eventfd starts at 0, so an event that is already set must be copied over here. If
        // eventfd fails, fd stays -1 and the next call tries again.
        m_state->MirrorToFd();
    }
    return m_state->fd;
}

bool CEvtM::IsSet() const
{
    std::lock_guard lock(m_state->mutex);
    return m_state->signalled;
}

bool CEvtM::Wait(uint32_t timeoutMs) const
{
    std::unique_lock lock(m_state->mutex);
    if (timeoutMs == kInfinite) {
        // The flag is tested before sleeping and again after waking, so a Reset that comes before
        // a woken waiter gets the mutex sends it back to sleep.
        m_state->cv.wait(lock, [&] { return m_state->signalled; });
        return true;
    }
    return m_state->cv.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return m_state->signalled; });
}
