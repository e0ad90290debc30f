#pragma once
// The stud window's action-button captions: each caption gets the function key that presses
// it (F1 to F5) as a suffix, and the window keeps which button each key presses. The rows
// are tried from the top, so a caption takes the first key that fits. Pure.
#include <array>
#include <cstdint>
#include <string>

namespace stud {

constexpr int32_t kFunctionKeys = 5;

class ActionCaptions {
public:
    // A new set of captions: no "Bring In", "Bet" or "Raise" seen, no key recorded.
    void Reset();
    // The caption of button 0..3 with its suffix (" (F2)"), the key recorded for the button;
    // a caption that fits no row, an empty caption or a third "Raise" keeps its text.
    std::string Caption(int32_t button, const std::string& caption);
    // The button F1..F5 presses, -1 none.
    int32_t ButtonOfKey(int32_t key) const;

    // The key of a caption with what was seen before it, 0 for none; the counts go on.
    int32_t KeyOf(const std::string& caption);

private:
    int32_t m_bringIns = 0;
    int32_t m_bets = 0;
    int32_t m_raises = 0;
    std::array<int32_t, kFunctionKeys + 1> m_buttons = {-1, -1, -1, -1, -1, -1};
};

} // namespace stud
