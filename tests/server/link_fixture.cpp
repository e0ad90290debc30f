/*
 * Collects what the connection threads do and lets a test block until it has happened. The threads
 * call into FakeFrame, the WaitRecorder observer and the LogCapture writer, which store each event
 * under the object's own mutex and then signal its condition variable; the waiting calls sleep on
 * that pair through WaitOn. ManualClock replaces the platform clock, but the timeouts here run on
 * real time, so a wait still gives up while the manual clock stands still. Certificates and
 * program folders are built on first use and shared from then on.
 */
#include "tests/server/link_fixture.h"

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <thread>

#include "platform/sys/clock.h"
#include "protocol/diagnostics.h"
#include "protocol/tls_session.h"

namespace {

template <class Pred>
bool WaitOn(std::mutex& lock, std::condition_variable& changed, uint32_t timeoutMs, Pred pred)
{
    // The predicate runs with this lock held, so it reads the fields directly; calling a member
    // that locks, such as Count, would deadlock on the non-recursive mutex. It is also tested
    // before the first sleep, so an event that came before the call still counts.
    std::unique_lock<std::mutex> hold(lock);
    return changed.wait_for(hold, std::chrono::milliseconds(timeoutMs), pred);
}

// Removes the temporary folder when the program ends.
struct TempFolder {
    std::string path;
    TempFolder()
    {
        // mkdtemp writes the final name over the X characters, so this has to be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/fp_links_XXXXXX";
        if (!mkdtemp(pattern))
            throw std::runtime_error("mkdtemp");
        path = pattern;
    }
    ~TempFolder() { std::filesystem::remove_all(path); }
};

TempFolder& Temp()
{
    // Built on first use. Pki calls this while building its own static, so the folder is complete
    // first and is destroyed after it.
    static TempFolder folder;
    return folder;
}

} // namespace

// ---- FakeFrame ----

LinkSettings FakeFrame::GameLinkSettings()
{
    std::lock_guard<std::mutex> hold(m_lock);
    return game;
}

LinkSettings FakeFrame::ListLinkSettings()
{
    std::lock_guard<std::mutex> hold(m_lock);
    return list;
}

void FakeFrame::PostServerMessage(std::unique_ptr<CQZMessage> message)
{
    // Taken before the move below, which leaves the pointer null.
    const std::string event = "message " + std::to_string(message->Type());
    {
        std::lock_guard<std::mutex> hold(m_lock);
        m_messages.push_back(std::move(message));
    }
    // Outside the block because Record takes the same mutex, and after the push so that a test
    // woken by the event finds the message in TakeMessages.
    Record(event);
}

void FakeFrame::PostCommExit(CommExitReason reason)
{
    // Set before the event, so a test woken by "exit" already sees IsExiting return true.
    m_exiting = true;
    Record("exit " + std::to_string(static_cast<int>(reason)));
}

bool FakeFrame::CheckNetworkStatus()
{
    // Recorded before the throw, so failed checks are counted too.
    Record("status check");
    if (statusCheckThrows)
        throw std::runtime_error("status host reset the connection");
    return networkStatusOk;
}

void FakeFrame::ShowErrorBox(const TString& text, const TString& caption)
{
    Record("box " + ToStd(caption) + ": " + ToStd(text));
}

bool FakeFrame::CheckForUpgrade()
{
    Record("upgrade check");
    if (upgradeCheckThrows)
        throw std::runtime_error("upgrade server reset the connection");
    return upgradeNeeded;
}

void FakeFrame::Record(const std::string& event)
{
    {
        std::lock_guard<std::mutex> hold(m_lock);
        m_events.push_back(event);
    }
    m_changed.notify_all();
}

std::vector<std::string> FakeFrame::Events()
{
    std::lock_guard<std::mutex> hold(m_lock);
    return m_events;
}

int FakeFrame::Count(const std::string& event)
{
    std::lock_guard<std::mutex> hold(m_lock);
    int n = 0;
    for (const std::string& e : m_events)
        n += e == event;
    return n;
}

bool FakeFrame::WaitFor(const std::string& event, int times, uint32_t timeoutMs)
{
    return WaitOn(m_lock, m_changed, timeoutMs, [&] {
        int n = 0;
        for (const std::string& e : m_events)
            n += e == event;
        // Counts the whole history, not just events after the call: to wait for a second "message
        // 1000", pass 2.
        return n >= times;
    });
}

