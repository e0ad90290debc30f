/*
 * Keeps a single-table and a multi-table tourney list with a detail area beside each. Merge
 * results for list 0 overwrite the rows. A click on a single-table row shows its players from the
 * cache or asks for them, and the answer comes back later through OnSttDetails. Both ways end in
 * ShowPanel, which copies m_texts and m_hidden to the labels, so those two must be set before it
 * runs. A click on a multi-table row writes its text at once, and the command buttons act on that
 * list's selection alone.
 */
#include "lobby/tourney/tourney_lists_dlg.h"

#include <functional>

#include "gfx/shared_fonts.h"
#include "gfx/sheet_table.h"
#include "gfx/skin_colors.h"
#include "gfx/static_label.h"
#include "lobby/core/game_names.h"
#include "lobby/lists/multi_tourney_list_ctrl.h"
#include "lobby/lists/stt_list_ctrl.h"
#include "lobby/tourney/lobby_tourneys.h"
#include "lobby/tourney/mtt_info.h"
#include "lobby/tourney/registration.h"
#include "platform/ui/button.h"
#include "protocol/binary_form.h"
#include "protocol/connection_link.h"
#include "protocol/message_types.h"
#include "shell/main_frame.h"
#include "shell/settings.h"
#include "shell/skin_look.h"

// The lists with their clicks handed to the window.
class SttList : public CSTTListCtrl {
public:
    using CSTTListCtrl::CSTTListCtrl;
    std::function<void()> onClick;

protected:
    bool OnMouse(const ui::MouseEvent& event) override
    {
        // The base list takes the press first, because the callback goes on to read the selection
        // mark.
        const bool handled = CSTTListCtrl::OnMouse(event);
        if (event.kind == ui::MouseKind::LeftDown && onClick && event.pos.y >= HeaderHeight())
            onClick();
        return handled;
    }
};

class MttList : public CMultiTourneyListCtrl {
public:
    using CMultiTourneyListCtrl::CMultiTourneyListCtrl;
    std::function<void()> onClick;
    std::function<void()> onDouble;

protected:
    bool OnMouse(const ui::MouseEvent& event) override
    {
        const bool handled = CMultiTourneyListCtrl::OnMouse(event);
        if (event.kind == ui::MouseKind::LeftDown && onClick && event.pos.y >= HeaderHeight())
            onClick();
        return handled;
    }
    void OnItemActivate(int) override
    {
        // Double clicks come through the base list's activation, apart from onClick, so the
        // presses leading up to one still run onClick.
        if (onDouble)
            onDouble();
    }
};

namespace {

constexpr ui::Size kSize{780, 540};
constexpr int kListWidth = 400;
constexpr int kPanelX = 436;
constexpr int kRowHeight = 16;
constexpr int kNameWidth = 96;
constexpr int kAmountWidth = 62;
constexpr int kGroupGap = 10;
constexpr int kFirstRowY = 58;

} // namespace

CTourneyListsDlg::CTourneyListsDlg(LobbyTourneys& tourneys)
    : ui::Window(nullptr, ui::WindowKind::TopLevel), m_tourneys(tourneys)
{
    SetTitle("Tourneys");
    BuildControls();
    CentreOnScreen(*this);
}

CTourneyListsDlg::~CTourneyListsDlg() = default;

