#pragma once
// A small blocking HTTP client: one transaction holds the options, request, response and
// connection of one server. A response counts only when it arrived whole: a cut, stalled or
// over-long one leaves status 503 "Socket error" and an empty body.
#include <cstdint>
#include <iosfwd>
#include <memory>

#include "framework/http_message.h"
#include "framework/sock_stream.h"

class HttpTransaction {
public:
    HttpTransaction();
    ~HttpTransaction();
    HttpTransaction(const HttpTransaction&) = delete;
    HttpTransaction& operator=(const HttpTransaction&) = delete;

    // Created on first use.
    HttpOptions& Options();
    HttpRequest& Request();
    HttpResponse& Response();
    bool HasRequest() const { return m_request != nullptr; }

    // Fills in the version, "Host", "Content-Length", "Connection" and, for POST,
    // "Content-Type" (replacing what is there), and marks the request prepared (status 200).
    bool PrepareRequest();
    // Prepares the request unless the caller built it (status 0), writes it and reads the
    // response; false at the first step that fails. A GET or HEAD on a kept connection that
    // the server has closed goes once more on a new one.
    bool Execute();

    bool IsConnected() const { return m_connected != 0; }
    // Resolves the host on first use and connects with the options' time-outs.
    bool Connect();
    void Disconnect();
    CSockStream* Stream() { return m_stream.get(); }

private:
    enum class Reply { kArrived, kClosedUnanswered, kFailed };
    // Waits for the first byte of the reply.
    Reply AwaitReply();

    // Destroyed in reverse: the stream first, the options last.
    std::unique_ptr<HttpOptions> m_options;
    std::unique_ptr<HttpRequest> m_request;
    std::unique_ptr<HttpResponse> m_response;
    std::unique_ptr<CSockStream> m_stream;
    int32_t m_connected = 0; // the connection mode it was made with
};

class HttpClient {
public:
    static constexpr uint32_t kMaxBody = 1u << 20;
    static constexpr uint32_t kMaxHeaderBlock = 64u << 10;
    static constexpr uint32_t kPiece = 4096;

    enum class Result {
        kComplete, // the whole response, the connection may go on
        kEndedWithClose, // the body ran to the peer's orderly close
        kFailed,
    };

    // Reads the transaction's response (presetting 503 "Socket error"); false when the
    // stream fails before the whole response has come. The connection is dropped after a
    // failure, after a body read to the close, and when either side asked to close.
    static bool Transact(HttpTransaction& transaction);

    // The response reader on any stream; response.method must be set. On failure the
    // status is 503 "Socket error" and the body is empty. On a socket stream only the
    // peer's orderly close ends a body that has no length; anywhere else the end of the
    // input does. The caps are lowered only by tests and the fuzzer, which reach their paths
    // with small inputs that way.
    static Result ReadResponse(std::istream& in, HttpResponse& response, int32_t requestVersion,
                               uint32_t maxBody = kMaxBody, uint32_t maxHeaderBlock = kMaxHeaderBlock);
};
