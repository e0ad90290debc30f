/*
 * An flock on the lock file decides which process is first, and that process then reads one line
 * from each connection to a local socket. Acquire must succeed before Listen, which removes the
 * socket path and binds it anew. HandOver needs no lock and works with blocking waits, while the
 * receiving side runs on signals, so onPath is called only while the listening thread's event loop
 * turns.
 */
#include "platform/ui/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

#include <QLocalServer>
#include <QLocalSocket>

#include "platform/sys/folders.h"
#include "platform/sys/hand_over_line.h"

namespace ui {

SingleInstance::SingleInstance(std::string folder, std::string name)
    : m_lockPath(folder + "/" + name + ".lock"), m_socketPath(folder + "/" + name + ".sock")
{
    platform::MakeFolders(folder);
}

SingleInstance::~SingleInstance()
{
    if (m_server) {
        m_server->close();
        m_server.reset();
    }
    // A process that never got the lock skips this, so a later start that ends does not delete the
    // first one's socket file.
    if (m_lockFd >= 0) {
        // The socket file goes while the lock still keeps a new first instance from binding it.
        ::unlink(m_socketPath.c_str());
        ::close(m_lockFd);
    }
}

bool SingleInstance::Acquire()
{
    // A second open would make a separate file description, whose flock conflicts with the one
    // already held, even within one process.
    if (m_lockFd >= 0)
        return true;
    // O_CLOEXEC keeps a program started from here from inheriting the descriptor and holding the
    // lock after this process has ended.
    const int fd = ::open(m_lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    // LOCK_NB makes a taken lock fail at once with EWOULDBLOCK. The kernel drops the lock when its
    // holder ends, so a leftover lock file blocks nobody.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // errno is read before close, which may overwrite it.
        m_heldElsewhere = errno == EWOULDBLOCK;
        ::close(fd);
        return false;
    }
    m_heldElsewhere = false;
    m_lockFd = fd;
    return true;
}

bool SingleInstance::Listen(std::function<void(const std::string& path)> onPath)
{
    if (m_lockFd < 0)
        return false;
    // Only the lock holder gets here, so a socket file left by a crash is stale.
    QLocalServer::removeServer(QString::fromStdString(m_socketPath));
    m_server = std::make_unique<QLocalServer>();
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(QString::fromStdString(m_socketPath))) {
        m_server.reset();
        return false;
    }
    QLocalServer* server = m_server.get();
    QObject::connect(server, &QLocalServer::newConnection, server, [server, onPath] {
        while (QLocalSocket* socket = server->nextPendingConnection()) {
            QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            // A line may arrive over several reads, so each connection keeps its own state, shared
            // by the copies of its handler.
            auto line = std::make_shared<platform::HandOverLine>();
            QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket, onPath, line] {
                // Bytes after a finished or refused line are ignored, so a connection calls onPath
                // at most once.
                if (line->Current() != platform::HandOverLine::State::Reading)
                    return;
                const QByteArray bytes = socket->readAll();
                switch (line->Feed(bytes.constData(), size_t(bytes.size()))) {
                case platform::HandOverLine::State::Reading: return;
                case platform::HandOverLine::State::Refused:
                    // Too long, or not a path: cut off before it fills memory, and nothing opens.
                    socket->abort();
                    return;
                case platform::HandOverLine::State::Done:
                    socket->disconnectFromServer();
                    if (onPath)
                        onPath(line->Line());
                    return;
                }
            });
        }
    });
    return true;
}

bool SingleInstance::HandOver(const std::string& path, int timeoutMs)
{
    // A newline ends the message, so a path containing one cannot be sent.
    if (path.size() > kMaxPathLength || path.find('\n') != std::string::npos)
        return false;
    QLocalSocket socket;
    socket.connectToServer(QString::fromStdString(m_socketPath));
    if (!socket.waitForConnected(timeoutMs))
        return false;
    // An empty path still sends one byte, the newline.
    const QByteArray line = QByteArray::fromStdString(path) + '\n';
    // The timeout applies to each wait separately: with 3000, connecting, writing and
    // disconnecting may take about 9 seconds together.
    if (socket.write(line) != line.size() || !socket.waitForBytesWritten(timeoutMs))
        return false;
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(timeoutMs);
    return true;
}

} // namespace ui
