#pragma once
// The skin's check box: the box is an image of the main image set and a click counts only
// inside a circle around the box, so a click on the caption changes nothing. A counted click
// toggles the box and posts the new state to the owner.
#include <cstdint>

#include "gfx/image_set.h"
#include "platform/ui/font.h"
#include "platform/ui/owner_draw_button.h"

class CQZCheckbox : public ui::OwnerDrawButton {
public:
    static constexpr GfxImageId kCheckedImage = MakeImageId(8, 1);
    static constexpr GfxImageId kUncheckedImage = MakeImageId(8, 2);

    CQZCheckbox();

    // Moves an existing box to the rectangle; otherwise creates it (hidden) in the parent.
    bool Create(const ui::Rect& rect, ui::Window* parent, ui::Window* owner, uint32_t message, uintptr_t wParam,
                bool textOnLeft);
    void Show(bool show);
    bool IsShownFlag() const { return m_shown; }

    // The caption's colours and font, which the platform's check boxes take from their parent.
    void SetTextColor(ui::ColorRef color) { m_textColor = color; }
    void SetFont(const ui::Font* font) { m_font = font; }

protected:
    void DrawItem(ui::Dc& dc, bool pushed) override;
    void OnClicked() override;

private:
    ui::WindowRef m_owner;
    uint32_t m_message = 0;
    uintptr_t m_wParam = 0;
    bool m_shown = false;
    bool m_textLeft = false;
    bool m_created = false;
    ui::ColorRef m_textColor = 0;
    const ui::Font* m_font = nullptr;
};
