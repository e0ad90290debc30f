/*
 * Runs the tables page: builds a list per view, a tree, caption and button per pane and the side
 * panel, and keeps them in step with the player's choices and the servers' lists. A list message
 * goes to the merge runner; its result waits in m_pending until TakeMergeResult collects it, marks
 * its views undrawn and refreshes what is on screen, while other views are filled when
 * SetViewAndFilter reaches them. A tree choice enters through ApplyGameFilter, which picks the
 * view, refills it and asks for details. The row maps are shared with the merges, so rows are read
 * from them under their family's lock.
 */
#include "lobby/tables/table_tab.h"

#include <optional>
#include <type_traits>

#include "gfx/main_images.h"
#include "gfx/qz_button.h"
#include "gfx/qz_checkbox.h"
#include "gfx/shared_fonts.h"
#include "gfx/sheet_table.h"
#include "gfx/skin_colors.h"
#include "gfx/static_label.h"
#include "lobby/core/registered.h"
#include "lobby/lists/multi_tourney_list_ctrl.h"
#include "lobby/lists/stt_list_ctrl.h"
#include "lobby/lists/table_list_ctrl.h"
#include "lobby/tables/game_filter.h"
#include "lobby/tables/notify_btn_tab.h"
#include "lobby/tables/tourney_details.h"
#include "lobby/tree/qz_tree_ctrl.h"
#include "protocol/binary_form.h"
#include "protocol/message_types.h"

namespace {

// Left, top, right, bottom. The list starts at 253 to clear the pane caption (203 to 223) and the
// filter boxes (228 to 248) above it.
constexpr ui::Rect kListRect{167, 253, 568, 525};
constexpr ui::Rect kTreeRect{31, 203, 162, 525};
constexpr ui::Rect kPaneCaptionRect{167, 203, 568, 223};
constexpr int kListFont = 11; // the lists' and trees' font of the skin
constexpr int kLabelFont = 3;
constexpr int kSideLeft = 578;
constexpr int kSeatedTop = 237;
constexpr int kWaitingTop = 377;
constexpr int kRowHeight = 12;
constexpr int kButtonLeft = 618;

// Pane buttons: normal, pressed and selected frames of sheet 6, three per pane, then the
// registered tourneys' button.
constexpr int kPaneFrames = 0x81;
// Follows from the pane frames: four panes of three frames take 0x81 to 0x8C. A further pane would
// run into these.
constexpr int kRegisteredFrames = 0x8D;
constexpr ui::Point kPaneButtonAt[pane::kPanes] = {{44, 173}, {156, 173}, {268, 173}, {379, 173}};
constexpr ui::Point kRegisteredAt{378, 225};
// The buttons of the side panel carry their caption over a plain face.
constexpr int kPlainFace = 0x65;

struct BoxPlace {
    const char* text;
    ui::Rect rect;
    int pane;
};
// The order matters, as the boxes are read by index: FillRing takes 0 and 1 for real money and 4
// and 5 for play money, FillStt takes 2 and FillMtt takes 3. Boxes of different panes may share a
// place because each is added only to the views of its own pane.
constexpr BoxPlace kBoxes[CLobbyTableTab::kFilterBoxes] = {
    {"Hide Full Zevozo", {167, 228, 310, 248}, pane::kRing},
    {"Hide Empty Zevozo", {318, 228, 468, 248}, pane::kRing},
    {"Show Only Open Zevozo", {167, 228, 360, 248}, pane::kStt},
    {"Show Available", {167, 228, 310, 248}, pane::kMtt},
    {"Hide Full Zevozo", {167, 228, 310, 248}, pane::kPlayMoney},
    {"Hide Empty Zevozo", {318, 228, 468, 248}, pane::kPlayMoney},
};

struct ButtonPlace {
    uint32_t id;
    const char* caption;
    int top;
};
// In the order of m_buttons, which BuildSidePanel hands out to the views by index. Two buttons
// stand at 474 and two at 500; those pairs never belong to the same view.
constexpr ButtonPlace kButtonPlaces[5] = {
    {CLobbyTableTab::kOpenTableButton, "Open Table", 474},
    {CLobbyTableTab::kJoinWaitingListButton, "Join Waiting List", 500},
    {CLobbyTableTab::kViewTourneyButton, "View Tourney", 448},
    {CLobbyTableTab::kRegisterButton, "Register", 474},
    {CLobbyTableTab::kTourneyActionButton, "Unregister", 500},
};

bool IsRingView(int v)
{
    return RingGameOfView(v) >= 0;
}

// The ring game is asked for first because the play-money views are numbered after the tourney
// ones; going by the bounds alone, they would land in kMtt.
std::vector<int> ViewsOfPane(int p)
{
    std::vector<int> views;
    for (int v = 0; v < view::kViews; ++v) {
        const int g = RingGameOfView(v);
        const int of = g >= 0                ? (v < view::kRingViews ? pane::kRing : pane::kPlayMoney)
                       : v < view::kFirstMtt ? pane::kStt
                                             : pane::kMtt;
        if (of == p)
            views.push_back(v);
    }
    return views;
}

} // namespace

