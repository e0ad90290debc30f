/*
 * Shows one game type's figures in labels and lets the player pick that type with four lists. A
 * choice travels from the list positions through m_choices to a game code, from the code to a copy
 * of the file's record, and from the computed figures to the labels in m_values. BuildControls has
 * to run first, because the other methods reach the lists and labels through pointers it fills in.
 * Opening for a game goes the other way: the code sets m_choices, and m_choices sets the lists.
 */
#include "community/stats/player_stats_dlg.h"

#include <QComboBox>
#include <QPointer>

#include "community/community_look.h"
#include "community/core/stats_figures.h"
#include "community/core/stats_file.h"
#include "gfx/sheet_table.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/message_box.h"
#include "shell/skin_look.h"

namespace {

constexpr LabelColours kStatsColours{kSkinPsHeader, kSkinPsStatic, kSkinPsDynamic, kSkinPsShadow};

// The order is that of StatsList, not of the numbers: entry i becomes m_lists[i] and is filled
// from StatsList(i). Reordering one without the other would put a list's entries under the wrong
// id.
constexpr uint32_t kListIds[kStatsListCount] = {CPlayerStatsDlg::kMoneyType, CPlayerStatsDlg::kGame,
                                                CPlayerStatsDlg::kStructure, CPlayerStatsDlg::kSeats};

// Two columns inside the backdrop's frame: the kind of game and the actions on the left, the
// summary and the folds on the right, the buttons along the bottom.
constexpr int kLeftX = 16, kRightX = 186, kColumn = 157, kRow = 16;
// The lower half starts below both upper blocks: the lists end at 138 and the summary rows at 166.
constexpr int kShareHeadY = 170, kShareY = 192;

} // namespace

CPlayerStatsDlg::CPlayerStatsDlg(CGameStatsFile& file, bool badugi, bool sevenCard)
    : ui::Window(nullptr, ui::WindowKind::Dialog), m_file(file), m_badugi(badugi), m_sevenCard(sevenCard),
      m_choices(badugi, sevenCard)
{
    BuildControls();
    ShowChoices();
    SetCaption();
}

CPlayerStatsDlg::~CPlayerStatsDlg() = default;

