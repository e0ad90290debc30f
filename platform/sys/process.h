#pragma once
// Starting another program of the system (the client and the upgrader start each other):
// an argument vector, no shell, and a child that outlives us.
#include <string>
#include <vector>

namespace platform {

// Starts program (a path; not searched for) with the arguments that follow its name, in the
// working folder when one is given. The child runs in a session of its own with default
// signal handling (ours ignores SIGPIPE) and is reaped in the background. False, with error
// describing the cause, when it cannot be started.
bool StartDetached(const std::string& program, const std::vector<std::string>& arguments,
                   const std::string& workingFolder, std::string* error = nullptr);

} // namespace platform
