#include "gfx/sheet_table.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace {

// Frames of one size, numbered row by row from (0, y0).
template <size_t N>
constexpr std::array<GfxFrameRect, N> Grid(int32_t w, int32_t h, int32_t perRow, int32_t y0 = 0)
{
    std::array<GfxFrameRect, N> a{};
    for (size_t i = 0; i < N; ++i) {
        a[i] = GfxFrameRect{int32_t(i) % perRow * w, y0 + int32_t(i) / perRow * h, w, h};
    }
    return a;
}

struct Run {
    int32_t count;
    int32_t width;
    int32_t height;
};

// Frames stacked downwards in one column at x 0, in runs of equal size.
template <size_t N, size_t R>
constexpr std::array<GfxFrameRect, N> Column(const std::array<Run, R>& runs)
{
    std::array<GfxFrameRect, N> a{};
    size_t i = 0;
    int32_t y = 0;
    for (const Run& run : runs) {
        for (int32_t k = 0; k < run.count && i < N; ++k, ++i) {
            a[i] = GfxFrameRect{0, y, run.width, run.height};
            y += run.height;
        }
    }
    return a;
}

// Three decks of 52, 13 per row, each deck below the one before: a seat's shown hand, sized
// to lie beside the seat's plate.
constexpr std::array<GfxFrameRect, 156> CardsUp()
{
    std::array<GfxFrameRect, 156> a{};
    const auto d0 = Grid<52>(40, 56, 13, 0);
    const auto d1 = Grid<52>(40, 56, 13, 224);
    const auto d2 = Grid<52>(40, 56, 13, 448);
    for (size_t i = 0; i < 52; ++i) {
        a[i] = d0[i];
        a[52 + i] = d1[i];
        a[104 + i] = d2[i];
    }
    return a;
}

constexpr auto kCommCards = Grid<52>(50, 70, 13);
constexpr auto kHoldemCardsBG = Grid<18>(67, 59, 18);
constexpr auto kHoldemCardsDown = Grid<19>(51, 51, 19);
constexpr auto kOmahaCardsBG = Grid<36>(109, 64, 4);
constexpr auto kOmahaCardsDown = Grid<36>(51, 51, 4);
constexpr auto kCardsUp = CardsUp();
// Window buttons: the large one, a small arrow, four list buttons, then the button faces,
// sized for where the windows put them: the table's action buttons (0x2D, 0x2E) fit above
// its ticker, the Badugi draw button (0x31-0x34) fills its square, the eight lobby tabs
// (0x49-0x64) fit the header's width, with the lobby's log-in and sign-up buttons (0x55,
// 0x56, 0x5D, 0x5E) among them; last, a wide pair for long captions (0xB9, 0xBA).
constexpr auto kButtons = Column<187>(std::array<Run, 15>{{{1, 140, 46},
                                                           {1, 22, 16},
                                                           {4, 126, 27},
                                                           {39, 104, 24},
                                                           {2, 126, 28},
                                                           {2, 104, 24},
                                                           {4, 68, 68},
                                                           {20, 104, 24},
                                                           {12, 83, 26},
                                                           {2, 118, 30},
                                                           {6, 83, 26},
                                                           {2, 118, 30},
                                                           {6, 83, 26},
                                                           {84, 104, 24},
                                                           {2, 184, 26}}});
// The amount buttons of a pot-limit table, each as wide as the gap to its right neighbour
// (16x, 2x, 4x, 8x, Max; -, Min, +, Pot), then the five chip buttons.
constexpr auto kSmallButtons = Column<23>(std::array<Run, 9>{{{2, 22, 18},
                                                              {2, 16, 18},
                                                              {4, 14, 18},
                                                              {2, 34, 18},
                                                              {2, 35, 18},
                                                              {2, 25, 18},
                                                              {2, 40, 18},
                                                              {2, 34, 18},
                                                              {5, 35, 35}}});
// Note mark, check box ticked and clear, twelve chip stacks, dealer button, three marks and
// the selected-card frame.
constexpr auto kChips =
    Column<20>(std::array<Run, 6>{{{1, 11, 14}, {2, 14, 14}, {12, 29, 40}, {1, 32, 30}, {3, 18, 20}, {1, 50, 70}}});
constexpr auto kAvatars = Grid<296>(86, 28, 16);
constexpr auto kAvatarMisc = Column<5>(std::array<Run, 2>{{{2, 86, 28}, {3, 94, 36}}});
constexpr auto kBackgrounds =
    Column<7>(std::array<Run, 5>{{{2, 791, 433}, {1, 698, 418}, {2, 791, 433}, {1, 721, 373}, {1, 791, 433}}});
