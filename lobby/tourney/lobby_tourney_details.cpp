/*
 * Fills the tourney panels of the tables page and passes tourney commands on to LobbyTourneys. For
 * a single-table list, RequestSttDetails takes the selected row and either shows cached players or
 * sends a request; OnTourneyMessage leads the reply to OnSttDetails, which caches the players and
 * updates the labels through ShowPanel. For a multi-table view, the list control gives an id and
 * the row is looked up in the shared maps. The controls are created once, in the constructor, and
 * later change only in text and visibility, with panel.hidden choosing between the player labels
 * and the note.
 */
#include "lobby/tourney/lobby_tourney_details.h"

#include <QPainter>

#include "framework/leading_number.h"
#include "gfx/main_images.h"
#include "gfx/shared_fonts.h"
#include "gfx/skin_colors.h"
#include "gfx/static_label.h"
#include "lobby/background/stt_satellite_overlay.h"
#include "lobby/lists/multi_tourney_list_ctrl.h"
#include "lobby/lists/stt_list_ctrl.h"
#include "lobby/tables/table_tab.h"
#include "lobby/window/lobby_frame.h"
#include "platform/ui/dc.h"
#include "protocol/message_types.h"

namespace {

constexpr int kLabelFont = 3;
constexpr int kNoteFont = 1;
constexpr int kRowHeight = 12;
constexpr int kNameLeft = 578;
constexpr int kAmountLeft = 705;
constexpr int kRight = 760;
constexpr int kSeatedTop = 237;
// The placed players' group under the nine seated rows, clear of the buttons at 474.
constexpr int kPlacedHeadTop = 346;
// 346 + 16 puts the first placed row at 362, right under its heading; nine rows of 12 then end at
// 470.
constexpr int kPlacedTop = kPlacedHeadTop + 16;
constexpr ui::Rect kTitleRect{580, 175, 764, 205};
constexpr ui::Rect kMttInfoRect{578, 217, 764, 444};

int32_t ToId(const TString& text)
{
    return LeadingInt(text);
}

} // namespace

// An open or cancelled tourney's note, drawn as the background's note over the pane.
class SttNoteBox : public ui::Window {
public:
    // The box takes its place from the overlay's own rectangle, so the control and the drawn note
    // cover the same area.
    explicit SttNoteBox(ui::Window* parent)
        : ui::Window(parent, ui::WindowKind::Child),
          m_overlay(GfxMainImages(), SharedFonts::Get(kNoteFont), SkinColors::Get(kSkinOlSttInfo))
    {
        MoveTo(m_overlay.Rect());
    }
    void SetText(std::string text)
    {
        // An unchanged text returns early, which saves a repaint when the same note arrives again.
        if (text == m_overlay.Text())
            return;
        m_overlay.SetText(std::move(text));
        update();
    }
    const std::string& Text() const { return m_overlay.Text(); }

protected:
    void OnPaint(ui::Dc& dc, const ui::Rect&) override
    {
        // The overlay draws in the page's coordinates.
        const ui::Rect r = m_overlay.Rect();
        QPainter& painter = dc.Painter();
        painter.save();
        // Shifting by the box's corner brings page coordinates to the box's own origin: a note
        // whose corner is at 580, 175 on the page is drawn from 0, 0 here.
        painter.translate(-r.left, -r.top);
        {
            // The inner scope ends the temporary Dc before the painter it borrows is restored.
            ui::Dc page(painter, ui::Size{r.right, r.bottom});
            m_overlay.Draw(page, r);
        }
        painter.restore();
    }

private:
    CSTTSatelliteOverlay m_overlay;
};

// Every panel is built here, so the later methods use the notes and labels without testing them
// for null.
LobbyTourneyDetails::LobbyTourneyDetails(CLobbyTableTab& page, ui::Window* parent)
    : m_page(page), m_tourneys(std::make_unique<LobbyTourneys>(page.Maps()))
{
    for (int list = 0; list < kTourneyLists; ++list)
        BuildSttPanel(list, parent);
    for (int v = view::kFirstMtt; v <= view::kRegistered; ++v)
        BuildMttPanel(v, parent);
}

LobbyTourneyDetails::~LobbyTourneyDetails() = default;

namespace {

CStaticLabel* MakeLabel(ui::Window* parent, const ui::Rect& rect, std::string_view text, SkinColorId colour,
                        uint32_t style = 0)
{
    auto* l = new CStaticLabel(parent);
    l->CreateLabel(parent, text, rect, style, false, true, 0);
    l->SetFont(SharedFonts::Get(kLabelFont));
    l->SetTextColor(SkinColors::Get(colour));
    // Shrinking suits the one-line labels; BuildMttPanel turns it off again for its wrapped text.
    l->SetShrinkToFit(true);
    return l;
}

} // namespace

