#pragma once
// The warning shown when the player folds although checking costs nothing: check instead,
// or fold anyway, and whether to warn again.
#include <cstdint>
#include <functional>

#include "gfx/image_set.h"
#include "platform/ui/window.h"

class CQZCheckbox;
class CQZNotifyButton;

struct FreeCheckAnswer {
    bool check = false; // "Check": the fold becomes a check
    bool showAgain = true; // the box "In the future, do not show this warning" was left clear
};

class CFreeCheckDlg : public ui::Window {
public:
    static constexpr uint32_t kDialogId = 158;
    static constexpr uint32_t kOk = 1;
    static constexpr uint32_t kCancel = 2;
    static constexpr uint32_t kDontShowBox = 1052;
    static constexpr const char* kCaption = "Free Check...";
    static constexpr const char* kText =
        "You are folding even though you can check and it's free. Are you sure you want to fold?";

    CFreeCheckDlg(ui::Window* owner, GfxImageSet* images);

    // The player's answer; a fold (and the box as it stood) when the dialog or its owner went
    // away meanwhile.
    static FreeCheckAnswer Ask(ui::Window* owner, GfxImageSet* images);
    // Answers in place of the person (tests); an empty hook brings the dialog back.
    using AnswerHook = std::function<FreeCheckAnswer(CFreeCheckDlg& dialog)>;
    static void SetAnswerHook(AnswerHook hook);

    CQZNotifyButton* Button(uint32_t id) const;
    CQZCheckbox* DontShowBox() const { return m_box; }
    // 1 while the box is clear, 0 once it is ticked.
    uint8_t ShowAgain() const;

protected:
    intptr_t OnMessage(ui::Message& message) override;
    void OnPaint(ui::Dc& dc, const ui::Rect& invalid) override;
    bool OnClose() override;
    bool OnKey(const ui::KeyEvent& event) override;

private:
    GfxImageSet* m_images;
    CQZNotifyButton* m_buttons[2] = {};
    CQZCheckbox* m_box = nullptr;
};