// m_runner is built from m_maps, and members are initialised in the order of their declaration, so
// m_maps has to be declared before it. m_tourney starts with a plain TourneyDetails, which lets
// the rest of the page call it without a null test.
CLobbyTableTab::CLobbyTableTab(ui::Window* parent, TableTabHost& host, ViewRequests::Links links,
                               std::shared_ptr<LobbyRowMaps> maps)
    : m_host(host), m_parent(parent), m_maps(std::move(maps)), m_runner(m_maps, *this),
      m_requests(links, CurrentGameSwitches), m_tourney(std::make_unique<TourneyDetails>())
{
    // Set before the two builders run, as both give this font to their labels.
    m_labelFont = SharedFonts::Get(kLabelFont);
    BuildControls(parent);
    BuildSidePanel(parent);
    // The caption is emptied only while the registered view is on screen and m_mttLists[3] has no
    // rows; over a filled list it stays.
    m_requests.SetBeforeRegisteredRequest([this] {
        if (m_mttLists[3] && m_mttLists[3]->ItemCount() == 0 && m_paneCaptions[pane::kMtt] &&
            CurrentView() == view::kRegistered)
            m_paneCaptions[pane::kMtt]->SetLabelText("");
    });
    SetSubView(CurrentView());
    ShowSelectedPaneButton();
}

CLobbyTableTab::~CLobbyTableTab()
{
    // The body runs before any member is destroyed, so the runner is told to stop while m_pending
    // and the page it reports to still exist.
    m_runner.BeginShutdown();
}

void CLobbyTableTab::SetTourneyDetails(std::unique_ptr<TourneyDetails> details)
{
    // A null is ignored and the present object kept, so m_tourney never becomes null here.
    if (details)
        m_tourney = std::move(details);
}

void CLobbyTableTab::BuildControls(ui::Window* parent)
{
    const ui::Font* listFont = SharedFonts::Get(kListFont);
    auto hidden = [](ui::Window* w) {
        w->setVisible(false);
        return w;
    };
    // One list per view; the families differ only in their class and columns.
    const GameSwitches switches = CurrentGameSwitches();
    // With inView false the list is still built, given its id and returned, so the array has its
    // control and the other methods can use it; it just belongs to no view and stays hidden.
    auto place = [&](auto* list, int v, bool inView) {
        if (listFont)
            list->SetListFont(listFont);
        // Decided at compile time by the pointer's type, since only the ring lists' InitColumns
        // takes a second argument: 1 for real money, 0 for play money.
        if constexpr (std::is_same_v<decltype(list), CTableListCtrl*>)
            list->InitColumns(kListRect, v < view::kRingViews ? 1 : 0);
        else
            list->InitColumns(kListRect);
        // ViewOfListId turns this id back into the view when the list notifies.
        list->SetNotifyId(kListIds[size_t(v)]);
        hidden(list);
        if (inView)
            AddToSubView(v, list);
        return list;
    };
    for (int v = 0; v < view::kViews; ++v) {
        if (const int g = RingGameOfView(v); g >= 0) {
            // The Badugi and 7 Card views take their lists only while their switch is on.
            const bool on = !((g == 3 && !switches.badugi) || (g >= 4 && !switches.sevenCard));
            (v < view::kRingViews ? m_realLists : m_playLists)[size_t(g)] = place(new CTableListCtrl(parent), v, on);
        } else if (v < view::kFirstMtt) {
            m_sttLists[size_t(v - view::kFirstStt)] = place(new CSTTListCtrl(parent), v, true);
        } else {
            m_mttLists[size_t(v - view::kFirstMtt)] = place(new CMultiTourneyListCtrl(parent), v, true);
        }
    }
    for (int p = 0; p < pane::kPanes; ++p) {
        auto* tree = new CQZTreeCtrl(parent, kFirstTree + uint32_t(p));
        tree->BuildTree(kTreeRect, listFont);
        hidden(tree);
        m_trees[size_t(p)] = tree;
        auto* caption = new CStaticLabel(parent);
        caption->CreateLabel(parent, "", kPaneCaptionRect, 0, false, true, 0);
        caption->SetFont(m_labelFont);
        caption->SetTextColor(SkinColors::Get(kSkinPlGameTypeHeader));
        m_paneCaptions[size_t(p)] = caption;
        // A pane has one tree and one caption for all its views, so the Fill methods of those
        // views read the same tree choice.
        for (int v : ViewsOfPane(p)) {
            AddToSubView(v, tree);
            AddToSubView(v, caption);
        }
        // Pane 2, for example, starts at 0x81 + 6 = 0x87 for the normal look, with 0x88 pressed
        // and 0x89 selected.
        const int frame = kPaneFrames + 3 * p;
        auto* button = new CNotifyBtnTab(parent, kPaneButtonAt[p], MakeImageId(kSheetButtons, frame),
                                         MakeImageId(kSheetButtons, frame + 1), MakeImageId(kSheetButtons, frame + 2),
                                         kRingPaneMessage + uint32_t(p), 0);
        hidden(button);
        button->setObjectName(QStringLiteral("pane%1").arg(p));
        m_paneButtons[size_t(p)] = button;
        // Added to the page as a whole and not to a view, since these buttons lead from one pane
        // to another.
        AddCommon(button);
    }
    m_registeredButton = new CNotifyBtnTab(parent, kRegisteredAt, MakeImageId(kSheetButtons, kRegisteredFrames),
                                           MakeImageId(kSheetButtons, kRegisteredFrames + 1),
                                           MakeImageId(kSheetButtons, kRegisteredFrames + 2), kMyTourneysMessage, 0,
                                           "Tournaments you are registered for");
    hidden(m_registeredButton);
    for (int v : ViewsOfPane(pane::kMtt))
        AddToSubView(v, m_registeredButton);
    for (int b = 0; b < kFilterBoxes; ++b) {
        auto* box = new CQZCheckbox();
        box->Create(kBoxes[b].rect, parent, parent, kFilterBoxMessage, kFirstFilterBox + uint32_t(b), false);
        box->SetControlId(kFirstFilterBox + uint32_t(b));
        box->SetText(kBoxes[b].text);
        box->SetFont(m_labelFont);
        box->SetTextColor(SkinColors::Get(b == 1 || b == 5 ? kSkinPlHeader : kSkinPlNames));
        hidden(box);
        m_filterBoxes[size_t(b)] = box;
        for (int v : ViewsOfPane(kBoxes[b].pane))
            AddToSubView(v, box);
    }
}

