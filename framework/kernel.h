#pragma once
// The framework's error convention for failed system calls, its exception types, the
// per-thread no-throw switch and the trampoline every worker thread runs in.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <thread>

// A failed system call: the last-error code and the operation that failed.
class os_error : public std::runtime_error {
public:
    os_error(uint32_t code, const char* place);
    uint32_t code() const noexcept { return m_code; }
    const std::string& place() const noexcept { return m_place; }
    // place "\r\n" "OS Status Code #<code>" "\r\n" <message text, at most 160 characters>
    const char* what() const noexcept override { return m_text.c_str(); }

private:
    uint32_t m_code;
    std::string m_place;
    std::string m_text;
};

// A hardware exception as an object. Only the type exists here: a memory fault ends the
// process on this platform, nothing turns signals into exceptions.
class seh_error : public std::runtime_error {
public:
    static constexpr uint32_t kAccessViolation = 0xC0000005u;
    seh_error(uint32_t code, uintptr_t address, bool writing = false, uintptr_t accessed = 0);
    uint32_t code() const noexcept { return m_code; }
    const char* what() const noexcept override { return m_text.c_str(); }
    static const char* Description(uint32_t code);

private:
    uint32_t m_code;
    std::string m_text;
};

// What the trampoline gets: the function, its argument and, when it is done, the result
// (0xFFFFFFFF until the function returns) and the text of an exception that ended it.
struct ThreadRecord {
    uint32_t (*function)(void*) = nullptr;
    void* argument = nullptr;
    uint32_t reserved[3] = {0, 0, 0};
    uint32_t result = 0xFFFFFFFFu;
    std::string exceptionText;
    std::string name; // the thread's name, none when empty
};

class CKernel {
public:
    // The last error of a wait that its cancel descriptor ended.
    static constexpr uint32_t kWaitAborted = 995;

    // Throws os_error unless this thread has switched throwing off; then sets the last
    // error to the code and returns false.
    static bool ReportError(uint32_t code, const char* place);
    [[noreturn]] static void ThrowException(uint32_t code, const char* place = nullptr);

    // The calling thread's no-throw switch (off on every new thread).
    static bool NoThrow();
    static void SetNoThrow(bool on);

    // Waits up to timeoutMs (0xFFFFFFFF: no limit) for any of the poll events on fd and
    // stores those that arrived. False on time-out; a failed wait goes through ReportError
    // with "CKernel::WaitHelper". Interrupted waits resume with the time that is left.
    // A cancel descriptor (-1: none) that turns readable ends the wait with false and the
    // last error 995 (aborted).
    static bool WaitHelper(int fd, short events, uint32_t timeoutMs, short& arrived, int cancelFd = -1);

    // The trampoline: runs the record's function, catching whatever it throws so that a
    // failing thread never takes the process down; frees the record; returns the result.
    static uint32_t RunThreadBody(ThreadRecord* record);
    // Starts a thread through the trampoline, named as given (the system keeps 15 bytes).
    static std::thread StartThread(uint32_t (*function)(void*), void* argument, const char* name = nullptr);

    // Where the text of an exception that ended a thread goes (default: stderr).
    using ThreadFailureReporter = void (*)(const std::string& text);
    static void SetThreadFailureReporter(ThreadFailureReporter reporter);
};
