// The client program.
#include <csignal>
#include <string>
#include <vector>

#include <QApplication>

#include "shell/client_app.h"
#include "shell/skin_look.h"

int main(int argc, char** argv) {
  std::signal(SIGPIPE, SIG_IGN);
  QApplication application(argc, argv);
  // The frame ends the program after its ordered teardown, not the last window that closes.
  application.setQuitOnLastWindowClosed(false);
  std::vector<std::string> arguments(argv + 1, argv + argc);
  CClientApp client;
  if (!client.InitInstance(JoinCommandLine(arguments))) return 0;
  SetSkinAppIcon();
  return application.exec();
}