void LobbyTourneyDetails::BuildSttPanel(int list, ui::Window* parent)
{
    SttPanel& panel = m_stt[size_t(list)];
    const int v = view::kFirstStt + list;
    m_page.AddToSubView(v, MakeLabel(parent, kTitleRect, "Single Table Tourney Info", kSkinPlGameTypeHeader, 1));
    const char* heads[4] = {"Seated", "Amt", "Name", "Prize"};
    // Columns 0 and 1 are the seated pair, 2 and 3 the placed pair; even columns hold names and
    // odd ones amounts. For c = 3 the column runs from 705 to 760, with its heading at 346 and its
    // rows from 362.
    for (int c = 0; c < 4; ++c) {
        const int left = c % 2 ? kAmountLeft : kNameLeft;
        const int right = c % 2 ? kRight : 700;
        const int headTop = c < 2 ? 217 : kPlacedHeadTop;
        const int top = c < 2 ? kSeatedTop : kPlacedTop;
        panel.heads[size_t(c)] =
            MakeLabel(parent, {left, headTop, right, headTop + 16}, heads[c], kSkinPlHeader, c % 2 ? 2 : 0);
        m_page.AddToSubView(v, panel.heads[size_t(c)]);
        for (int r = 0; r < SttPanelTexts::kRows; ++r) {
            const int y = top + r * kRowHeight;
            CStaticLabel* row =
                MakeLabel(parent, {left + (c % 2 ? 0 : 4), y, right, y + kRowHeight}, "", kSkinPlNames, c % 2 ? 2 : 0);
            // Column c owns the slots from c * kRows on: with nine rows, c = 2 and r = 3 land in
            // slot 21. ShowPanel reads the array by the same formula, so the two must change
            // together.
            panel.rows[size_t(c * SttPanelTexts::kRows + r)] = row;
            m_page.AddToSubView(v, row);
        }
    }
    panel.note = new SttNoteBox(parent);
    // Under its siblings: the page's Open Table button stands on the box's lower edge.
    panel.note->lower();
    // The note starts out of sight to match panel.hidden, which starts false and stands for labels
    // shown, note hidden.
    panel.note->setVisible(false);
    panel.note->SetStaysHidden(true);
    m_page.AddToSubView(v, panel.note);
}

void LobbyTourneyDetails::BuildMttPanel(int v, ui::Window* parent)
{
    const bool registered = v == view::kRegistered;
    m_page.AddToSubView(v, MakeLabel(parent, kTitleRect,
                                     registered ? "Registered MTT Tourney Info" : "Multi-Table Tourney Info",
                                     kSkinPlGameTypeHeader, 1));
    CStaticLabel* info = MakeLabel(parent, kMttInfoRect, registered ? "" : "select a tourney...", kSkinMttListInfo);
    info->SetShrinkToFit(false);
    info->SetFont(SharedFonts::Get(kNoteFont));
    info->SetFormat(ui::kDtWordBreak);
    // Views 9 to 12 go to slots 0 to 3; MttInfo and ShowMttInfo subtract the same first view.
    m_mttInfo[size_t(v - view::kFirstMtt)] = info;
    m_page.AddToSubView(v, info);
}

// The list must be a valid index, as nothing here checks it; MttInfo, by contrast, answers an
// unknown view with an empty string.
std::string LobbyTourneyDetails::PanelNote(int list) const
{
    return m_stt[size_t(list)].note->Text();
}

std::string LobbyTourneyDetails::MttInfo(int v) const
{
    if (v < view::kFirstMtt || v > view::kRegistered)
        return {};
    return m_mttInfo[size_t(v - view::kFirstMtt)]->LabelText();
}

// --- Single-table tourneys.

std::optional<CLobbyRow> LobbyTourneyDetails::SelectedSttRow(int list) const
{
    CSTTListCtrl* stt = m_page.SttList(list);
    // A missing list, no selection mark and an item without a record all end as nullopt, so
    // callers have one case to test.
    const int item = stt ? stt->SelectionMark() : -1;
    const CSubItemData* record = item >= 0 ? stt->ItemRecord(item) : nullptr;
    if (!record)
        return std::nullopt;
    return record->Row();
}

// With the cache cleared, the next RequestSttDetails for this list asks the server again instead
// of showing players from before the merge.
void LobbyTourneyDetails::OnSttListMerged(int list)
{
    if (list >= 0 && list < kTourneyLists)
        m_stt[size_t(list)].cache.Clear();
}

