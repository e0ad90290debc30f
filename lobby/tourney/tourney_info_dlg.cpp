/*
 * Builds the tourney window, fills its lists from each status message and turns clicks into
 * selections, page switches and requests to the host. FillFromMessage is the centre: it has the
 * model parse the message, then rebuilds the lists and labels from the model. List items carry
 * table or player numbers as their data, and the click handlers use these to get from a row back
 * to the model. Two timers run the wait bar until a status arrives or the window closes.
 */
#include "lobby/tourney/tourney_info_dlg.h"

#include "gfx/main_images.h"
#include "gfx/qz_button.h"
#include "gfx/shared_fonts.h"
#include "gfx/sheet_table.h"
#include "gfx/skin_colors.h"
#include "gfx/static_label.h"
#include "lobby/lists/plain_list.h"
#include "lobby/tourney/tourney_list.h"
#include "platform/ui/list_view.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui/window_placement.h"
#include "protocol/message_sink.h"
#include "shell/skin_look.h"
#include "shell/web/progress_splash.h"

namespace {

constexpr ui::Size kBackgroundSize{721, 373};
constexpr int kLabelFont = 1;

// The faces are frames of the button sheet, one for the button at rest and one for it held down.
struct ButtonPlace {
    uint32_t id;
    ui::Point at;
    int normal, pressed;
};
constexpr ButtonPlace kButtons[] = {
    {CTourneyInfoDlg::kRegister, {10, 5}, 0x9F, 0xA0},     {CTourneyInfoDlg::kUnregister, {160, 5}, 0xA4, 0xA5},
    {CTourneyInfoDlg::kRefresh, {310, 5}, 0x9D, 0x9E},     {CTourneyInfoDlg::kTablesPage, {34, 56}, 0xA2, 0xA3},
    {CTourneyInfoDlg::kPayoutPage, {154, 56}, 0x9B, 0x9C},
};
// The button of the page on show wears one face for both states, so pressing it changes nothing to
// the eye.
constexpr int kTablesShown = 0xA1;
constexpr int kPayoutShown = 0x9A;

GfxImageId Face(int frame)
{
    return MakeImageId(kSheetButtons, frame);
}

void SetFaces(CQZButton* button, int normal, int pressed)
{
    button->SetFramePair(0, Face(normal), Face(pressed));
    button->update();
}

void ShowWindow(QWidget* w, bool show)
{
    w->setVisible(show);
}

} // namespace

// The controls must exist before a page is shown, since ShowZevozoPage uses their pointers
// unchecked, and the window needs its size before it is centred.
CTourneyInfoDlg::CTourneyInfoDlg(TourneyInfoHost& host, const CLobbyRow& row)
    : ui::Window(nullptr, ui::WindowKind::TopLevel), m_host(host), m_row(row)
{
    SetTitle("Tourney Info");
    BuildControls();
    ShowZevozoPage();
    ui::CentreOnScreen(*this);
}

// Defined here because the header only declares CProgressSplash, and unique_ptr needs the whole
// type to delete it.
CTourneyInfoDlg::~CTourneyInfoDlg() = default;

