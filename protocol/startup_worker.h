#pragma once
// The start-up worker: prepares the TLS library, runs the frame's start-up checks while the
// splash shows their progress, and last starts both connection threads unless the start has
// ended (an upgrade, a status notice). It reaches the frame only through StartupFrame.
#include <cstdint>
#include <thread>

#include "protocol/connection_frame.h"

// A thread that is started at most once.
class WorkerThread {
public:
    WorkerThread() = default;
    ~WorkerThread() { Join(); }
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    // Runs the function through the thread trampoline. A second start fails with the last
    // error 183 (already exists), as does a start after the first has ended.
    bool Start(uint32_t (*function)(void*), void* argument, const char* name = nullptr);
    bool IsStarted() const { return m_started; }
    void Join();
    void Detach();

private:
    std::thread m_thread;
    bool m_started = false;
};

// Starts the process-wide start-up worker once, with the frame as its argument.
bool StartStartupThread(StartupFrame& frame);
// True from StartStartupThread until the worker has done its last step.
bool IsStartupInProgress();
// Waits for the worker to end (at shutdown, once IsStartupInProgress is false).
void JoinStartupThread();
// Leaves a worker that did not end in time to end alone; what it uses must outlive it.
void DetachStartupThread();

// The worker's body (argument: the StartupFrame).
uint32_t StartupThreadProc(void* frame);

// The frame's start-up checks in order: settings, software version (an upgrade posts exit
// reason 1), network status (a notice posts reason 0), then the frame's start-up step on the
// GUI thread. A check that fails with an exception is logged and counts as unreachable: no
// upgrade, no notice, so the start goes on and the splash never hangs.
void RunStartupChecks(StartupFrame& frame);