// Shows the selected tourney's players at once if they are cached; otherwise sends a request and
// leaves the panel to be filled by OnSttDetails when the reply comes.
void LobbyTourneyDetails::RequestSttDetails(int list)
{
    if (list < 0 || list >= kTourneyLists)
        return;
    SttPanel& panel = m_stt[size_t(list)];
    CSTTListCtrl* stt = m_page.SttList(list);
    if (!stt || stt->ItemCount() == 0)
        return;
    // With nothing selected, the first row is taken, which exists because an empty list has
    // already returned. The mark is what SelectedSttRow reads; the item state is set separately.
    if (stt->SelectionMark() < 0) {
        stt->SetSelectionMark(0);
        stt->SetItemState(0, ui::kLvisSelected, ui::kLvisSelected);
    }
    const std::optional<CLobbyRow> row = SelectedSttRow(list);
    if (!row)
        return;
    // Set before the cache is tried, because ShowPanel relies on it in the cached case too.
    panel.hidden = SttHidesDetails(ToStd(row->textA));
    if (const SttPlayers* cached = panel.cache.Find(row->tourneyId)) {
        panel.texts.Show(*cached);
        ShowPanel(list);
        return;
    }
    {
        // The lock covers just the look-up and is released before the request is sent. A row that
        // the list control still holds but the shared map has lost is not asked about.
        CListSync sync(m_page.Maps()->locks.stt);
        const TourneyRowMap& rows = m_page.Maps()->stt[size_t(list)];
        if (rows.find(row->tourneyId) == rows.end())
            return;
    }
    // Compared before lastRequested is overwritten. If 41 was requested last, asking for 41 again
    // sends a new request but keeps the labels, while asking for 42 also resets them.
    const bool changed = row->tourneyId != panel.lastRequested;
    panel.lastRequested = row->tourneyId;
    LobbyTourneys::RequestSttPlayers(list, row->tourneyId);
    if (changed)
        ResetSttLabels(list);
}

// Works from the selected row and leaves the panel as it is when there is none. The cache is not
// touched, so players already received can still be shown later.
void LobbyTourneyDetails::ResetSttLabels(int list)
{
    if (list < 0 || list >= kTourneyLists)
        return;
    const std::optional<CLobbyRow> row = SelectedSttRow(list);
    if (!row)
        return;
    SttPanel& panel = m_stt[size_t(list)];
    panel.texts.Reset(ToStd(row->textA), LeadingInt(row->textU));
    ShowPanel(list);
}

// Takes the reply to RequestSttDetails. The selection may have moved since the request, so the id
// in the reply decides: players of the selected row are shown, and those of another row are just
// cached until that row is chosen.
void LobbyTourneyDetails::OnSttDetails(const CQZMessage& message, int list)
{
    SttPanel& panel = m_stt[size_t(list)];
    const std::optional<CLobbyRow> row = SelectedSttRow(list);
    TString text;
    // A message without "I" gives an empty text, which clears the note of an earlier reply.
    panel.note->SetText(message.Get("I", text) ? ToStd(text) : std::string());
    // With no row selected, the player labels are hidden and the note takes their place.
    panel.hidden = !row || SttHidesDetails(ToStd(row->textA));
    std::optional<SttPlayers> players = ReadSttPlayers(message);
    // Even without players the panel must be updated, since the note and the hidden flag have
    // already changed.
    if (!players) {
        ShowPanel(list);
        return;
    }
    message.Get("T", text);
    const int32_t id = ToId(text);
    if (row && row->tourneyId == id)
        panel.texts.Show(*players);
    // This has to follow Show, because the move empties the players that Show reads.
    panel.cache.Put(id, std::move(*players));
    ShowPanel(list);
}

// Copies panel.texts into the labels and shows either the labels or the note. Callers set the
// texts and panel.hidden first; the work is done off screen too, so the controls are up to date
// when the sub-view returns.
void LobbyTourneyDetails::ShowPanel(int list)
{
    SttPanel& panel = m_stt[size_t(list)];
    const bool onScreen = m_page.IsShown() && m_page.SubView() == view::kFirstStt + list;
    const auto place = [&](ui::Window* w, bool hidden) {
        // The flag records the panel's own choice even while another sub-view is up; visibility
        // also needs this list's sub-view on screen.
        w->SetStaysHidden(hidden);
        w->setVisible(onScreen && !hidden);
    };
    for (CStaticLabel* head : panel.heads)
        place(head, panel.hidden);
    // The order must match the columns of BuildSttPanel: seated names, chips, placed names,
    // prizes. The array holds pointers, so no texts are copied to build it.
    const std::array<const std::array<std::string, SttPanelTexts::kRows>*, 4> groups = {
        &panel.texts.seatedNames, &panel.texts.seatedChips, &panel.texts.placedNames, &panel.texts.prizes};
    for (size_t g = 0; g < groups.size(); ++g)
        for (int r = 0; r < SttPanelTexts::kRows; ++r) {
            CStaticLabel* l = panel.rows[g * SttPanelTexts::kRows + size_t(r)];
            l->SetLabelText((*groups[g])[size_t(r)]);
            place(l, panel.hidden);
        }
    place(panel.note, !panel.hidden);
}

