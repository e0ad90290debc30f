#pragma once
// Threads of ours carry a name, so that the system's per-thread figures (top -H, /proc) tell
// them from the main thread.
namespace platform {

// Names the calling thread; the system keeps the first 15 bytes.
void NameThisThread(const char* name);

} // namespace platform
