#pragma once
// A tab button of the side panel's strip: draws its normal, pressed or selected picture and
// selects its tab through the set.
#include <array>
#include <cstdint>

#include "gfx/image_set.h"
#include "platform/ui/window.h"

class ControlTabSet;

class CControlBtnTab : public ui::Window {
public:
    enum Look { kNormal = 0, kPressed = 1, kSelected = 2 };
    // Inside the picture by more than this the button stays pressed while dragged.
    static constexpr int32_t kPressMargin = 8;

    CControlBtnTab(ui::Window* panel, ControlTabSet& set, int tab, GfxImageSet* images,
                   std::array<GfxImageId, 3> pictures, ui::Point at);

    void SetLook(Look look, bool selected);
    bool IsSelected() const { return m_selected; }
    int Tab() const { return m_tab; }

protected:
    void OnPaint(ui::Dc& dc, const ui::Rect& invalid) override;
    bool OnMouse(const ui::MouseEvent& event) override;

private:
    ControlTabSet& m_set;
    int m_tab;
    GfxImageSet* m_images;
    std::array<GfxImageId, 3> m_pictures;
    Look m_look = kNormal;
    bool m_selected = false;
};
