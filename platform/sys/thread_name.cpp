#include "platform/sys/thread_name.h"

#include <pthread.h>

#include <cstring>

namespace platform {

void NameThisThread(const char* name)
{
    if (!name || !*name)
        return;
    char kept[16] = {};
    std::strncpy(kept, name, sizeof kept - 1);
    // A name that cannot be set costs only the figures; the thread runs the same.
    (void)pthread_setname_np(pthread_self(), kept);
}

} // namespace platform
