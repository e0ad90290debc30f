#include "lobby/holdem_ring_panel.h"

#include "gfx/main_images.h"
#include "gfx/shared_fonts.h"
#include "lobby/lists/table_list_ctrl.h"
#include "lobby/tree/qz_tree_ctrl.h"
#include "platform/sys/clock.h"
#include "shell/main_frame.h"
#include "shell/settings.h"

namespace {

constexpr int32_t kTreeWidth = 160;
constexpr int32_t kGap = 10;
constexpr int kListFont = 11; // the lists' font of the skin
constexpr int kHoldem = 0;
constexpr int kRealMoneyPane = 0;

} // namespace

HoldemRingPanel::HoldemRingPanel(ui::Window* lobby, const ui::Rect& place)
    : m_lobby(lobby), m_tree(new CQZTreeCtrl(lobby, kTreeId)), m_list(new CTableListCtrl(lobby)),
      m_background(GfxMainImages())
{
    const ui::Font* font = SharedFonts::Get(kListFont);
    m_tree->BuildTree(ui::Rect{place.left, place.top, place.left + kTreeWidth, place.bottom}, font);
    if (font)
        m_list->SetListFont(font);
    m_list->InitColumns(ui::Rect{place.left + kTreeWidth + kGap, place.top, place.right, place.bottom}, kHoldem);
    m_lobby->SetTimer(kClockTimer, 1000);
}

HoldemRingPanel::~HoldemRingPanel()
{
    m_lobby->KillTimer(kClockTimer);
}

void HoldemRingPanel::OnMergeResult(const MergeResult& result)
{
    if (result.family != MergeFamily::kRing || result.list != kHoldem)
        return;
    m_tree->ClassifyValues(result.treeValues, kRealMoneyPane);
    m_tree->UpdateNodes();
    if (!result.hasRows)
        return;
    m_list->ResetRecords();
    for (const LobbyListRecord& row : result.realRows)
        m_list->AddRecord(row);
    m_list->TruncateRecords();
    m_list->Refill();
}

void HoldemRingPanel::OnPlayersOnline(const CQZMessage& message)
{
    m_clock.OnPlayersOnline(message, platform::MonotonicMs());
    Tick();
}

void HoldemRingPanel::Paint(ui::Dc& dc)
{
    m_background.SetLocalTime(GetSettingBool("Local Time"));
    const lobby::ClockTexts texts =
        m_background.PaintClockPanel(&dc, m_clock.ServerTime(platform::MonotonicMs()), m_clock.PlayersOnline());
    if (texts.hasTime)
        if (CMainFrame* frame = GetMainFrame())
            frame->SetServerYearMonth(texts.yearsSince1900, texts.month);
}

void HoldemRingPanel::Tick()
{
    const ui::Point at = LobbyBackgroundSet::kClockAt;
    const ui::Size size = LobbyBackgroundSet::kClockSize;
    m_lobby->Invalidate(ui::Rect{at.x, at.y, at.x + size.cx, at.y + size.cy});
}
