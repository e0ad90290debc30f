/*
 * Keeps one last-error code per thread, turns errno values into numeric codes, and turns codes
 * into English texts. A failing call hands its errno to SetLastErrorFromErrno, which looks the
 * code up in one table and stores it; GetLastError reads it back, and ErrorText finds the wording
 * in a second table. Both tables are constant and the stored code is thread-local, so no lock is
 * needed. Nothing here clears the code by itself: it stays until the thread sets another.
 */
#include "platform/sys/last_error.h"

#include <cerrno>
#include <cstring>

namespace platform {
namespace {

// A new thread starts at 0, and a code set on one thread is not seen on another, so it has to be
// read on the thread whose call failed.
thread_local uint32_t t_lastError = 0;

// The answer for an errno value with no row in kErrnoCodes. It is not 0, so an unmapped failure
// cannot pass for success.
constexpr uint32_t kGenFailure = 31;

struct ErrnoCode {
    int err;
    uint32_t code;
};

// Searched from the top, and the first match wins. Several errno values share a code, as EPERM,
// EACCES and EISDIR all give 5, so a code cannot be turned back into its errno. Socket calls get
// no treatment of their own: EINVAL gives 87 and EMFILE gives 4, although kTexts also has 10022
// and 10024. The EAGAIN row serves EWOULDBLOCK too, which is the same number on Linux.
constexpr ErrnoCode kErrnoCodes[] = {
    {0, 0},
    {EPERM, 5},
    {ENOENT, 2},
    {ESRCH, 2},
    {EINTR, 10004},
    {EIO, 31},
    {ENXIO, 21},
    {E2BIG, 87},
    {EBADF, 6},
    {ENOMEM, 8},
    {EACCES, 5},
    {EFAULT, 487},
    {EBUSY, 170},
    {EEXIST, 183},
    {EXDEV, 17},
    {ENOTDIR, 3},
    {EISDIR, 5},
    {EINVAL, 87},
    {ENFILE, 4},
    {EMFILE, 4},
    {EFBIG, 112},
    {ENOSPC, 112},
    {EROFS, 19},
    {EPIPE, 109},
    {ERANGE, 111},
    {ENAMETOOLONG, 206},
    {ENOTEMPTY, 145},
    {ENOSYS, 50},
    {ENODATA, 38},
    {ETIME, 258},
    {EOVERFLOW, 111},
    {ECANCELED, 995},
    {EAGAIN, 10035},
    {EINPROGRESS, 10036},
    {EALREADY, 10037},
    {ENOTSOCK, 10038},
    {EDESTADDRREQ, 10039},
    {EMSGSIZE, 10040},
    {EPROTOTYPE, 10041},
    {ENOPROTOOPT, 10042},
    {EPROTONOSUPPORT, 10043},
    {ESOCKTNOSUPPORT, 10044},
    {EOPNOTSUPP, 10045},
    {EPFNOSUPPORT, 10046},
    {EAFNOSUPPORT, 10047},
    {EADDRINUSE, 10048},
    {EADDRNOTAVAIL, 10049},
    {ENETDOWN, 10050},
    {ENETUNREACH, 10051},
    {ENETRESET, 10052},
    {ECONNABORTED, 10053},
    {ECONNRESET, 10054},
    {ENOBUFS, 10055},
    {EISCONN, 10056},
    {ENOTCONN, 10057},
    {ESHUTDOWN, 10058},
    {ETIMEDOUT, 10060},
    {ECONNREFUSED, 10061},
    {EHOSTDOWN, 10064},
    {EHOSTUNREACH, 10065},
};

struct CodeText {
    uint32_t code;
    const char* text;
};

// Every code that kErrnoCodes can yield has a row here; a new mapping needs one as well, or
// ErrorText falls back to its generic wording. Rows such as 11001 to 11004 come from no errno
// value and are reached when a caller sets the code directly. The lookup does not depend on the
// rows being sorted.
constexpr CodeText kTexts[] = {
    {0, "The operation completed successfully."},
    {2, "The system cannot find the file specified."},
    {3, "The system cannot find the path specified."},
    {4, "The system cannot open the file."},
    {5, "Access is denied."},
    {6, "The handle is invalid."},
    {8, "Not enough memory resources are available to process this command."},
    {13, "The data is invalid."},
    {17, "The system cannot move the file to a different disk drive."},
    {19, "The media is write protected."},
    {21, "The device is not ready."},
    {31, "A device attached to the system is not functioning."},
    {38, "Reached the end of the file."},
    {50, "The request is not supported."},
    {87, "The parameter is incorrect."},
    {109, "The pipe has been ended."},
    {111, "The file name is too long."},
    {112, "There is not enough space on the disk."},
    {122, "The data area passed to a system call is too small."},
    {145, "The directory is not empty."},
    {170, "The requested resource is in use."},
    {183, "Cannot create a file when that file already exists."},
    {206, "The filename or extension is too long."},
    {234, "More data is available."},
    {258, "The wait operation timed out."},
    {259, "No more data is available."},
    {487, "Attempt to access invalid address."},
    {995, "The I/O operation has been aborted."},
    {1009, "The configuration registry database is corrupt."},
    {1010, "The configuration registry key is invalid."},
    {1018, "Illegal operation attempted on a registry key that has been marked for deletion."},
    {1460, "This operation returned because the timeout period expired."},
    {10004, "A blocking operation was interrupted."},
    {10009, "The file handle supplied is not valid."},
    {10013, "An attempt was made to access a socket in a way forbidden by its access permissions."},
    {10014, "The system detected an invalid pointer address."},
    {10022, "An invalid argument was supplied."},
    {10024, "Too many open sockets."},
    {10035, "A non-blocking socket operation could not be completed immediately."},
    {10036, "A blocking operation is currently executing."},
    {10037, "An operation was attempted on a non-blocking socket that already had an operation in progress."},
    {10038, "An operation was attempted on something that is not a socket."},
    {10039, "A required address was omitted from an operation on a socket."},
    {10040, "A message sent on a datagram socket was larger than the internal message buffer."},
    {10041, "A protocol was specified that does not support the semantics of the socket type requested."},
    {10042, "An unknown, invalid, or unsupported option or level was specified."},
    {10043, "The requested protocol has not been configured into the system."},
    {10044, "The support for the specified socket type does not exist in this address family."},
    {10045, "The attempted operation is not supported for the type of object referenced."},
    {10046, "The protocol family has not been configured into the system."},
    {10047, "An address incompatible with the requested protocol was used."},
    {10048, "Only one usage of each socket address is normally permitted."},
    {10049, "The requested address is not valid in its context."},
    {10050, "A socket operation encountered a dead network."},
    {10051, "A socket operation was attempted to an unreachable network."},
    {10052, "The connection has been broken due to keep-alive activity."},
    {10053, "An established connection was aborted by the software in your host machine."},
    {10054, "An existing connection was forcibly closed by the remote host."},
    {10055, "No buffer space is available."},
    {10056, "A connect request was made on an already connected socket."},
    {10057, "The socket is not connected."},
    {10058, "The socket has been shut down."},
    {10060, "The connection attempt timed out."},
    {10061, "No connection could be made because the target machine actively refused it."},
    {10064, "The remote host is down."},
    {10065, "A socket operation was attempted to an unreachable host."},
    {11001, "No such host is known."},
    {11002, "A temporary failure occurred during host name resolution."},
    {11003, "A non-recoverable error occurred during a database lookup."},
    {11004, "The requested name is valid, but no data of the requested type was found."},
};

} // namespace

uint32_t GetLastError()
{
    return t_lastError;
}

void SetLastError(uint32_t code)
{
    t_lastError = code;
}

// Leaves the thread's last error alone. ECONNRESET gives 10054, and 0 matches the first row and
// stays 0.
uint32_t ErrorFromErrno(int err)
{
    for (const auto& e : kErrnoCodes)
        if (e.err == err)
            return e.code;
    return kGenFailure;
}

// The errno value comes in as an argument, so the caller should take it before another library
// call can overwrite it. Passing 0 stores 0 and so clears an earlier error.
uint32_t SetLastErrorFromErrno(int err)
{
    t_lastError = ErrorFromErrno(err);
    return t_lastError;
}

std::string ErrorText(uint32_t code)
{
    for (const auto& t : kTexts)
        if (t.code == code)
            return t.text;
    // Code 7 has no row, for example, and gives "Unknown error 7."
    return "Unknown error " + std::to_string(code) + ".";
}

// Built anew from kTexts on each call, in table order, so the list starts with 0, the success
// code.
std::vector<uint32_t> KnownErrorCodes()
{
    std::vector<uint32_t> codes;
    for (const auto& t : kTexts)
        codes.push_back(t.code);
    return codes;
}

} // namespace platform
