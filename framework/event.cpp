#include "framework/event.h"

#include "framework/kernel.h"

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>

struct CEvtM::State {
    mutable std::mutex mutex;
    mutable std::condition_variable cv;
    bool signalled = false;
};

namespace {

constexpr uint32_t kAlreadyExists = 183;

std::mutex g_namedMutex;
std::map<std::string, std::weak_ptr<CEvtM::State>>& NamedEvents()
{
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
        m_state->signalled = true;
    }
    m_state->cv.notify_all();
}

void CEvtM::Reset()
{
    std::lock_guard lock(m_state->mutex);
    m_state->signalled = false;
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
        m_state->cv.wait(lock, [&] { return m_state->signalled; });
        return true;
    }
    return m_state->cv.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return m_state->signalled; });
}
