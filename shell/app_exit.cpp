#include "shell/app_exit.h"

#include <atomic>

#include "framework/event.h"

namespace {
std::atomic<bool> g_exiting{false};

// Never destroyed: a worker may still look at it while the process ends.
CEvtM& ExitEvent()
{
    static CEvtM* event = new CEvtM;
    return *event;
}
} // namespace

bool IsAppExiting()
{
    return g_exiting.load();
}
void SetAppExiting()
{
    g_exiting.store(true);
    ExitEvent().Set();
}
const CEvtM& AppExitEvent()
{
    return ExitEvent();
}
void ResetAppExitingForTesting()
{
    ExitEvent().Reset();
    g_exiting.store(false);
}