void CLobbyTableTab::BuildSidePanel(ui::Window* parent)
{
    auto label = [&](const ui::Rect& rect, std::string_view text, SkinColorId colour, uint32_t style = 0) {
        auto* l = new CStaticLabel(parent);
        l->CreateLabel(parent, text, rect, style, false, true, 0);
        l->SetFont(m_labelFont);
        l->SetTextColor(SkinColors::Get(colour));
        l->SetShrinkToFit(true);
        return l;
    };
    // Collects the labels that the ring views share; they are added to each of those views further
    // down, once the rows are built.
    std::vector<ui::Window*> ring;
    ring.push_back(label({kSideLeft, 217, 700, 235}, "Seated", kSkinPlHeader));
    ring.push_back(label({705, 217, 760, 235}, "Amt", kSkinPlHeader, 2));
    ring.push_back(label({kSideLeft, 360, 700, 375}, "Waiting", kSkinPlHeader));
    for (int r = 0; r < PlayerPaneTexts::kRows; ++r) {
        // Row 3, for example, stands at 237 + 36 = 273.
        const int top = kSeatedTop + r * kRowHeight;
        m_seatedNames[size_t(r)] = label({kSideLeft + 4, top, 700, top + kRowHeight}, "", kSkinPlNames);
        m_seatedNames[size_t(r)]->setObjectName(QStringLiteral("seatedName%1").arg(r));
        m_seatedAmounts[size_t(r)] = label({705, top, 760, top + kRowHeight}, "", kSkinPlNames, 2);
        ring.push_back(m_seatedNames[size_t(r)]);
        ring.push_back(m_seatedAmounts[size_t(r)]);
        if (r < CPlayerList::kMaxWaiting || r < PlayerPaneTexts::kRows) {
            const int wtop = kWaitingTop + r * kRowHeight;
            // Waiting rows must end by 470 to stay clear of the button at 474. Row 6 ends at 377 +
            // 72 + 12 = 461 and fits, row 7 would end at 473 and does not. Rows without a label
            // are why ShowPlayerTexts and PlayerLabelText test the pointer.
            if (r < CPlayerList::kMaxWaiting + 1 && wtop + kRowHeight <= 470) {
                m_waitingNames[size_t(r)] = label({kSideLeft + 4, wtop, 760, wtop + kRowHeight}, "", kSkinPlNames);
                ring.push_back(m_waitingNames[size_t(r)]);
            }
        }
    }
    // One caption per game, shared by its real-money and play-money views. All six lie in the same
    // place, each in the views of its own game.
    for (int g = 0; g < 6; ++g) {
        m_ringCaptions[size_t(g)] = label({580, 175, 764, 205}, "", kSkinPlGameTypeHeader, 1);
        AddToSubView(g, m_ringCaptions[size_t(g)]);
        AddToSubView(g + view::kFirstPlayMoney, m_ringCaptions[size_t(g)]);
    }
    for (int v = 0; v < view::kViews; ++v)
        if (IsRingView(v))
            for (ui::Window* w : ring)
                AddToSubView(v, w);
    const ui::Font* buttonFont = SharedFonts::Get(kLabelFont);
    for (size_t b = 0; b < m_buttons.size(); ++b) {
        auto* button = new CQZButton();
        button->Create(GfxMainImages(), MakeImageId(kSheetButtons, kPlainFace),
                       MakeImageId(kSheetButtons, kPlainFace + 1), ui::Point{kButtonLeft, kButtonPlaces[b].top},
                       parent);
        button->SetControlId(kButtonPlaces[b].id);
        button->SetText(kButtonPlaces[b].caption);
        button->SetFont(buttonFont);
        button->MakeFallbackFont();
        button->SetTextColor(SkinColors::Get(kSkinPlNames));
        m_buttons[b] = button;
    }
    // Ring views get "Open Table" and "Join Waiting List", the STT views only the first of these,
    // and the other tourney views their own three. The registered view goes without "Register".
    for (int v = 0; v < view::kViews; ++v) {
        if (IsRingView(v)) {
            AddToSubView(v, m_buttons[0]);
            AddToSubView(v, m_buttons[1]);
        } else if (v < view::kFirstMtt) {
            AddToSubView(v, m_buttons[0]);
        } else {
            AddToSubView(v, m_buttons[2]);
            if (v != view::kRegistered)
                AddToSubView(v, m_buttons[3]);
            AddToSubView(v, m_buttons[4]);
        }
    }
}

// --- Views and panes.

int CLobbyTableTab::PaneOfView(int v) const
{
    // Each test relies on the ones before it having failed: ring, STT, MTT, then play money. A
    // number past the last view would count as play money, so SetViewAndFilter checks the range
    // before it asks.
    if (v < view::kRingViews)
        return pane::kRing;
    if (v < view::kFirstMtt)
        return pane::kStt;
    if (v < view::kFirstPlayMoney)
        return pane::kMtt;
    return pane::kPlayMoney;
}

void CLobbyTableTab::ShowSelectedPaneButton()
{
    // Goes over all the buttons and not just the new one, so the button of the pane being left
    // loses its selected look.
    for (int p = 0; p < pane::kPanes; ++p)
        if (m_paneButtons[size_t(p)])
            m_paneButtons[size_t(p)]->SetSelected(p == Pane());
}