void CTourneyListsDlg::BuildControls()
{
    const QImage backdrop = SkinFrame(kSheetBackgrounds, 2);
    // Without a picture, or when it cannot be set as background, the window is sized directly so
    // that the fixed control positions still fit.
    if (backdrop.isNull() ||
        !SetSkinBackground(this, backdrop.scaled(kSize.cx, kSize.cy, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)))
        SetClientSize(kSize);
    const auto label = [&](std::string_view text, ui::Rect rect, int font, SkinColorId colour) {
        auto* l = new CStaticLabel(this);
        l->SetFont(SharedFonts::Get(font));
        l->SetTextColor(SkinColors::Get(colour));
        l->CreateLabel(this, text, rect, 0, true, false, 0);
        return l;
    };
    label("Sit & Go tourneys: Hold'em", ui::Rect::FromXywh(20, 14, kListWidth, 20), 4, kSkinPlHeader);
    label("Multi-table tourneys: Hold'em", ui::Rect::FromXywh(20, 262, kListWidth, 20), 4, kSkinPlHeader);

    const ui::Font* listFont = SharedFonts::Get(11);
    m_stt = new SttList(this);
    if (listFont)
        m_stt->SetListFont(listFont);
    m_stt->InitColumns(ui::Rect::FromXywh(20, 38, kListWidth, 210));
    m_stt->onClick = [this] { RequestSttDetails(); };
    m_stt->Show();
    m_mtt = new MttList(this);
    if (listFont)
        m_mtt->SetListFont(listFont);
    m_mtt->InitColumns(ui::Rect::FromXywh(20, 286, kListWidth, 196));
    m_mtt->onClick = [this] { ShowMttInfo(); };
    m_mtt->onDouble = [this] { m_tourneys.OpenTourneyInfo(SelectedMtt()); };
    m_mtt->Show();

    // The seated players and their chips, then the placed ones and their prizes.
    const int groupWidth = kNameWidth + kAmountWidth;
    const char* captions[] = {"Seated", "Amt", "Name", "Prize"};
    for (int c = 0; c < 4; ++c) {
        // Columns pair up as name and amount: a group is 96 + 62 = 158 wide and the next starts 10
        // further on, which puts the four columns at x 436, 532, 604 and 700.
        const int x = kPanelX + (c / 2) * (groupWidth + kGroupGap) + (c % 2) * kNameWidth;
        m_captions[size_t(c)] = label(captions[c], ui::Rect::FromXywh(x, 38, c % 2 ? kAmountWidth : kNameWidth, 18), 1,
                                      kSkinPlGameTypeHeader);
        // Labels are stored column by column, row r of column c at c * kRows + r. ShowPanel finds
        // them by the same formula, so the two must change together.
        for (int r = 0; r < SttPanelTexts::kRows; ++r)
            m_rows[size_t(c * SttPanelTexts::kRows + r)] = label(
                "", ui::Rect::FromXywh(x, kFirstRowY + r * kRowHeight, c % 2 ? kAmountWidth : kNameWidth, kRowHeight),
                11, kSkinPlNames);
    }
    // The note covers the same ground as the player rows and starts hidden; ShowPanel shows one or
    // the other.
    m_note = label("", ui::Rect::FromXywh(kPanelX, 58, 2 * groupWidth + kGroupGap, 150), 1, kSkinOlSttInfo);
    m_note->SetFormat(ui::kDtWordBreak);
    m_note->Show(false);
    m_info = label("", ui::Rect::FromXywh(kPanelX, 286, 2 * groupWidth + kGroupGap, 196), 1, kSkinMttListInfo);
    m_info->SetFormat(ui::kDtWordBreak);

    const auto button = [&](uint32_t id, std::string_view text, int x) {
        auto* b = new ui::PushButton(this, id, text);
        StyleSkinButton(b->QtButton());
        b->MoveTo(ui::Rect::FromXywh(x, 494, 120, 28));
        b->Show();
    };
    button(kInfo, "Tourney Info", 20);
    button(kRegister, "Register", 150);
    button(kUnregister, "Unregister", 280);
}

void CTourneyListsDlg::OnMergeResult(const MergeResult& result)
{
    // A result without rows leaves the lists as they are instead of emptying them.
    if (result.list != 0 || result.family == MergeFamily::kRing || !result.hasRows)
        return;
    if (result.family == MergeFamily::kStt) {
        // Cached players belong to the rows being replaced, so after a new list the next click
        // asks for them again.
        m_cache.Clear();
        int written = 0;
        // The position moves on only when a row is accepted, so a refused one leaves no gap: of
        // five rows with one refused, four are written at 0 to 3 and the list is cut to 4. Sorting
        // waits until the end because the rows are written by position.
        for (const CLobbyRow& row : result.tourneyRows)
            if (m_stt->UpdateRow(written, CSubItemData(row, TourneyListKind::kStt, kBuildSkinCode)))
                ++written;
        m_stt->TruncateItems(written);
        m_stt->SortItems();
    } else {
        int written = 0;
        for (const CLobbyRow& row : result.tourneyRows)
            if (m_mtt->SetRow(written, CSubItemData(row, TourneyListKind::kMtt, kBuildSkinCode)))
                ++written;
        m_mtt->TruncateItems(written);
        m_mtt->SortItems();
    }
}

void CTourneyListsDlg::RequestSttDetails()
{
    if (m_stt->ItemCount() == 0)
        return;
    // With nothing marked, the first row is taken, so the details always have a tourney to belong
    // to while the list has rows.
    if (m_stt->SelectionMark() < 0) {
        m_stt->SetSelectionMark(0);
        m_stt->SetItemState(0, ui::kLvisSelected, ui::kLvisSelected);
    }
    const CSubItemData* record = m_stt->ItemRecord(m_stt->SelectionMark());
    if (!record)
        return;
    const CLobbyRow& row = record->Row();
    // Set before the cache is tried, since ShowPanel on either path depends on it.
    m_hidden = SttHidesDetails(ToStd(row.textA));
    if (const SttPlayers* cached = m_cache.Find(row.tourneyId)) {
        m_texts.Show(*cached);
        ShowPanel();
        return;
    }
    // Clicking the tourney last asked for sends the request again but leaves the labels alone, so
    // they do not flicker back to the reset texts while the answer is under way.
    const bool changed = row.tourneyId != m_lastRequested;
    m_lastRequested = row.tourneyId;
    LobbyTourneys::RequestSttPlayers(0, row.tourneyId);
    if (changed)
        ResetSttLabels();
}

