/*
 * Asks in a modal dialog whether a fold should become a check. The constructor builds two buttons
 * and a check box; button messages, keys and closing the window all end the modal loop with kOk or
 * kCancel. Ask waits for that result and turns it, with the box's state, into a FreeCheckAnswer.
 */
#include "table/widgets/free_check_dlg.h"

#include <utility>

#include "gfx/qz_button.h"
#include "gfx/qz_checkbox.h"
#include "gfx/shared_fonts.h"
#include "gfx/sheet_table.h"
#include "gfx/skin_colors.h"
#include "platform/ui/modal_dialog.h"

namespace {

constexpr ui::Size kSize{314, 168};
constexpr ui::Rect kTextRect{18, 16, 296, 70};
constexpr ui::Rect kBoxRect{18, 80, 296, 98};
// The action buttons' faces: the dialog answers as the table's buttons would.
constexpr GfxImageId kFace = MakeImageId(kSheetButtons, 0x2D);
constexpr GfxImageId kFacePressed = MakeImageId(kSheetButtons, 0x2E);
constexpr ui::Point kButtonAt[2] = {{22, 122}, {166, 122}};
constexpr ui::ColorRef kBorder = 0x0054ACD6; // the skin's gold

CFreeCheckDlg::AnswerHook& Hook()
{
    // One hook shared by all dialogs, built on first use and empty until SetAnswerHook fills it.
    static CFreeCheckDlg::AnswerHook hook;
    return hook;
}

const ui::Font* SkinFont(int n)
{
    const ui::Font* font = SharedFonts::Get(n);
    // Falls back to the default font, so callers get a usable pointer when no shared font n
    // exists.
    return font ? font : &ui::Font::Default();
}

constexpr uint32_t kButtonMessage = ui::AppMessage(1);

} // namespace

CFreeCheckDlg::CFreeCheckDlg(ui::Window* owner, GfxImageSet* images)
    : ui::Window(owner, ui::WindowKind::Dialog), m_images(images)
{
    SetTitle(kCaption);
    SetClientSize(kSize);
    const char* captions[2] = {"Check", "Fold Anyway"};
    const uint32_t ids[2] = {kOk, kCancel};
    for (int i = 0; i < 2; ++i) {
        auto* button = new CQZNotifyButton();
        button->Create(images, kFace, kFacePressed, kButtonAt[i], this);
        button->SetText(captions[i]);
        button->SetFont(SkinFont(1));
        button->MakeFallbackFont();
        button->SetTextColor(SkinColors::Get(kSkinTblActionButton));
        // The id comes back as wparam in OnMessage and becomes the modal result: button 0 gives
        // kOk, button 1 gives kCancel.
        button->SetNotify(this, kButtonMessage, ids[i]);
        button->Show();
        m_buttons[i] = button;
    }
    m_box = new CQZCheckbox();
    // The box reports under a different message than the buttons, so ticking it does not end the
    // dialog; its state is read once the loop is over.
    m_box->Create(kBoxRect, this, this, ui::AppMessage(2), kDontShowBox, false);
    m_box->SetText("In the future, do not show this warning");
    m_box->SetFont(SkinFont(11));
    m_box->SetTextColor(SkinColors::Get(kSkinDlgLogin));
    m_box->Show(true);
}

FreeCheckAnswer CFreeCheckDlg::Ask(ui::Window* owner, GfxImageSet* images)
{
    ui::ModalDialog<CFreeCheckDlg> dialog(owner, images);
    // The hook gets the fully built dialog, but Run is not called, and its answer is returned
    // unchanged.
    if (Hook())
        return Hook()(*dialog.Get());
    const std::optional<int> result = dialog.Run();
    FreeCheckAnswer answer;
    // ShowAgain below needs the dialog alive. Without it or a result the default answer stands,
    // which is a fold.
    if (!result || !dialog)
        return answer;
    answer.check = *result == int(kOk);
    answer.showAgain = dialog->ShowAgain() == 1;
    return answer;
}

void CFreeCheckDlg::SetAnswerHook(AnswerHook hook)
{
    Hook() = std::move(hook);
}

CQZNotifyButton* CFreeCheckDlg::Button(uint32_t id) const
{
    return id == kOk ? m_buttons[0] : id == kCancel ? m_buttons[1] : nullptr;
}

uint8_t CFreeCheckDlg::ShowAgain() const
{
    // A missing box counts as clear, so the warning stays on.
    return m_box && m_box->GetCheck() ? 0 : 1;
}

intptr_t CFreeCheckDlg::OnMessage(ui::Message& message)
{
    if (message.id == kButtonMessage && (message.wparam == kOk || message.wparam == kCancel))
        EndModal(int(message.wparam));
    return 0;
}

void CFreeCheckDlg::OnPaint(ui::Dc& dc, const ui::Rect&)
{
    const ui::Rect client{0, 0, kSize.cx, kSize.cy};
    // The upper part of the waiting room's backdrop, framed again where it was cut.
    if (!m_images || !m_images->DrawFrame(dc, MakeImageId(kSheetWaiting, 0), ui::Point{0, 0}, client))
        dc.FillRect(client, 0x00101060);
    // Drawn after the background, which would otherwise cover the border.
    dc.FrameRect(client, kBorder);
    dc.SetBkMode(ui::BkMode::Transparent);
    dc.SetTextColor(SkinColors::Get(kSkinDlgLogin));
    const ui::Font* old = dc.SelectFont(SkinFont(1));
    ui::Rect text = kTextRect;
    dc.DrawText(kText, text, ui::kDtWordBreak | ui::kDtNoPrefix | ui::kDtLeft);
    // Puts back the font that was selected in the dc before the text.
    dc.SelectFont(old);
}

bool CFreeCheckDlg::OnClose()
{
    // Closing the window counts as the fold, like Escape.
    EndModal(int(kCancel));
    return true;
}

bool CFreeCheckDlg::OnKey(const ui::KeyEvent& event)
{
    // Acts on the press; the release of a key is left unhandled.
    if (!event.down)
        return false;
    if (event.key == ui::kKeyEscape) {
        EndModal(int(kCancel));
        return true;
    }
    if (event.key == ui::kKeyReturn) {
        EndModal(int(kOk));
        return true;
    }
    return false;
}
