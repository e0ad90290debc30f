#pragma once
// The amount controls of a pot- or no-limit table: the amount box and the eight buttons
// around it (minimum, -, +, maximum and two to sixteen times the minimum). Each button's
// click reaches the table as kAmountMessage with the button's control id.
#include <QPointer>
#include <array>
#include <cstdint>

#include "framework/tstring.h"
#include "gfx/float_edit.h"
#include "gfx/image_set.h"
#include "gfx/qz_button.h"
#include "platform/ui/messages.h"

class CControlDlg;

class PotLimitControls {
public:
    static constexpr uint32_t kAmountMessage = ui::AppMessage(0x120);
    enum : uint32_t {
        kAmountBox = 1095,
        kStepDown = 1099,
        kStepUp = 1100,
        kMinimum = 1101,
        kMaximum = 1102,
        k4x = 1197,
        k8x = 1198,
        k16x = 1199,
        k2x = 1200,
    };
    struct Place {
        uint32_t id;
        ui::Point at;
        GfxImageId normal;
        GfxImageId pressed;
    };
    // The maximum button's faces by structure ("NL" the no-limit ones, "PL" the pot ones);
    // halfPot: "HL" takes the pot ones too (games with a half-pot code).
    static bool MaximumFaces(const TString& structure, bool halfPot, GfxImageId& normal, GfxImageId& pressed);

    // The box and the buttons as children of the table, all hidden.
    void Create(ui::Window* table, GfxImageSet* images, const TString& structure, bool halfPot);

    // The minimum text as received goes into the box, selected; the buttons show.
    void Show(const TString& minText);
    void Hide();
    bool IsShown() const;
    // The box's text and a new one (selected, caret in view); a text the box's rule refuses
    // leaves it as it was.
    TString Text() const;
    void SetText(const TString& text);
    // The box takes the keyboard focus; or the side panel's chat line does.
    void FocusBox();
    static void FocusChat(CControlDlg* panel);
    bool BoxHasFocus() const;

    CFloatEdit* Box() const { return m_box; }
    CQZNotifyButton* Button(uint32_t id) const;

private:
    QPointer<CFloatEdit> m_box;
    std::array<QPointer<CQZNotifyButton>, 8> m_buttons;
    std::array<uint32_t, 8> m_ids = {};
};
