/*
 * Saves red icons in a theme folder, makes that the program folder, and checks that one call sets
 * the application's names and its window icon. A second call, with no icon to find, returns false
 * but still sets the name. The program folder has to be set before each call, because the icon is
 * looked for there.
 */
#include "platform/ui/app_identity.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QImage>
#include <QTemporaryDir>
#include <QWidget>

#include "platform/sys/folders.h"

namespace {

TEST(AppIdentity, NamesAndTheIconBesideTheProgramReachEveryWindow)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (int size : {16, 48}) {
        // One arg call fills both %1 marks: size 16 gives icons/hicolor/16x16/apps.
        const QString apps = folder.path() + QString("/icons/hicolor/%1x%1/apps").arg(size);
        ASSERT_TRUE(QDir().mkpath(apps));
        QImage picture(size, size, QImage::Format_ARGB32);
        picture.fill(Qt::red);
        ASSERT_TRUE(picture.save(apps + "/fp-test.png"));
    }
    platform::SetProgramFolder(folder.path().toStdString());

    EXPECT_TRUE(ui::SetAppIdentity({"Room", "Room Makers", "example.room.Client", "fp-test"}));
    EXPECT_EQ(QCoreApplication::applicationName(), "Room");
    EXPECT_EQ(QCoreApplication::organizationName(), "Room Makers");
    EXPECT_EQ(QGuiApplication::desktopFileName(), "example.room.Client");
    EXPECT_EQ(QApplication::windowIcon().availableSizes(), (QList<QSize>{{16, 16}, {48, 48}}));
    // The window sets no icon of its own, so what it reports is the application's.
    QWidget window;
    EXPECT_FALSE(window.windowIcon().isNull());

    // No icon beside the program and none in the theme: said so, the names are still set.
    platform::SetProgramFolder("/nonexistent");
    EXPECT_FALSE(ui::SetAppIdentity({"Other", "", "example.other", "fp-test-missing"}));
    EXPECT_EQ(QCoreApplication::applicationName(), "Other");
    platform::SetProgramFolder("");
}

} // namespace
