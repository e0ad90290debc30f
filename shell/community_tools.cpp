#include "shell/community_tools.h"

#include <fcntl.h>
#include <unistd.h>

#include "platform/sys/atomic_file.h"

bool BasicCommunityTools::CreateEmptyLog(const std::string& path)
{
    // Written whole or not at all: a half page would fail the next load.
    return platform::WriteFileAtomically(path, "<html><head><title>Hand History</title></head><body></body></html>\n",
                                         0600, platform::FileMode::KeepOld) == 0;
}

bool BasicCommunityTools::LoadLog(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}
