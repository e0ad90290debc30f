#pragma once
// What the frame asks of the primary screen: enough colours to start, advice on a small one,
// and whether a table leaves room for its chat. GUI thread only.
#include <functional>

namespace ui {
class Window;
}
class QObject;

class FrameScreen {
public:
    // True, once the player has been told, on a screen of fewer than 16 bits a pixel.
    static bool TellIfTooFewColours();
    // Runs the step whenever the primary screen changes its size, while the receiver lives.
    static void WatchSize(QObject* receiver, std::function<void()> step);
    // The resolution advice, on a screen below 1024 x 768.
    static void AdviseIfSmall(const ui::Window* owner);
    static bool IsAtMost800x600();
};
