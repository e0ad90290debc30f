#pragma once
// Modal message boxes with the button sets and icons the system asks for. A hook answers
// them instead of a person (tests, and anything that must not wait for one).
//
// Answer::Cancel, whatever the buttons, means nobody answered: the owner window was destroyed
// while the box was open, or the box was asked for off the GUI thread. The caller returns at
// once (see the re-entrancy rule in window.h).
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace ui {

class Window;

enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
enum class Icon { None, Stop, Question, Exclamation, Information };
enum class Answer { Ok = 1, Cancel = 2, Retry = 4, Yes = 6, No = 7 };

struct MessageBoxRequest {
    const Window* owner = nullptr;
    std::string text; // cp1252, as the caller gave it
    std::string caption;
    Buttons buttons = Buttons::Ok;
    Icon icon = Icon::None;
    bool topmost = false;
};

using MessageBoxHook = std::function<Answer(const MessageBoxRequest&)>;

// Replaces the dialog for every later box; an empty hook brings the default back.
void SetMessageBoxHook(MessageBoxHook hook);
// What answers when no hook is set: empty (the default) shows the dialog. Test programs set
// one that fails the test. Returns the one it replaces.
MessageBoxHook SetDefaultMessageBoxHook(MessageBoxHook hook);

// A box asked for off the GUI thread is a fault of the caller (a worker asks the GUI thread
// to show it): debug builds stop there, release builds answer Cancel. Tests choose.
enum class OffThreadBoxPolicy { Abort, Cancel };
void SetOffThreadBoxPolicy(OffThreadBoxPolicy policy);

// Shows the box and waits for the answer in a modal loop (timers and posted messages keep
// running).
Answer MessageBox(const Window* owner, std::string_view text, std::string_view caption, Buttons buttons = Buttons::Ok,
                  Icon icon = Icon::None, bool topmost = false);

} // namespace ui
