/*
 * Drives an FTP control connection and the passive transfers beside it. Connect opens the socket,
 * reads the greeting and logs in when a user and a password are set. A retrieval sends PASV and
 * RETR, connects the data socket, then takes the preliminary reply, the data and the final reply
 * in that order. Each command must be matched with its own reply, so the control connection is
 * dropped once that can no longer be done. A command the server refuses returns false with m_error
 * empty; the server's words are in m_lastReply.
 */
#include "framework/ftp_session.h"

#include <algorithm>
#include <chrono>
#include <ostream>
#include <thread>

#include "platform/sys/file_io.h"

namespace {

constexpr int kPassiveReply = 227;
constexpr uint32_t kDataRetryPause = 1000;

// A line end inside an argument would finish the command there and have the server take the rest
// as a second command.
bool ArgumentAllowed(const TString& argument)
{
    for (uint32_t i = 0; i < argument.length(); ++i) {
        if (argument[i] == '\r' || argument[i] == '\n' || argument[i] == '\0')
            return false;
    }
    return true;
}

} // namespace

FtpSession::FtpSession(uint32_t connectTimeout, uint32_t sendTimeout, uint32_t recvTimeout)
    : m_timeouts{connectTimeout, sendTimeout, recvTimeout}
{}

FtpSession::~FtpSession()
{
    Close();
}

bool FtpSession::Connect()
{
    SockLib::Startup();
    if (m_state != kClosed || m_control)
        Close();
    m_error.Clear();
    m_lastReply.Clear();
    m_replyCode = 0;
    m_control = std::make_unique<CSockClient>(m_timeouts[0], m_timeouts[1], m_timeouts[2]);
    m_control->SetPeer(m_server);
    m_control->SetCancelEvent(m_cancel);
    if (!m_control->Connect()) {
        m_control.reset();
        m_error = ftp_errors::kSocket;
        return false;
    }
    m_stream = std::make_unique<CSockStream>(m_control.get(), false);
    if (!ReadReply()) {
        DropControl(); // a refused greeting ends the session too
        return false;
    }
    m_state = kConnected;
    if (m_user.empty() || m_password.empty())
        return true;
    return Login();
}

// PASS goes out after any reply to USER that is not a refusal, and ACCT only when an account is
// set. A refusal leaves the connection open and the state as it was.
bool FtpSession::Login()
{
    m_error.Clear();
    if (!Command(kFtpUser, m_user) || !Command(kFtpPass, m_password))
        return false;
    if (!m_account.empty() && !Command(kFtpAcct, m_account))
        return false;
    m_state = kLoggedIn;
    return true;
}

// Does not wait for the reply, so each successful call has to be followed by ReadReply. A bad
// argument is found before anything is sent and leaves the connection usable; a failed write drops
// it, since part of the line may have gone out.
bool FtpSession::SendCommand(int command, const TString& argument)
{
    if (!IsOpen()) {
        m_error = ftp_errors::kSocket;
        return false;
    }
    if (command < 0 || command >= kFtpCommandCount || !ArgumentAllowed(argument)) {
        m_error = ftp_errors::kBadArgument;
        return false;
    }
    const char* word = FtpCommandNames[command];
    m_stream->write(word, static_cast<std::streamsize>(std::char_traits<char>::length(word)));
    if (!argument.empty()) {
        m_stream->put(' ');
        m_stream->write(argument.c_str(), argument.length());
    }
    m_stream->write("\r\n", 2);
    m_stream->flush();
    if (!m_stream->good()) {
        m_error = ftp_errors::kSocket;
        DropControl();
        return false;
    }
    return true;
}

bool FtpSession::Command(int command, const TString& argument)
{
    m_error.Clear();
    return SendCommand(command, argument) && ReadReply();
}

// Clears m_error first, so a caller that wants to keep an earlier text must save it, as
// EndFailedTransfer does. A refusal returns false with the connection still open.
bool FtpSession::ReadReply()
{
    m_error.Clear();
    if (!IsOpen()) {
        m_error = ftp_errors::kSocket;
        return false;
    }
    const FtpReply reply = ReadFtpReply(*m_stream, m_lastReply);
    m_replyCode = reply.code;
    switch (reply.status) {
    case FtpReply::Status::kOk: return true;
    case FtpReply::Status::kRefused: return false;
    case FtpReply::Status::kInvalid:
    case FtpReply::Status::kNoStream: break;
    }
    // Whatever comes next could not be matched to its command any more.
    m_error = ftp_errors::kSocket;
    DropControl();
    return false;
}

bool FtpSession::OpenDataConnection()
{
    m_error.Clear();
    if (m_mode != kPassive) {
        m_error = ftp_errors::kActiveMode;
        return false;
    }
    if (!Command(kFtpPasv))
        return false;
    InAddr host;
    SockPort port;
    if (m_replyCode != kPassiveReply || !ParsePasvReply(m_lastReply, host, port)) {
        m_error = ftp_errors::kDataConnection;
        return false;
    }
    // The data goes to the server we are talking to, whatever address the reply names:
    // a reply must not send us to another machine.
    m_data = std::make_unique<CFtpDataConnectionPassive>(SockAddr(m_server.Address(), port));
    m_data->SetReceiveWait(m_dataReceiveWait);
    m_data->SetCancelEvent(m_cancel);
    return true;
}

// Only the pointer is kept, so the event must outlive its use here. Sockets that exist now get it
// at once, later ones when Connect or OpenDataConnection makes them.
void FtpSession::SetCancelEvent(const CEvtM* cancel)
{
    m_cancel = cancel;
    if (m_control)
        m_control->SetCancelEvent(cancel);
    if (m_data)
        m_data->SetCancelEvent(cancel);
}