void CTourneyListsDlg::ResetSttLabels()
{
    const int item = m_stt->SelectionMark();
    const CSubItemData* record = item >= 0 ? m_stt->ItemRecord(item) : nullptr;
    if (!record)
        return;
    // The panel shows what the row itself can tell until the players arrive. A textU that does not
    // start with a number counts as 0.
    m_texts.Reset(ToStd(record->Row().textA), std::atoi(ToStd(record->Row().textU).c_str()));
    ShowPanel();
}

void CTourneyListsDlg::OnSttDetails(const CQZMessage& message)
{
    // The answer comes some time after the request, so the selection is read afresh and may by now
    // be another row or none.
    const int item = m_stt->SelectionMark();
    const CSubItemData* record = item >= 0 ? m_stt->ItemRecord(item) : nullptr;
    TString text;
    // A message without a note clears the one shown before.
    m_note->SetLabelText(message.Get("I", text) ? ToStd(text) : std::string());
    m_hidden = !record || SttHidesDetails(ToStd(record->Row().textA));
    std::optional<SttPlayers> players = ReadSttPlayers(message);
    // Even without a player list the panel is redrawn, because the note and the hidden state may
    // have changed.
    if (!players) {
        ShowPanel();
        return;
    }
    message.Get("T", text);
    const int32_t id = static_cast<int32_t>(std::strtol(text.c_str(), nullptr, 10));
    // Players of a tourney that is no longer selected are not shown, only cached under their own
    // id for a later click.
    if (record && record->Row().tourneyId == id)
        m_texts.Show(*players);
    // The cache takes the players over by move, so this has to come after Show has read them.
    m_cache.Put(id, std::move(*players));
    ShowPanel();
}

void CTourneyListsDlg::ShowPanel()
{
    for (CStaticLabel* caption : m_captions)
        caption->Show(!m_hidden);
    // The order here matches the captions built in BuildControls: seated names, chips, placed
    // names, prizes. Swapping two would put texts under the wrong heading.
    const std::array<const std::array<std::string, SttPanelTexts::kRows>*, 4> groups = {
        &m_texts.seatedNames, &m_texts.seatedChips, &m_texts.placedNames, &m_texts.prizes};
    for (size_t g = 0; g < groups.size(); ++g)
        for (int r = 0; r < SttPanelTexts::kRows; ++r) {
            CStaticLabel* l = m_rows[g * SttPanelTexts::kRows + size_t(r)];
            // Texts are written even while hidden, so the labels are current whenever they are
            // shown again.
            l->SetLabelText((*groups[g])[size_t(r)]);
            l->Show(!m_hidden);
        }
    m_note->Show(m_hidden);
}

int32_t CTourneyListsDlg::SelectedMtt() const
{
    const int item = m_mtt->SelectionMark();
    const CSubItemData* record = item >= 0 ? m_mtt->ItemRecord(item) : nullptr;
    // With no row selected this gives -1, which the callers pass on as the tourney id without a
    // check of their own.
    return record ? record->Row().tourneyId : -1;
}

void CTourneyListsDlg::ShowMttInfo()
{
    if (m_mtt->ItemCount() == 0)
        return;
    if (m_mtt->SelectionMark() < 0)
        m_mtt->SetSelectionMark(0);
    // The text is made from the row looked up in LobbyTourneys, not from the list's own record.
    // When the lookup finds nothing, the previous text stays.
    const std::optional<CLobbyRow> row = m_tourneys.FindTourney(SelectedMtt(), false);
    if (!row)
        return;
    m_info->SetLabelText(LobbyTourneys::InfoText(*row));
}

void CTourneyListsDlg::OnCommand(uint32_t id)
{
    // The selection is looked up when the called function invokes this, not when the button is
    // pressed. Unlike the information text, it accepts a tourney found only in the registered
    // list.
    const SelectedTourney selected = [this](int) { return m_tourneys.FindTourney(SelectedMtt(), true); };
    switch (id) {
    case kInfo: m_tourneys.OpenTourneyInfo(SelectedMtt()); break;
    case kRegister: RegisterForTourney(m_tourneys, 9, selected); break;
    case kUnregister: SendTourneyAction(m_tourneys.Game(), 9, selected); break;
    default: break;
    }
}

bool CTourneyListsDlg::OnClose()
{
    // Closing only hides the window, so its rows, cache and selection are kept for the next time
    // it is shown.
    Show(false);
    return false;
}
