#pragma once
// The options, request and response of one HTTP transaction.
#include <cstdint>

#include "framework/dict.h"
#include "framework/http_headers.h"
#include "framework/sock_addr.h"
#include "framework/tstring.h"

class CEvtM;
class HttpTransaction;

struct HttpOptions {
    static constexpr int32_t kModeClose = 1; // "Connection: Close"
    static constexpr int32_t kModeKeepClose = 2; // "Connection: Keep-Close"

    TString host; // "name" or "name:port"; port 80 when none is given
    int32_t version = HttpVersion::k10;
    int32_t connectionMode = kModeClose;
    int32_t count = 3; // carried, not read
    int32_t receiveBufferSize = 10240; // carried, not read
    // Connect and receive take the first, send the second.
    uint32_t timeouts[3] = {30000, 30000, 30000};
    SockAddr server;
    bool resolved = false;
    const CEvtM* cancel = nullptr; // once signalled, every wait of the connection ends
};

struct HttpRequest {
    int32_t version = 0;
    int32_t status = 0; // 0: built by the caller and written as it stands
    int32_t method = kHttpNone;
    TString target;
    CDeck headers{CDict::kUnique};
    TString body;

    // Connects the transaction when needed and writes the request line, the headers and
    // the body. False when the connection cannot be made, a header cannot be written as it
    // stands (nothing is sent then), or sending fails.
    bool Write(HttpTransaction& transaction) const;
};

struct HttpResponse {
    static constexpr int32_t kSocketErrorStatus = 503;
    static constexpr const char* kSocketErrorReason = "Socket error";

    int32_t version = 0;
    int32_t status = 0;
    TString reason;
    int32_t method = kHttpNone;
    CDeck headers{CDict::kDuplicates};
    CDeck trailers{CDict::kDuplicates}; // after a chunked body
    TString body;
};