void CLobbyTableTab::SelectListView(int p)
{
    // When SetPane gives false nothing else is touched. Otherwise the pane comes back with the
    // view it last had, which SetViewAndFilter keeps in m_paneViews.
    if (!m_requests.SetPane(p))
        return;
    ShowSelectedPaneButton();
    m_trees[size_t(p)]->UpdateNodes();
    SetViewAndFilter(m_paneViews[size_t(p)]);
}

void CLobbyTableTab::SetViewAndFilter(int v)
{
    if (v < 0 || v >= view::kViews)
        return;
    // The view is made current before anything is filled: FillRing compares the list it fills with
    // CurrentView() to decide whether the side panel has to follow.
    m_requests.SetCurrentView(v);
    m_paneViews[size_t(PaneOfView(v))] = v;
    // A view can be asked for from another pane, as when SelectView opens the registered tourneys
    // from a ring pane; the pane and its button then follow the view.
    if (PaneOfView(v) != Pane()) {
        m_requests.SetPane(PaneOfView(v));
        ShowSelectedPaneButton();
    }
    // Lists merged while another view was shown are drawn as their view comes on screen:
    // a ring list's items still point into the store they were made from.
    if (m_undrawn[size_t(v)])
        FillView(v);
    if (m_host.CurrentTab() == 2)
        SetSubView(v, false, m_parent);
    else
        SetSubView(v);
    if (IsRingView(v))
        ShowSelectedPlayers(v);
}

// Drops the selection in the ring lists of both currencies, shown or not, then empties the side
// panel. The player caches are kept, so a table picked again can be shown from them.
void CLobbyTableTab::ForgetPickedTables()
{
    for (auto* lists : {&m_realLists, &m_playLists})
        for (CTableListCtrl* list : *lists)
            if (list)
                list->ForgetSelection();
    m_texts.Clear();
    for (int g = 0; g < kRingGames; ++g)
        ShowCaption(g, "");
    // Has to follow the Clear above, as it copies m_texts into the labels.
    ShowPlayerTexts(0);
}

void CLobbyTableTab::ShowSelectedPlayers(int v)
{
    // The pane names the players of the view's own selected table: another view's table, or
    // one the filters took out of the list, is not shown under it.
    const int g = RingGameOfView(v);
    // Only for ring views, since g indexes the caches. No selection empties texts and caption; a
    // cached table with somebody seated shows its players and name. Otherwise the caption is left
    // alone: the texts are blank for a table not in the cache and hold the placeholders for one
    // cached with nobody on either side.
    const TString id = SelectedTableId(v);
    if (id.empty()) {
        m_texts.Clear();
        ShowCaption(g, ""); // nor the other view's table name over an empty pane
    } else if (m_playerCaches[size_t(g)].Show(id, m_texts)) {
        ShowCaption(g, SelectedTableName(v));
    }
    ShowPlayerTexts(g);
}

void CLobbyTableTab::SelectRingView(int game, bool realMoney)
{
    if (game < 0 || game >= view::kRingViews)
        return;
    SetViewAndFilter(realMoney ? game : game + view::kFirstPlayMoney);
    // The list is asked for by game, whichever currency is shown: play-money game 2 shows view 2 +
    // kFirstPlayMoney but requests 2. One ring result serves both, and StoreRingRows parts its
    // rows.
    m_requests.RequestViewList(game);
}

void CLobbyTableTab::SelectView(int v)
{
    // Needs a login; without one the dialog is shown and the current view stays. No list is
    // requested here for this view, unlike for the others.
    if (v == view::kRegistered) {
        if (!m_host.IsLoggedIn()) {
            m_host.ShowLoginDialog();
            return;
        }
        SetViewAndFilter(v);
        return;
    }
    if (IsRingView(v)) {
        SelectRingView(RingGameOfView(v), v < view::kRingViews);
        return;
    }
    SetViewAndFilter(v);
    m_requests.RequestViewList(v);
}

void CLobbyTableTab::Show(bool subViewOnly)
{
    CLobbyTab::Show(subViewOnly);
    ShowSelectedPaneButton();
}

bool CLobbyTableTab::PickBackground(LobbyBackgroundSet&)
{
    // The bounds are tested in rising order. Play-money views are numbered past kRegistered and
    // match none of them, so they call no ShowView.
    const int v = CurrentView();
    if (v < view::kRingViews)
        m_host.ShowView(2);
    else if (v < view::kFirstMtt)
        m_host.ShowView(7);
    else if (v <= view::kRegistered)
        m_host.ShowView(8);
    return true;
}

