/*
 * Runs the waiting-list window: it offers the games and stakes found in the lobby's ring rows,
 * sends join and leave requests, and lists where the player is waiting. Open makes the checks,
 * takes the frame's slot and fills the controls from a snapshot of the rows; Run adds the modal
 * loop. After a join or leave request the list is reset to a placeholder and a new status is asked
 * for, which comes back through OnStatus. List rows and game choices carry indexes into m_entries
 * and m_choices as item data, so each control has to be refilled together with its vector.
 */
#include "lobby/waiting/waiting_list_dlg.h"

#include <QAbstractButton>
#include <QComboBox>

#include "gfx/shared_fonts.h"
#include "gfx/sheet_table.h"
#include "gfx/skin_colors.h"
#include "gfx/skin_style.h"
#include "gfx/static_label.h"
#include "shared/game_names.h"
#include "lobby/lists/plain_list.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/list_view.h"
#include "platform/ui/messages.h"
#include "platform/ui/radio_button.h"
#include "platform/ui/window_placement.h"
#include "protocol/message_sink.h"
#include "shell/skin_look.h"

namespace {

constexpr ui::Size kSize{360, 440};
constexpr int kLabelFont = 1;
// Two separate groups, so that choosing the kind of money leaves the choice between one table and
// several alone.
constexpr int kChoiceGroup = 1;
constexpr int kMoneyGroup = 2;

void StyleField(QWidget* field)
{
    field->setStyleSheet(SkinFieldStyleSheet());
}

} // namespace

// m_realMoney is read from m_request because the parameter has already been moved from; m_request
// must stay declared before it.
CWaitingListDlg::CWaitingListDlg(WaitingListHost& host, WaitingDialogRequest request)
    : ui::Window(nullptr, ui::WindowKind::Dialog), m_host(host), m_request(std::move(request)),
      m_realMoney(m_request.realMoney)
{
    SetTitle("Waiting list");
    BuildControls();
    ui::CentreOnScreen(*this);
}

// Covers the ways out that do not pass through OnClose, such as Open failing after it took the
// slot. m_slotTaken keeps the slot from being released twice.
CWaitingListDlg::~CWaitingListDlg()
{
    if (m_slotTaken)
        m_host.ReleaseSlot(this);
}

void CWaitingListDlg::BuildControls()
{
    const QImage backdrop = SkinFrame(kSheetWaiting, 0);
    if (backdrop.isNull() || !SetSkinBackground(this, SkinScaled(backdrop, kSize.cx, kSize.cy)))
        SetClientSize(kSize);
    const ui::ColorRef colour = SkinColors::Get(kSkinDlgWaitingList);
    const auto label = [&](std::string_view text, ui::Rect rect) {
        auto* l = new CStaticLabel(this);
        l->SetFont(SharedFonts::Get(kLabelFont));
        l->SetTextColor(colour);
        l->CreateLabel(this, text, rect, 0, true, false, 0);
    };
    const auto radio = [&](uint32_t id, std::string_view text, int group, ui::Rect rect) {
        auto* r = new ui::RadioButton(this, id, text, group);
        StyleSkinText(r->QtButton(), kSkinDlgWaitingList, kLabelFont);
        // Its ring is the application's rule for every radio button.
        r->QtButton()->setStyleSheet(QStringLiteral("QRadioButton { background: transparent; }"));
        r->MoveTo(rect);
        r->Show();
        return r;
    };
    const auto combo = [&](uint32_t id, ui::Rect rect) {
        auto* c = new ui::ComboBox(this, id);
        StyleField(c->Combo());
        c->MoveTo(rect);
        c->Show();
        return c;
    };
    const auto button = [&](uint32_t id, std::string_view text, ui::Rect rect) {
        auto* b = new ui::PushButton(this, id, text);
        StyleSkinButton(b->QtButton());
        b->MoveTo(rect);
        b->Show();
    };

    m_oneTable = radio(kOneTable, "Not available", kChoiceGroup, ui::Rect::FromXywh(16, 14, 330, 22));
    m_anyTable =
        radio(kAnyTable, "Add me to waiting list of these tables", kChoiceGroup, ui::Rect::FromXywh(16, 40, 330, 22));
    label("Game type:", ui::Rect::FromXywh(36, 72, 72, 18));
    m_gameTypes = combo(kGameType, ui::Rect::FromXywh(112, 68, 230, 24));
    label("Stakes:", ui::Rect::FromXywh(36, 102, 72, 18));
    m_stakes = combo(kStakes, ui::Rect::FromXywh(112, 98, 230, 24));
    label("Players:", ui::Rect::FromXywh(36, 132, 72, 18));
    m_players = combo(kPlayers, ui::Rect::FromXywh(112, 128, 80, 24));
    m_playMoney = radio(kPlayMoney, "Play money", kMoneyGroup, ui::Rect::FromXywh(36, 160, 120, 22));
    m_realMoneyButton = radio(kRealMoney, "Real money", kMoneyGroup, ui::Rect::FromXywh(170, 160, 120, 22));
    button(kAddMe, "Add me", ui::Rect::FromXywh(16, 194, 104, 28));
    button(kRemove, "Remove", ui::Rect::FromXywh(128, 194, 104, 28));
    button(kRemoveAll, "Remove all", ui::Rect::FromXywh(240, 194, 104, 28));
    label("You are currently on these waiting lists", ui::Rect::FromXywh(16, 234, 328, 18));
    m_lists = new CPlainLobbyList(this);
    // Several rows can be selected so that OnRemove can leave their lists with one message.
    m_lists->SetMultipleSelection(true);
    m_lists->MoveTo(ui::Rect::FromXywh(16, 256, 328, 132));
    // Wide enough for the game names, which fifty pixels would cut short.
    m_lists->InsertColumn(0, "Table name", 118);
    m_lists->InsertColumn(1, "Game type", 100);
    m_lists->InsertColumn(2, "Stakes", 58);
    m_lists->InsertColumn(3, "Players", 46);
    m_lists->Show();
    button(kCancel, "Cancel", ui::Rect::FromXywh(128, 400, 104, 28));
}

