#pragma once
// The per-thread last-error value. Codes keep the numeric values that the system's code
// compares (10035 would block, 10054 reset, 10060 timed out, 10061 refused, 11001 host not
// found, 38 end of file, 111 buffer overflow, 183 already exists, 258 wait timeout, ...).
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

uint32_t GetLastError();
void SetLastError(uint32_t code);

// Maps an errno value to the code above (unknown values map to a generic failure code).
uint32_t ErrorFromErrno(int err);
// Sets the last error from errno and returns it.
uint32_t SetLastErrorFromErrno(int err);

// The message text for a code ("" never: unknown codes get a generic text with the number).
std::string ErrorText(uint32_t code);

// Every code that has a text of its own.
std::vector<uint32_t> KnownErrorCodes();

} // namespace platform
