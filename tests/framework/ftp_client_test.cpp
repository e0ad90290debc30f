/*
 * Tests an FTP client session at three levels. The reply reader and the PASV parser run on plain
 * text, then whole sessions run against a real server, and last against a scripted peer that gives
 * answers a normal server would rarely send. A session is given its server, user and password
 * before Connect, and transfers follow on the same control connection. A recurring question is
 * whether the session is still in step after a failure, so that each reply belongs to its own
 * command, or has to be closed.
 */
#include "framework/ftp_session.h"

#include "framework/string_stream.h"
#include "loopback.h"
#include "tests/framework/ftp_server.h"
#include "tests/framework/scripted_ftp_peer.h"

#include <arpa/inet.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

SockAddr Loopback(uint16_t port)
{
    return SockAddr(InAddr{htonl(INADDR_LOOPBACK)}, SockPort::FromHost(port));
}

// ---- the reply reader and the PASV parser ----

TEST(FtpReplyReader, FollowsTheMultiLineRule)
{
    // A code followed by '-' opens a multi-line reply, and only a line with the same code and a
    // space ends it. Lines between may carry other codes or none, which is why "331 not the end"
    // does not end the 230 reply. The text kept is that of the last line read. If the input stops
    // inside a multi-line reply the code is already known (220), but if no line was completed it
    // stays 0.
    const struct {
        const char* name;
        std::string input;
        FtpReply::Status status;
        int code;
        std::string last;
    } rows[] = {
        {"single", "220 ready\r\n", FtpReply::Status::kOk, 220, "220 ready"},
        {"code alone", "200\r\n", FtpReply::Status::kOk, 200, "200"},
        {"preliminary", "150 opening\r\n", FtpReply::Status::kOk, 150, "150 opening"},
        {"refused", "530 Login incorrect.\r\n", FtpReply::Status::kRefused, 530, "530 Login incorrect."},
        {"transient", "421 busy\r\n", FtpReply::Status::kRefused, 421, "421 busy"},
        {"multi-line, unprefixed", "220-Welcome\r\n  to the\r\nupgrade server\r\n220 ready\r\n", FtpReply::Status::kOk,
         220, "220 ready"},
        {"other codes inside", "230-Hello\r\n230-more\r\n331 not the end\r\n230 done\r\n", FtpReply::Status::kOk, 230,
         "230 done"},
        {"empty line", "\r\n", FtpReply::Status::kInvalid, 0, ""},
        {"letters", "hello\r\n", FtpReply::Status::kInvalid, 0, "hello"},
        {"two digits", "22 x\r\n", FtpReply::Status::kInvalid, 0, "22 x"},
        {"four digits", "2200 x\r\n", FtpReply::Status::kInvalid, 0, "2200 x"},
        {"first digit 6", "600 x\r\n", FtpReply::Status::kInvalid, 0, "600 x"},
        {"first digit 0", "020 x\r\n", FtpReply::Status::kInvalid, 0, "020 x"},
        {"line over the limit", std::string(9000, '2') + "\r\n", FtpReply::Status::kInvalid, 0, ""},
        {"cut multi-line", "220-Welcome\r\nstill going\r\n", FtpReply::Status::kNoStream, 220, "still going"},
        {"no line end", "220 ready", FtpReply::Status::kNoStream, 0, ""},
    };
    for (const auto& r : rows) {
        TStringStream<char> in;
        in.str(TString(r.input));
        TString last;
        const FtpReply reply = ReadFtpReply(in, last);
        EXPECT_EQ(reply.status, r.status) << r.name;
        EXPECT_EQ(reply.code, r.code) << r.name;
        EXPECT_EQ(ToStd(last), r.last) << r.name;
    }
}

TEST(FtpReplyReader, AMultiLineReplyDoesNotShiftTheNextOne)
{
    // Both replies sit in one buffer. If the first call stopped at the opening line, "plain line"
    // would be taken for the answer to the next command.
    TStringStream<char> in;
    in.str(TString("220-Welcome\r\nplain line\r\n220 ready\r\n331 password please\r\n"));
    TString last;
    EXPECT_EQ(ReadFtpReply(in, last).code, 220);
    EXPECT_EQ(ReadFtpReply(in, last).code, 331);
    EXPECT_EQ(ToStd(last), "331 password please");
}