// The slot is taken before the rows are read, so a second window is refused before it does any
// work. When there are no rows the slot stays held after the false return, and the destructor
// gives it back.
bool CWaitingListDlg::Open()
{
    // Without a real money account, a real money table (playMoney 0) is dropped from the request,
    // and the window then opens as if no table had been named. A table whose row is not found is
    // kept.
    if (!m_request.tableId.empty() && !m_host.HasRealMoneyAccount()) {
        const std::optional<LobbyListRecord> row = m_host.FindRingRow(m_request.tableId);
        if (row && row->playMoney == 0)
            m_request.tableId.clear();
    }
    if (!m_host.AcquireSlot(this)) {
        m_host.Notice(kAnotherOpenText, "Error");
        return false;
    }
    m_slotTaken = true;
    // Read once: switching between play and real money later filters these same rows and does not
    // ask the lobby again.
    m_rows = m_host.RingRows(m_request.gameIndex);
    if (m_rows.empty()) {
        m_host.Notice(kNoTablesText, "No tables");
        return false;
    }
    // "Any" takes index 0 and the number n index n, so AddMe can use the selected index as the
    // player count: choosing "3" sends 3 and "Any" sends 0.
    m_players->AddString("Any", 0);
    for (int n = 1; n <= 8; ++n)
        m_players->AddString(std::to_string(n), n);
    m_players->SetCurSel(0);
    FillGameChoices(m_realMoney, m_request.gameCode);
    if (m_request.tableId.empty()) {
        m_oneTable->SetText("Not available");
        m_oneTable->Enable(false);
    } else {
        m_oneTable->SetText(OneTableCaption(m_request.gameText, m_request.tableName));
    }
    // The window starts on the choice by game and stakes, even when a table was named.
    ChooseTable(false);
    RequestStatus();
    return true;
}

bool CWaitingListDlg::Run()
{
    if (!Open())
        return false;
    RunModal();
    return true;
}

