#pragma once
// The skin's image sheets: which file each sheet comes from and where its frames lie. The
// skin generator draws the sheets from this same table, so art and code never disagree.
// Plain data, no Qt: the generator builds it on its own.
#include <cstdint>

struct GfxFrameRect {
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;
};

struct GfxSheetRecord {
    char path[128];
    const GfxFrameRect* frames;
    int32_t frameCount;
    char group[8];
};

enum GfxSheetIndex : int32_t {
    kSheetCommCards = 0,
    kSheetHoldemCardsBG = 1,
    kSheetHoldemCardsDown = 2,
    kSheetOmahaCardsBG = 3,
    kSheetOmahaCardsDown = 4,
    kSheetCardsUp = 5,
    kSheetButtons = 6,
    kSheetSmallButtons = 7,
    kSheetChips = 8,
    kSheetAvatars = 9,
    kSheetAvatarMisc = 10,
    kSheetBackgrounds = 11,
    kSheetLobbyTopCards = 12,
    kSheetLobbyTopChips = 13,
    kSheetLobbyTopSeparator = 14,
    kSheetChatBackground = 15,
    kSheetMainPot = 16,
    kSheetTicker = 17,
    kSheetHandHistory = 18,
    kSheetServerTimer = 19,
    kSheetLobbyTop = 20,
    kSheetLogin = 21,
    kSheetSplash = 22,
    kSheetStatistics = 23,
    kSheetTourneyInfoBox = 24,
    kSheetWaiting = 25,
    kSheetFaceDownCard = 26,
    kSheetHighlights = 27,
    kSheetSmallCardsUp = 28,
};

constexpr int32_t kGfxSheetCount = 29;

extern const GfxSheetRecord g_gfxSheetTable[kGfxSheetCount];

// The smallest picture that holds every frame of a sheet (width and height only).
GfxFrameRect GfxSheetExtent(const GfxSheetRecord& sheet);
