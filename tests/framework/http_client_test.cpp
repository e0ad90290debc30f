/*
 * Checks the HTTP client in three steps: helpers and the response reader on in-memory streams,
 * whole transactions against a peer that plays fixed bytes, and whole transactions against a live
 * nginx. The in-memory tests hand bytes straight to ReadResponse, so framing can be varied without
 * a socket. The scripted peer answers one connection on its own thread, which has to be joined
 * before the recorded request is read. The nginx tests share one server and one folder, set up
 * before the first of them and removed after the last.
 */
#include "framework/http_client.h"

#include "framework/form_encode.h"
#include "framework/line_reader.h"
#include "framework/string_stream.h"
#include "loopback.h"
#include "tests/framework/http_server.h"

#include <fstream>
#include <gtest/gtest.h>
#include <poll.h>
#include <string>
#include <thread>

namespace {

std::string Header(const CDeck& set, const char* name)
{
    TString v;
    return set.Get(TString(name), v) ? ToStd(v) : "<none>";
}

// ---- without a connection ----

TEST(HttpVersion, ParsesAndFormats)
{
    // A version is major * 1000 + minor: "HTTP/1.1" gives 1 * 1000 + 1 = 1001. A missing minor
    // counts as 0, so "HTTP/2" gives 2000, and 0 stands for text that does not parse.
    EXPECT_EQ(HttpVersion::Parse("HTTP/1.1"), 1001);
    EXPECT_EQ(HttpVersion::Parse("HTTP/1.0"), 1000);
    EXPECT_EQ(HttpVersion::Parse("HTTP/2"), 2000);
    EXPECT_EQ(HttpVersion::Parse("HTTPS/1.1"), 0);
    EXPECT_EQ(HttpVersion::Parse("HTTP/99999999999.1"), 0) << "overflow";
    // 1010 and 1001 both print as "HTTP/1.1", so formatting and parsing 1010 again yields 1001.
    EXPECT_EQ(ToStd(HttpVersion::Format(1010)), "HTTP/1.1");
    EXPECT_EQ(ToStd(HttpVersion::Format(1000)), "HTTP/1.0");
    EXPECT_EQ(ToStd(HttpVersion::Format(1001)), "HTTP/1.1");
}

TEST(HttpHeaders, NamesNormalizeByMode)
{
    EXPECT_EQ(ToStd(HttpHeaders::NormalizeName("content-length")), "Content-Length");
    // A letter is raised at the start and after '-', '_', '/' or a space; the others are lowered,
    // as "FOO" to "Foo" shows.
    EXPECT_EQ(ToStd(HttpHeaders::NormalizeName("X_FOO/bar baz")), "X_Foo/Bar Baz");
    EXPECT_EQ(ToStd(HttpHeaders::Normalize("Content-Type", HttpHeaders::kNameLower)), "content-type");
    EXPECT_EQ(ToStd(HttpHeaders::Normalize("Content-Type", HttpHeaders::kNameUpper)), "CONTENT-TYPE");
    // This mode raises just the first letter of the whole name, so the part after '-' stays lower.
    EXPECT_EQ(ToStd(HttpHeaders::Normalize("content-TYPE", HttpHeaders::kNameCapital)), "Content-type");
    EXPECT_EQ(ToStd(HttpHeaders::Normalize("cOnTeNt", HttpHeaders::kNameAsIs)), "cOnTeNt");
}

TEST(HttpHeaders, ReadsFoldedTrimmedValuesAndStopsAtANonHeader)
{
    TStringStream<char> in;
    in.str(
        TString("content-type:  text/plain \t\r\nX-Long: one\r\n two\r\nset-cookie: a\r\nSet-Cookie: b\r\n\r\nbody"));
    // Without kDuplicates the two Set-Cookie lines could not both stay; with it the count is
    // Content-Type, X-Long and two cookies, so 4.
    CDeck set(CDict::kDuplicates);
    EXPECT_EQ(HttpHeaders::Read(in, set, kLineCrLfFold, HttpHeaders::kNameCanonical, -1), HttpHeaders::Result::kEnded);
    EXPECT_EQ(Header(set, "Content-Type"), "text/plain");
    // The line break and the space that opens the folded line become one space.
    EXPECT_EQ(Header(set, "X-Long"), "one two");
    EXPECT_EQ(set.size(), 4u) << "duplicates kept";
    char rest[5] = {};
    in.read(rest, 4);
    EXPECT_STREQ(rest, "body") << "the empty line is taken, nothing after it";

    // The set still holds four entries here, so the size of 1 below also shows that Read drops
    // what was there before. The result is kEnded as after a proper empty line, so it does not
    // tell a caller that the block broke off early.
    in.str(TString("Good: 1\r\nBad\x01Name: 2\r\nLater: 3\r\n\r\n"));
    EXPECT_EQ(HttpHeaders::Read(in, set, kLineCrLfFold, HttpHeaders::kNameCanonical, -1), HttpHeaders::Result::kEnded);
    EXPECT_EQ(set.size(), 1u) << "a control character in a name ends the block";

    // Each line has 13 characters without its line end, so the first fits in the limit of 20 and
    // the second brings the total past it.
    in.str(TString("A: 1234567890\r\nB: 1234567890\r\n\r\n"));
    EXPECT_EQ(HttpHeaders::Read(in, set, kLineCrLfFold, HttpHeaders::kNameCanonical, 20),
              HttpHeaders::Result::kOverLimit);
    EXPECT_EQ(set.size(), 1u) << "the entry that crosses the limit is not added";
}

TEST(FormUrlEncode, EncodesPairsAndKeepsTheTrailingEquals)
{
    // Input is names and values in turn, separated by NUL, hence the explicit lengths: a plain
    // literal would end at its first NUL. A last name without a value still gets its '=', as "c="
    // shows. In "k\0v\0" the final NUL opens one more pair with an empty name, which gives the
    // closing "&=".
    const struct {
        std::string in, out;
    } rows[] = {
        {std::string("a b\0x&y\0c", 9), "a+b=x%26y&c="},
        {std::string("k\0", 2), "k="},
        {std::string("k\0v\0", 4), "k=v&="},
        {"", ""},
        {"\xE9/~", "%E9%2F%7E"},
    };
    for (const auto& r : rows)
        EXPECT_EQ(ToStd(FormUrlEncode(TString(r.in))), r.out) << r.out;
}

// ---- the response reader on in-memory input ----

struct ReadCase {
    const char* name;
    std::string input;
    // Needed by the reader, because the answer to a HEAD may announce a length for a body that
    // never comes.
    int32_t method;
    // True for each result other than kFailed, so a row does not tell a framed end from an end by
    // close.
    bool ok;
    // For failed rows this is the 503 the client sets itself, not a code from the input.
    int32_t status;
    // Empty for failed rows, even where part of a body had arrived.
    std::string body;
};

TEST(HttpResponseReader, ReadsBodiesByTheirFraming)
{
    const std::string big(70000, 'x');
    // Seventeen interim replies before a good answer must fail, while the row with two succeeds,
    // so the reader gives up somewhere in between.
    std::string interims;
    for (int i = 0; i < 17; ++i)
        interims += "HTTP/1.1 100 Continue\r\n\r\n";
    // Chunk sizes are hexadecimal: "a" announces 10 bytes. The overflowing size is 2^64 + 1, which
    // would wrap to 1 in 64 bits and then fit the single "x" that follows, so only an overflow
    // check can refuse it. In "2\r\nabc" the 'c' stands where the line end belongs. The 204 and
    // 304 rows have no body whatever their headers say, and 1048577 is one more than 1 MiB.
    const ReadCase rows[] = {
        {"length", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhelloEXTRA", kHttpGet, true, 200, "hello"},
        {"chunked", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\na\r\n0123456789\r\n0\r\n\r\n", kHttpGet, true,
         200, "0123456789"},
        {"chunk extension", "HTTP/1.1 200 OK\r\nTransfer-Encoding: Chunked\r\n\r\n3;x=y\r\nabc\r\n0\r\n\r\n", kHttpGet,
         true, 200, "abc"},
        {"head", "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\n", kHttpHead, true, 200, ""},
        {"204 chunked", "HTTP/1.1 204 No Content\r\nTransfer-Encoding: chunked\r\n\r\n", kHttpGet, true, 204, ""},
        {"304", "HTTP/1.1 304 Not Modified\r\nContent-Length: 10\r\n\r\n", kHttpGet, true, 304, ""},
        {"to the end", "HTTP/1.0 200 OK\r\n\r\n" + big, kHttpGet, true, 200, big},
        {"negative length", "HTTP/1.1 200 OK\r\nContent-Length: -1\r\n\r\nx", kHttpGet, false, 503, ""},
        {"length with junk", "HTTP/1.1 200 OK\r\nContent-Length: 1x\r\n\r\nx", kHttpGet, false, 503, ""},
        {"length 2^64", "HTTP/1.1 200 OK\r\nContent-Length: 18446744073709551616\r\n\r\nx", kHttpGet, false, 503, ""},
        {"empty length", "HTTP/1.1 200 OK\r\nContent-Length: \r\n\r\nx", kHttpGet, false, 503, ""},
        {"lengths disagree", "HTTP/1.1 200 OK\r\nContent-Length: 1\r\nContent-Length: 2\r\n\r\nxy", kHttpGet, false,
         503, ""},
        {"length over the cap", "HTTP/1.1 200 OK\r\nContent-Length: 1048577\r\n\r\nx", kHttpGet, false, 503, ""},
        {"short body", "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n" + std::string(40, 'b'), kHttpGet, false, 503,
         ""},
        {"bad chunk size", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\ng\r\n", kHttpGet, false, 503, ""},
        {"chunk size overflow",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n10000000000000001\r\nx\r\n0\r\n\r\n", kHttpGet, false,
         503, ""},
        {"chunk without line end", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nabc\r\n0\r\n\r\n",
         kHttpGet, false, 503, ""},
        {"no last chunk", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nab\r\n", kHttpGet, false, 503, ""},
        {"garbage", "SSH-2.0-OpenSSH_9.2\r\n\r\n", kHttpGet, false, 503, ""},
        {"bad status code", "HTTP/1.1 2x0 OK\r\n\r\n", kHttpGet, false, 503, ""},
        {"nothing", "", kHttpGet, false, 503, ""},
        {"headers cut", "HTTP/1.1 200 OK\r\nContent-Le", kHttpGet, false, 503, ""},
        {"interim replies first",
         "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 103 Early Hints\r\nLink: </a.css>\r\n\r\n"
         "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok",
         kHttpGet, true, 200, "ok"},
        {"interim reply alone", "HTTP/1.1 100 Continue\r\n\r\n", kHttpGet, false, 503, ""},
        {"endless interim replies", interims + "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok", kHttpGet, false, 503,
         ""},
        {"unasked protocol switch", "HTTP/1.1 101 Switching Protocols\r\nUpgrade: x\r\n\r\nok", kHttpGet, false, 503,
         ""},
    };
    for (const auto& r : rows) {
        TStringStream<char> in;
        in.str(TString(r.input));
        HttpResponse response;
        response.method = r.method;
        const HttpClient::Result result = HttpClient::ReadResponse(in, response, HttpVersion::k10);
        EXPECT_EQ(result != HttpClient::Result::kFailed, r.ok) << r.name;
        EXPECT_EQ(response.status, r.status) << r.name;
        EXPECT_EQ(ToStd(response.body), r.body) << r.name;
        // Successful rows carry the server's own reason text, which is not compared here.
        if (!r.ok) {
            EXPECT_EQ(ToStd(response.reason), "Socket error") << r.name;
        }
    }
}

// The body cap holds on each of the three roads: a body at the cap is taken, one byte past it
// fails the response.
TEST(HttpResponseReader, BodyCapOnEveryRoad)
{
    // One body exactly at the cap of 8 that is passed to ReadResponse below, and one a byte
    // longer.
    const std::string at(8, 'b');
    const std::string past(9, 'b');
    // Rows come in pairs for a given length, chunks and read-to-close. In the failing chunked row
    // neither 4 nor 5 exceeds 8, but 4 + 5 = 9 does, so the cap has to count the running total.
    const struct {
        std::string input;
        bool ok;
    } rows[] = {
        {"HTTP/1.1 200 OK\r\nContent-Length: 8\r\n\r\n" + at, true},
        {"HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\n" + past, false},
        {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n4\r\nbbbb\r\n4\r\nbbbb\r\n0\r\n\r\n", true},
        {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n4\r\nbbbb\r\n5\r\nbbbbb\r\n0\r\n\r\n", false},
        {"HTTP/1.1 200 OK\r\n\r\n" + at, true},
        {"HTTP/1.1 200 OK\r\n\r\n" + past, false},
    };
    for (const auto& r : rows) {
        TStringStream<char> in;
        in.str(TString(r.input));
        HttpResponse response;
        response.method = kHttpGet;
        const HttpClient::Result result = HttpClient::ReadResponse(in, response, HttpVersion::k11, 8);
        EXPECT_EQ(result != HttpClient::Result::kFailed, r.ok) << r.input;
        // A refused body is left empty rather than cut to the eight bytes that would fit.
        EXPECT_EQ(ToStd(response.body), r.ok ? at : "") << r.input;
    }
}

TEST(HttpResponseReader, TrailersKeepTheHeaders)
{
    TStringStream<char> in;
    // Reading a header block drops the set's earlier entries, so trailers read into
    // response.headers would wipe out X-Kept. They have a set of their own for that reason.
    in.str(TString("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nX-Kept: yes\r\n\r\n"
                   "1\r\nz\r\n0\r\nx-trailer: t\r\n\r\n"));
    HttpResponse response;
    response.method = kHttpGet;
    // The last chunk and the trailers mark the end here, so the result is kComplete and not
    // kEndedWithClose.
    ASSERT_EQ(HttpClient::ReadResponse(in, response, HttpVersion::k11), HttpClient::Result::kComplete);
    EXPECT_EQ(Header(response.headers, "X-Kept"), "yes");
    EXPECT_EQ(Header(response.trailers, "X-Trailer"), "t");
    EXPECT_EQ(ToStd(response.body), "z");
}

TEST(HttpResponseReader, ASimpleRequestGetsTheWholeInputAsBody)
{
    TStringStream<char> in;
    in.str(TString("no status line here"));
    HttpResponse response;
    response.method = kHttpGet;
    // With 900 as the request version the reader expects no status line. The 200 and "Old" below
    // are its own values, since the input holds neither, and only the end of input can end the
    // body.
    EXPECT_EQ(HttpClient::ReadResponse(in, response, 900), HttpClient::Result::kEndedWithClose);
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(ToStd(response.reason), "Old");
    EXPECT_EQ(ToStd(response.body), "no status line here");
}

// ---- scripted peers: what real servers rarely do ----

// Answers one request with fixed bytes, then closes, or holds the connection until the client
// lets go of it.
class ScriptedHttpPeer {
public:
    // The thread starts here and uses the other members, so m_thread is declared last: the server
    // and the request string exist before it runs.
    ScriptedHttpPeer(std::string response, bool hold)
    {
        m_thread = std::thread([this, response = std::move(response), hold] {
            const int fd = m_server.Accept();
            // No client came: the thread ends and the recorded request stays empty.
            if (fd < 0)
                return;
            // Limits each read to 10 seconds, both while the request comes in and while the
            // connection is held, so a silent client cannot block the join for good.
            timeval bound{10, 0};
            setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &bound, sizeof bound);
            char buf[4096];
            // Stops at the empty line after the headers; body bytes that came in the same read are
            // recorded too.
            while (m_request.find("\r\n\r\n") == std::string::npos) {
                const ssize_t n = read(fd, buf, sizeof buf);
                if (n <= 0)
                    break;
                m_request.append(buf, static_cast<size_t>(n));
            }
            WriteAllTo(fd, response);
            // Reading on without answering keeps the connection open, so the client meets silence
            // instead of an end of stream. The loop ends when the client closes or a read times
            // out.
            if (hold) {
                while (read(fd, buf, sizeof buf) > 0) {}
            }
            close(fd);
        });
    }
    ~ScriptedHttpPeer()
    {
        // A thread object destroyed while joinable ends the program. Request may have joined it
        // already, hence the test.
        if (m_thread.joinable())
            m_thread.join();
    }

    std::string Host() const { return "127.0.0.1:" + std::to_string(m_server.Port()); }
    // After the exchange.
    std::string Request()
    {
        // The thread fills m_request without a lock, so the join has to come before the read.
        // Called before a client has connected, this would wait on the thread's Accept.
        if (m_thread.joinable())
            m_thread.join();
        return m_request;
    }

private:
    LoopbackServer m_server;
    std::string m_request;
    std::thread m_thread;
};

// Results copied out of a transaction, because the transaction itself ends when Get returns.
struct Exchange {
    bool ok;
    int32_t status;
    std::string reason, body;
    bool connected;
};

Exchange Get(const std::string& host, uint32_t recvTimeout = 5000)
{
    HttpTransaction t;
    t.Options().host = TString(host);
    t.Options().timeouts[0] = recvTimeout;
    t.Request().method = kHttpGet;
    t.Request().target = "/networkstatus.txt";
    // Status 1 has the client complete the request itself; PreparedRequestsCarryRawHeaders shows
    // the lines it writes. BuiltGet leaves the status alone and its request goes out as built.
    t.Request().status = 1;
    const bool ok = t.Execute();
    // The connection state is taken here, while the transaction still exists.
    return {ok, t.Response().status, ToStd(t.Response().reason), ToStd(t.Response().body), t.IsConnected()};
}

TEST(HttpClientScripted, ABodyCutShortOrStalledIsAFailure)
{
    // Promises 100 bytes and delivers 40. Whether the client then sees a close or a silence
    // depends on hold alone.
    const std::string head = "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n" + std::string(40, 'b');
    const struct {
        const char* name;
        std::string response;
        bool hold;
    } rows[] = {
        {"lying length, then close", head, false},
        {"stall in the body", head, true},
        {"stall in a body that runs to the close", "HTTP/1.0 200 OK\r\n\r\npartial", true},
        {"stall in a chunk", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n10\r\nabc", true},
        {"closed before anything", "", false},
        {"garbage", "SSH-2.0-OpenSSH_9.2\r\n", false},
    };
    for (const auto& r : rows) {
        ScriptedHttpPeer peer(r.response, r.hold);
        // In the held rows the peer sends nothing more, so it is the client's receive timeout that
        // has to end the exchange.
        const Exchange e = Get(peer.Host(), 300);
        EXPECT_FALSE(e.ok) << r.name;
        EXPECT_EQ(e.status, 503) << r.name;
        EXPECT_EQ(e.reason, "Socket error") << r.name;
        EXPECT_EQ(e.body, "") << r.name;
        // The rest of a broken answer could be taken for the start of the next one, so the
        // connection must not be kept.
        EXPECT_FALSE(e.connected) << r.name;
    }
}

TEST(HttpClientScripted, EndlessHeadersFailAtTheCap)
{
    // 200 KB of headers before a short body: without the cap this would be a success.
    std::string response = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n";
    // The filler lines are valid headers, so nothing but their total size can fail this answer.
    while (response.size() < 200000)
        response += "X-Filler: aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\r\n";
    response += "\r\nok";
    ScriptedHttpPeer peer(response, false);
    const Exchange e = Get(peer.Host());
    EXPECT_FALSE(e.ok);
    EXPECT_EQ(e.status, 503);

    // A single header line that never ends: the client has to give up within the line, as no line
    // break comes.
    ScriptedHttpPeer endlessLine("HTTP/1.1 200 OK\r\nX-Endless: " + std::string(100000, 'a'), true);
    EXPECT_FALSE(Get(endlessLine.Host()).ok);
}

TEST(HttpClientScripted, ABodyThatRunsToAnOrderlyCloseSucceedsAndDisconnects)
{
    // No length is given, so the close marks the end of the body. The stalled HTTP/1.0 row above
    // has the same framing but stays open, and fails.
    ScriptedHttpPeer peer("HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\n|Down for maintenance", false);
    const Exchange e = Get(peer.Host());
    EXPECT_TRUE(e.ok);
    EXPECT_EQ(e.status, 200);
    EXPECT_EQ(e.body, "|Down for maintenance");
    EXPECT_FALSE(e.connected);
}

TEST(HttpClientScripted, PreparedRequestsCarryRawHeaders)
{
    ScriptedHttpPeer peer("HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n", false);
    HttpTransaction t;
    t.Options().host = TString(peer.Host());
    HttpRequest& request = t.Request();
    request.method = kHttpPost;
    request.target = "/form";
    request.body = "a=1";
    // Has to be replaced by the host from the options, not sent beside it.
    request.headers.Set("Host", "stale");
    request.status = 1;
    ASSERT_TRUE(t.Execute());
    // The client adds the length (3 for "a=1"), the close request and the form content type. The
    // port differs from run to run, so the expected text takes it from the peer.
    EXPECT_EQ(peer.Request(), "POST /form HTTP/1.0\r\nHost: " + peer.Host() +
                                  "\r\nContent-Length: 3\r\nConnection: Close\r\n"
                                  "Content-Type: application/x-www-form-urlencoded\r\n\r\na=1")
        << "one Host, written as it stands (no escape before ':')";
}

TEST(HttpClientScripted, AHeaderWithALineBreakIsRefusedUnsent)
{
    // Nobody accepts while the loop runs, but the system completes connects to a listening socket
    // by itself. A connection made by mistake would therefore still be waiting for the Accept at
    // the end.
    LoopbackServer server;
    // A carriage return or a line feed alone is refused just like the pair.
    for (const char* value : {"a\r\nInjected: 1", "a\nb", "a\rb"}) {
        HttpTransaction t;
        t.Options().host = TString("127.0.0.1:" + std::to_string(server.Port()));
        t.Request().method = kHttpGet;
        t.Request().target = "/";
        t.Request().version = HttpVersion::k11;
        t.Request().headers.Set("X-Value", value);
        EXPECT_FALSE(t.Execute()) << value;
        EXPECT_FALSE(t.IsConnected());
    }
    EXPECT_EQ(server.Accept(0), -1) << "no connection was made";
}

// ---- a real server ----

class HttpClientNginx : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_root = new test_peer::ScratchFolder();
        std::filesystem::create_directories(*s_root / "ssi");
        // These temporary streams close at the end of their statement, so the files are complete
        // before the server starts. The text is 32 bytes long, which the Content-Length check
        // below relies on.
        std::ofstream(*s_root / "plain.txt") << "|Scheduled maintenance at 04:00\n";
        std::string big;
        for (int i = 0; big.size() < 100000; ++i)
            big += "line " + std::to_string(i) + "\n";
        std::ofstream(*s_root / "big.txt") << big;
        // The include is resolved while the page is sent, so its length is not known up front and
        // an HTTP/1.1 answer comes in chunks.
        std::ofstream(*s_root / "ssi/page.txt") << "start <!--# include file=\"/big.txt\" --> end\n";
        std::filesystem::create_directories(*s_root / "idle");
        std::filesystem::create_directories(*s_root / "upload");
        std::ofstream(*s_root / "idle/page.txt") << "kept\n";
        s_big = big;
        s_server = new test_peer::HttpServer(s_root->Path());
    }
    static void TearDownTestSuite()
    {
        // The server goes first, since it serves from the folder.
        delete s_server;
        delete s_root;
    }
    static std::string Host() { return "127.0.0.1:" + std::to_string(s_server->Port()); }
    // A GET built by the caller as the status check builds it: written unchanged.
    static HttpRequest& BuiltGet(HttpTransaction& t, const char* target)
    {
        // The returned request belongs to t and must not be used after it.
        t.Options().host = TString(Host());
        HttpRequest& request = t.Request();
        request.method = kHttpGet;
        request.target = target;
        request.version = HttpVersion::k11;
        request.headers.Set("Host", TString(Host()));
        return request;
    }

    // Static because googletest makes a new fixture object for each test; pointers let the suite
    // functions decide when the server starts and ends.
    static test_peer::ScratchFolder* s_root;
    static test_peer::HttpServer* s_server;
    static std::string s_big;
};
test_peer::ScratchFolder* HttpClientNginx::s_root = nullptr;
test_peer::HttpServer* HttpClientNginx::s_server = nullptr;
std::string HttpClientNginx::s_big;

TEST_F(HttpClientNginx, FetchesAPlainPageTwiceOnOneTransaction)
{
    HttpTransaction t;
    t.Options().host = TString(Host());
    t.Request().method = kHttpGet;
    t.Request().target = "/plain.txt";
    t.Request().status = 1;
    // The first round ends disconnected, so the second has to connect anew with the same request.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(t.Execute()) << round;
        EXPECT_EQ(t.Response().status, 200);
        EXPECT_EQ(ToStd(t.Response().reason), "OK");
        EXPECT_EQ(ToStd(t.Response().body), "|Scheduled maintenance at 04:00\n");
        EXPECT_EQ(Header(t.Response().headers, "Content-Length"), "32");
        EXPECT_FALSE(t.IsConnected()) << "the request asked to close";
    }
}

TEST_F(HttpClientNginx, ReadsAChunkedPageForABuiltHttp11Request)
{
    HttpTransaction t;
    HttpRequest& request = BuiltGet(t, "/ssi/page.txt");
    ASSERT_TRUE(t.Execute()) << s_server->ErrorLog();
    EXPECT_EQ(t.Response().status, 200);
    EXPECT_EQ(Header(t.Response().headers, "Transfer-Encoding"), "chunked");
    EXPECT_EQ(ToStd(t.Response().body), "start " + s_big + " end\n");
    EXPECT_TRUE(t.IsConnected()) << "HTTP/1.1 keeps the connection";

    // The same connection carries the next exchange.
    request.target = "/plain.txt";
    // Works only if the first answer was read through its last chunk: bytes left on the connection
    // would be taken for the start of this one.
    ASSERT_TRUE(t.Execute());
    EXPECT_EQ(ToStd(t.Response().body), "|Scheduled maintenance at 04:00\n");
}

TEST_F(HttpClientNginx, MissingPagesAndHeadRequests)
{
    HttpTransaction t;
    t.Options().host = TString(Host());
    t.Request().method = kHttpGet;
    t.Request().target = "/networkstatus.txt";
    t.Request().status = 1;
    // Execute tells whether an answer was received, not whether it was a good one: a 404 still
    // returns true.
    ASSERT_TRUE(t.Execute());
    EXPECT_EQ(t.Response().status, 404);

    HttpTransaction head;
    head.Options().host = TString(Host());
    head.Request().method = kHttpHead;
    head.Request().target = "/big.txt";
    head.Request().status = 1;
    ASSERT_TRUE(head.Execute());
    EXPECT_EQ(head.Response().status, 200);
    // The full size is announced but no body follows; a client that waited for those bytes would
    // fail instead of returning.
    EXPECT_EQ(Header(head.Response().headers, "Content-Length"), std::to_string(s_big.size()));
    EXPECT_EQ(ToStd(head.Response().body), "");
}

TEST_F(HttpClientNginx, AnInterimContinueIsNotTheAnswer)
{
    HttpTransaction t;
    t.Options().host = TString(Host());
    t.Options().version = HttpVersion::k11;
    HttpRequest& request = t.Request();
    request.method = kHttpPut;
    request.target = "/upload/form.txt";
    request.headers.Set("Expect", "100-continue");
    request.body = "a=b";
    request.status = 1;
    ASSERT_TRUE(t.Execute());
    // nginx answers 201 for a newly created file, so form.txt must not exist beforehand.
    EXPECT_EQ(t.Response().status, 201) << "the answer that follows \"100 Continue\"";
    std::ifstream stored(*s_root / "upload/form.txt");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(stored), std::istreambuf_iterator<char>()), "a=b");
}

TEST_F(HttpClientNginx, AKeptConnectionClosedWhileIdleIsMadeAgainForAGetOnly)
{
    // The server keeps connections under /idle/ for 100 ms only.
    HttpTransaction t;
    HttpRequest& request = BuiltGet(t, "/idle/page.txt");
    // Waits until the server's close has reached the socket, without reading from it, so the
    // client has not noticed yet. Skipping this wait could let the next request go out on a live
    // connection and prove nothing. The handle is fetched on each call, as a new connection may
    // have replaced the old.
    const auto closedByServer = [&t] {
        pollfd p{t.Stream()->Buffer().Socket()->Handle(), POLLIN | POLLRDHUP, 0};
        return poll(&p, 1, 5000) == 1;
    };
    for (const int32_t method : {kHttpGet, kHttpHead, kHttpPost}) {
        // Each round starts with a GET to have a kept connection, then tries the method under test
        // once that connection is dead.
        request.method = kHttpGet;
        ASSERT_TRUE(t.Execute()) << method;
        ASSERT_TRUE(t.IsConnected()) << method;
        ASSERT_TRUE(closedByServer()) << method;
        request.method = method;
        const bool ok = t.Execute();
        if (method == kHttpPost) {
            // The server may have acted on a POST before the connection broke, so sending it again
            // could do the work twice. A GET or HEAD can be repeated.
            EXPECT_FALSE(ok) << "a POST is never sent twice";
            EXPECT_EQ(t.Response().status, 503);
            break;
        }
        ASSERT_TRUE(ok) << method;
        EXPECT_EQ(t.Response().status, 200) << method;
        EXPECT_EQ(ToStd(t.Response().body), method == kHttpGet ? "kept\n" : "") << method;
    }
}

} // namespace
