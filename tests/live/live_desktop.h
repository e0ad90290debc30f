#pragma once
// The window manager's view of the client's windows on an X screen: where it framed them, how
// it stacks them and what state it gave them, read from the X server on a connection of the
// scene's own, as a desktop's tools read them.
#include <QRect>
#include <cstdint>
#include <string>
#include <vector>

class QWidget;

namespace live::desktop {

// A window manager runs on the screen (it announced itself on the root window).
bool HasWindowManager();

struct Frame {
    QRect outer; // the frame the window manager drew, borders and title bar included
    QRect client; // the window's own area inside it
};
// On the screen, as the X server has it; an empty frame for a window not framed (not shown).
Frame FrameOf(QWidget& window);

// The client's windows in the window manager's stacking order, bottom first (native ids).
std::vector<uint32_t> Stacking();
// The window's place in that order; -1 when the window manager does not list it.
int StackIndex(QWidget& window);
// One of the window's states (_NET_WM_STATE), by its atom's name ("_NET_WM_STATE_HIDDEN").
bool HasState(QWidget& window, const std::string& state);
// The window the window manager made active, and the one with the keyboard's input focus
// (the input focus may lie on a window inside a frame, so it is compared by its top level).
uint32_t ActiveWindow();
bool HasInputFocus(QWidget& window);
// The client asked for a position of its own (a program- or user-set position in its size hints).
bool PlacedByClient(QWidget& window);

uint32_t NativeId(QWidget& window);
// What the window manager shows of a window for a failure: its frame, stacking place and states.
std::string Describe(QWidget& window);

} // namespace live::desktop