bool CLobbyTableTab::ApplyGameFilter(std::string& name)
{
    // Level 0 of the tree's choice names the game and decides the view. Levels 1 and 2 only narrow
    // the rows, and the Fill methods read them from the tree themselves.
    CQZTreeCtrl* tree = m_trees[size_t(Pane())];
    tree->GetNodeGameName(0, name);
    const std::string label = tree->FormatNodeLabel();
    CStaticLabel* caption = m_paneCaptions[size_t(Pane())];
    // An unchanged label means the same choice as before, so nothing is refilled or requested
    // again. An empty label does not take this way out.
    if (!label.empty() && caption->LabelText() == label)
        return true;
    caption->SetLabelText(label);
    const GameViewChoice choice = GameViewOfTree(Pane(), name);
    if (choice.none)
        return false;
    // keep leaves the player in the current view, whose rows are still filtered anew below.
    int v = choice.keep ? CurrentView() : choice.view;
    SetViewAndFilter(v);
    if (IsRingView(v)) {
        const int g = RingGameOfView(v);
        // Must come before the players are looked up: ShowSelectedPlayers and RequestTablePlayers
        // both go by the table selected in the refilled list.
        FillRing(g, v < view::kRingViews);
        if (ui::ListView* list = ListOfView(v)) {
            list->SetSelectionMark(0);
            list->EnsureVisible(0, false);
        }
        ShowSelectedPlayers(v);
        RequestTablePlayers(g);
        if (CaptionText(g) != "Retrieving Table Info")
            ShowCaption(g, "Retrieving Table Info");
    } else if (v < view::kFirstMtt) {
        FillStt(v - view::kFirstStt);
        m_tourney->RequestSttDetails(v - view::kFirstStt);
    } else if (v < view::kRegistered) {
        // The registered view reaches no branch: FillMtt disregards the tree's structure and
        // buy-in for it, so a new tree choice has no rows to narrow there.
        FillMtt(v);
        m_tourney->ShowMttInfo();
    }
    return true;
}

void CLobbyTableTab::SelectMyTourneysNode()
{
    CQZTreeCtrl* tree = m_trees[size_t(pane::kMtt)];
    if (const ui::TreeItem item = tree->FindChildByText("My Tourneys")) {
        tree->SelectItem(item);
        tree->GetItemPath(item);
    }
}

void CLobbyTableTab::RestoreTreeSelection()
{
    m_trees[size_t(Pane())]->SelectNode();
}

void CLobbyTableTab::RequestTablePlayers(int game)
{
    // The first callback tells which table is selected in a view, the second tries to show it from
    // the cache. The second gives true only if somebody is seated, so a table cached as empty
    // answers like an unknown one.
    m_requests.RequestTablePlayers(
        game, [this](int v) { return SelectedTableId(v); },
        [this](int g, const TString& id) {
            const bool shown = m_playerCaches[size_t(g)].Show(id, m_texts);
            ShowPlayerTexts(g);
            // Named as a reply names them: the caption would otherwise keep the table picked before.
            if (shown) {
                // A game has two views. The play-money one is meant only while it is on screen,
                // otherwise the real-money one: game 1 gives 1 + kFirstPlayMoney or 1.
                const int v = CurrentView() == g + view::kFirstPlayMoney ? CurrentView() : g;
                ShowCaption(g, SelectedTableName(v));
            }
            return shown;
        });
}

// --- Lists from the servers.

void CLobbyTableTab::OnRingGameList(int game, std::unique_ptr<CQZMessage> message)
{
    m_runner.Start(MergeFamily::kRing, std::move(message), game, CurrentView());
}

void CLobbyTableTab::OnTourneyListMessage(std::unique_ptr<CQZMessage> message)
{
    if (!message)
        return;
    // Read now, because the message is moved into the runner further down.
    const int32_t type = message->Type();
    if (type == msgtype::kRegisteredTourneys) {
        // The ids are kept because tourneys whose list has not arrived yet find no row now;
        // TakeMergeResult merges the same ids again when an MTT list comes.
        m_registeredIds = RegisteredTourneyIds(*message);
        MergeRegisteredTourneys(m_registeredIds, *m_maps);
        FillMtt(view::kRegistered);
        m_trees[size_t(pane::kMtt)]->UpdateNodes();
        return;
    }
    // Each list number stands for one STT and one MTT message type. A type that matches neither in
    // any round goes to the tourney details.
    for (int list = 0; list < kTourneyLists; ++list) {
        if (type == ListTypeOf(ListKind::kSttList, list)) {
            m_runner.Start(MergeFamily::kStt, std::move(message), list, CurrentView());
            return;
        }
        if (type == ListTypeOf(ListKind::kMttList, list)) {
            m_runner.Start(MergeFamily::kMtt, std::move(message), list, CurrentView());
            return;
        }
    }
    m_tourney->OnTourneyMessage(*message);
}

void CLobbyTableTab::OnMergeResult(std::shared_ptr<const MergeResult> result)
{
    // Copied out first, as result is empty once it has been moved into m_pending. No control is
    // touched here; the posted message leaves the drawing to TakeMergeResult.
    const MergeFamily family = result->family;
    const int list = result->list;
    // One redraw asked for per list while results wait.
    if (m_pending.Put(std::move(result)))
        m_parent->Ref().Post(kRefreshListMessage, uintptr_t(family), intptr_t(list));
}

