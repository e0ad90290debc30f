/*
 * Registers the program's names with Qt, then collects one window icon from the PNG sizes found in
 * the program folder.
 */
#include "platform/ui/app_identity.h"

#include <QApplication>
#include <QIcon>

#include "platform/sys/folders.h"

namespace ui {

bool SetAppIdentity(const AppIdentity& identity)
{
    QCoreApplication::setApplicationName(QString::fromStdString(identity.name));
    QCoreApplication::setOrganizationName(QString::fromStdString(identity.organisation));
    QGuiApplication::setDesktopFileName(QString::fromStdString(identity.desktopFileName));

    // The icons beside the program, so a copy that was never installed shows them too.
    QIcon icon;
    const std::string folder = platform::ProgramFolder();
    for (int size : {16, 32, 48, 64, 128, 256}) {
        const std::string n = std::to_string(size);
        const std::string file =
            platform::ResolveDataPath(folder, "icons/hicolor/" + n + "x" + n + "/apps/" + identity.iconName + ".png");
        // A missing or unreadable size gives a null picture and is skipped, so a partial set of
        // sizes still makes an icon.
        const QPixmap picture(QString::fromStdString(file));
        if (!picture.isNull())
            icon.addPixmap(picture);
    }
    // The desktop's icon theme is asked only when the folder gave no picture at all.
    if (icon.isNull())
        icon = QIcon::fromTheme(QString::fromStdString(identity.iconName));
    if (icon.isNull())
        return false;
    QGuiApplication::setWindowIcon(icon);
    return true;
}

} // namespace ui