void CTourneyInfoDlg::BuildControls()
{
    // Without the skin picture the window takes a fixed size, as the controls below stand at fixed
    // coordinates.
    if (!SetSkinBackground(this, SkinFrame(kSheetBackgrounds, 5)))
        SetClientSize(kBackgroundSize);
    const ui::ColorRef colour = SkinColors::Get(kSkinDlgMttInfo);
    const auto label = [&](std::string_view text, ui::Rect rect, ui::ColorRef c) {
        auto* l = new CStaticLabel(this);
        l->SetFont(SharedFonts::Get(kLabelFont));
        l->SetTextColor(c);
        l->CreateLabel(this, text, rect, 0, true, false, 0);
        return l;
    };
    m_zevozoLabel = label("Zevozo", {40, 92, 160, 117}, colour);
    m_playersLabel = label("Players at the table", {170, 93, 400, 117}, colour);
    m_rankingLabel = label("Player ranking", {435, 62, 675, 77}, colour);
    m_bottomLabel = label("", {40, 325, 670, 365}, SkinColors::Get(kSkinMttListInfo));
    m_payoutLabel = label("Payout Structure", {40, 92, 213, 117}, colour);
    m_panelLabel = label("", {218, 112, 403, 310}, colour);
    m_averageLabel = label(TourneyInfoModel::kFirstAverageLine, {450, 3, 700, 33}, colour);

    const auto list = [&](uint32_t id, ui::Rect place, std::initializer_list<std::pair<const char*, int>> columns) {
        auto* l = new CTourneyList(this, id);
        l->MoveTo(place);
        int i = 0;
        for (const auto& [text, width] : columns)
            l->InsertColumn(i++, text, width);
        l->Show();
        return l;
    };
    m_tables = list(kTables, ui::Rect::FromXywh(43, 112, 120, 198), {{"Table", 85}, {"Plrs", 31}});
    m_players = list(kPlayers, ui::Rect::FromXywh(173, 112, 230, 198), {{"Name", 90}, {"Location", 75}, {"Chips", 61}});
    m_ranking = list(kRanking, ui::Rect::FromXywh(442, 82, 236, 228),
                     {{"Player name", 90}, {"Place", 40}, {"Prize", 40}, {"Chips", 45}});
    // Shares its area with the tables and players lists; the page methods decide which of them is
    // visible.
    m_payout = new CPlainLobbyList(this);
    m_payout->MoveTo(ui::Rect::FromXywh(43, 112, 170, 198));
    m_payout->InsertColumn(0, "Place", 53);
    m_payout->InsertColumn(1, "Prize", TourneyInfoModel::kPrizeWidth);
    m_tables->OnClick([this] { OnTablesClick(); });
    m_tables->OnDoubleClick([this] { OnTablesDoubleClick(); });
    m_ranking->OnClick([this] { OnRankingClick(); });

    for (const ButtonPlace& place : kButtons) {
        auto* button = new CQZButton();
        button->Create(GfxMainImages(), Face(place.normal), Face(place.pressed), place.at, this);
        button->SetControlId(place.id);
        button->Show();
        // Only the two page buttons are remembered, because their faces change with the page.
        if (place.id == kTablesPage)
            m_tablesButton = button;
        if (place.id == kPayoutPage)
            m_payoutButton = button;
    }
}

const std::string& CTourneyInfoDlg::AverageText() const
{
    return m_averageLabel->LabelText();
}

// Swaps only the controls in the left part. The ranking, the average and the bottom line are on
// neither list, so they stay visible on both pages.
void CTourneyInfoDlg::ShowZevozoPage()
{
    m_payoutShown = false;
    for (QWidget* w : std::initializer_list<QWidget*>{m_zevozoLabel, m_playersLabel, m_tables, m_players})
        ShowWindow(w, true);
    for (QWidget* w : std::initializer_list<QWidget*>{m_payoutLabel, m_panelLabel, m_payout})
        ShowWindow(w, false);
    SetFaces(m_tablesButton, kTablesShown, kTablesShown);
    SetFaces(m_payoutButton, 0x9B, 0x9C);
}

void CTourneyInfoDlg::ShowPayoutPage()
{
    m_payoutShown = true;
    for (QWidget* w : std::initializer_list<QWidget*>{m_zevozoLabel, m_playersLabel, m_tables, m_players})
        ShowWindow(w, false);
    for (QWidget* w : std::initializer_list<QWidget*>{m_payoutLabel, m_panelLabel, m_payout})
        ShowWindow(w, true);
    SetFaces(m_tablesButton, 0xA2, 0xA3);
    SetFaces(m_payoutButton, kPayoutShown, kPayoutShown);
}

