#include "platform/ui/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include <QLocalServer>
#include <QLocalSocket>

#include "platform/sys/folders.h"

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
    if (m_lockFd >= 0) {
        // The socket file goes while the lock still keeps a new first instance from binding it.
        ::unlink(m_socketPath.c_str());
        ::close(m_lockFd);
    }
}

bool SingleInstance::Acquire()
{
    if (m_lockFd >= 0)
        return true;
    const int fd = ::open(m_lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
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
            QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket, onPath] {
                if (!socket->canReadLine()) {
                    // A sender that never ends its line is cut off before it fills memory.
                    if (socket->bytesAvailable() > qint64(kMaxPathLength))
                        socket->abort();
                    return;
                }
                const QByteArray line = socket->readLine(kMaxPathLength + 1).trimmed();
                socket->disconnectFromServer();
                if (onPath)
                    onPath(line.toStdString());
            });
        }
    });
    return true;
}

bool SingleInstance::HandOver(const std::string& path, int timeoutMs)
{
    if (path.size() > kMaxPathLength || path.find('\n') != std::string::npos)
        return false;
    QLocalSocket socket;
    socket.connectToServer(QString::fromStdString(m_socketPath));
    if (!socket.waitForConnected(timeoutMs))
        return false;
    const QByteArray line = QByteArray::fromStdString(path) + '\n';
    if (socket.write(line) != line.size() || !socket.waitForBytesWritten(timeoutMs))
        return false;
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(timeoutMs);
    return true;
}

} // namespace ui
