#pragma once
// One running client per user: a lock held for the life of the first instance, and a local
// socket through which a later start hands the first one a path (a replay file), or only
// asks it to come to the front, and ends.
#include <QObject>
#include <functional>
#include <memory>
#include <string>

#include "platform/sys/hand_over_line.h"

class QLocalServer;

namespace ui {

class SingleInstance {
public:
    static constexpr size_t kMaxPathLength = platform::HandOverLine::kMaxLength;

    // The lock and the socket live in folder (created when missing), named after name.
    SingleInstance(std::string folder, std::string name);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // True when this process now holds the lock: it is the first instance.
    bool Acquire();
    bool IsHeld() const { return m_lockFd >= 0; }
    // After a failed Acquire: true when another process holds the lock, false when the lock
    // could not be made at all (then no instance is known to run).
    bool HeldElsewhere() const { return m_heldElsewhere; }
    // First instance: takes hand-overs from here on; each path reaches onPath on the GUI thread,
    // an empty one when the later start had nothing to hand over.
    bool Listen(std::function<void(const std::string& path)> onPath);
    // A later instance: gives the path (may be empty) to the first one. False when nobody takes
    // it in time.
    bool HandOver(const std::string& path, int timeoutMs = 3000);

private:
    std::string m_lockPath;
    std::string m_socketPath;
    int m_lockFd = -1;
    bool m_heldElsewhere = false;
    std::unique_ptr<QLocalServer> m_server;
};

} // namespace ui
