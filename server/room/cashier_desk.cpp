/*
 * Answers requests for a cashier session token. A request passes the command, log-in and kind
 * checks in turn, then a random token is made and written to the token file, and only a recorded
 * token is sent to the client. Each refusal leaves a note.
 */
#include "server/room/cashier_desk.h"

#include <fcntl.h>
#include <openssl/rand.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "platform/sys/file_io.h"

namespace room {
namespace {

CQZMessage Error(const char* text)
{
    CQZMessage reply(msgtype::kCashierToken);
    reply.Set("CMDTYPE", "GETSESSIONTOKEN");
    reply.Set("E", text);
    return reply;
}

bool IsTokenKind(const std::string& kind)
{
    return kind == "LINK" || kind == "DEP" || kind == "WTD" || kind == "HIST";
}

} // namespace

std::string NewSessionToken()
{
    // Sixteen random bytes become 32 hex digits. If the random source fails the result is empty,
    // which Answer treats as no token.
    unsigned char bytes[16];
    if (RAND_bytes(bytes, sizeof bytes) != 1)
        return {};
    static const char kHex[] = "0123456789abcdef";
    std::string token;
    for (const unsigned char b : bytes) {
        token += kHex[b >> 4];
        token += kHex[b & 15];
    }
    return token;
}

bool CashierDesk::Record(const std::string& token, const std::string& account, const std::string& kind)
{
    if (m_options.tokenFile.empty())
        return false;
    // The lock keeps threads of this desk from writing to the file at the same time.
    std::lock_guard<std::mutex> hold(m_fileLock);
    const int fd = ::open(m_options.tokenFile.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const bool written = platform::WriteAll(fd, token + " " + account + " " + kind + "\n");
    // close comes first in the condition so that the descriptor is released even after a failed
    // write; a failing close also counts as not recorded.
    return ::close(fd) == 0 && written;
}

bool CashierDesk::Answer(const CQZMessage& request, const std::string& account, DeskAnswer& answer)
{
    if (request.Type() != msgtype::kCashierToken)
        return false;
    // The delay blocks the calling thread.
    if (m_options.replyDelayMs)
        std::this_thread::sleep_for(std::chrono::milliseconds(m_options.replyDelayMs));
    TString command, kindText;
    request.Get("CMDTYPE", command);
    request.Get("TOKENTYPE", kindText);
    const std::string kind = ToStd(kindText);
    if (command != "GETSESSIONTOKEN") {
        answer.notes.push_back("cashier: unknown command '" + ToStd(command) + "'");
        // An unknown command gets no message, only the note, but counts as handled.
        return true;
    }
    if (account.empty()) {
        answer.messages.push_back(Error("Please log in first."));
        answer.notes.push_back("cashier: token refused, not logged in");
        return true;
    }
    if (kind == "PROMO") {
        answer.messages.push_back(Error(kNoPromotionsText));
        answer.notes.push_back("cashier: " + account + " asked for promotions");
        return true;
    }
    // An unknown kind leaves the token empty and so ends in the same error as a failed write.
    const std::string token = IsTokenKind(kind) ? NewSessionToken() : std::string();
    if (token.empty() || !Record(token, account, kind)) {
        answer.messages.push_back(Error("The cashier is not available right now."));
        answer.notes.push_back("cashier: no token for " + account + " (" + kind + ")");
        return true;
    }
    CQZMessage reply(msgtype::kCashierToken);
    reply.Set("CMDTYPE", "GETSESSIONTOKEN");
    reply.Set("ST", TString(token));
    answer.messages.push_back(reply);
    answer.notes.push_back("cashier: token for " + account + " (" + kind + ")");
    return true;
}

} // namespace room