void CLobbyTableTab::TakeMergeResult(MergeFamily family, int list)
{
    // Nothing is left to take if an earlier call already collected the result, and the call then
    // ends quietly.
    const std::shared_ptr<const MergeResult> result = m_pending.Take(family, list);
    if (!result || list < 0)
        return;
    switch (family) {
    case MergeFamily::kRing: {
        if (list >= kRingGames)
            return;
        // A ring result holds rows of both currencies, so both panes' trees take their values from
        // it, and below both views of the game are marked.
        m_trees[size_t(pane::kRing)]->ClassifyValues(result->treeValues, pane::kRing);
        m_trees[size_t(pane::kPlayMoney)]->ClassifyValues(result->treeValues, pane::kPlayMoney);
        if (result->emptyCache)
            m_playerCaches[size_t(list)].Clear();
        // When StoreRingRows turns a result down, the lists were not touched and the marks stay as
        // they are.
        if (result->hasRows && StoreRingRows(list, *result)) {
            m_undrawn[size_t(list)] = true;
            m_undrawn[size_t(list + view::kFirstPlayMoney)] = true;
        }
        m_trees[size_t(pane::kRing)]->UpdateNodes();
        m_trees[size_t(pane::kPlayMoney)]->UpdateNodes();
        break;
    }
    case MergeFamily::kStt:
        if (list >= kTourneyLists)
            return;
        m_trees[size_t(pane::kStt)]->ClassifyValues(result->treeValues, pane::kStt);
        if (result->emptyCache)
            m_tourney->OnSttListMerged(list);
        // Unlike for a ring game no rows are copied here: FillStt reads them from the shared map
        // when the view is drawn.
        m_undrawn[size_t(view::kFirstStt + list)] = true;
        m_trees[size_t(pane::kStt)]->UpdateNodes();
        break;
    case MergeFamily::kMtt:
        if (list >= kTourneyLists)
            return;
        m_trees[size_t(pane::kMtt)]->ClassifyValues(result->treeValues, pane::kMtt);
        m_undrawn[size_t(view::kFirstMtt + list)] = true;
        // A 205 answered before this list found none of its rows here: they show now.
        if (RegisteredRowsMissing()) {
            MergeRegisteredTourneys(m_registeredIds, *m_maps);
            FillMtt(view::kRegistered);
        }
        m_trees[size_t(pane::kMtt)]->UpdateNodes();
        break;
    }
    // Comes after the marks are set, because FillView clears the mark of a view it draws. Marked
    // afterwards, that view would be filled a second time when next chosen.
    RefreshList(result->view, result->alsoPlayMoney);
}

bool CLobbyTableTab::RegisteredRowsMissing() const
{
    // Compares counts only: five ids with three rows found means two are missing. The lock ends
    // with the return, before the caller merges into the same rows.
    CListSync sync(m_maps->locks.mtt);
    return m_maps->registered.size() < m_registeredIds.size();
}

bool CLobbyTableTab::StoreRingRows(int game, const MergeResult& result)
{
    CTableListCtrl* real = m_realLists[size_t(game)];
    CTableListCtrl* play = m_playLists[size_t(game)];
    // Held from the generation check until both lists are filled, so that the rows result.listed
    // points at cannot be dropped in between.
    CListSync sync(m_maps->locks.ring);
    // An update made for generation 4 is refused once the map is at 5, since its pointers belong
    // to the older rows. A full result passes whatever its number, because it reads the map as it
    // is now.
    const RingGameRows& rows = m_maps->ring[size_t(game)];
    // A full list has since dropped rows this result points at; its own result redraws.
    if (!result.listsAll && rows.generation != result.generation)
        return false;
    // Both lists start afresh even if the result has rows for just one of them, as each row is
    // sorted by its playMoney into one or the other.
    real->ResetRecords();
    play->ResetRecords();
    const auto add = [&](const LobbyListRecord& row) { (row.playMoney == 0 ? real : play)->AddRecord(row); };
    if (result.listsAll) {
        for (const auto& [id, row] : rows.rows)
            add(row);
    } else {
        // An update names every row that stays listed; the others stay in the map only.
        for (const LobbyListRecord* row : result.listed)
            add(*row);
    }
    real->TruncateRecords();
    play->TruncateRecords();
    return true;
}

void CLobbyTableTab::RefreshList(int v, bool alsoPlayMoney)
{
    const int current = CurrentView();
    // A result that does not concern the view on screen stops here. Its view keeps the undrawn
    // mark and is filled when the player goes there.
    if (!RefreshApplies(current, v, alsoPlayMoney))
        return;
    FillView(current);
    if (IsRingView(current)) {
        // The play-money list of the same game is filled along with the real-money one, which also
        // clears its mark.
        if (alsoPlayMoney && current < view::kRingViews)
            FillView(current + view::kFirstPlayMoney);
    } else if (current < view::kFirstMtt) {
        m_tourney->RequestSttDetails(current - view::kFirstStt);
    } else if (current < view::kRegistered) {
        m_tourney->ShowMttInfo();
    }
}

void CLobbyTableTab::FillView(int v)
{
    if (v < 0 || v >= view::kViews)
        return;
    m_undrawn[size_t(v)] = false;
    // Asked first because the play-money views are numbered after the tourney ones and would
    // otherwise end up in FillMtt.
    if (IsRingView(v))
        FillRing(RingGameOfView(v), v < view::kRingViews);
    else if (v < view::kFirstMtt)
        FillStt(v - view::kFirstStt);
    else
        FillMtt(v);
}

void CLobbyTableTab::FillRing(int game, bool realMoney)
{
    // Each currency has its own pane, and with it its own tree choice and its own pair of boxes.
    const int p = realMoney ? pane::kRing : pane::kPlayMoney;
    std::string structure, stakes;
    m_trees[size_t(p)]->GetNodeGameName(1, structure);
    m_trees[size_t(p)]->GetNodeGameName(2, stakes);
    const int firstBox = realMoney ? 0 : 4;
    // The boxes become a lower and an upper bound: neither checked gives 0 and 9, "Hide Empty"
    // alone 1 and 0, "Hide Full" alone 0 and 1, both 1 and 1.
    const bool hideFull = FilterBoxChecked(firstBox), hideEmpty = FilterBoxChecked(firstBox + 1);
    CTableListCtrl* list = (realMoney ? m_realLists : m_playLists)[size_t(game)];
    // An upper bound of 1 or more reads as "not full": "Hide Empty" alone asks for none, or it
    // would hide the full tables too.
    list->SetFilters("", structure, stakes, "", hideEmpty ? 1 : 0, hideFull ? 1 : hideEmpty ? 0 : 9);
    // Runs after the filters are set and before the selection is tested, since it is the refill
    // that can take the picked table out of the list.
    list->Refill();
    // A picked table that left the list takes its name and players off the pane.
    const int v = realMoney ? game : game + view::kFirstPlayMoney;
    if (v == CurrentView() && list->SelectedTable() == CTableListCtrl::kNoTable)
        ShowSelectedPlayers(v);
}

