// Writes the client's skin into the folder given as the first argument; with a second, writes
// contact sheets of the pictures there.
#include <QGuiApplication>
#include <cstdio>

#include "skin/community_art.h"
#include "skin/contact_sheet.h"
#include "skin/files.h"
#include "skin/paint.h"
#include "skin/sheets.h"
#include "skin/sounds.h"

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: %s <output folder> [contact sheet folder]\n", argv[0]);
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString root = QString::fromLocal8Bit(argv[1]);
    skin::Pictures pictures;
    bool ok = skin::WriteSheets(root, pictures) && skin::WriteTablePictures(root, pictures) &&
              skin::WriteIcons(root, pictures) && skin::WriteCommunityPictures(root, pictures) &&
              skin::WriteConfigIni(root) && skin::WriteSounds(root) && skin::WriteTexts(root);
    // The same pictures drawn at twice the size, for screens of ratio 2 (the icons come in
    // sizes of their own).
    skin::Pictures scaled;
    skin::SetPictureScale(2);
    ok = ok && skin::WriteSheets(root, scaled) && skin::WriteTablePictures(root, scaled) &&
         skin::WriteCommunityPictures(root, scaled);
    skin::SetPictureScale(1);
    if (ok && argc == 3)
        ok = skin::WriteContactSheets(QString::fromLocal8Bit(argv[2]), root, pictures);
    return ok ? 0 : 1;
}