void CTourneyInfoDlg::OnCommand(uint32_t id)
{
    switch (id) {
    // Its boxes over this window: a box without an owner opens wherever the desktop puts it.
    case kRegister: RegisterFromInfo(m_host, m_row, this); break;
    case kUnregister: UnregisterFromInfo(m_host.Game(), m_row); break;
    case kRefresh: m_host.RefreshTourney(m_row.tourneyId); break;
    case kTablesPage: ShowZevozoPage(); break;
    case kPayoutPage: ShowPayoutPage(); break;
    default: break;
    }
}

// The timers are stopped before the host hears of the closing, so no tick can bring up the wait
// bar for a window on its way out.
bool CTourneyInfoDlg::OnClose()
{
    StopWaiting();
    m_host.OnInfoWindowClosed(m_row.tourneyId);
    return true;
}

void CTourneyInfoDlg::OnTimer(uint32_t id)
{
    // Fires once per wait: it shows the bar, starts the half-second steps and ends its own timer.
    // The splash is made only now, so a status that comes within the first second never shows one.
    if (id == kWaitTimer) {
        if (!m_wait) {
            m_wait = std::make_unique<CProgressSplash>(this);
            const QRect mine = geometry();
            m_wait->move(mine.center() - QPoint(m_wait->width() / 2, m_wait->height() / 2));
        }
        m_waitPosition = 0;
        m_wait->Bar()->SetPos(0);
        m_wait->Show();
        SetTimer(kWaitStepTimer, 500);
        KillTimer(kWaitTimer);
    } else if (id == kWaitStepTimer && m_wait) {
        m_wait->Bar()->SetPos(m_waitPosition);
        m_waitPosition += kWaitStep;
        // The position runs 0, 3, ... 99; the next value, 102, wraps to 2, so the bar goes round
        // for as long as the wait lasts.
        if (m_waitPosition >= 100)
            m_waitPosition -= 100;
    } else {
        ui::Window::OnTimer(id);
    }
}

// Ends both timers, whichever stage the wait has reached. The splash itself stays up;
// FillFromMessage hides and drops it once the lists are filled.
void CTourneyInfoDlg::StopWaiting()
{
    if (m_wait)
        m_wait->Bar()->SetPos(100);
    m_waitPosition = 0;
    KillTimer(kWaitStepTimer);
    KillTimer(kWaitTimer);
}

void CTourneyInfoDlg::BringForward()
{
    Show();
    // Topmost for a moment only: this lifts the window over the others without keeping it there.
    SetTopmost(true);
    SetTopmost(false);
    Restore();
    BringToFront();
}

