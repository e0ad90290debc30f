// The HTTP response reader on arbitrary bytes: it either fails with 503 "Socket error" and
// an empty body, or succeeds with a body within the cap. The caps of the body and of the header
// block can be lowered by the first byte, so the paths past them are reached without megabyte
// or 64 KB inputs.
#include <cstdint>

#include "framework/http_client.h"
#include "framework/string_stream.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    // First byte: the request's method and version, and the caps (the real ones, or bodies of
    // 64 bytes to 256 KB with header blocks of 512 bytes to 32 KB).
    const int32_t method = data[0] & 7;
    const uint32_t capStep = data[0] >> 5;
    const uint32_t maxBody = capStep == 0 ? HttpClient::kMaxBody : 16u << (2 * capStep);
    const uint32_t maxHeaderBlock = capStep == 0 ? HttpClient::kMaxHeaderBlock : 256u << capStep;
    const int32_t version = (data[0] & 8) ? HttpVersion::k11 : ((data[0] & 16) ? 900 : HttpVersion::k10);
    TStringStream<char> in;
    in.str(TString(reinterpret_cast<const char*>(data + 1), static_cast<uint32_t>(size - 1)));
    HttpResponse response;
    response.method = method;
    const HttpClient::Result result = HttpClient::ReadResponse(in, response, version, maxBody, maxHeaderBlock);
    if (result == HttpClient::Result::kFailed) {
        Check(response.status == 503);
        Check(response.body.empty());
    } else {
        Check(response.status >= 100 && response.status <= 999);
        Check(response.body.length() <= maxBody);
        Check(response.body.length() < size);
    }
    return 0;
}
