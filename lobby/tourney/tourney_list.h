#pragma once
// A list of the tourney information window: the skin's list font, plain rows, and clicks
// handed to the window, in the lobby lists' header and cream ground.
#include <functional>

#include "gfx/color_list.h"
#include "platform/ui/bitmap.h"

class CTourneyList : public CSortableListCtrl {
public:
    CTourneyList(ui::Window* parent, uint32_t id);

    uint32_t Id() const { return m_id; }
    void OnClick(std::function<void()> f) { m_onClick = std::move(f); }
    void OnDoubleClick(std::function<void()> f) { m_onDouble = std::move(f); }
    // The row selected (and marked) and scrolled into view.
    void Select(int item);
    // The selected row, or -1.
    int Selected() const { return SelectionMark(); }

protected:
    bool ItemColors(intptr_t data, RowColorSet& out) const override;
    bool OnMouse(const ui::MouseEvent& event) override;
    void OnItemActivate(int item) override;
    void DrawHeader(ui::Dc& dc) override;

private:
    ui::Bitmap m_headerFace;
    uint32_t m_id;
    std::function<void()> m_onClick;
    std::function<void()> m_onDouble;
};