// --- Multi-table tourneys.

std::optional<CLobbyRow> LobbyTourneyDetails::SelectedTourney(int v) const
{
    CMultiTourneyListCtrl* mtt = m_page.MttList(v);
    const int item = mtt ? mtt->SelectionMark() : -1;
    const CSubItemData* record = item >= 0 ? mtt->ItemRecord(item) : nullptr;
    if (!record)
        return std::nullopt;
    // The list item supplies only the id; the row comes from the shared maps. A tourney gone from
    // them gives nullopt even while its item is still listed.
    return m_tourneys->FindTourney(record->Row().tourneyId, v == view::kRegistered);
}

void LobbyTourneyDetails::ShowMttInfo()
{
    int v = m_page.CurrentView();
    // Outside the multi-table views the registered list's text is filled instead: view 3, for
    // example, falls back to 12.
    if (v < view::kFirstMtt || v > view::kRegistered)
        v = view::kRegistered;
    CMultiTourneyListCtrl* mtt = m_page.MttList(v);
    if (!mtt || mtt->ItemCount() == 0)
        return;
    if (mtt->SelectionMark() < 0)
        mtt->SetSelectionMark(0);
    const CSubItemData* record = mtt->ItemRecord(mtt->SelectionMark());
    CStaticLabel* info = m_mttInfo[size_t(v - view::kFirstMtt)];
    // A negative id clears the text without a look-up. A valid id that the maps no longer hold
    // leaves the earlier text standing.
    if (!record || record->Row().tourneyId < 0) {
        info->SetLabelText("");
        return;
    }
    if (const std::optional<CLobbyRow> row = m_tourneys->FindTourney(record->Row().tourneyId, v == view::kRegistered))
        info->SetLabelText(LobbyTourneys::InfoText(*row));
}

// Unlike ShowMttInfo, this has no fallback view and picks no default row, so nothing opens unless
// the player has a tourney selected in a multi-table view.
void LobbyTourneyDetails::OpenSelectedTourneyInfo()
{
    const int v = m_page.CurrentView();
    if (v < view::kFirstMtt || v > view::kRegistered)
        return;
    if (const std::optional<CLobbyRow> row = SelectedTourney(v))
        m_tourneys->OpenTourneyInfo(row->tourneyId);
}

void LobbyTourneyDetails::OpenTourneyInfo(int32_t tourneyId)
{
    m_tourneys->OpenTourneyInfo(tourneyId);
}

void LobbyTourneyDetails::RequestTourneyStatus(const TString& tourneyId)
{
    LobbyTourneys::RequestTourneyStatus(ToId(tourneyId));
}

// The leading :: is needed to reach the free function, since the plain name would find this
// method. The selection goes in as a callback and is read only after the account and view checks
// have passed.
void LobbyTourneyDetails::RegisterForTourney()
{
    // Over the lobby, as the information window's are over it.
    ::RegisterForTourney(
        *m_tourneys, m_page.CurrentView(), [this](int v) { return SelectedTourney(v); }, m_page.Parent());
}

void LobbyTourneyDetails::SendTourneyAction()
{
    ::SendTourneyAction(m_tourneys->Game(), m_page.CurrentView(), [this](int v) { return SelectedTourney(v); });
}

// --- Messages, seat offers and waiting lists.

void LobbyTourneyDetails::OnTourneyMessage(CQZMessage& message)
{
    // Each single-table list has its own reply type, so the type alone tells which panel a player
    // list belongs to. Types that match nothing here are ignored.
    const int32_t type = message.Type();
    for (int list = 0; list < kTourneyLists; ++list)
        if (type == ListTypeOf(ListKind::kSttPlayers, list)) {
            OnSttDetails(message, list);
            return;
        }
    if (type == ListTypeOf(ListKind::kTourneyDetails, 0))
        m_tourneys->UpdateTourneyStatus(message);
}

void LobbyTourneyDetails::OnSeatOffer(CQZMessage& message)
{
    m_tourneys->OnSeatOffer(message);
}

void LobbyTourneyDetails::RunWaitingListDialog(const WaitingListRequest& request)
{
    // The dialog's request uses standard strings, so the page's texts are converted one by one;
    // request.game goes in as gameIndex.
    WaitingDialogRequest choice;
    choice.tableId = ToStd(request.tableId);
    choice.tableName = ToStd(request.tableName);
    choice.gameCode = ToStd(request.gameCode);
    choice.gameText = ToStd(request.gameText);
    choice.realMoney = request.realMoney;
    choice.gameIndex = request.game;
    m_tourneys->RunWaitingListDialog(choice);
}
