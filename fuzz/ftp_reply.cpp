// The FTP reply reader and the PASV parser on arbitrary bytes: every reply read is a valid
// code or reported as not one, the stream always moves on, and parsed ports are never 0. The
// first byte may lower the caps, so the paths past them are reached without 64 KB inputs.
#include <cstdint>

#include "framework/ftp_reply.h"
#include "framework/string_stream.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    // First byte: the real caps, or lines of 32 bytes to 2 KB and replies of eight lines' worth.
    const uint32_t capStep = data[0] & 7;
    const uint32_t maxLine = capStep == 0 ? kFtpMaxReplyLine : 16u << capStep;
    const uint32_t maxReply = capStep == 0 ? kFtpMaxReply : maxLine * 8;
    const TString text(reinterpret_cast<const char*>(data + 1), static_cast<uint32_t>(size - 1));
    TStringStream<char> in;
    in.str(text);
    for (size_t replies = 0; replies < size; ++replies) {
        TString last;
        const FtpReply reply = ReadFtpReply(in, last, maxLine, maxReply);
        if (reply.status == FtpReply::Status::kNoStream)
            break;
        if (reply.status == FtpReply::Status::kInvalid) {
            if (!in.good())
                break;
            continue; // the bad line was taken; read on
        }
        Check(reply.code >= 100 && reply.code <= 599);
        Check((reply.status == FtpReply::Status::kOk) == (reply.code < 400));
        Check(last.length() <= maxLine);
        InAddr host;
        SockPort port;
        if (ParsePasvReply(last, host, port))
            Check(port.HostOrder() != 0);
    }
    InAddr host;
    SockPort port;
    if (ParsePasvReply(text, host, port))
        Check(port.HostOrder() != 0);
    return 0;
}