TEST(FtpPasvParser, AcceptsSixBytesAndAPort)
{
    // The last two numbers are the high and low byte of the port: 19 * 256 + 137 = 5001.
    // Parentheses are required, as are exactly six numbers from 0 to 255. Blanks around a number
    // are allowed, but an empty field, a sign, a four-digit "0010" or a port of 0 makes the reply
    // invalid.
    const struct {
        const char* reply;
        bool ok;
        const char* host;
        uint16_t port;
    } rows[] = {
        {"227 Entering Passive Mode (10,0,0,1,19,137).", true, "10.0.0.1", 5001},
        {"227 =( 127, 0, 0, 1, 0, 21 )", true, "127.0.0.1", 21},
        {"227 (255,255,255,255,255,255)", true, "255.255.255.255", 65535},
        {"227 Entering Passive Mode 10,0,0,1,19,137", false, "", 0},
        {"227 (10,0,0,1,19,137", false, "", 0},
        {"227 (10,0,0,1,19)", false, "", 0},
        {"227 (10,0,0,1,19,137,5)", false, "", 0},
        {"227 (10,0,0,256,19,137)", false, "", 0},
        {"227 (10,0,0,1,0,0)", false, "", 0},
        {"227 (10,0,0,1,-1,137)", false, "", 0},
        {"227 (10,0,0,1,,137)", false, "", 0},
        {"227 (0010,0,0,1,19,137)", false, "", 0},
        {"227 (10.0.0.1,19,137)", false, "", 0},
    };
    for (const auto& r : rows) {
        InAddr host;
        SockPort port;
        ASSERT_EQ(ParsePasvReply(r.reply, host, port), r.ok) << r.reply;
        // After a rejected reply, host and port are not looked at.
        if (!r.ok)
            continue;
        char text[INET_ADDRSTRLEN];
        inet_ntop(AF_INET, &host.value, text, sizeof text);
        EXPECT_STREQ(text, r.host) << r.reply;
        EXPECT_EQ(port.HostOrder(), r.port) << r.reply;
    }
}

// ---- a real server ----

