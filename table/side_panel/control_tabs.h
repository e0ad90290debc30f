#pragma once
// The side panel's strip of picture tabs: each tab button draws its normal, pressed or
// selected picture and selects its tab through the set; the set shows the chosen tab's group
// of windows and tells the panel. Tab 0 never stays selected: it asks for the manager.
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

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

class ControlTabSet {
public:
    static constexpr int kMaxTabs = 3;
    static constexpr size_t kMaxGroup = 40;
    // The selection of a tab other than 0 (tab, parameter); tab 0's request.
    using OnSelect = std::function<void(int tab, intptr_t param)>;
    using OnAskTab = std::function<void()>;

    ControlTabSet(OnSelect onSelect, OnAskTab onAsk) : m_onSelect(std::move(onSelect)), m_onAsk(std::move(onAsk)) {}

    // False beyond three tabs.
    bool AddTab(CControlBtnTab* button);
    // A window shown with the tab's group; beyond 40 it is not added.
    bool AddToGroup(int tab, ui::Window* window);
    void SelectTab(int tab, intptr_t param = 0);
    int Selected() const { return m_selected; }
    int Count() const { return int(m_buttons.size()); }
    CControlBtnTab* Button(int tab) const;

private:
    std::vector<CControlBtnTab*> m_buttons;
    std::array<std::vector<ui::Window*>, kMaxTabs> m_groups;
    int m_selected = -1;
    OnSelect m_onSelect;
    OnAskTab m_onAsk;
};
