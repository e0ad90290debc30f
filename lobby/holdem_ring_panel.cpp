/*
 * Shows three Hold'em lists in one place, each paired with its own tree, and lets three buttons
 * choose which pair is visible. Merge results refresh the tree and list of their family whether or
 * not that view is showing, so switching views only changes visibility. The server clock is fed by
 * players-online messages and drawn in the lobby's paint, and a one-second timer on the lobby
 * window keeps it moving. The lobby has to forward its commands, paints and timer ticks for the
 * panel to work.
 */
#include "lobby/holdem_ring_panel.h"

#include <QAbstractButton>

#include "gfx/main_images.h"
#include "gfx/shared_fonts.h"
#include "lobby/lists/multi_tourney_list_ctrl.h"
#include "lobby/lists/stt_list_ctrl.h"
#include "lobby/lists/table_list_ctrl.h"
#include "lobby/tree/qz_tree_ctrl.h"
#include "platform/sys/clock.h"
#include "platform/ui/button.h"
#include "shell/brand_texts.h"
#include "shell/main_frame.h"
#include "shell/settings.h"
#include "shell/skin_look.h"

namespace {

constexpr int32_t kTreeWidth = 160;
constexpr int32_t kGap = 10;
constexpr int32_t kButtonWidth = 110, kButtonHeight = 24, kButtonGap = 8;
constexpr int kListFont = 11; // the lists' font of the skin
constexpr int kHoldem = 0;
// The tree panes of the merge results' values.
constexpr int kPanes[HoldemRingPanel::kViews] = {0, 1, 2};
// The doubled ampersand shows as a single one in a button caption.
constexpr const char* kCaptions[HoldemRingPanel::kViews] = {"Ring Games", "Sit && Go", "Tourneys"};

} // namespace

HoldemRingPanel::HoldemRingPanel(ui::Window* lobby, const ui::Rect& place)
    : m_lobby(lobby), m_list(new CTableListCtrl(lobby)), m_stt(new CSTTListCtrl(lobby)),
      m_mtt(new CMultiTourneyListCtrl(lobby)), m_background(GfxMainImages())
{
    const ui::Font* font = SharedFonts::Get(kListFont);
    const ui::Rect treeRect{place.left, place.top, place.left + kTreeWidth, place.bottom};
    const ui::Rect listRect{place.left + kTreeWidth + kGap, place.top, place.right, place.bottom};
    for (int v = 0; v < kViews; ++v) {
        m_trees[size_t(v)] = new CQZTreeCtrl(lobby, kTreeId + uint32_t(v));
        m_trees[size_t(v)]->BuildTree(treeRect, font);
        // Lays the buttons out from the right edge. With place.right at 1000 they start at 654,
        // 772 and 890, and the last one ends exactly at 1000.
        const int32_t x = place.right - (kViews - v) * (kButtonWidth + kButtonGap) + kButtonGap;
        m_buttons[size_t(v)] = new ui::PushButton(lobby, kViewButton + uint32_t(v), kCaptions[v]);
        m_buttons[size_t(v)]->MoveTo(ui::Rect{x, place.top - kButtonHeight - 8, x + kButtonWidth, place.top - 8});
        QAbstractButton* button = m_buttons[size_t(v)]->QtButton();
        StyleSkinButton(button);
        // The view shown has its button lit in gold.
        button->setCheckable(true);
        // Appended to the sheet that StyleSkinButton has just set, so the skin's look stays;
        // setting it before that call or alone would lose one of the two.
        button->setStyleSheet(button->styleSheet() +
                              QStringLiteral("QPushButton:checked { color: #281008; background: qlineargradient("
                                             "x1:0, y1:0, x2:0, y2:1, stop:0 #FCE296, stop:1 #D6AC54); }"));
    }
    // The skin may have no such font; the lists then keep their own.
    if (font) {
        m_list->SetListFont(font);
        m_stt->SetListFont(font);
        m_mtt->SetListFont(font);
    }
    m_list->InitColumns(listRect, kHoldem);
    m_stt->InitColumns(listRect);
    m_mtt->InitColumns(listRect);
    // Has to follow the creation of all trees, lists and buttons, since it touches every one of
    // them.
    ShowView(kRingView);
    m_lobby->SetTimer(kClockTimer, 1000);
}

HoldemRingPanel::~HoldemRingPanel()
{
    // The timer belongs to the lobby window, which outlives the panel, and its ticks would
    // otherwise go on calling for a panel that is gone.
    m_lobby->KillTimer(kClockTimer);
}

void HoldemRingPanel::ShowView(View view)
{
    m_view = view;
    ui::Window* lists[kViews] = {m_list, m_stt, m_mtt};
    for (int v = 0; v < kViews; ++v) {
        lists[v]->setVisible(v == view);
        m_trees[size_t(v)]->setVisible(v == view);
        m_buttons[size_t(v)]->SetCheck(v == view ? 1 : 0);
    }
}

bool HoldemRingPanel::OnCommand(uint32_t id)
{
    // The ids run from 1204 to 1206, in View order, so 1205 becomes kSttView.
    if (id < kViewButton || id >= kViewButton + kViews)
        return false;
    ShowView(View(id - kViewButton));
    return true;
}

void HoldemRingPanel::OnMergeResult(const MergeResult& result)
{
    if (result.list != kHoldem)
        return;
    // Any family other than ring and single-table lands in the multi-table view.
    const View view = result.family == MergeFamily::kRing  ? kRingView
                      : result.family == MergeFamily::kStt ? kSttView
                                                           : kMttView;
    CQZTreeCtrl& tree = *m_trees[size_t(view)];
    // The tree is updated before the test for rows, so a result that carries only tree values
    // still refreshes it and leaves the list as it was.
    tree.ClassifyValues(result.treeValues, kPanes[view]);
    tree.UpdateNodes();
    if (!result.hasRows)
        return;
    const char* skin = Brand().skinCode.c_str();
    switch (view) {
    case kRingView:
        m_list->ResetRecords();
        for (const LobbyListRecord& row : result.realRows)
            m_list->AddRecord(row);
        m_list->TruncateRecords();
        m_list->Refill();
        break;
    case kSttView: m_stt->Fill(result.tourneyRows, TourneyListKind::kStt, skin); break;
    default: m_mtt->Fill(result.tourneyRows, TourneyListKind::kMtt, skin); break;
    }
}

void HoldemRingPanel::OnPlayersOnline(const CQZMessage& message)
{
    // The message is stamped with the same monotonic clock that Paint later passes to ServerTime;
    // mixing in another clock would shift the time shown.
    m_clock.OnPlayersOnline(message, platform::MonotonicMs());
    Tick();
}

void HoldemRingPanel::Paint(ui::Dc& dc)
{
    // Read at each paint, so a changed setting shows by the next tick.
    m_background.SetLocalTime(GetSettingBool("Local Time"));
    const lobby::ClockTexts texts =
        m_background.PaintClockPanel(&dc, m_clock.ServerTime(platform::MonotonicMs()), m_clock.PlayersOnline());
    // Year and month reach the frame only once the clock has a time to show, and only while a main
    // frame exists.
    if (texts.hasTime)
        if (CMainFrame* frame = GetMainFrame())
            frame->SetServerYearMonth(texts.yearsSince1900, texts.month);
}

void HoldemRingPanel::Tick()
{
    // Only the clock's rectangle is repainted each second, not the whole lobby.
    const ui::Point at = LobbyBackgroundSet::kClockAt;
    const ui::Size size = LobbyBackgroundSet::kClockSize;
    m_lobby->Invalidate(ui::Rect{at.x, at.y, at.x + size.cx, at.y + size.cy});
}
