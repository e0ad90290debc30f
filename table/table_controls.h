#pragma once
// The table window's own controls, for the collaborators that show or read them and for
// tests: null where the window built none (a replay has no news strip).
#include <cstddef>
#include <span>

class CQZNotifyButton;
class CQZTicker;
class CStaticLabel;
class CToolTip2;
class GfxLabel;

struct TableControls {
    std::span<CQZNotifyButton* const> skinButtons;
    CStaticLabel* suggestion = nullptr;
    CQZTicker* ticker = nullptr;
    CToolTip2* rakeTip = nullptr;
    GfxLabel* statusLine = nullptr;
    GfxLabel* bottomLine = nullptr;

    // Null outside the buttons built.
    CQZNotifyButton* SkinButton(size_t index) const
    {
        return index < skinButtons.size() ? skinButtons[index] : nullptr;
    }
};
