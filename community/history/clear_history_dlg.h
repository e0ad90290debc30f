#pragma once
// The confirmation that Clear asks while archiving is off: archive the hands first, delete
// them, or leave everything as it is.
#include <cstdint>
#include <functional>

#include "community/core/clear_decision.h"
#include "platform/ui/window.h"

namespace ui {
class PushButton;
} // namespace ui

class CClearHHDlg : public ui::Window {
public:
    static constexpr uint32_t kArchiveAndClear = 1296;
    static constexpr uint32_t kDeleteAndClear = 1297;
    static constexpr uint32_t kCancel = 2;

    explicit CClearHHDlg(ui::Window* owner);

    // The player's choice; Cancel when the box or its owner went away.
    static ClearAnswer Ask(ui::Window* owner);
    // Answers in place of the person (tests); an empty hook brings the dialog back.
    using AnswerHook = std::function<ClearAnswer(CClearHHDlg& dialog)>;
    static void SetAnswerHook(AnswerHook hook);

    ui::PushButton* Button(uint32_t id) const;

protected:
    void OnCommand(uint32_t id) override;
    bool OnClose() override;
    bool OnKey(const ui::KeyEvent& event) override;

private:
    ui::PushButton* m_buttons[3] = {};
};
