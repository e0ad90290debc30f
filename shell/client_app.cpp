#include "shell/client_app.h"

#include <unistd.h>

#include <QCoreApplication>

#include "gfx/client_log.h"
#include "gfx/skin_style.h"
#include "platform/sys/folders.h"
#include "platform/ui/error_sink.h"
#include "platform/ui/single_instance.h"
#include "shell/server_addresses.h"
#include "shell/settings_save.h"

CClientApp::CClientApp() = default;

CClientApp::~CClientApp()
{
    m_frame.reset();
    m_instance.reset();
    ui::SetErrorSink({});
}

bool CClientApp::InitInstance(const std::string& commandLine, FrameParts parts)
{
    ClientCommandLine options = ParseClientCommandLine(commandLine);
    // A path given relative to where the player started us means nothing to the first
    // instance, nor after the working folder changes below.
    if (!options.replayPath.empty() && options.replayPath.front() != '/') {
        char here[4096];
        if (::getcwd(here, sizeof here))
            options.replayPath = std::string(here) + "/" + options.replayPath;
    }
    if (!options.replayFolder.empty() && ::chdir(options.replayFolder.c_str()) != 0) {
        // Not fatal: the program's own folder becomes the working folder below anyway.
    }

    m_instance = std::make_unique<ui::SingleInstance>(platform::ConfigFolder(), kInstanceName);
    // Only a lock that another client holds ends this start: one that cannot be made at all
    // (an unwritable folder) tells of no running client.
    if (!m_instance->Acquire() && m_instance->HeldElsewhere() && !options.allowSecondInstance) {
        // Not a silent end: a launcher clicked again expects the running lobby to come up.
        m_instance->HandOver(options.replayPath);
        return false;
    }

    LogUiErrorsToClientLog();
    WatchSettingsDamage();
    UseSkinApplicationStyle();
    if (!options.gameServer.empty())
        SetGameServerOverride(TString(options.gameServer));
    if (!options.listServer.empty())
        SetListServerOverride(TString(options.listServer));
    if (options.ssl >= 0)
        SetGameServerSsl(options.ssl == 1);

    const std::string folder = platform::ProgramFolder();
    if (!folder.empty() && ::chdir(folder.c_str()) != 0) {
        // Files are found through the program folder, not the working folder: go on.
    }

    auto onClosed = std::move(parts.onClosed);
    parts.onClosed = [onClosed] {
        if (onClosed)
            onClosed();
        QCoreApplication::quit();
    };
    m_frame = std::make_unique<CMainFrame>(std::move(parts));
    if (!m_frame->Create())
        return false;
    if (m_instance->IsHeld()) {
        CMainFrame* frame = m_frame.get();
        m_instance->Listen([frame](const std::string& path) {
            if (path.empty())
                frame->Post(CMainFrame::kBringLobbyMessage);
            else
                frame->OpenReplay(path);
        });
    }
    if (!options.replayPath.empty())
        m_frame->SetReplayPath(options.replayPath);
    return true;
}
