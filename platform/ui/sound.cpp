#include "platform/ui/sound.h"

#include <QCoreApplication>
#include <QAudioDevice>
#include <QFileInfo>
#include <QMediaDevices>
#include <QMetaObject>
#include <QPointer>
#include <QSoundEffect>
#include <QUrl>
#include <mutex>

#include "platform/sys/folders.h"
#include "platform/ui/window.h"

namespace ui {
namespace {

std::mutex g_observerMutex;
SoundObserver g_observer;

// One player for the process, owned by the application object so it goes with it.
QSoundEffect* Player()
{
    static QPointer<QSoundEffect> player;
    if (!player)
        player = new QSoundEffect(QCoreApplication::instance());
    return player;
}

// Without an output device there is nothing to play on; asking the effect to load anyway
// would leave a decoder running in the background.
bool HasOutputDevice()
{
    static const bool has = !QMediaDevices::defaultAudioOutput().isNull();
    return has;
}

void PlayOnGuiThread(const QString& path)
{
    if (!HasOutputDevice())
        return;
    QSoundEffect* player = Player();
    player->stop();
    const QFileInfo info(path);
    if (!info.isFile() || !info.isReadable())
        return;
    player->setSource(QUrl::fromLocalFile(info.absoluteFilePath()));
    player->play();
}

} // namespace

void PlaySoundFile(std::string_view path)
{
    // Relative names ("sounds\\your_turn.wav") are data files beside the program.
    const std::string local = platform::ResolveDataPath(platform::ProgramFolder(), std::string(path));
    {
        std::lock_guard<std::mutex> lock(g_observerMutex);
        if (g_observer)
            g_observer(local);
    }
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return;
    const QString file = QString::fromLocal8Bit(local.data(), qsizetype(local.size()));
    if (IsGuiThread()) {
        PlayOnGuiThread(file);
    } else {
        QMetaObject::invokeMethod(
            app, [file] { PlayOnGuiThread(file); }, Qt::QueuedConnection);
    }
}

void StopSound()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return;
    if (IsGuiThread()) {
        if (HasOutputDevice())
            Player()->stop();
    } else {
        QMetaObject::invokeMethod(
            app,
            [] {
                if (HasOutputDevice())
                    Player()->stop();
            },
            Qt::QueuedConnection);
    }
}

void SetSoundObserver(SoundObserver observer)
{
    std::lock_guard<std::mutex> lock(g_observerMutex);
    g_observer = std::move(observer);
}

} // namespace ui