// Rebuilds the game list for one kind of money, passing code to PreferredIndex for the selection.
// Real money is used only if the host has such an account; otherwise the play money games are
// collected, whatever was asked.
void CWaitingListDlg::FillGameChoices(bool realMoney, const std::string& code)
{
    const bool real = realMoney && m_host.HasRealMoneyAccount();
    GameChoices choices = CollectGameChoices(
        [&] {
            std::vector<const LobbyListRecord*> rows;
            for (const LobbyListRecord& r : m_rows)
                rows.push_back(&r);
            return rows;
        }(),
        !real);
    // With no games of that kind, this returns before anything is changed, so the combo boxes
    // still match m_choices.
    if (choices.codes.empty())
        return;
    m_choices = std::move(choices);
    m_gameTypes->ResetContent();
    for (size_t i = 0; i < m_choices.codes.size(); ++i) {
        const std::string name = ToStd(GetGameName(TString(m_choices.codes[i].c_str()), true));
        // A game whose lobby switch is off has no lobby name: the waiting lists' own name stands in.
        m_gameTypes->AddString(name.empty() ? WaitingListGameName(m_choices.codes[i]) : name, intptr_t(i));
    }
    // The selection has to be set before FillStakes, which reads it to find whose stakes to list.
    m_gameTypes->SetCurSel(PreferredIndex(m_choices.codes, code));
    FillStakes();
    m_realMoney = real;
    m_realMoneyButton->SetCheck(real ? 1 : 0);
    m_playMoney->SetCheck(real ? 0 : 1);
}

// Lists the stakes of the selected game. The old stakes text is read before ResetContent clears
// it, then offered to PreferredIndex so that a change of game can keep the same stakes.
void CWaitingListDlg::FillStakes()
{
    const int sel = m_gameTypes->CurSel();
    const std::string previous = m_stakes->CurSel() >= 0 ? m_stakes->ItemText(m_stakes->CurSel()) : std::string();
    m_stakes->ResetContent();
    // Without a usable game selection the stakes box is left empty, and AddMe then finds no stakes
    // text to send.
    if (sel < 0 || size_t(m_gameTypes->ItemData(sel)) >= m_choices.codes.size())
        return;
    const std::vector<std::string> stakes = m_choices.StakesOf(m_choices.codes[size_t(m_gameTypes->ItemData(sel))]);
    for (const std::string& s : stakes)
        m_stakes->AddString(s);
    m_stakes->SetCurSel(PreferredIndex(stakes, previous));
}

// The game, stakes, players and money controls apply only to the choice by game, so they are
// disabled for a single table. The real money button also needs an account, so it is handled apart
// from the loop.
void CWaitingListDlg::ChooseTable(bool one)
{
    m_oneTable->SetCheck(one ? 1 : 0);
    m_anyTable->SetCheck(one ? 0 : 1);
    for (ui::Window* w : std::initializer_list<ui::Window*>{m_gameTypes, m_stakes, m_players, m_playMoney})
        w->setEnabled(!one);
    m_realMoneyButton->setEnabled(!one && m_host.HasRealMoneyAccount());
}

// The entries are cleared along with the rows that index them. The placeholder carries -1, which
// OnRemove does not take for an entry.
void CWaitingListDlg::RequestStatus()
{
    m_lists->DeleteAllItems();
    m_entries.clear();
    m_lists->InsertItem(0, kRequestingText, -1);
    m_host.Game().Send(WaitingListQuery());
}

void CWaitingListDlg::OnStatus(CQZMessage& message)
{
    // A message that yields no status leaves the list as it is, placeholder included; an empty
    // status is a valid answer and gets its own text below.
    const std::optional<std::vector<WaitingEntry>> entries = ReadWaitingStatus(message);
    if (!entries)
        return;
    m_lists->DeleteAllItems();
    m_entries = *entries;
    if (m_entries.empty()) {
        m_lists->InsertItem(0, kNoWaitingListsText, -1);
        return;
    }
    // The lookup returns a pointer, but the host returns the row by value, so the lambda keeps the
    // row in found. The pointer holds only until the next lookup overwrites it.
    const RingRowLookup lookup = [this, found = std::optional<LobbyListRecord>()](const std::string& id) mutable {
        found = m_host.FindRingRow(id);
        return found ? &*found : nullptr;
    };
    for (size_t i = 0; i < m_entries.size(); ++i) {
        const WaitingRowTexts row = WaitingRow(m_entries[i], lookup);
        // The row data is the entry's index in m_entries, which OnRemove uses to get back to the
        // entry.
        const int item = m_lists->InsertItem(int(i), row.table, intptr_t(i));
        m_lists->SetItemText(item, 1, row.gameType);
        m_lists->SetItemText(item, 2, row.stakes);
        m_lists->SetItemText(item, 3, row.players);
    }
}