bool FtpSession::Cancelled() const
{
    return m_cancel && m_cancel->IsSet();
}

// With 3 attempts there are two pauses, none before the first try or after the last. The cancel
// test follows the pause, so a Wait cut short ends the loop before another connect.
bool FtpSession::ConnectData(int attempts)
{
    for (int attempt = 0; attempt < attempts; ++attempt) {
        if (attempt > 0) {
            // A pause before the next try, cut short by a cancel.
            if (m_cancel)
                m_cancel->Wait(kDataRetryPause);
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(kDataRetryPause));
        }
        if (Cancelled())
            return false;
        if (m_data->Connect(m_dataConnectWait))
            return true;
    }
    return false;
}

// Needs the m_data that OpenDataConnection made, and gives it up on every path. receive returns
// false on failure and may fill in error; if it leaves that empty, the data connection's own text
// is used.
template <class Receive>
bool FtpSession::Transfer(const TString& path, int connectAttempts, Receive receive)
{
    if (!SendCommand(kFtpRetr, path)) {
        m_data.reset();
        return false;
    }
    if (!ConnectData(connectAttempts)) {
        m_error = ftp_errors::kDataConnection;
        EndFailedTransfer();
        return false;
    }
    if (!ReadReply()) {
        m_data.reset(); // refused (550): no further reply comes
        return false;
    }
    if (m_replyCode >= 200) {
        // Not the preliminary reply a transfer starts with.
        m_error = ftp_errors::kSocket;
        DropControl();
        return false;
    }
    TString error;
    if (!receive(*m_data, error)) {
        if (error.empty())
            error = m_data->ErrorText().empty() ? TString(ftp_errors::kDataConnection) : m_data->ErrorText();
        m_error = error;
        EndFailedTransfer();
        return false;
    }
    // The bytes have come, but the final reply decides: a 4xx or 5xx here still makes the transfer
    // fail.
    m_data.reset();
    return ReadReply();
}

// After a transfer broke off the server still owes its final reply; wait for it a short while
// so the next command is matched with its own reply, else give the connection up.
void FtpSession::EndFailedTransfer()
{
    m_data.reset();
    if (!IsOpen())
        return;
    // ReadReply clears m_error, hence this copy. It may also drop the control connection, hence
    // the test of m_control before the normal timeout is put back.
    const TString error = m_error;
    const uint32_t normal = m_control->RecvTimeout();
    m_control->SetRecvTimeout(m_dataReceiveWait);
    ReadReply();
    if (m_control)
        m_control->SetRecvTimeout(normal);
    m_error = error;
}

bool FtpSession::RetrieveToMemory(const TString& path, TString& out)
{
    m_error.Clear();
    if (!IsOpen()) {
        m_error = ftp_errors::kSocket;
        return false;
    }
    if (!ArgumentAllowed(path)) {
        m_error = ftp_errors::kBadArgument;
        return false;
    }
    if (!OpenDataConnection())
        return false;
    TString data;
    if (!Transfer(path, 1, [&data](CFtpDataConnectionPassive& connection, TString&) {
            return connection.ReceiveToString(data, kMemoryLimit);
        }))
        return false;
    // Reached only after the final reply, so a failed transfer leaves out unchanged.
    out = data;
    return true;
}

bool FtpSession::RetrieveToFile(const TString& remotePath, const std::string& localPath, uint64_t maxBytes)
{
    m_error.Clear();
    if (!IsOpen()) {
        m_error = ftp_errors::kSocket;
        return false;
    }
    if (m_mode != kPassive) {
        m_error = ftp_errors::kActiveMode;
        return false;
    }
    if (!ArgumentAllowed(remotePath)) {
        m_error = ftp_errors::kBadArgument;
        return false;
    }
    if (!OpenDataConnection())
        return false;
    // Opened only after PASV has worked, so a failure up to there leaves an existing local file
    // alone.
    platform::OutFileStream file(localPath);
    if (!file) {
        m_data.reset();
        m_error = ftp_errors::kFile;
        return false;
    }
    // Read once the file is there (and emptied): its old bytes are room the new ones may take.
    const std::string folder = platform::FolderOf(localPath);
    const std::optional<uint64_t> room = m_freeSpace ? m_freeSpace(folder) : platform::FreeBytesAt(folder);
    if (room) { // a disk that cannot say leaves the caller's bound alone
        // Keeps the subtraction below from wrapping and leaves at least one byte to write. With
        // 1000 bytes free beyond kKeepFree and a maxBytes of 5000, the limit becomes 1000.
        if (*room <= kKeepFree) {
            m_data.reset();
            m_error = ftp_errors::kFile;
            return false;
        }
        maxBytes = std::min(maxBytes, *room - kKeepFree);
    }
    return Transfer(remotePath, 3, [&file, maxBytes](CFtpDataConnectionPassive& connection, TString& error) {
        if (!connection.ReceiveToStream(file, maxBytes))
            return false;
        file.close(); // a failed close loses data as surely as a failed write
        if (file.fail())
            error = ftp_errors::kFile;
        return !file.fail();
    });
}

// The stream works on m_control's socket, so it has to go first. No QUIT is sent, and m_error is
// left for the caller to read.
void FtpSession::DropControl()
{
    m_data.reset();
    m_stream.reset();
    m_control.reset();
    m_state = kClosed;
}

bool FtpSession::Close()
{
    if (m_state == kClosed && !m_control)
        return false;
    if (m_stream) {
        m_stream->flush();
        if (!m_stream->good())
            m_stream->setstate(std::ios_base::badbit);
    }
    DropControl();
    return true;
}
