#pragma once
// The client's side of the web host process: started when a page is first asked for, fed
// lines without ever waiting on it, its answers handed to the views by number. A host that
// ended (its pages all discarded, or a crash) is started again by the next page.
#include <QObject>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>
#include <QNetworkCookie>

#include "platform/ui/web_host_line.h"

class QProcess;

namespace ui {

class WebHostClient : public QObject {
public:
    static WebHostClient& Get();
    // The host program to start: beside the client, else the build's. Tests may name a
    // stand-in.
    static void SetProgram(const QString& program, const QStringList& arguments);

    // A view's lines; null when the host ended (its pages are gone with it).
    using Receiver = std::function<void(const WebHostLine* line)>;
    // A number for a new view, whose lines go to the receiver until Forget.
    uint32_t Add(Receiver receiver);
    void Forget(uint32_t view);
    // The room's cookies as the host's profile told them (it reads its stored ones when it
    // starts).
    const std::vector<QNetworkCookie>& Cookies() const { return m_cookies; }

    // Starts the host when it does not run; the line waits in the pipe meanwhile.
    void Send(const WebHostLine& line);
    void Start();
    bool IsRunning() const;
    qint64 ProcessId() const;
    // The host that ended last left by itself, its pages all gone (not a crash or a kill).
    bool EndedIdle() const { return m_endedIdle; }
    // Lines from the host that were not ours to take.
    size_t Refused() const { return m_refused + m_reader.Refused(); }

private:
    WebHostClient();
    void Read();
    void Ended();
    void Quit();
    void TakeCookie(const WebHostLine& line);

    QProcess* m_process = nullptr;
    WebHostLineReader m_reader;
    size_t m_refused = 0;
    bool m_endedIdle = false;
    bool m_quitting = false; // the client is ending: no host is started any more
    std::map<uint32_t, Receiver> m_views;
    uint32_t m_next = 1;
    std::vector<QNetworkCookie> m_cookies;
};

} // namespace ui
