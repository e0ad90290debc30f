/*
 * Checks the primary screen's depth and size for the frame, asking Qt afresh on each call and
 * keeping no state; without a screen, every check stays quiet or answers false.
 */
#include "shell/frame_screen.h"

#include <QGuiApplication>
#include <QScreen>

#include "platform/ui/message_box.h"
#include "shell/brand_texts.h"
#include "shell/frame_menus.h"

bool FrameScreen::TellIfTooFewColours()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // A depth of exactly 16 passes; 15 brings the box.
    if (!screen || screen->depth() >= 16)
        return false;
    ui::MessageBox(nullptr,
                   "This application is designed to run on a computer that supports at least 65536 "
                   "colors (16-bit color). Please change your monitor settings and restart this "
                   "application.",
                   "Screen setting problem...");
    return true;
}

void FrameScreen::WatchSize(QObject* receiver, std::function<void()> step)
{
    // The receiver is the connection's context object, so Qt drops the connection when it is
    // destroyed and the step cannot run on a dead receiver.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        QObject::connect(screen, &QScreen::geometryChanged, receiver, std::move(step));
}

void FrameScreen::AdviseIfSmall(const ui::Window* owner)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Both sides must be small: 800 x 600 gets the advice, 1024 x 600 does not.
    if (!screen || !IsLowResolutionScreen(screen->size().width(), screen->size().height()))
        return;
    ui::MessageBox(owner,
                   "A display setting of 1024 x 768 or higher resolution recommended for best user "
                   "experience.",
                   ToStd(Brand().productName));
}

bool FrameScreen::IsAtMost800x600()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Both limits are inclusive and both must hold: 800 x 600 is true, 800 x 601 is false.
    return screen && screen->geometry().width() <= 800 && screen->geometry().height() <= 600;
}