void CLobbyTableTab::FillStt(int k)
{
    if (k < 0 || k >= kTourneyLists)
        return;
    std::string structure, buyIn;
    m_trees[size_t(pane::kStt)]->GetNodeGameName(1, structure);
    m_trees[size_t(pane::kStt)]->GetNodeGameName(2, buyIn);
    CSTTListCtrl* list = m_sttLists[size_t(k)];
    list->SetFilter("", structure, buyIn, FilterBoxChecked(2) ? "Open" : "", -1, "");
    // Taken after the tree and box have been read and held to the end, as Fill goes through the
    // shared map.
    CListSync sync(m_maps->locks.stt);
    list->Fill(m_maps->stt[size_t(k)], TourneyListKind::kStt, "");
}

void CLobbyTableTab::FillMtt(int v)
{
    CMultiTourneyListCtrl* list = MttList(v);
    if (!list)
        return;
    std::string structure, buyIn;
    m_trees[size_t(pane::kMtt)]->GetNodeGameName(1, structure);
    m_trees[size_t(pane::kMtt)]->GetNodeGameName(2, buyIn);
    // The registered view ignores the tree's structure and buy-in, so a choice made for the other
    // MTT views does not hide registered tourneys. The "Show Available" box counts for both.
    list->SetFilters("", "", "", v == view::kRegistered ? "" : structure, v == view::kRegistered ? "" : buyIn,
                     FilterBoxChecked(3) ? 1 : -1);
    {
        // The inner block releases the lock before the tree is updated.
        CListSync sync(m_maps->locks.mtt);
        list->Fill(v == view::kRegistered ? m_maps->registered : m_maps->mtt[size_t(v - view::kFirstMtt)],
                   TourneyListKind::kMtt, kBuildSkinCode);
    }
    // The registered tourneys are reached through their own root of the pane's tree.
    CQZTreeCtrl* tree = m_trees[size_t(pane::kMtt)];
    tree->EnsureRoot(lobby::CTreeDescriptors::kMyTourneys);
    tree->UpdateNodes();
}

// --- Players of the selected ring table.

TString CLobbyTableTab::SelectedTableId(int v) const
{
    // An empty id means no table: the view is not a ring view, its list has no rows, or none is
    // picked. Callers test for that before they use it.
    CTableListCtrl* list = RingList(v);
    if (!list || list->ItemCount() == 0)
        return TString();
    const int64_t id = list->SelectedTable();
    return id == CTableListCtrl::kNoTable ? TString() : TString(std::to_string(id));
}

std::string CLobbyTableTab::SelectedTableName(int v) const
{
    CTableListCtrl* list = RingList(v);
    if (!list)
        return {};
    // The name is the text of column 0 in the selected row; without a selection it is empty.
    const int item = list->SelectedItem();
    return item >= 0 ? std::string(list->ItemText(item, 0)) : std::string();
}

void CLobbyTableTab::OnTablePlayerList(int game, CQZMessage& message)
{
    if (game < 0 || game >= kRingGames)
        return;
    // The reply belongs to a game, not to one of its two views, so the view is worked out as in
    // RequestTablePlayers. OnSeated then compares the reply's table with the one selected there.
    const int v = CurrentView() == game + view::kFirstPlayMoney ? CurrentView() : game;
    if (m_playerCaches[size_t(game)].OnSeated(message, SelectedTableId(v), m_texts)) {
        ShowPlayerTexts(game);
        ShowCaption(game, SelectedTableName(v));
    }
}

void CLobbyTableTab::OnTableWaitingList(int game, CQZMessage& message)
{
    if (game < 0 || game >= kRingGames)
        return;
    const int v = CurrentView() == game + view::kFirstPlayMoney ? CurrentView() : game;
    // The whole entry is shown again, so the seated rows are redrawn from the cache together with
    // the waiting ones.
    if (m_playerCaches[size_t(game)].OnWaiting(message, SelectedTableId(v), m_texts)) {
        ShowPlayerTexts(game);
        ShowCaption(game, SelectedTableName(v));
    }
}

// The ring views share one set of labels, so the game plays no part here.
void CLobbyTableTab::ShowPlayerTexts(int)
{
    for (int r = 0; r < PlayerPaneTexts::kRows; ++r) {
        m_seatedNames[size_t(r)]->SetLabelText(ToStd(m_texts.seatedNames[size_t(r)]));
        m_seatedAmounts[size_t(r)]->SetLabelText(ToStd(m_texts.seatedAmounts[size_t(r)]));
        if (m_waitingNames[size_t(r)])
            m_waitingNames[size_t(r)]->SetLabelText(ToStd(m_texts.waitingNames[size_t(r)]));
    }
}

void CLobbyTableTab::ShowCaption(int game, const std::string& text)
{
    // A game outside the six captions is ignored, so callers need not test the number themselves.
    if (game >= 0 && game < 6)
        m_ringCaptions[size_t(game)]->SetLabelText(text);
}

std::string CLobbyTableTab::CaptionText(int game) const
{
    return game >= 0 && game < 6 ? m_ringCaptions[size_t(game)]->LabelText() : std::string();
}

std::string CLobbyTableTab::PlayerLabelText(int row, int column) const
{
    if (row < 0 || row >= PlayerPaneTexts::kRows)
        return {};
    // Column 0 is the seated name, 1 the amount, and any other number the waiting name. A row that
    // has no waiting label gives an empty text.
    const CStaticLabel* label = column == 0   ? m_seatedNames[size_t(row)]
                                : column == 1 ? m_seatedAmounts[size_t(row)]
                                              : m_waitingNames[size_t(row)];
    return label ? label->LabelText() : std::string();
}