// The limits on open tables and waiting lists are checked first, and a refusal sends nothing and
// leaves the shown list untouched. Otherwise the request is made either for the named table or for
// the chosen game code and stakes, and a fresh status is asked for after it.
void CWaitingListDlg::AddMe()
{
    switch (CheckAddMe(m_host.OpenTables(), m_host.WaitingLists())) {
    case AddMeRefusal::kTooManyTables: m_host.Notice(kTooManyTablesText, kTableLimitCaption); return;
    case AddMeRefusal::kTablesAndLists: m_host.Notice(kTablesAndListsText, kTableLimitCaption); return;
    case AddMeRefusal::kNone: break;
    }
    // A box with no selection reports a negative index, which becomes 0, the same as "Any".
    const int players = std::max(0, m_players->CurSel());
    if (m_oneTable->GetCheck() && !m_request.tableId.empty()) {
        m_host.Game().Send(JoinTableRequest(m_request.tableId, players));
    } else if (!m_oneTable->GetCheck()) {
        const int sel = m_gameTypes->CurSel();
        if (sel >= 0 && size_t(m_gameTypes->ItemData(sel)) < m_choices.codes.size()) {
            const std::string stakes = m_stakes->CurSel() >= 0 ? m_stakes->ItemText(m_stakes->CurSel()) : "";
            m_host.Game().Send(
                JoinAnyTableRequest(players, m_choices.codes[size_t(m_gameTypes->ItemData(sel))], stakes));
        }
    }
    RequestStatus();
}

void CWaitingListDlg::OnRemove()
{
    const std::vector<int> items = m_lists->SelectedItems();
    if (items.empty())
        return;
    // Every selected entry leaves in one message; "Requesting..." and the like carry -1.
    std::vector<WaitingEntry> leave;
    for (const int item : items) {
        // The entry is found through the row's data, not its position, and the bounds check guards
        // the access to m_entries.
        const intptr_t data = m_lists->ItemData(item);
        if (data >= 0 && size_t(data) < m_entries.size())
            leave.push_back(m_entries[size_t(data)]);
    }
    m_host.Game().Send(LeaveListsRequest(leave));
    RequestStatus();
}

void CWaitingListDlg::OnCommand(uint32_t id)
{
    switch (id) {
    case kOneTable: ChooseTable(true); break;
    case kAnyTable: ChooseTable(false); break;
    case kPlayMoney:
        // Acts only if the button is now the checked one. The current game's code is passed on so
        // that the same game can stay selected; the combo index serves as an index into codes
        // because the items were added in that order. The conditional makes a new string, so it
        // survives m_choices being replaced inside the call.
        if (m_playMoney->GetCheck())
            FillGameChoices(false, m_gameTypes->CurSel() >= 0 ? m_choices.codes[size_t(m_gameTypes->CurSel())] : "");
        break;
    case kRealMoney:
        // No game code is passed here, so the current game is not carried over to the real money
        // list.
        if (m_realMoneyButton->GetCheck())
            FillGameChoices(true, "");
        break;
    case kAddMe: AddMe(); break;
    case kRemove: OnRemove(); break;
    case kRemoveAll:
        m_host.Game().Send(LeaveAllRequest());
        RequestStatus();
        break;
    case kCancel: Close(); break;
    default: break;
    }
}

// Stakes belong to a game, so a new game selection refills them. The other boxes need no handling
// here, as AddMe reads them when it runs.
void CWaitingListDlg::OnNotify(uint32_t id, uint32_t code)
{
    if (id == kGameType && code == ui::kNotifySelChange)
        FillStakes();
}

bool CWaitingListDlg::OnClose()
{
    if (InModal())
        EndModal(0);
    // The slot is freed at closing, so another waiting-list window can open even while this object
    // still exists. Clearing the flag tells the destructor that it is done.
    if (m_slotTaken) {
        m_host.ReleaseSlot(this);
        m_slotTaken = false;
    }
    return true;
}