void CTourneyInfoDlg::FillFromMessage(const CQZMessage& message, const CLobbyRow& row)
{
    StopWaiting();
    SetTitle("Multi-Table Tourney: " + ToStd(row.name) + " * " + ToStd(row.typeText) + " * " + ToStd(row.buyIn));
    BringForward();

    // The items are about to be deleted and sorted anew, so the selection is kept as a table
    // number, not as a row. It has to be read before DeleteAllItems.
    const int selected = m_tables->Selected();
    const intptr_t remembered = selected >= 0 ? m_tables->ItemData(selected) : 0;
    m_row = row;
    m_model.Fill(message, m_host.ScreenName());

    m_tables->DeleteAllItems();
    m_tables->SetSelectionMark(-1);
    for (const TourneyTable& table : m_model.Tables()) {
        const int item = m_tables->InsertItem(m_tables->ItemCount(), table.name, table.number);
        m_tables->SetItemText(item, 1, table.players);
    }
    // Sorting comes after the last SetItemText, because the index from InsertItem holds only until
    // the rows move.
    m_tables->SortItems();
    m_tables->Select(m_tables->FindItemByData(remembered));

    m_averageLabel->SetLabelText(m_model.AverageLine());

    m_payout->DeleteAllItems();
    for (const PayoutRow& row : m_model.Payout()) {
        const int item = m_payout->InsertItem(m_payout->ItemCount(), std::to_string(row.place), row.place);
        m_payout->SetItemText(item, 1, row.prize);
    }
    m_payout->SetColumnWidth(1, m_model.PrizeColumnWidth());
    m_panelLabel->SetLabelText(m_model.PanelText());
    m_bottomLabel->SetLabelText(m_model.BottomText());

    const int rankingMark = m_ranking->Selected();
    // -1 stands for no selection here, and the ranking is then left without one.
    const intptr_t rankingData = rankingMark >= 0 ? m_ranking->ItemData(rankingMark) : -1;
    m_ranking->DeleteAllItems();
    m_ranking->SetSelectionMark(-1);
    for (const auto& [id, player] : m_model.Players()) {
        const int item = m_ranking->InsertItem(m_ranking->ItemCount(), player.name, TourneyInfoModel::IdNumber(id));
        m_ranking->SetItemText(item, 1, player.place);
        m_ranking->SetItemText(item, 2, player.prize);
        m_ranking->SetItemText(item, 3, player.chips);
    }
    m_ranking->SortItems();
    if (rankingData >= 0)
        m_ranking->Select(m_ranking->FindItemByData(rankingData));

    // Comes after both the model and the tables list are refilled, as it needs the restored
    // selection. With no table selected it asks for the players at table 0.
    const int table = m_tables->Selected();
    FillTablePlayers(table >= 0 ? int32_t(m_tables->ItemData(table)) : 0);

    if (m_wait) {
        m_wait->Show(false);
        m_wait->Bar()->SetPos(0);
        m_wait.reset();
    }
}

// Rebuilds the players list for one table from the model, dropping its selection; -1 leaves the
// list empty.
void CTourneyInfoDlg::FillTablePlayers(int32_t table)
{
    m_players->DeleteAllItems();
    m_players->SetSelectionMark(-1);
    if (table == -1)
        return;
    for (const TourneyPlayer* p : m_model.PlayersAt(table)) {
        const int item = m_players->InsertItem(m_players->ItemCount(), p->name, TourneyInfoModel::IdNumber(p->id));
        m_players->SetItemText(item, 1, p->location);
        m_players->SetItemText(item, 2, p->chips);
    }
    m_players->SortItems();
}

void CTourneyInfoDlg::OnTablesClick()
{
    const int item = m_tables->Selected();
    if (item < 0)
        return;
    const int32_t table = int32_t(m_tables->ItemData(item));
    // A table without known players leaves the list as it was, still showing the table chosen
    // before.
    if (m_model.HasPlayersAt(table))
        FillTablePlayers(table);
}

void CTourneyInfoDlg::OnTablesDoubleClick()
{
    const int item = m_tables->Selected();
    if (item < 0)
        return;
    // Asks for the table to be opened; the message carries its number as decimal text.
    m_host.Game().Send(std::make_unique<CQZMessage>(
        kOpenTableMessage, TString(std::to_string(int32_t(m_tables->ItemData(item))).c_str())));
}

// Goes from a ranked player to his table: selects it, lists its players and selects him there. If
// the player is unknown or his table is not listed, both lists stay as they are.
void CTourneyInfoDlg::OnRankingClick()
{
    const int item = m_ranking->Selected();
    if (item < 0 || m_ranking->ItemData(item) == 0)
        return;
    const TourneyPlayer* player = m_model.FindPlayer(int32_t(m_ranking->ItemData(item)));
    if (!player)
        return;
    const int tableItem = m_tables->FindItemByData(player->table);
    if (tableItem < 0)
        return;
    m_tables->Select(tableItem);
    FillTablePlayers(player->table);
    // Must follow FillTablePlayers, which empties the list and its selection. The player pointer
    // is still good, since only a new Fill changes the model.
    m_players->Select(m_players->FindItemByData(TourneyInfoModel::IdNumber(player->id)));
}
