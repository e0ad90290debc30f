#include "shell/app_exit.h"

#include <atomic>

namespace {
std::atomic<bool> g_exiting{false};
}

bool IsAppExiting() { return g_exiting.load(); }
void SetAppExiting() { g_exiting.store(true); }
void ResetAppExitingForTesting() { g_exiting.store(false); }
