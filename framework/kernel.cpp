/*
 * Turns failed system calls into exceptions or a last-error code, waits on descriptors with a
 * deadline, and runs worker threads so that what they throw is reported. ReportError throws or
 * returns false depending on the calling thread's switch, and the wait sends poll failures through
 * it. A thread's record is made by StartThread, then belongs to the new thread and is freed in
 * RunThreadBody. The failure reporter is shared by all threads and therefore atomic.
 */
#include "framework/kernel.h"

#include "framework/tls.h"
#include "platform/sys/last_error.h"
#include "platform/sys/thread_name.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <poll.h>

namespace {

std::string OsErrorText(uint32_t code, const std::string& place)
{
    std::string text;
    if (!place.empty())
        text = place + "\r\n";
    text += "OS Status Code #" + std::to_string(code) + "\r\n";
    text += platform::ErrorText(code).substr(0, 160);
    return text;
}

// Pads to at least eight digits, so 0x1234 gives 00001234; the buffer has room for two digits per
// byte and the terminating NUL.
std::string Hex(uintptr_t v)
{
    char buf[2 + 2 * sizeof v + 1];
    std::snprintf(buf, sizeof buf, "%08llX", static_cast<unsigned long long>(v));
    return buf;
}

TTls& NoThrowSlot()
{
    static TTls slot;
    return slot;
}

void DefaultThreadFailure(const std::string& text)
{
    std::fprintf(stderr, "thread ended by an exception: %s\n", text.c_str());
}

std::atomic<CKernel::ThreadFailureReporter> g_threadFailure{&DefaultThreadFailure};

} // namespace

// m_text is built from m_place, so m_place must stay declared before it in the class: members are
// initialised in declaration order.
os_error::os_error(uint32_t code, const char* place)
    : std::runtime_error(""), m_code(code), m_place(place ? place : ""), m_text(OsErrorText(code, m_place))
{}

const char* seh_error::Description(uint32_t code)
{
    switch (code) {
    case 0xC0000005u: return "Access violation";
    case 0x80000002u: return "Datatype misalignment";
    case 0x80000003u: return "Breakpoint";
    case 0x80000004u: return "Single step";
    case 0xC000008Cu: return "Array bounds exceeded";
    case 0xC000008Du: return "Flt denormal operand";
    case 0xC000008Eu: return "Flt divide by zero";
    case 0xC000008Fu: return "Flt inexact result";
    case 0xC0000090u: return "Flt invalid operation";
    case 0xC0000091u: return "Flt overflow";
    case 0xC0000092u: return "Flt stack check";
    case 0xC0000093u: return "Flt underflow";
    case 0xC0000094u: return "Int divide by zero";
    case 0xC0000095u: return "Int overflow";
    case 0xC0000096u: return "Priv instruction";
    case 0xC0000006u: return "In page error";
    case 0xC000001Du: return "Illegal instruction";
    case 0xC0000025u: return "Noncontinuable exception";
    case 0xC00000FDu: return "Stack overflow";
    case 0xC0000026u: return "Invalid disposition";
    case 0x80000001u: return "Guard page";
    case 0xC0000008u: return "Invalid handle";
    default: return "General exception";
    }
}

seh_error::seh_error(uint32_t code, uintptr_t address, bool writing, uintptr_t accessed)
    : std::runtime_error(Description(code)), m_code(code)
{
    m_text = std::string(Description(code)) + " at 0x" + Hex(address);
    if (code == kAccessViolation)
        m_text += std::string(" while ") + (writing ? "writing " : "reading ") + "location 0x" + Hex(accessed);
}

bool CKernel::NoThrow()
{
    return NoThrowSlot().Get() != nullptr;
}

void CKernel::SetNoThrow(bool on)
{
    // The stored pointer is only a flag and is not dereferenced; non-null means throwing is off.
    NoThrowSlot().Set(on ? reinterpret_cast<void*>(1) : nullptr);
}

bool CKernel::ReportError(uint32_t code, const char* place)
{
    if (!NoThrow())
        throw os_error(code, place);
    platform::SetLastError(code);
    return false;
}

// Throws whatever the thread's no-throw switch says, unlike ReportError.
void CKernel::ThrowException(uint32_t code, const char* place)
{
    throw os_error(code, place ? place : "CKernel::ThrowException");
}

bool CKernel::WaitHelper(int fd, short events, uint32_t timeoutMs, short& arrived, int cancelFd)
{
    using Clock = std::chrono::steady_clock;
    const bool forever = timeoutMs == 0xFFFFFFFFu;
    // Fixed once before the loop, so signals that interrupt poll cannot stretch the total wait.
    const auto deadline = Clock::now() + std::chrono::milliseconds(forever ? 0 : timeoutMs);
    arrived = 0;
    for (;;) {
        int wait = -1;
        if (!forever) {
            // Rounded up: with 0.4 ms left poll gets 1, whereas 0 would make it return at once,
            // before the deadline.
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
            wait = left > 0 ? static_cast<int>(std::min<long long>(left, 0x7FFFFFFF)) : 0;
        }
        // Both revents start at 0, so when poll is given only the first entry, the later tests on
        // the second still read 0.
        pollfd p[2] = {{fd, events, 0}, {cancelFd, POLLIN, 0}};
        const int n = poll(p, cancelFd >= 0 ? 2 : 1, wait);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return ReportError(platform::ErrorFromErrno(errno), "CKernel::WaitHelper");
        // A time-out, like a cancel, bypasses ReportError: it does not throw, and the last error
        // tells the caller which it was.
        if (n == 0) {
            platform::SetLastError(258);
            return false;
        }
        if ((p[0].revents | p[1].revents) & POLLNVAL)
            return ReportError(platform::ErrorFromErrno(EBADF), "CKernel::WaitHelper");
        // What has arrived is still taken; the next wait sees the cancel.
        if (p[0].revents == 0 && (p[1].revents & POLLIN)) {
            platform::SetLastError(kWaitAborted);
            return false;
        }
        // May also hold POLLERR or POLLHUP, which poll reports without being asked.
        arrived = p[0].revents;
        return true;
    }
}

uint32_t CKernel::RunThreadBody(ThreadRecord* record)
{
    platform::NameThisThread(record->name.c_str());
    try {
        record->result = record->function(record->argument);
    } catch (const std::exception& e) {
        record->exceptionText = e.what();
    } catch (...) {
        record->exceptionText = "Unknown exception";
    }
    // Runs on the failing thread outside the try block, so a reporter must not throw; the text it
    // gets is freed with the record just below.
    if (!record->exceptionText.empty())
        g_threadFailure.load()(record->exceptionText);
    const uint32_t result = record->result;
    delete record;
    return result;
}

std::thread CKernel::StartThread(uint32_t (*function)(void*), void* argument, const char* name)
{
    auto* record = new ThreadRecord;
    record->function = function;
    record->argument = argument;
    if (name)
        record->name = name;
    return std::thread([record] { RunThreadBody(record); });
}

void CKernel::SetThreadFailureReporter(ThreadFailureReporter reporter)
{
    // Null restores the default, so the pointer loaded in RunThreadBody is never null.
    g_threadFailure.store(reporter ? reporter : &DefaultThreadFailure);
}
