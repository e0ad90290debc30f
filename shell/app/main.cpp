// The client program.
#include <csignal>
#include <string>
#include <utility>
#include <vector>

#include <QApplication>

#include "platform/ui/app_identity.h"
#include "platform/ui/display_setup.h"
#include "platform/ui/web_view.h"
#include "shell/app/client_parts.h"
#include "framework/brand_name.h"
#include "shell/client_app.h"

int main(int argc, char** argv)
{
    std::signal(SIGPIPE, SIG_IGN);
    ui::UseSoftwareWebRendering();
    ui::UseRequestFlushes();
    QApplication application(argc, argv);
    // The frame ends the program after its ordered teardown, not the last window that closes.
    application.setQuitOnLastWindowClosed(false);
    // Before the first window: the window class is fixed when a window is made.
    ui::SetAppIdentity({kBrandProductName, kBrandProductName, kDesktopFileName, kIconName});
    std::vector<std::string> arguments(argv + 1, argv + argc);
    FrameParts parts = MakeClientParts();
    parts.registerFileType = true;
    CClientApp client;
    if (!client.InitInstance(JoinCommandLine(arguments), std::move(parts)))
        return 0;
    return application.exec();
}