std::vector<std::unique_ptr<CQZMessage>> FakeFrame::TakeMessages()
{
    std::lock_guard<std::mutex> hold(m_lock);
    // The move empties the member, so the next call returns only messages posted later.
    return std::move(m_messages);
}

// ---- WaitRecorder ----

ConnectionThread::WaitObserver WaitRecorder::Observer()
{
    // The observer keeps a pointer to this recorder, which must therefore outlive the thread that
    // calls it.
    return [this](LinkWait reason, uint64_t deadline) {
        {
            std::lock_guard<std::mutex> hold(m_lock);
            m_waits.emplace_back(reason, deadline);
        }
        m_changed.notify_all();
    };
}

size_t WaitRecorder::Mark()
{
    std::lock_guard<std::mutex> hold(m_lock);
    return m_waits.size();
}

bool WaitRecorder::WaitFor(LinkWait reason, uint64_t& deadline, size_t since, uint32_t timeoutMs)
{
    return WaitOn(m_lock, m_changed, timeoutMs, [&] {
        // Takes the first match at or after the mark: with since 2 and four waits, only entries 2
        // and 3 are looked at. On a timeout the deadline is left untouched.
        for (size_t i = since; i < m_waits.size(); ++i)
            if (m_waits[i].first == reason) {
                deadline = m_waits[i].second;
                return true;
            }
        return false;
    });
}

bool WaitRecorder::WaitForDeadline(LinkWait reason, uint64_t deadline, uint32_t timeoutMs)
{
    return WaitOn(m_lock, m_changed, timeoutMs, [&] {
        for (const auto& [r, d] : m_waits)
            if (r == reason && d == deadline)
                return true;
        return false;
    });
}

// ---- LogCapture ----

LogCapture::LogCapture()
{
    // The writer holds a pointer to this object, which is why the destructor puts an empty writer
    // in its place.
    SetNetworkLogWriter([this](const TString& text) {
        {
            std::lock_guard<std::mutex> hold(m_lock);
            m_lines.push_back(ToStd(text));
        }
        m_changed.notify_all();
    });
}

LogCapture::~LogCapture()
{
    SetNetworkLogWriter({});
}

bool LogCapture::Contains(const std::string& part)
{
    return Count(part) > 0;
}

int LogCapture::Count(const std::string& part)
{
    std::lock_guard<std::mutex> hold(m_lock);
    int n = 0;
    // Counts lines, not occurrences: a line that holds the part twice adds one.
    for (const std::string& line : m_lines)
        n += line.find(part) != std::string::npos;
    return n;
}

bool LogCapture::WaitFor(const std::string& part, uint32_t timeoutMs)
{
    return WaitOn(m_lock, m_changed, timeoutMs, [&] {
        for (const std::string& line : m_lines)
            if (line.find(part) != std::string::npos)
                return true;
        return false;
    });
}

std::vector<std::string> LogCapture::Lines()
{
    std::lock_guard<std::mutex> hold(m_lock);
    return m_lines;
}

// ---- clock, certificates, folders ----

ManualClock::ManualClock()
{
    platform::SetManualClock(kStart);
}

ManualClock::~ManualClock()
{
    platform::UseRealClock();
}

void ManualClock::Set(uint64_t ms)
{
    platform::SetManualClock(ms);
}

const server::TestPki& Pki()
{
    static const server::TestPki pki = server::MakeTestPki(Temp().path, kKeyFilePassPhrase);
    return pki;
}

std::string ProgramFolder(bool withCa)
{
    const server::TestPki& pki = Pki();
    const std::string folder = Temp().path + (withCa ? "/trusting" : "/unverified");
    // Each folder is filled only once; copy_file without options fails when the target already
    // exists.
    if (!std::filesystem::exists(folder)) {
        std::filesystem::create_directory(folder);
        std::filesystem::copy_file(pki.clientKey, folder + "/" + kKeyFileName);
        if (withCa)
            std::filesystem::copy_file(pki.caFile, folder + "/" + kCaFileName);
    }
    return folder;
}

std::string EmptyProgramFolder()
{
    const std::string folder = Temp().path + "/empty";
    std::filesystem::create_directories(folder);
    return folder;
}

bool Eventually(const std::function<bool()>& condition, uint32_t timeoutMs)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // The condition is tested before the time, so one that already holds succeeds even with a
    // timeout of 0. Polling suits state that signals no condition variable.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}
