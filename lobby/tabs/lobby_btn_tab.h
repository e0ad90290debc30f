#pragma once
// One tab of the lobby's row: a picture button, normal, pressed or selected.
#include "gfx/image_set.h"
#include "platform/ui/window.h"

class LobbyTabStrip;

class CLobbyBtnTab : public ui::Window {
public:
    enum Phase { kNormal = 0, kPressed = 1, kSelected = 2 };

    // Sized to the normal picture at the given place of the parent.
    CLobbyBtnTab(ui::Window* parent, LobbyTabStrip& strip, int tab, GfxImageId normal, GfxImageId pressed,
                 GfxImageId selected, ui::Point at);

    void SetSelected(bool selected);
    bool IsSelected() const { return m_selected; }
    int Phase() const { return m_phase; }
    int Tab() const { return m_tab; }

protected:
    void OnPaint(ui::Dc& dc, const ui::Rect& invalid) override;
    bool OnMouse(const ui::MouseEvent& event) override;

private:
    void SetPhase(int phase);
    bool WellInside(ui::Point p) const;

    LobbyTabStrip& m_strip;
    int m_tab;
    GfxImageId m_pictures[3];
    bool m_selected = false;
    int m_phase = kNormal;
};
