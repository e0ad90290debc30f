/*
 * Starts a program with posix_spawn in a new session and leaves a detached thread waiting for it
 * to end. The argument list, file actions and signal attributes are prepared first and released
 * right after the spawn, whether or not it worked.
 */
#include "platform/sys/process.h"

#include "platform/sys/thread_name.h"

#include <csignal>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <system_error>
#include <thread>

extern char** environ;

namespace platform {

bool StartDetached(const std::string& program, const std::vector<std::string>& arguments,
                   const std::string& workingFolder, std::string* error)
{
    std::vector<char*> argv;
    // The pointers borrow from program and arguments, which outlive the spawn; the casts only suit
    // its signature, as it does not write to the strings.
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
    if (!workingFolder.empty())
        posix_spawn_file_actions_addchdir_np(&actions, workingFolder.c_str());
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    // An empty mask, because a child otherwise inherits the signals blocked in the calling thread.
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

    pid_t pid = -1;
    const int rc = posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        // posix_spawn returns the error number itself instead of setting errno.
        if (error)
            *error = std::strerror(rc);
        return false;
    }
    // Reaped when it ends, so it never lingers as a zombie while we run. The program has
    // started either way: without a thread to spare it stays a zombie until we exit.
    try {
        // The pid is copied, since this function returns before the child ends.
        std::thread([pid] {
            NameThisThread("child reaper");
            int status = 0;
            while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
        }).detach();
    } catch (const std::system_error&) {}
    return true;
}

} // namespace platform