class FtpClientReal : public ::testing::Test {
protected:
    // The server starts once for all tests of this fixture. They can share it because they only
    // retrieve files and each opens its own session.
    static void SetUpTestSuite()
    {
        s_home = new test_peer::ScratchFolder();
        // The sizes sit on the limits under test: 10240 bytes is the largest file a retrieve to
        // memory accepts, and 10241 is the first one it refuses.
        for (size_t size : {size_t(0), size_t(1), size_t(5000), size_t(10240), size_t(10241)}) {
            std::string data(size, '\0');
            // 7 has no factor in common with 256, so 256 steps in a row pass through 256 different
            // byte values. A transfer that converted line ends would therefore alter the larger
            // files.
            for (size_t i = 0; i < size; ++i)
                data[i] = static_cast<char>(i * 7 + 3); // every byte value, CR and LF among them
            // The temporary stream closes at the end of the statement, so the file is complete
            // before the server starts.
            std::ofstream(*s_home / ("f" + std::to_string(size) + ".bin"), std::ios::binary) << data;
        }
        s_server = new test_peer::FtpServer(s_home->Path(), "tu", "zu7mek");
    }
    static void TearDownTestSuite()
    {
        // The server goes first because its files live in the folder that is deleted next.
        delete s_server;
        delete s_home;
    }
    static std::string Expected(size_t size)
    {
        std::ifstream in(*s_home / ("f" + std::to_string(size) + ".bin"), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static void Aim(FtpSession& session, const char* user = "tu", const char* password = "zu7mek")
    {
        session.SetServer(Loopback(s_server->Port()));
        session.SetUser(user);
        session.SetPassword(password);
    }

    // These are static because the test framework builds a new fixture object for each test, while
    // the server has to outlive them.
    static test_peer::ScratchFolder* s_home;
    static test_peer::FtpServer* s_server;
};
test_peer::ScratchFolder* FtpClientReal::s_home = nullptr;
test_peer::FtpServer* FtpClientReal::s_server = nullptr;

TEST_F(FtpClientReal, RetrievesFilesUpToTheMemoryLimitOnOneSession)
{
    FtpSession session(5000, 5000, 5000);
    Aim(session);
    ASSERT_TRUE(session.Connect()) << ToStd(session.LastReply()) << s_server->ErrorLog();
    EXPECT_EQ(session.State(), FtpSession::kLoggedIn);
    ASSERT_TRUE(session.Command(kFtpType, "I"));
    for (size_t size : {0, 1, 5000, 10240}) {
        // The earlier text must be replaced even by the empty file, which has to leave an empty
        // string.
        TString out = "old";
        ASSERT_TRUE(session.RetrieveToMemory(TString("f" + std::to_string(size) + ".bin"), out))
            << size << ToStd(session.LastReply());
        EXPECT_EQ(ToStd(out), Expected(size)) << size;
    }

    TString out = "kept";
    // One byte over the memory limit fails the whole transfer and leaves the output as it was, so
    // a caller never receives a cut file.
    EXPECT_FALSE(session.RetrieveToMemory("f10241.bin", out));
    EXPECT_EQ(ToStd(session.ErrorText()), "Ftp Data connection Error");
    EXPECT_EQ(ToStd(out), "kept");

    // The failures above left the session in step with the server.
    EXPECT_FALSE(session.RetrieveToMemory("missing.txt", out));
    // Getting 550 here shows that the reply belongs to this request and is not left over from the
    // aborted transfer before it.
    EXPECT_EQ(session.ReplyCode(), 550);
    EXPECT_EQ(session.State(), FtpSession::kLoggedIn);
    ASSERT_TRUE(session.RetrieveToMemory("f1.bin", out)) << ToStd(session.LastReply());
    EXPECT_EQ(ToStd(out), Expected(1));

    EXPECT_TRUE(session.Close());
    // The second Close finds nothing open and says so by returning false.
    EXPECT_FALSE(session.Close());
    EXPECT_EQ(session.State(), FtpSession::kClosed);
}

TEST_F(FtpClientReal, RetrievesIntoAFile)
{
    FtpSession session(5000, 5000, 5000);
    Aim(session);
    ASSERT_TRUE(session.Connect());
    ASSERT_TRUE(session.Command(kFtpType, "I"));
    test_peer::ScratchFolder local;
    // The first round retrieves an empty file over this text, so anything left of it would show
    // that the file was not truncated.
    std::ofstream(local / "old") << "previous contents that are longer";
    // 10241 bytes are too many for memory, but that limit does not apply to files.
    for (size_t size : {0, 10241}) {
        ASSERT_TRUE(session.RetrieveToFile(TString("f" + std::to_string(size) + ".bin"), local / "old")) << size;
        std::ifstream in(local / "old", std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), Expected(size));
    }

    EXPECT_FALSE(session.RetrieveToFile("missing.txt", local / "empty"));
    EXPECT_EQ(session.ReplyCode(), 550);
    // The local file exists although the server refused the request, and it is empty. A caller
    // therefore has to go by the return value, not by the file's presence.
    EXPECT_TRUE(std::filesystem::exists(local / "empty"));
    EXPECT_EQ(std::filesystem::file_size(local / "empty"), 0u);

    // A local file that cannot be opened is reported as a file error. The control connection is
    // not harmed by it, as the next retrieve shows.
    EXPECT_FALSE(session.RetrieveToFile("f1.bin", local / "no/such/folder/file"));
    EXPECT_EQ(ToStd(session.ErrorText()), "File Error");
    EXPECT_TRUE(session.RetrieveToFile("f1.bin", local / "after")) << "the session goes on";
}

TEST_F(FtpClientReal, AFileBeyondItsBoundOrTheDisksRoomFails)
{
    FtpSession session(5000, 5000, 5000);
    Aim(session);
    ASSERT_TRUE(session.Connect());
    ASSERT_TRUE(session.Command(kFtpType, "I"));
    test_peer::ScratchFolder local;
    constexpr uint64_t kKeep = FtpSession::kKeepFree;
    // Two limits apply: the caller's maximum and the free space less the reserve of kKeepFree.
    // With kKeep + 4999 free, 4999 bytes may be written, so the 5000-byte file fails during the
    // transfer. With exactly kKeep free nothing may be written, and the error is a file error
    // instead. If the free space is unknown, only the caller's maximum counts.
    const struct {
        const char* label;
        uint64_t maxBytes;
        std::optional<uint64_t> room; // nullopt: the disk cannot say
        const char* error; // nullptr: the file arrives whole
    } rows[] = {
        {"exactly the bound", 5000, kKeep + 5000, nullptr},
        {"one byte over the bound", 4999, kKeep + 1000000, "Ftp Data connection Error"},
        {"one byte over the room", 1000000, kKeep + 4999, "Ftp Data connection Error"},
        {"no room at all: no RETR", 1000000, kKeep, "File Error"},
        {"a disk that cannot say", 5000, std::nullopt, nullptr},
    };
    for (const auto& r : rows) {
        // The probe stands in for the real disk query, so the rows do not depend on the machine's
        // free space. It refers to the current row and is replaced in each round.
        session.SetFreeSpaceProbe([&r](const std::string& folder) {
            EXPECT_NE(folder.find("/"), std::string::npos) << folder;
            return r.room;
        });
        const bool ok = session.RetrieveToFile("f5000.bin", local / "file", r.maxBytes);
        EXPECT_EQ(ok, r.error == nullptr) << r.label;
        if (r.error)
            EXPECT_EQ(ToStd(session.ErrorText()), r.error) << r.label;
        else
            EXPECT_EQ(std::filesystem::file_size(local / "file"), 5000u) << r.label;
    }
    // The probe is taken away again so that the last retrieve is not limited by the final row.
    session.SetFreeSpaceProbe(nullptr);
    EXPECT_TRUE(session.RetrieveToFile("f1.bin", local / "after")) << "the session stays in step";
    EXPECT_EQ(std::filesystem::file_size(local / "after"), 1u);
}

TEST_F(FtpClientReal, AWrongPasswordFailsTheLogInAndLeavesTheSessionConnected)
{
    FtpSession session(5000, 5000, 5000);
    Aim(session, "tu", "wrong");
    EXPECT_FALSE(session.Connect());
    // A failed Connect does not always mean a closed session. The connection stands and only the
    // log-in was refused, so the reply code and text remain available to the caller.
    EXPECT_EQ(session.State(), FtpSession::kConnected);
    EXPECT_EQ(session.ReplyCode(), 530);
    EXPECT_EQ(ToStd(session.LastReply()).substr(0, 4), "530 ");
}

TEST_F(FtpClientReal, WithoutAUserNameItConnectsWithoutLoggingIn)
{
    FtpSession session(5000, 5000, 5000);
    // An empty user name skips the log-in even though a password is set, and Connect then succeeds
    // without reaching kLoggedIn.
    Aim(session, "", "zu7mek");
    ASSERT_TRUE(session.Connect());
    EXPECT_EQ(session.State(), FtpSession::kConnected);
    TString out;
    EXPECT_FALSE(session.RetrieveToMemory("f1.bin", out)) << "the server wants a log-in first";
    EXPECT_EQ(session.ReplyCode(), 530);
}

TEST(FtpClient, ARefusedConnectIsASocketError)
{
    uint16_t port;
    {
        // The inner scope borrows a port and gives it back: once the server object is destroyed
        // nothing listens there, and the connect is refused.
        LoopbackServer gone;
        port = gone.Port();
    }
    FtpSession session(2000, 2000, 2000);
    session.SetServer(Loopback(port));
    EXPECT_FALSE(session.Connect());
    EXPECT_EQ(ToStd(session.ErrorText()), "Socket Error");
    EXPECT_EQ(session.State(), FtpSession::kClosed);
    TString out;
    // Without a connection both calls return false.
    EXPECT_FALSE(session.RetrieveToMemory("x", out));
    EXPECT_FALSE(session.Command(kFtpNoop));
}

// ---- scripted servers: what real ones rarely do ----

using test_peer::ScriptedFtpPeer;

// The same preparation as for the real server, but it returns the session so that Connect can be
// chained to it.
FtpSession& Aim(FtpSession& session, const ScriptedFtpPeer& peer)
{
    session.SetServer(Loopback(peer.Port()));
    session.SetUser("tu");
    session.SetPassword("zu7mek");
    return session;
}

TEST(FtpClientScripted, AMultiLineGreetingWithPlainContinuationLines)
{
    // If the session took a continuation line for a full reply, each later answer would be matched
    // to the wrong command. Ending on the reply to PASS shows that the greeting was read as one.
    ScriptedFtpPeer peer("220-Welcome to the upgrade server\r\n  Please behave.\r\nUsage is logged.\r\n220 Ready.\r\n");
    FtpSession session(5000, 5000, 5000);
    ASSERT_TRUE(Aim(session, peer).Connect()) << ToStd(session.LastReply());
    EXPECT_EQ(session.State(), FtpSession::kLoggedIn);
    EXPECT_EQ(ToStd(session.LastReply()), "230 Logged in.") << "each reply matched its own command";
    session.Close();
    EXPECT_EQ(peer.Commands(), (std::vector<std::string>{"USER tu", "PASS zu7mek"}));
}

TEST(FtpClientScripted, APasvReplyPointingElsewhereStillFetchesFromTheServer)
{
    // The pointer is declared before the peer is made because the handler captures it by
    // reference. The handler runs only when a command arrives, and by then the pointer is set. An
    // empty string from it means that the peer gives its usual answer.
    std::unique_ptr<ScriptedFtpPeer> peer;
    peer = std::make_unique<ScriptedFtpPeer>("220 Ready.\r\n", [&peer](const std::string& c) {
        return c == "PASV" ? peer->PasvReply("192,0,2,1") : std::string();
    });
    peer->ServeFile("upgrade/skin-zkt/upgrinfo.txt.md5", "0123456789abcdef");
    FtpSession session(5000, 5000, 5000);
    ASSERT_TRUE(Aim(session, *peer).Connect());
    TString out;
    // The host in the PASV reply lies in a range reserved for documentation. The file arrives all
    // the same, because the client takes only the port from the reply and connects to the server
    // it already talks to.
    ASSERT_TRUE(session.RetrieveToMemory("upgrade/skin-zkt/upgrinfo.txt.md5", out)) << ToStd(session.ErrorText());
    EXPECT_EQ(ToStd(out), "0123456789abcdef");
}

TEST(FtpClientScripted, ADataConnectionThatStallsIsAnError)
{
    test_peer::ScratchFolder folder;
    // Memory and file transfers are both run, since each must notice a stalled connection.
    for (bool toFile : {false, true}) {
        ScriptedFtpPeer peer;
        peer.ServeFile("file", std::string(1024, 'x'), true);
        FtpSession session(5000, 5000, 5000);
        // The first number limits the wait for the data connection and the second the wait for the
        // next piece of data. The short second one lets the stall show after 300 ms.
        session.SetDataWaits(5000, 300);
        ASSERT_TRUE(Aim(session, peer).Connect());
        TString out;
        EXPECT_FALSE(toFile ? session.RetrieveToFile("file", folder / "file") : session.RetrieveToMemory("file", out));
        EXPECT_EQ(ToStd(session.ErrorText()), "Ftp Data connection Error") << toFile;
        // The piece that did arrive is not handed out.
        EXPECT_EQ(ToStd(out), "");
        EXPECT_EQ(session.State(), FtpSession::kClosed) << "no final reply came: the session is given up";
    }
}

TEST(FtpClientScripted, ABadPasvReplyFailsBeforeRetr)
{
    // One reply lacks the parentheses, one gives port 0, and one has a valid address but the code
    // 200, where only 227 will do.
    for (const char* pasv :
         {"227 Entering Passive Mode 127,0,0,1,4,1\r\n", "227 (127,0,0,1,0,0)\r\n", "200 (127,0,0,1,4,1)\r\n"}) {
        ScriptedFtpPeer peer("220 Ready.\r\n", [pasv](const std::string& c) { return c == "PASV" ? pasv : ""; });
        FtpSession session(5000, 5000, 5000);
        ASSERT_TRUE(Aim(session, peer).Connect());
        TString out;
        EXPECT_FALSE(session.RetrieveToMemory("file", out)) << pasv;
        EXPECT_EQ(ToStd(session.ErrorText()), "Ftp Data connection Error") << pasv;
        session.Close();
        // PASV being the last command proves that no RETR was sent, so the server is not left
        // waiting for a data connection that will not come.
        EXPECT_EQ(peer.Commands().back(), "PASV") << pasv;
    }
}

TEST(FtpClientScripted, AGarbageReplyEndsTheSession)
{
    // After a line that is no FTP reply, there is no telling where the next one starts. The
    // session therefore closes, unlike after a proper refusal such as 530, which leaves it
    // connected.
    for (const char* reply : {"hello there\r\n", "\r\n", "2300 Logged in.\r\n"}) {
        ScriptedFtpPeer peer("220 Ready.\r\n", [reply](const std::string& c) {
            return c.rfind("PASS", 0) == 0 ? std::string(reply) : std::string();
        });
        FtpSession session(5000, 5000, 5000);
        EXPECT_FALSE(Aim(session, peer).Connect()) << reply;
        EXPECT_EQ(ToStd(session.ErrorText()), "Socket Error") << reply;
        EXPECT_EQ(session.State(), FtpSession::kClosed) << reply;
    }
}

TEST(FtpClientScripted, CommandsOnlyLeaveInPassiveModeAndWithoutLineBreaks)
{
    ScriptedFtpPeer peer;
    FtpSession session(5000, 5000, 5000);
    ASSERT_TRUE(Aim(session, peer).Connect());
    TString out;
    // A line end inside an argument would split it into two commands: the server would see a
    // retrieve of "a" followed by "DELE b". Such arguments are refused before anything is sent.
    EXPECT_FALSE(session.RetrieveToMemory("a\r\nDELE b", out));
    EXPECT_FALSE(session.RetrieveToFile("a\nb", "/dev/null"));
    EXPECT_FALSE(session.Command(kFtpCwd, "x\ny"));
    // Mode 0 is not passive, and the retrieve calls refuse it with an error text of their own.
    session.SetTransferMode(0);
    EXPECT_FALSE(session.RetrieveToMemory("file", out));
    EXPECT_EQ(ToStd(session.ErrorText()), "Active Feature not yet Supported");
    EXPECT_FALSE(session.RetrieveToFile("file", "/dev/null"));
    EXPECT_EQ(ToStd(session.ErrorText()), "Active Feature not yet Supported");
    session.Close();
    // The list ends with the log-in, so the refused calls did not even send a PASV.
    EXPECT_EQ(peer.Commands(), (std::vector<std::string>{"USER tu", "PASS zu7mek"}));
}

TEST(FtpClientScripted, ASuccessClearsTheErrorOfAnEarlierFailure)
{
    int pasvCount = 0;
    std::unique_ptr<ScriptedFtpPeer> peer;
    peer = std::make_unique<ScriptedFtpPeer>("220 Ready.\r\n", [&](const std::string& c) {
        // The counter is raised only for PASV, and only the first one gets the bad answer. The
        // second retrieve can therefore succeed on the same session.
        return c == "PASV" && ++pasvCount == 1 ? std::string("227 no address\r\n") : std::string();
    });
    peer->ServeFile("file", "data");
    FtpSession session(5000, 5000, 5000);
    ASSERT_TRUE(Aim(session, *peer).Connect());
    TString out;
    ASSERT_FALSE(session.RetrieveToMemory("file", out));
    EXPECT_EQ(ToStd(session.ErrorText()), "Ftp Data connection Error");
    ASSERT_TRUE(session.Command(kFtpNoop));
    EXPECT_EQ(ToStd(session.ErrorText()), "");

    // An argument refused on the client's side sets an error text too, and the following success
    // has to clear that one as well.
    ASSERT_FALSE(session.Command(kFtpCwd, "a\nb"));
    ASSERT_FALSE(session.ErrorText().empty());
    ASSERT_TRUE(session.RetrieveToMemory("file", out)) << ToStd(session.ErrorText());
    EXPECT_EQ(ToStd(session.ErrorText()), "");
}

// A cancel from another thread ends the wait the session is in, long before its time-out.
TEST(FtpClientScripted, ACancelEndsTheDataWaitsAtOnce)
{
    // The two rounds cancel in different waits: first while the data connection is being made,
    // then between two pieces of data.
    for (const bool dropConnect : {true, false}) {
        ScriptedFtpPeer peer;
        if (dropConnect)
            peer.DropDataConnects(); // the connect would wait its full 60 s
        else
            peer.ServeFile("file", "part", true); // the next piece would take 60 s
        FtpSession session(5000, 5000, 5000);
        session.SetDataWaits(60000, 60000);
        CEvtM cancel;
        session.SetCancelEvent(&cancel);
        ASSERT_TRUE(Aim(session, peer).Connect());
        // The retrieve blocks, so it runs on a thread of its own while this one sets the event.
        // launch::async guarantees the separate thread, whereas a deferred call would not start
        // until get().
        auto fetch = std::async(std::launch::async, [&session] {
            TString out;
            return session.RetrieveToMemory("file", out);
        });
        // The event is set only after the peer has seen the request or begun to stall. Set
        // earlier, it could end some other step, and the intended wait would go untested.
        ASSERT_TRUE(dropConnect ? peer.WaitForCommand("RETR file", 5000) : peer.WaitForStall(5000));
        cancel.Set();
        // Five seconds is far below the 60-second time-outs, so a finished retrieve can only be
        // the work of the cancel.
        ASSERT_EQ(fetch.wait_for(std::chrono::seconds(5)), std::future_status::ready) << dropConnect;
        EXPECT_FALSE(fetch.get()) << dropConnect;
        EXPECT_EQ(ToStd(session.ErrorText()), "Ftp Data connection Error") << dropConnect;
        EXPECT_EQ(session.State(), FtpSession::kClosed) << "a cancelled session is given up";
    }
}

} // namespace
