#pragma once
// The web host process's state: the client's pages by view number, the persistent profile
// they share (so the room's cookies stay the client's), and when the host may end.
#include <QObject>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <map>

#include "platform/ui/web_host/host_view.h"

class QWebEngineProfile;

namespace webhost {

class Host : public QObject {
public:
    Host(const QString& profileFolder, Send send);
    ~Host() override;

    // One line from the client, already parsed.
    void Take(const ui::WebHostLine& line);
    HostView* View(uint32_t id) const;
    // No page left (every one closed or discarded): the host has nothing to do and may end.
    // After a close it waits the discard delay first, so a page asked for soon after finds
    // the host still running.
    std::function<void()> onIdle;

private:
    void Drop(uint32_t id);
    void IdleIfEmpty(int delayMs);

    Send m_send;
    QWebEngineProfile* m_profile;
    std::map<uint32_t, HostView*> m_views;
    QTimer m_idle;
};

} // namespace webhost