constexpr GfxFrameRect kLobbyTopCards[] = {{0, 0, 41, 77}};
constexpr GfxFrameRect kLobbyTopChips[] = {{0, 0, 41, 77}};
constexpr GfxFrameRect kLobbyTopSeparator[] = {{0, 0, 2, 66}};
constexpr GfxFrameRect kChat[] = {{0, 0, 210, 573}};
constexpr GfxFrameRect kMainPot[] = {{0, 0, 115, 56}};
constexpr GfxFrameRect kTicker[] = {{0, 0, 467, 17}};
constexpr GfxFrameRect kHandHistory[] = {{0, 0, 570, 550}};
constexpr GfxFrameRect kServerTimer[] = {{0, 0, 166, 64}};
constexpr GfxFrameRect kLobbyTop[] = {{0, 0, 791, 121}};
constexpr GfxFrameRect kLogin[] = {{0, 0, 314, 355}};
constexpr GfxFrameRect kSplash[] = {{0, 0, 314, 160}};
constexpr GfxFrameRect kStatistics[] = {{0, 0, 359, 336}};
constexpr GfxFrameRect kTourneyInfoBox[] = {{0, 0, 195, 145}};
constexpr GfxFrameRect kWaiting[] = {{0, 0, 314, 355}};
constexpr GfxFrameRect kFaceDownCard[] = {{0, 0, 40, 56}};
// The turn rings around a seat's hand (stud, the Badugi pick area, two cards, four cards): each
// three pixels past the hand it rings on every side.
constexpr auto kHighlights = Column<4>(std::array<Run, 4>{{{1, 142, 70}, {1, 208, 81}, {1, 73, 65}, {1, 115, 70}}});
// A stud seat's cards, sized as the other games' shown hands.
constexpr auto kSmallCardsUp = Grid<52>(40, 56, 13);

} // namespace

const GfxSheetRecord g_gfxSheetTable[kGfxSheetCount] = {
    {"ImageFiles\\CommCards.jpg", kCommCards.data(), 52, "Generic"},
    {"ImageFiles\\HoldemCardsBG.bmp", kHoldemCardsBG.data(), 18, "Generic"},
    {"ImageFiles\\HoldemCardsDown.bmp", kHoldemCardsDown.data(), 19, "Generic"},
    {"ImageFiles\\OmahaCardsBG.bmp", kOmahaCardsBG.data(), 36, "Generic"},
    {"ImageFiles\\OmahaCardsDown.bmp", kOmahaCardsDown.data(), 36, "Generic"},
    {"ImageFiles\\CardsUp.bmp", kCardsUp.data(), 156, "Generic"},
    {"ImageFiles\\Buttons.jpg", kButtons.data(), 187, "Generic"},
    {"ImageFiles\\SmallButtons.jpg", kSmallButtons.data(), 23, "Generic"},
    {"ImageFiles\\Chips.bmp", kChips.data(), 20, "Generic"},
    {"ImageFiles\\Avatars.jpg", kAvatars.data(), 296, "Generic"},
    {"ImageFiles\\AvatarMisc.bmp", kAvatarMisc.data(), 5, "Generic"},
    {"ImageFiles\\Backgrounds.jpg", kBackgrounds.data(), 7, "Generic"},
    {"ImageFiles\\art_LBBY_top-cards.jpg", kLobbyTopCards, 1, "Generic"},
    {"ImageFiles\\art_LBBY_top-chips.jpg", kLobbyTopChips, 1, "Generic"},
    {"ImageFiles\\art_LBBY_top-separator.jpg", kLobbyTopSeparator, 1, "Generic"},
    {"ImageFiles\\bg_CHAT.jpg", kChat, 1, "Generic"},
    {"ImageFiles\\bg_GAME_main-pot.jpg", kMainPot, 1, "Generic"},
    {"ImageFiles\\bg_GAME_ticker.jpg", kTicker, 1, "Generic"},
    {"ImageFiles\\bg_HND_HST.jpg", kHandHistory, 1, "Generic"},
    {"ImageFiles\\bg_LBBY_server-timer.jpg", kServerTimer, 1, "Generic"},
    {"ImageFiles\\bg_LBBY_top.jpg", kLobbyTop, 1, "Generic"},
    {"ImageFiles\\bg_LOGN-RGST.jpg", kLogin, 1, "Generic"},
    {"ImageFiles\\bg_SPLS.jpg", kSplash, 1, "Generic"},
    {"ImageFiles\\bg_STAT.jpg", kStatistics, 1, "Generic"},
    {"ImageFiles\\bg_TBLS_stt-info-box.jpg", kTourneyInfoBox, 1, "Generic"},
    {"ImageFiles\\bg_WAIT.jpg", kWaiting, 1, "Generic"},
    {"ImageFiles\\FaceDownCard.bmp", kFaceDownCard, 1, "Generic"},
    {"ImageFiles\\Highlights.bmp", kHighlights.data(), 4, "Generic"},
    {"ImageFiles\\SmallCardsUp.bmp", kSmallCardsUp.data(), 52, "Generic"},
};

GfxFrameRect GfxSheetExtent(const GfxSheetRecord& sheet)
{
    GfxFrameRect extent{0, 0, 0, 0};
    for (int32_t i = 0; i < sheet.frameCount; ++i) {
        const GfxFrameRect& f = sheet.frames[i];
        extent.width = std::max(extent.width, f.x + f.width);
        extent.height = std::max(extent.height, f.y + f.height);
    }
    return extent;
}
