/*
 * Sends HTTP requests over a blocking socket stream and reads the replies within size caps.
 * Execute() prepares the request and has it write itself, connecting on demand; Transact() then
 * lets ReadResponse() parse the status line, headers and body from the same stream. A failed read
 * puts the response back to the socket-error status with an empty body, and the connection is
 * dropped with it. The body readers work on the stream buffer directly and tell a close from a
 * time-out by the last system error, so that error has to be read before another call can replace
 * it.
 */
#include "framework/http_client.h"

#include <algorithm>
#include <istream>
#include <ostream>
#include <strings.h>

#include "framework/line_reader.h"
#include "platform/sys/hex_digit.h"
#include "platform/sys/last_error.h"

namespace {

using Traits = std::char_traits<char>;
constexpr uint32_t kPeerClosed = 10057;
constexpr uint32_t kMaxStatusLine = 8192;
constexpr uint32_t kMaxChunkLine = 1024;
constexpr uint32_t kConnectionReset = 10054;
constexpr int32_t kSwitchingProtocols = 101;
constexpr uint32_t kMaxInterimReplies = 16;

// strcasecmp() stops at the first NUL, so the length comparison is what refuses a value such as
// "close" followed by a NUL and more text.
bool EqualsNoCase(const TString& a, const char* b)
{
    return strcasecmp(a.c_str(), b) == 0 && std::char_traits<char>::length(b) == a.length();
}

bool HeaderIs(const CDeck& set, const char* name, const char* value)
{
    TString v;
    return set.Get(TString(name), v) && EqualsNoCase(v, value);
}

// On a socket only the peer's orderly close is the end of the data; a time-out or a reset
// is a failure. Other streams end where their text does.
bool EndIsOrderly(std::istream& in)
{
    if (dynamic_cast<CSockStreamBuf*>(in.rdbuf()) != nullptr)
        return platform::GetLastError() == kPeerClosed;
    return true;
}

enum class Piece { kData, kEnded, kBroken };

// Appends what has come, at most max bytes, waiting once when nothing is there.
Piece ReadPiece(std::istream& in, TString& body, uint32_t max)
{
    std::streambuf* sb = in.rdbuf();
    if (!in.good() || sb == nullptr)
        return Piece::kBroken;
    try {
        // sgetc() refills an empty buffer, which may block, but takes nothing out. EndIsOrderly()
        // must follow directly, while the last error still belongs to this read.
        if (Traits::eq_int_type(sb->sgetc(), Traits::eof()))
            return EndIsOrderly(in) ? Piece::kEnded : Piece::kBroken;
        // After the peek one byte is certain, even if in_avail() reports 0 or less. Asking only
        // for what is ready keeps sgetn() from blocking for a full piece: with 300 bytes buffered
        // and max 4096, 300 are taken.
        const std::streamsize ready = std::max<std::streamsize>(sb->in_avail(), 1);
        char buf[HttpClient::kPiece];
        const std::streamsize want = std::min<std::streamsize>({ready, max, std::streamsize(sizeof buf)});
        const std::streamsize got = sb->sgetn(buf, want);
        // max must be above 0, as a request for 0 bytes would end here as a broken stream. Both
        // callers keep to that.
        if (got <= 0)
            return Piece::kBroken;
        body.Append(buf, static_cast<uint32_t>(got));
        return Piece::kData;
    } catch (...) {
        in.setstate(std::ios_base::badbit);
        return Piece::kBroken;
    }
}

// Grows body by exactly count bytes: with 1000 held and count 5000 the target is 6000, reached in
// pieces of at most 4096. An orderly end before the target is a failure too, and the bytes
// appended so far are left for the caller to clear. A count of 0 succeeds without touching the
// stream.
bool ReadExactly(std::istream& in, TString& body, uint32_t count)
{
    const uint32_t target = body.length() + count;
    while (body.length() < target) {
        if (ReadPiece(in, body, std::min(HttpClient::kPiece, target - body.length())) != Piece::kData)
            return false;
    }
    return true;
}

// Strict decimal: digits only, no sign, at most max.
bool ParseLength(const TString& text, uint32_t max, uint32_t& out)
{
    if (text.empty())
        return false;
    uint64_t value = 0;
    for (uint32_t i = 0; i < text.length(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + static_cast<uint64_t>(c - '0');
        // Checking after each digit keeps value within 32 bits, so the next multiplication cannot
        // overflow 64 bits however many digits follow. With max 1048576, "1048577" is refused at
        // its last digit.
        if (value > max)
            return false;
    }
    out = static_cast<uint32_t>(value);
    return true;
}

// The size of a chunk-size line: hexadecimal digits, then blanks or a ';' and extensions.
bool ParseChunkSize(const TString& line, uint32_t max, uint32_t& out)
{
    uint64_t value = 0;
    uint32_t i = 0;
    // "1A;x=1" gives 1, then 1 * 16 + 10 = 26; the extension is ignored.
    for (; i < line.length() && platform::HexDigit(line[i]) >= 0; ++i) {
        value = value * 16 + static_cast<uint64_t>(platform::HexDigit(line[i]));
        if (value > max)
            return false;
    }
    // Without this an empty line would pass as size 0 and end the body early.
    if (i == 0)
        return false;
    while (i < line.length() && (line[i] == ' ' || line[i] == '\t'))
        ++i;
    if (i < line.length() && line[i] != ';')
        return false;
    out = static_cast<uint32_t>(value);
    return true;
}

// "HTTP/x.y", a blank, three digits, then a blank and the reason or nothing.
bool ParseStatusLine(const TString& line, HttpResponse& response)
{
    // "HTTP/1.1 404 Not Found" yields version 1001, status 404 and reason "Not Found".
    const uint32_t blank = line.FindChar(' ');
    if (blank == TString::npos)
        return false;
    const int32_t version = HttpVersion::Parse(line.Substr(0, blank));
    if (version < HttpVersion::k10)
        return false;
    uint32_t pos = blank;
    while (pos < line.length() && line[pos] == ' ')
        ++pos;
    int32_t status = 0;
    for (int i = 0; i < 3; ++i, ++pos) {
        if (pos >= line.length() || line[pos] < '0' || line[pos] > '9')
            return false;
        status = status * 10 + (line[pos] - '0');
    }
    if (pos < line.length() && line[pos] != ' ')
        return false;
    if (status < 100)
        return false;
    while (pos < line.length() && line[pos] == ' ')
        ++pos;
    // The response is touched only after the whole line has passed, so a refused line leaves these
    // fields as they were.
    response.version = version;
    response.status = status;
    response.reason = line.Substr(pos);
    return true;
}

bool ReadChunked(std::istream& in, HttpResponse& response, uint32_t maxBody, uint32_t maxHeaderBlock)
{
    for (;;) {
        TString line;
        ReadUntil(line, in, kLineCrLf, kMaxChunkLine);
        uint32_t size = 0;
        if (in.fail() || !ParseChunkSize(line, maxBody, size))
            return false;
        if (size == 0)
            break;
        // The body never exceeds maxBody, so this subtraction cannot wrap, while adding the size
        // to the length could under a large cap. With maxBody 100 and 90 bytes held, a chunk of 11
        // fails against the 10 left.
        if (size > maxBody - response.body.length())
            return false;
        if (!ReadExactly(in, response.body, size))
            return false;
        // The line end must follow the chunk's data at once. Other bytes here mean that size and
        // data disagree, and the next size line would be read from the wrong place.
        ReadUntil(line, in, kLineCrLf, 1);
        if (in.fail() || !line.empty())
            return false;
    }
    // Trailers go into their own set: the response headers stay as they came.
    return HttpHeaders::Read(in, response.trailers, kLineCrLfFold, HttpHeaders::kNameCanonical, maxHeaderBlock) ==
           HttpHeaders::Result::kEnded;
}

} // namespace

// ---- HttpRequest ----

bool HttpRequest::Write(HttpTransaction& transaction) const
{
    // Headers and target are checked before connecting, so a request that cannot be written
    // neither opens a connection nor sends a first part.
    if (!HttpHeaders::IsWritable(headers))
        return false;
    // A line end inside the target would cut the request line short and turn the remainder into
    // header lines.
    for (uint32_t i = 0; i < target.length(); ++i) {
        if (target[i] == '\r' || target[i] == '\n' || target[i] == '\0')
            return false;
    }
    if (!transaction.IsConnected() && !transaction.Connect())
        return false;
    CSockStream& out = *transaction.Stream();
    const char* word = HttpMethodName(method);
    out.write(word, static_cast<std::streamsize>(Traits::length(word)));
    out.put(' ');
    out.write(target.c_str(), target.length());
    if (version > 900) {
        const TString v = HttpVersion::Format(version);
        out.put(' ');
        out.write(v.c_str(), v.length());
        out.write("\r\n", 2);
        HttpHeaders::Write(out, headers);
    } else {
        out.write("\r\n", 2); // the simple form still ends its line
    }
    out.write(body.c_str(), body.length());
    out.flush();
    // Part of the request may already have gone out, so the connection cannot carry another one.
    if (!out.good()) {
        transaction.Disconnect();
        return false;
    }
    return true;
}

// ---- HttpTransaction ----

HttpTransaction::HttpTransaction() = default;
HttpTransaction::~HttpTransaction() = default;

HttpOptions& HttpTransaction::Options()
{
    if (!m_options)
        m_options = std::make_unique<HttpOptions>();
    return *m_options;
}

HttpRequest& HttpTransaction::Request()
{
    if (!m_request)
        m_request = std::make_unique<HttpRequest>();
    return *m_request;
}

HttpResponse& HttpTransaction::Response()
{
    if (!m_response)
        m_response = std::make_unique<HttpResponse>();
    return *m_response;
}

bool HttpTransaction::PrepareRequest()
{
    HttpOptions& options = Options();
    HttpRequest& request = Request();
    // Version 0 counts as unset, and a version above the one in the options is lowered to it; a
    // lower one stays.
    if (request.version == 0 || request.version > options.version)
        request.version = options.version;
    request.headers.Set(TString(http_names::kHost), options.host);
    request.headers.Set(TString(http_names::kContentLength),
                        TString::FromInt(static_cast<int32_t>(request.body.length())));
    request.headers.Set(
        TString(http_names::kConnection),
        TString(options.connectionMode == HttpOptions::kModeKeepClose ? http_names::kKeepClose : http_names::kClose));
    if (request.method == kHttpPost)
        request.headers.Set(TString(http_names::kContentType), TString(http_names::kFormUrlEncoded));
    // Execute() prepares again whenever this is not 0, so on a reused transaction "Host" and
    // "Content-Length" follow the current options and body. A request left at 0 goes out as the
    // caller built it.
    request.status = 200;
    return true;
}

bool HttpTransaction::Execute()
{
    if (!HasRequest() || Request().status != 0)
        PrepareRequest();
    const HttpRequest& request = Request();
    // A kept connection may have been closed by the server while it sat idle; that shows
    // before any byte of the reply, and a request that changes nothing may then go again,
    // once, on a new connection.
    const bool retry = IsConnected() && (request.method == kHttpGet || request.method == kHttpHead);
    if (!request.Write(*this)) {
        if (!retry)
            return false;
    } else if (!retry || AwaitReply() != Reply::kClosedUnanswered) {
        // Also reached after kFailed: the failbit set by AwaitReply() then makes Transact() give
        // up without reading.
        return HttpClient::Transact(*this);
    }
    // Dropping the old connection first is what makes Write() open a new one. This second attempt
    // is the last.
    Disconnect();
    return request.Write(*this) && HttpClient::Transact(*this);
}

HttpTransaction::Reply HttpTransaction::AwaitReply()
{
    std::streambuf* in = m_stream ? m_stream->rdbuf() : nullptr;
    if (in == nullptr)
        return Reply::kFailed;
    bool ended = false;
    try {
        // The byte is only peeked at, so ReadResponse() still finds the whole reply.
        if (!Traits::eq_int_type(in->sgetc(), Traits::eof()))
            return Reply::kArrived;
        ended = true;
    } catch (...) {}
    const uint32_t error = platform::GetLastError();
    // An exception leaves ended false, so its error code is not taken for a close. Only
    // kClosedUnanswered lets Execute() send the request again.
    if (ended && (error == kPeerClosed || error == kConnectionReset))
        return Reply::kClosedUnanswered;
    // Timed out: the reader must not wait a second time.
    m_stream->setstate(std::ios_base::failbit);
    return Reply::kFailed;
}

bool HttpTransaction::Connect()
{
    SockLib::Startup();
    HttpOptions& options = Options();
    // Later connects reuse the address for as long as resolved stays set, without another look-up.
    if (!options.resolved) {
        uint32_t hostLength = 0;
        SockPort port;
        if (!SockLib::SplitHostPort(options.host.c_str(), static_cast<int32_t>(options.host.length()), hostLength, port,
                                    SockPort::FromHost(80)))
            return false;
        const TString name(options.host.c_str(), hostLength);
        if (port.value == 0 || !options.server.Resolve(name.c_str(), port))
            return false;
        options.resolved = true;
    }
    auto sock = std::make_unique<CSockClient>(options.timeouts[0], options.timeouts[1], options.timeouts[0]);
    sock->SetPeer(options.server);
    sock->SetCancelEvent(options.cancel);
    if (!sock->Connect())
        return false;
    m_stream = std::make_unique<CSockStream>(sock.release(), true);
    // IsConnected() takes 0 for no connection, so an unset mode is recorded as kModeClose.
    m_connected = options.connectionMode ? options.connectionMode : HttpOptions::kModeClose;
    return true;
}

// Options, request and response survive, which lets Execute() send the same request again.
void HttpTransaction::Disconnect()
{
    m_stream.reset();
    m_connected = 0;
}

// ---- HttpClient ----

HttpClient::Result HttpClient::ReadResponse(std::istream& in, HttpResponse& response, int32_t requestVersion,
                                            uint32_t maxBody, uint32_t maxHeaderBlock)
{
    // Everything from an earlier exchange is reset except method, which the HEAD check below
    // needs.
    response.version = 0;
    response.status = HttpResponse::kSocketErrorStatus;
    response.reason = HttpResponse::kSocketErrorReason;
    response.headers.Clear();
    response.trailers.Clear();
    response.body.Clear();
    // Needed even though the values were preset: a parsed status line or a partial body may have
    // replaced them by the time a step fails.
    const auto fail = [&response] {
        response.status = HttpResponse::kSocketErrorStatus;
        response.reason = HttpResponse::kSocketErrorReason;
        response.body.Clear();
        return Result::kFailed;
    };
    if (!in.good())
        return fail();

    // The headers are empty and the version stays 0 on this path, so the body is read to the end
    // of the input and Transact() closes the connection.
    if (requestVersion < HttpVersion::k10) {
        response.status = 200; // a simple response: no status line, no headers
        response.reason = "Old";
    } else {
        // Interim replies ("100 Continue", "103 Early Hints") carry no body and precede the
        // real one. A switch of protocol was never asked for: the reply is not understood.
        for (uint32_t interim = 0;; ++interim) {
            TString line;
            ReadUntil(line, in, kLineCrLf, kMaxStatusLine);
            if (in.fail() || !ParseStatusLine(line, response))
                return fail();
            if (HttpHeaders::Read(in, response.headers, kLineCrLfFold, HttpHeaders::kNameCanonical, maxHeaderBlock) !=
                HttpHeaders::Result::kEnded)
                return fail();
            if (response.status >= 200)
                break;
            // interim counts from 0, so 16 interim replies are accepted and a 17th fails.
            if (response.status == kSwitchingProtocols || interim == kMaxInterimReplies)
                return fail();
        }
    }

    const int32_t status = response.status;
    // These replies have no body even when they carry a "Content-Length"; trying to read one would
    // wait for bytes that never come.
    if (response.method == kHttpHead || status == 204 || status == 304)
        return Result::kComplete;

    // Tested before "Content-Length", so the chunk sizes decide where the body ends when both
    // headers are present.
    if (HeaderIs(response.headers, http_names::kTransferEncoding, http_names::kChunked))
        return ReadChunked(in, response, maxBody, maxHeaderBlock) ? Result::kComplete : fail();

    TString length;
    if (response.headers.Get(TString(http_names::kContentLength), length)) {
        // Every copy must agree: two different lengths leave the body's end unknown.
        for (const auto& it : response.headers.Order()) {
            // The copies are compared as text, so "10" and "010" already count as different.
            if (it->first == TString(http_names::kContentLength) && !(it->second == length))
                return fail();
        }
        uint32_t count = 0;
        if (!ParseLength(length, maxBody, count) || !ReadExactly(in, response.body, count))
            return fail();
        return Result::kComplete;
    }

    // With no length given, the body runs to the end of the input. The cap is tested after each
    // append, so the body can pass maxBody by at most one piece before the read fails.
    for (;;) {
        switch (ReadPiece(in, response.body, kPiece)) {
        case Piece::kData:
            if (response.body.length() > maxBody)
                return fail();
            break;
        case Piece::kEnded: return Result::kEndedWithClose;
        case Piece::kBroken: return fail();
        }
    }
}

bool HttpClient::Transact(HttpTransaction& transaction)
{
    HttpRequest& request = transaction.Request();
    HttpResponse& response = transaction.Response();
    response.status = HttpResponse::kSocketErrorStatus;
    response.reason = HttpResponse::kSocketErrorReason;
    response.method = request.method;
    response.headers.Clear();
    response.body.Clear();

    CSockStream* stream = transaction.Stream();
    if (!transaction.IsConnected() || stream == nullptr || !stream->good()) {
        transaction.Disconnect();
        return false;
    }
    // Stays kFailed when the reader throws, so an exception takes the same path as a failed read.
    Result result = Result::kFailed;
    try {
        result = ReadResponse(*stream, response, request.version);
    } catch (const std::exception&) {
        response.status = HttpResponse::kSocketErrorStatus;
        response.reason = HttpResponse::kSocketErrorReason;
        response.body.Clear();
    }
    if (result == Result::kFailed) {
        transaction.Disconnect();
        return false;
    }
    // A connection either side means to close is not used again.
    const bool closing = result == Result::kEndedWithClose || response.version < 1001 ||
                         HeaderIs(request.headers, http_names::kConnection, http_names::kClose) ||
                         HeaderIs(response.headers, http_names::kConnection, http_names::kClose);
    // Version 1001 is HTTP/1.1, so a connection answered with HTTP/1.0 is closed whatever its
    // headers say.
    if (closing)
        transaction.Disconnect();
    return true;
}
