#pragma once
// A table window's timers and the five settings it keeps cached. The picture timer runs only
// while the scene has work (events, queued redraws, areas to present): an idle table wakes
// for nothing.
#include <array>
#include <cstdint>
#include <functional>

class TableTimers {
public:
    static constexpr uint32_t kPicture = 99999;
    static constexpr uint32_t kPictureMs = 30;
    static constexpr uint32_t kSeatTip = 108;
    static constexpr uint32_t kSeatTipMs = 500;
    static constexpr uint32_t kSeatTipHide = 115;
    static constexpr uint32_t kRakeTip = 138;
    static constexpr uint32_t kFreeCheck = 107;
    static constexpr uint32_t kTipMs = 3000;

    // The cached settings, in their order.
    enum Option : int { kShowAvatars, kHotkeys, kShowTotalPot, kShowSidePots, kShowBetAmounts, kOptions };
    static constexpr std::array<const char*, kOptions> kOptionNames = {"ShowAvatars", "hotkeys", "ShowTotalPot",
                                                                       "ShowSidePots", "ShowBetAmounts"};

    // Reads the five settings; bit n set for each option whose value differs from the cached
    // one (the new value is then cached).
    uint32_t RefreshOptions(const std::function<bool(const char*)>& read);
    bool Option(int option) const { return option >= 0 && option < kOptions && m_options[size_t(option)]; }

    // Whether the picture timer should run now.
    static bool PictureTimerWanted(bool hasScene, bool drawingEnabled, bool sceneHasWork)
    {
        return hasScene && drawingEnabled && sceneHasWork;
    }

private:
    std::array<bool, kOptions> m_options = {true, true, true, true, true};
};