bool CLobbyTableTab::FilterBoxChecked(int box) const
{
    // A box number out of range reads as unchecked.
    return box >= 0 && box < kFilterBoxes && m_filterBoxes[size_t(box)]->GetCheck() != 0;
}

void CLobbyTableTab::SetFilterBox(int box, bool checked)
{
    // Sets the box alone; a list takes the new state into account the next time it is filled.
    if (box >= 0 && box < kFilterBoxes)
        m_filterBoxes[size_t(box)]->SetCheck(checked ? 1 : 0);
}

// --- The player's actions.

void CLobbyTableTab::OpenSelectedRingTable()
{
    const TString id = SelectedTableId(CurrentView());
    if (!id.empty())
        m_host.OpenTable(id);
}

void CLobbyTableTab::OpenSelectedRow()
{
    const int v = CurrentView();
    // Gives null for a view outside the STT range, so a call made from another view ends here.
    CSTTListCtrl* list = SttList(v - view::kFirstStt);
    if (!list)
        return;
    const int item = list->SelectedItem();
    const CSubItemData* record = item >= 0 ? list->ItemRecord(item) : nullptr;
    if (!record)
        return;
    // The row is found by its tourneyId, but the table is opened by the row's entryId. That number
    // is copied out under the lock, so the host is called after the lock is released.
    int32_t entry = 0;
    {
        CListSync sync(m_maps->locks.stt);
        const TourneyRowMap& rows = m_maps->stt[size_t(v - view::kFirstStt)];
        const auto found = rows.find(record->Row().tourneyId);
        if (found == rows.end())
            return;
        entry = found->second.entryId;
    }
    m_host.OpenTable(TString(std::to_string(entry)));
}

void CLobbyTableTab::OpenCurrentSelection()
{
    // MTT views match neither branch, so nothing is opened for them.
    const int v = CurrentView();
    if (IsRingView(v))
        OpenSelectedRingTable();
    else if (v >= view::kFirstStt && v < view::kFirstMtt)
        OpenSelectedRow();
}

bool CLobbyTableTab::OnPageCommand(uint32_t id)
{
    // True means the id was one of the page's own, even if nothing was selected to act on; false
    // leaves the command to the caller.
    switch (id) {
    case kOpenTableButton: OpenCurrentSelection(); return true;
    case kViewTourneyButton: m_tourney->OpenSelectedTourneyInfo(); return true;
    case kRegisterButton: m_tourney->RegisterForTourney(); return true;
    case kTourneyActionButton: m_tourney->SendTourneyAction(); return true;
    default: return false;
    }
}

int CLobbyTableTab::OnListNotify(uint32_t id, uint32_t code)
{
    // The result tells the caller whose details to follow up: the game number for a ring list of
    // either currency, the view number for an STT list, and -1 when nothing is left to do.
    const int v = ViewOfListId(id);
    if (v < 0)
        return -1;
    const bool ring = IsRingView(v);
    const bool stt = v >= view::kFirstStt && v < view::kFirstMtt;
    switch (code) {
    case ui::kNotifyItemChanged:
        // Keeps the selected row in sight when the selection moves.
        if (ui::ListView* list = ListOfView(v))
            if (list->SelectedItem() >= 0)
                list->EnsureVisible(list->SelectedItem(), false);
        if (ring)
            return RingGameOfView(v);
        if (stt)
            return v;
        m_tourney->ShowMttInfo();
        return -1;
    case ui::kNotifyDoubleClick:
        if (ring)
            OpenSelectedRingTable();
        else if (stt)
            OpenSelectedRow();
        else
            m_tourney->OpenSelectedTourneyInfo();
        return -1;
    case ui::kNotifyClick:
        if (stt)
            m_tourney->ResetSttLabels(v - view::kFirstStt);
        else if (!ring && v != view::kRegistered)
            m_tourney->ShowMttInfo();
        return -1;
    default: return -1;
    }
}

// --- What the lobby reads.

int CLobbyTableTab::ViewOfListId(uint32_t id)
{
    // The reverse of the ids handed out in BuildControls; an id that belongs to no list gives -1.
    for (int v = 0; v < view::kViews; ++v)
        if (kListIds[size_t(v)] == id)
            return v;
    return -1;
}

CTableListCtrl* CLobbyTableTab::RingList(int v) const
{
    const int g = RingGameOfView(v);
    if (g < 0)
        return nullptr;
    // Both arrays are indexed by game, so the two views of a game differ only in the array taken.
    return (v < view::kRingViews ? m_realLists : m_playLists)[size_t(g)];
}

CSTTListCtrl* CLobbyTableTab::SttList(int list) const
{
    return list >= 0 && list < 3 ? m_sttLists[size_t(list)] : nullptr;
}

CMultiTourneyListCtrl* CLobbyTableTab::MttList(int v) const
{
    return v >= view::kFirstMtt && v <= view::kRegistered ? m_mttLists[size_t(v - view::kFirstMtt)] : nullptr;
}

ui::ListView* CLobbyTableTab::ListOfView(int v) const
{
    // The getters give null outside their own range, so they can be tried in turn with a view
    // number of any family; the result is null if none of them fits.
    if (CTableListCtrl* ring = RingList(v))
        return ring;
    if (CSTTListCtrl* stt = SttList(v - view::kFirstStt))
        return stt;
    return MttList(v);
}