// Every label whose text changes later is entered in m_values under its id; headings and captions
// are not kept. FillStats relies on all the value ids having been entered here.
void CPlayerStatsDlg::BuildControls()
{
    if (!SetSkinBackground(this, SkinFrame(kSheetStatistics, 0)))
        SetClientSize({359, 336});
    const auto label = [this](std::string_view text, int x, int y, int w, LabelRole role) {
        return MakeSkinLabel(this, text, ui::Rect::FromXywh(x, y, w, role == LabelRole::Header ? 20 : kRow), role,
                             kStatsColours);
    };
    const auto value = [&](uint32_t id, int x, int y, int w) {
        m_values[id] = label("", x, y, w, LabelRole::Value);
        m_values[id]->SetFormat(2); // right-aligned under each other
    };

    label("Game Type", kLeftX, 10, kColumn, LabelRole::Header);
    for (size_t i = 0; i < kStatsListCount; ++i) {
        m_lists[i] = new ui::ComboBox(this, kListIds[i]);
        // Tops are 34, 61, 88 and 115, which leaves 4 pixels between lists 23 high.
        m_lists[i]->MoveTo(ui::Rect::FromXywh(kLeftX, 34 + int(i) * 27, kColumn, 23));
        StyleSkinField(m_lists[i]->Combo());
    }
    FillLists();

    label("Summary", kRightX, 10, kColumn, LabelRole::Header);
    label("Stats since", kRightX, 34, kColumn, LabelRole::Caption);
    m_values[kSince] = label("", kRightX, 52, kColumn, LabelRole::Value);
    m_values[kHands] = label("", kRightX, 72, kColumn, LabelRole::Value);
    const char* summary[] = {"Games Won", "Flops Seen", "Showdowns Won", "Wins if Flop Seen"};
    const uint32_t summaryIds[] = {kGamesWon, kFlopsSeen, kShowdownsWon, kWinsIfFlopSeen};
    // Rows start at 96, 114, 132 and 150. A caption takes 115 of the column's 157 pixels and the
    // value the remaining 42.
    for (int i = 0; i < 4; ++i) {
        const int y = 96 + i * (kRow + 2);
        label(summary[i], kRightX, y, 115, LabelRole::Caption);
        value(summaryIds[i], kRightX + 115, y, kColumn - 115);
    }

    label("Percentage of Actions", kLeftX, kShareHeadY, kColumn, LabelRole::Header);
    const char* actions[] = {"Fold", "Check", "Call", "Bet", "Raise", "Re-Raise"};
    // Six rows use the ids 1260 to 1265, right up to kFirstFold at 1266, so another action needs
    // the ids renumbered. The last row ends at 192 + 5 * 16 + 16 = 288, above the buttons at 300.
    for (int i = 0; i < 6; ++i) {
        label(actions[i], kLeftX + 8, kShareY + i * kRow, 90, LabelRole::Caption);
        value(kFirstAction + uint32_t(i), kLeftX + 98, kShareY + i * kRow, kColumn - 98);
    }
    label("Percentage of Folds", kRightX, kShareHeadY, kColumn, LabelRole::Header);
    const char* folds[] = {"Pre-flop", "Flop", "Turn", "River", "No Fold"};
    // Five rows use the ids 1266 to 1270; the next number, 1271, is already kClose.
    for (int i = 0; i < 5; ++i) {
        label(folds[i], kRightX + 8, kShareY + i * kRow, 90, LabelRole::Caption);
        value(kFirstFold + uint32_t(i), kRightX + 98, kShareY + i * kRow, kColumn - 98);
    }

    MakeSkinButton(this, kReset, 0x7F, {kLeftX, 300}, "Reset and ZERO out all stats for this game type only");
    MakeSkinButton(this, kRefresh, 0x7D, {127, 300}, "Refresh your stats");
    MakeSkinButton(this, kClose, 0x7B, {239, 300}, "Close the player stats dialog");
}

// The figures are worked out again at each showing, since games may have been counted while the
// window was hidden. Reading the selection also stores the list positions in the file object.
void CPlayerStatsDlg::ShowForPlayer(bool show)
{
    if (show) {
        FillStats(GetSelectedCode());
        SetCaption();
        Show();
        BringToFront();
    } else {
        Show(false);
    }
}

// The code goes straight to FillStats, not through GetSelectedCode, so a code the lists can't
// express still shows its own figures, and the stored list positions stay as they were.
void CPlayerStatsDlg::ShowForGame(const std::string& code, bool show)
{
    m_choices.SelectGameCode(code);
    ShowChoices();
    if (!show) {
        Show(false);
        return;
    }
    FillStats(code);
    SetCaption();
    Show();
    BringToFront();
}

// Emptying each list first keeps a refill from adding the entries twice. Callers follow it with
// ShowChoices to put the selection back.
void CPlayerStatsDlg::FillLists()
{
    for (size_t i = 0; i < kStatsListCount; ++i) {
        m_lists[i]->ResetContent();
        for (const StatsChoice& choice : m_choices.Entries(StatsList(i)))
            m_lists[i]->AddString(choice.text);
    }
}

void CPlayerStatsDlg::OfferGames(bool badugi, bool sevenCard)
{
    // This runs each time the existing window is asked for, so unchanged switches must leave the
    // lists and the player's selection alone.
    if (badugi == m_badugi && sevenCard == m_sevenCard)
        return;
    m_badugi = badugi;
    m_sevenCard = sevenCard;
    // The new choices must be in place before FillLists, which reads its entries from them.
    m_choices = StatsChoices(badugi, sevenCard);
    FillLists();
    // The file's choice bytes are positions in the lists as offered now.
    m_choices.Restore(m_file);
    ShowChoices();
}

// The title is set again as well, because the file may now belong to another account.
void CPlayerStatsDlg::RestoreSelections()
{
    m_choices.Restore(m_file);
    ShowChoices();
    SetCaption();
}

