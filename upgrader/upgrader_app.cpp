#include "upgrader/upgrader_app.h"

#include <QApplication>

#include "framework/sock_addr.h"
#include "platform/sys/config_store.h"
#include "platform/sys/folders.h"
#include "platform/sys/process.h"
#include "platform/ui/app_identity.h"
#include "framework/brand_name.h"
#include "upgrader/command_line.h"
#include "upgrader/main_frame.h"

int CUpgraderApp::Run(int argc, char** argv)
{
    const std::string commandLine = JoinArguments(argc, argv);
    if (commandLine.find_first_not_of(" \t") == std::string::npos)
        return 0; // nothing to upgrade for: no window at all

    SockLib::Startup();
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false); // the frame decides when the program ends
    // The client's identity: a task bar shows the upgrader as the room's program.
    ui::SetAppIdentity({kBrandProductName, kBrandProductName, kDesktopFileName, kIconName});
    const std::string folder = platform::ProgramFolder();
    upgrader::CMainFrame frame(
        commandLine, folder, platform::ConfigStore::ForHive(platform::Hive::Machine),
        [&folder](const std::string& program, std::string& error) {
            return platform::StartDetached(program, {}, folder, &error);
        },
        [] { QCoreApplication::quit(); });
    frame.StartUpgradeThread();
    return app.exec();
}
