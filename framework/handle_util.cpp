/*
 * Closes file descriptors above 0, so descriptor 0 is treated as none.
 */
#include "framework/handle_util.h"

#include <unistd.h>

bool CloseHandleIfValid(int handle)
{
    return handle > 0 && ::close(handle) == 0;
}

void CloseHeldHandle(int& holder)
{
    if (holder > 0) {
        ::close(holder);
        holder = 0;
    }
}
