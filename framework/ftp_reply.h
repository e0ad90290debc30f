#pragma once
// FTP command words, error texts, the reply reader and the PASV reply parser.
#include <cstdint>
#include <iosfwd>

#include "framework/sock_addr.h"
#include "framework/tstring.h"

// Command numbers index this table (0 "USER" ... 20 "TYPE").
enum FtpCommand : int {
    kFtpUser = 0,
    kFtpPass = 1,
    kFtpAcct = 2,
    kFtpCdup = 3,
    kFtpCwd = 4,
    kFtpDele = 5,
    kFtpList = 6,
    kFtpNlst = 7,
    kFtpMkd = 8,
    kFtpNoop = 9,
    kFtpPasv = 10,
    kFtpPort = 11,
    kFtpPwd = 12,
    kFtpQuit = 13,
    kFtpRein = 14,
    kFtpRetr = 15,
    kFtpStor = 16,
    kFtpRmd = 17,
    kFtpStat = 18,
    kFtpSyst = 19,
    kFtpType = 20,
};
inline constexpr int kFtpCommandCount = 21;
extern const char* const FtpCommandNames[kFtpCommandCount];

namespace ftp_errors {
inline constexpr char kSocket[] = "Socket Error";
inline constexpr char kDataConnection[] = "Ftp Data connection Error";
inline constexpr char kActiveMode[] = "Active Feature not yet Supported";
inline constexpr char kInvalidStream[] = "Invalid Socket Stream";
inline constexpr char kFile[] = "File Error";
inline constexpr char kBadArgument[] = "Invalid Command Argument";
} // namespace ftp_errors

struct FtpReply {
    enum class Status {
        kOk, // 1xx, 2xx or 3xx
        kRefused, // 4xx or 5xx
        kInvalid, // not an FTP reply (bad code, broken multi-line form, too long)
        kNoStream, // the stream ended or failed first
    };
    Status status = Status::kNoStream;
    int code = 0;
};

inline constexpr uint32_t kFtpMaxReplyLine = 8192;
inline constexpr uint32_t kFtpMaxReply = 64u << 10;

// Reads one reply: a line "ddd text", or a multi-line reply from "ddd-" up to the line that
// starts with the same code and a blank (lines between may hold anything). lastLine gets
// the reply's last line without its line end. The caps are lowered only by tests and the
// fuzzer, which reach their paths with small inputs that way.
FtpReply ReadFtpReply(std::istream& in, TString& lastLine, uint32_t maxLine = kFtpMaxReplyLine,
                      uint32_t maxReply = kFtpMaxReply);

// The address in a PASV reply: the six numbers between the first '(' and the next ')',
// each 0-255, with a port of 1-65535.
[[nodiscard]] bool ParsePasvReply(const TString& reply, InAddr& host, SockPort& port);
