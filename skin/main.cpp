// Writes the client's skin into the folder given as the only argument.
#include <QGuiApplication>
#include <cstdio>

#include "skin/files.h"
#include "skin/sheets.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
    return 2;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QString root = QString::fromLocal8Bit(argv[1]);
  const bool ok = skin::WriteSheets(root) && skin::WriteConfigIni(root) &&
                  skin::WriteSounds(root) && skin::WriteTexts(root);
  return ok ? 0 : 1;
}
