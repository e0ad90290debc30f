#pragma once
// The client's own modeless message box: it sizes itself to its text, offers one of four
// button sets, can answer by itself after a number of seconds while it counts down in its
// text, and reports the answer to its parent as a private message (1 OK or Yes, 0 Cancel,
// No or time-out, then -1 when it closes). It deletes itself once closed.
#include <QPointer>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/font.h"
#include "platform/ui/window.h"

namespace ui {
class PushButton;
class Static;
} // namespace ui

class CQZMsgBox : public ui::Window {
public:
    // System icons by their resource numbers.
    enum : uint32_t { kIconHand = 32513, kIconQuestion = 32514, kIconExclamation = 32515, kIconInformation = 32516 };
    // 0: one button (control 1), 1: one button (control 2), 2: "OK" and "Cancel", 3: "Yes" and "No".
    enum ButtonSet : int { kControl1 = 0, kControl2 = 1, kOkCancel = 2, kYesNo = 3 };
    static constexpr int32_t kWrapWidth = 800;
    static constexpr uint32_t kSecondTimer = 1;

    // A time-out of 0 never answers by itself; a notify message of 0 reports nothing.
    CQZMsgBox(ui::Window* parent, std::string_view text, std::string_view caption, uint32_t icon,
              uint32_t timeoutSeconds, uint32_t notifyMessage, uintptr_t wParam, int buttonSet, bool countdown);
    ~CQZMsgBox() override;

    // "1 Minute 01 Second", "30 Seconds": the remaining time in the countdown line.
    static std::string RemainingText(int64_t seconds);
    // Lines of at most maxWidth pixels, broken at the last blank, tab, CR or NUL and at every
    // "\n"; a word wider than maxWidth stays whole on its own line.
    static std::vector<std::string> WrapText(const ui::Font& font, std::string_view text, int32_t maxWidth);

    void OnOK();
    void OnCancel();
    // The one-second timer: answers 0 once the deadline has passed, else renews the countdown.
    void OnTimer(uint32_t id) override;

    // What the text control shows now, and control 1 or 2.
    std::string ShownText() const;
    ui::PushButton* Button(int control) const;
    uint64_t Deadline() const { return m_deadline; }

protected:
    bool OnClose() override;
    void OnCommand(uint32_t id) override;
    bool OnKey(const ui::KeyEvent& event) override;
    void OnPaint(ui::Dc& dc, const ui::Rect& invalid) override;

private:
    void Layout(int buttonSet);
    std::string CountdownLine() const;
    void Report(intptr_t answer);

    ui::WindowRef m_parent; // guarded: a table may close before its box is answered
    std::string m_text;
    std::string m_wrapped;
    uint32_t m_icon;
    uint64_t m_deadline = 0;
    uint32_t m_message;
    uintptr_t m_wParam;
    bool m_countdown;
    bool m_closing = false;
    ui::Font m_font;
    ui::Point m_iconPos;
    ui::Static* m_label = nullptr;
    ui::PushButton* m_buttons[2] = {nullptr, nullptr};
};

// Creates a box over the parent and returns at once; callers need not keep the pointer.
CQZMsgBox* QZMessageBox(ui::Window* parent, std::string_view text, std::string_view caption,
                        uint32_t icon = CQZMsgBox::kIconInformation, uint32_t timeoutSeconds = 0,
                        uint32_t notifyMessage = 0, uintptr_t wParam = 0, int buttonSet = CQZMsgBox::kControl1,
                        bool countdown = false);