// Brings m_choices in line with what the drop-downs show before it asks for the code, so it is
// more than a getter: it changes both m_choices and the file object.
std::string CPlayerStatsDlg::GetSelectedCode()
{
    for (size_t i = 0; i < kStatsListCount; ++i) {
        const int position = m_lists[i]->CurSel();
        // A list without a selection reports a negative position, which would become a huge index
        // as size_t; it counts as the first entry instead.
        m_choices.Select(StatsList(i), position < 0 ? 0 : size_t(position));
    }
    m_choices.Store(m_file);
    return m_choices.SelectedCode();
}

// Works on a copy of the record, so all the labels describe the same state. The lookups in
// m_values use the index operator, which would yield a null label for an id BuildControls had not
// entered.
void CPlayerStatsDlg::FillStats(const std::string& code)
{
    const CGameStatsRecord record = m_file.CopyRecord(code);
    const StatsFigures f = ComputeStatsFigures(record);
    m_values[kSince]->SetLabelText(record.Since());
    m_values[kHands]->SetLabelText(HandsText(f.hands));
    m_values[kGamesWon]->SetLabelText(PercentText(f.gamesWon));
    m_values[kFlopsSeen]->SetLabelText(PercentText(f.flopsSeen));
    m_values[kShowdownsWon]->SetLabelText(PercentText(f.showdownsWon));
    m_values[kWinsIfFlopSeen]->SetLabelText(PercentText(f.winsIfFlopSeen));
    for (size_t i = 0; i < f.actions.size(); ++i)
        m_values[kFirstAction + uint32_t(i)]->SetLabelText(PercentText(f.actions[i]));
    for (size_t i = 0; i < f.folds.size(); ++i)
        m_values[kFirstFold + uint32_t(i)]->SetLabelText(PercentText(f.folds[i]));
}

std::string CPlayerStatsDlg::ValueText(uint32_t id) const
{
    // Looked up with find, so an unknown id gives empty text and adds nothing to the map.
    const auto it = m_values.find(id);
    return it == m_values.end() ? std::string() : it->second->LabelText();
}

void CPlayerStatsDlg::OnCommand(uint32_t id)
{
    switch (id) {
    case kRefresh: FillStats(GetSelectedCode()); break;
    case kClose: ShowForPlayer(false); break;
    case kReset: {
        // The dialog may be destroyed while the message box is open. The guard is tested before
        // the answer, and no member is touched if the window has gone.
        QPointer<CPlayerStatsDlg> self(this);
        const ui::Answer answer = ui::MessageBox(this,
                                                 "Are you sure you want to reset the stats for this game type?  This "
                                                 "operation can not be undone.\n\nDo you want to continue?",
                                                 "Reset Stats...", ui::Buttons::YesNo, ui::Icon::Information);
        if (!self || answer != ui::Answer::Yes)
            return;
        // The code is read once, after the answer, so the record that is reset and the one shown
        // afterwards are the same.
        const std::string code = GetSelectedCode();
        m_file.ResetRecord(code);
        FillStats(code);
        break;
    }
    default: break;
    }
}

void CPlayerStatsDlg::OnNotify(uint32_t id, uint32_t code)
{
    if (code != ui::kNotifySelChange)
        return;
    // Only the four lists lead to new figures; a selection change from another control is ignored.
    for (uint32_t listId : kListIds) {
        if (listId == id) {
            FillStats(GetSelectedCode());
            return;
        }
    }
}

bool CPlayerStatsDlg::OnClose()
{
    ShowForPlayer(false);
    // False keeps the window from being closed after it is hidden, so its owner's pointer stays
    // good and the next showing reuses it.
    return false;
}

// Goes from m_choices to the drop-downs, the reverse of GetSelectedCode. Call it after each change
// to m_choices, or the next GetSelectedCode would overwrite that change with the old positions.
void CPlayerStatsDlg::ShowChoices()
{
    for (size_t i = 0; i < kStatsListCount; ++i)
        m_lists[i]->SetCurSel(int(m_choices.Position(StatsList(i))));
}

void CPlayerStatsDlg::SetCaption()
{
    SetTitle("Player Statistics For " + m_file.AccountName());
}
