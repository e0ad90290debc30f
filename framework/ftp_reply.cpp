/*
 * Turns what an FTP server sends on the control connection into checked values. ReadFtpReply takes
 * a whole reply off the stream, over several lines if need be, and sorts it by its three-digit
 * code; ParsePasvReply picks the data address out of a reply's text. No state is kept between
 * calls, but a reply found invalid may be only partly read, so the caller should not read on from
 * that stream.
 */
#include "framework/ftp_reply.h"

#include <arpa/inet.h>
#include <istream>

#include "framework/line_reader.h"

// The order must follow FtpCommand, whose values index this array. A word left out would shift
// those after it and leave a null pointer at the end.
const char* const FtpCommandNames[kFtpCommandCount] = {
    "USER", "PASS", "ACCT", "CDUP", "CWD",  "DELE", "LIST", "NLST", "MKD",  "NOOP", "PASV",
    "PORT", "PWD",  "QUIT", "REIN", "RETR", "STOR", "RMD",  "STAT", "SYST", "TYPE",
};

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The code of a reply's first line, or -1 when it does not start with three digits (the
// first 1-5) followed by a blank, a '-' or nothing.
int LeadingCode(const TString& line)
{
    if (line.length() < 3 || !IsDigit(line[0]) || !IsDigit(line[1]) || !IsDigit(line[2]))
        return -1;
    if (line[0] < '1' || line[0] > '5')
        return -1;
    if (line.length() > 3 && line[3] != ' ' && line[3] != '-')
        return -1;
    return (line[0] - '0') * 100 + (line[1] - '0') * 10 + (line[2] - '0');
}

// The last line of a multi-line reply: the same three digits, then a blank or nothing.
bool EndsReply(const TString& line, const TString& first)
{
    return line.length() >= 3 && line[0] == first[0] && line[1] == first[1] && line[2] == first[2] &&
           (line.length() == 3 || line[3] == ' ');
}

} // namespace

FtpReply ReadFtpReply(std::istream& in, TString& lastLine, uint32_t maxLine, uint32_t maxReply)
{
    FtpReply reply;
    lastLine.Clear();
    TString first;
    ReadUntil(first, in, kLineCrLf, maxLine);
    if (in.fail()) {
        reply.status = LineOverLimit(in) ? FtpReply::Status::kInvalid : FtpReply::Status::kNoStream;
        return reply;
    }
    lastLine = first;
    reply.code = LeadingCode(first);
    if (reply.code < 0) {
        reply.code = 0;
        reply.status = FtpReply::Status::kInvalid;
        return reply;
    }
    if (first.length() > 3 && first[3] == '-') {
        // Counts the text without line ends, in 64 bits so that the sum cannot wrap before the cap
        // is tested.
        uint64_t total = first.length();
        for (;;) {
            TString line;
            ReadUntil(line, in, kLineCrLf, maxLine);
            if (in.fail()) {
                reply.status = LineOverLimit(in) ? FtpReply::Status::kInvalid : FtpReply::Status::kNoStream;
                return reply;
            }
            lastLine = line;
            total += line.length();
            if (total > maxReply) {
                reply.status = FtpReply::Status::kInvalid;
                return reply;
            }
            // Inside a reply that began with "226-", a line "226-more" does not end it; "226"
            // alone or followed by a blank does.
            if (EndsReply(line, first))
                break;
        }
    }
    reply.status = reply.code < 400 ? FtpReply::Status::kOk : FtpReply::Status::kRefused;
    return reply;
}

bool ParsePasvReply(const TString& reply, InAddr& host, SockPort& port)
{
    const uint32_t open = reply.FindChar('(');
    if (open == TString::npos)
        return false;
    const uint32_t close = reply.FindChar(')', open + 1);
    if (close == TString::npos)
        return false;
    uint32_t numbers[6];
    int count = 0;
    uint32_t pos = open + 1;
    while (count < 6) {
        while (pos < close && reply[pos] == ' ')
            ++pos;
        uint32_t value = 0;
        uint32_t digits = 0;
        for (; pos < close && IsDigit(reply[pos]); ++pos) {
            value = value * 10 + static_cast<uint32_t>(reply[pos] - '0');
            // Stopping at the fourth digit keeps value far from overflow until the test against
            // 255, and turns down "0001" too.
            if (++digits > 3)
                return false;
        }
        while (pos < close && reply[pos] == ' ')
            ++pos;
        if (digits == 0 || value > 255)
            return false;
        numbers[count++] = value;
        if (count < 6) {
            if (pos >= close || reply[pos] != ',')
                return false;
            ++pos;
        }
    }
    if (pos != close)
        return false;
    // High byte first: 19,137 gives 19 * 256 + 137 = 5001. With both at most 255, the port fits 16
    // bits.
    const uint32_t p = numbers[4] * 256 + numbers[5];
    if (p == 0)
        return false;
    // The outputs are written only from here on, after every check, so a rejected reply leaves the
    // caller's values alone.
    host.value = htonl((numbers[0] << 24) | (numbers[1] << 16) | (numbers[2] << 8) | numbers[3]);
    port = SockPort::FromHost(static_cast<uint16_t>(p));
    return true;
}
