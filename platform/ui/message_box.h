#pragma once
// Modal message boxes with the button sets and icons the system asks for. A hook answers
// them instead of a person (tests, and anything that must not wait for one).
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
  std::string text;     // cp1252, as the caller gave it
  std::string caption;
  Buttons buttons = Buttons::Ok;
  Icon icon = Icon::None;
  bool topmost = false;
};

using MessageBoxHook = std::function<Answer(const MessageBoxRequest&)>;

// Replaces the dialog for every later box; an empty hook brings the dialog back.
void SetMessageBoxHook(MessageBoxHook hook);

// Shows the box and waits for the answer in a modal loop (timers and posted messages keep
// running). Off screen and without a hook nobody can answer: the first button is taken.
Answer MessageBox(const Window* owner, std::string_view text, std::string_view caption,
                  Buttons buttons = Buttons::Ok, Icon icon = Icon::None, bool topmost = false);

} // namespace ui
