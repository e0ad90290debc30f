#pragma once
// The lobby's tables page: four panes (real-money ring tables, single-table tourneys,
// multi-table tourneys, play-money ring tables), each with its game tree and filter boxes,
// nineteen lists (one per view), the selected ring table's players, and the buttons that open
// a table or join its waiting list. The lists are merged off the GUI thread; the page shows
// each result when it reaches the lobby window.
#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/tstring.h"
#include "lobby/core/merge_result.h"
#include "lobby/core/merge_runner.h"
#include "lobby/core/row_maps.h"
#include "lobby/tables/player_panes.h"
#include "lobby/tables/view_requests.h"
#include "lobby/tabs/lobby_tab.h"

class CMultiTourneyListCtrl;
class CNotifyBtnTab;
class CQZButton;
class CQZCheckbox;
class CQZTreeCtrl;
class CSTTListCtrl;
class CStaticLabel;
class CTableListCtrl;
class TourneyDetails;

namespace ui {
class Font;
class ListView;
} // namespace ui

// What the page asks of the lobby window.
class TableTabHost {
public:
    virtual ~TableTabHost() = default;
    virtual int CurrentTab() const = 0;
    virtual bool IsLoggedIn() const = 0;
    virtual void ShowLoginDialog() = 0;
    // Opens the table of this id (decimal), or brings its window forward.
    virtual void OpenTable(const TString& tableId) = 0;
    // The page's background entry (2, 7 or 8), shown with a repaint.
    virtual void ShowView(int entry) = 0;
};

class CLobbyTableTab : public CLobbyTab, private MergeResultSink {
public:
    // Messages the page's controls post to the lobby window.
    static constexpr uint32_t kRingPaneMessage = ui::AppMessage(0x29); // + pane, 0x29-0x2C
    static constexpr uint32_t kMyTourneysMessage = ui::AppMessage(0x1D);
    static constexpr uint32_t kRefreshListMessage = ui::AppMessage(0x48);
    static constexpr uint32_t kFilterBoxMessage = ui::AppMessage(0x4A); // wparam: box id

    // Control ids.
    static constexpr uint32_t kOpenTableButton = 1023;
    static constexpr uint32_t kJoinWaitingListButton = 1028;
    static constexpr uint32_t kViewTourneyButton = 1194;
    static constexpr uint32_t kRegisterButton = 1005;
    static constexpr uint32_t kTourneyActionButton = 1189;
    static constexpr uint32_t kFirstTree = 1300; // 1300-1303 by pane
    static constexpr uint32_t kFirstFilterBox = 1304; // 1304-1309
    static constexpr int kFilterBoxes = 6;
    // The list of each view, by control id.
    static constexpr std::array<uint32_t, view::kViews> kListIds = {1011, 1012, 1015, 1026, 1031, 1033, 1196,
                                                                    1198, 1199, 1195, 1200, 1201, 1197, 1020,
                                                                    1022, 1024, 1027, 1032, 1034};

    // Every control goes into parent (the lobby's client area), hidden; the page shows them.
    CLobbyTableTab(ui::Window* parent, TableTabHost& host, ViewRequests::Links links,
                   std::shared_ptr<LobbyRowMaps> maps = std::make_shared<LobbyRowMaps>());
    ~CLobbyTableTab() override;

    // The tourney side; until one is mounted, its operations do nothing.
    void SetTourneyDetails(std::unique_ptr<TourneyDetails> details);
    TourneyDetails& Tourney() { return *m_tourney; }
    // The lobby's client area: what the page's boxes open over.
    ui::Window* Parent() const { return m_parent; }

    // --- Views and panes.
    ViewRequests& Requests() { return m_requests; }
    int CurrentView() const { return m_requests.CurrentView(); }
    int Pane() const { return m_requests.Pane(); }
    // Shows pane 0-3 (others ignored) with its button, tree and the pane's last view.
    void SelectListView(int pane);
    void SetViewAndFilter(int view);
    // The player's choice of a view: a ring game with its money kind, or a tourney view; the
    // registered tourneys need the log-in.
    void SelectRingView(int game, bool realMoney);
    void SelectView(int view);
    void PollCurrentView() { m_requests.PollCurrentView(); }
    void RequestAllLists() { m_requests.RequestAllLists(); }
    void RequestRegisteredAgain() { m_requests.RequestRegisteredAgain(); }
    void RequestTablePlayers(int game);
    // The tree of the current pane changed: the view follows the game chosen; name gets the
    // game. False when the pane has no such list.
    bool ApplyGameFilter(std::string& name);
    void SelectMyTourneysNode();
    void RestoreTreeSelection();
    // No ring table stays picked and the players pane is emptied (another account logged in).
    void ForgetPickedTables();
    bool PickBackground(LobbyBackgroundSet& backgrounds) override;
    void Show(bool subViewOnly = false) override;

    // --- Lists from the servers.
    void OnRingGameList(int game, std::unique_ptr<CQZMessage> message);
    void OnTourneyListMessage(std::unique_ptr<CQZMessage> message);
    void OnTablePlayerList(int game, CQZMessage& message);
    void OnTableWaitingList(int game, CQZMessage& message);
    // A merge result reached the lobby window (kRefreshListMessage: wparam family, lparam list).
    void TakeMergeResult(MergeFamily family, int list);
    // Redraws the current view when it is `view` (-1: any), or with alsoPlayMoney the
    // play-money view of the same ring game.
    void RefreshList(int view, bool alsoPlayMoney);

    // --- The player's actions.
    void OpenSelectedRingTable();
    void OpenSelectedRow();
    // Enter and button 1023: the selected row of the current list.
    void OpenCurrentSelection();
    bool OnPageCommand(uint32_t id) override;
    // A list's notification; returns the refresh slot to arm at 500 ms for a newly selected
    // row (-1 none). A multi-table row shows its information at once.
    int OnListNotify(uint32_t id, uint32_t code);

    // --- What the lobby reads.
    CTableListCtrl* RingList(int view) const;
    CSTTListCtrl* SttList(int list) const;
    CMultiTourneyListCtrl* MttList(int view) const;
    ui::ListView* ListOfView(int view) const;
    // The view of a list control id; -1 for none.
    static int ViewOfListId(uint32_t id);
    CQZTreeCtrl* Tree(int pane) const { return m_trees[size_t(pane)]; }
    const PlayerPaneTexts& PlayerTexts() const { return m_texts; }
    std::string CaptionText(int game) const;
    std::string PlayerLabelText(int row, int column) const;
    bool FilterBoxChecked(int box) const;
    void SetFilterBox(int box, bool checked);
    std::shared_ptr<LobbyRowMaps> Maps() const { return m_maps; }

    // Quit: no merge starts any more; true when the running ones ended within the bound.
    void BeginShutdown() { m_runner.BeginShutdown(); }
    bool WaitForMerges(std::chrono::milliseconds bound) { return m_runner.WaitForMerges(bound); }
    int RunningMerges() const { return m_runner.RunningMerges(); }

private:
    // Called on a merge thread.
    void OnMergeResult(std::shared_ptr<const MergeResult> result) override;
    void BuildControls(ui::Window* parent);
    void BuildSidePanel(ui::Window* parent);
    // The ring rows a merge result lists into the game's two list stores; false when the
    // result is out of date.
    bool RegisteredRowsMissing() const;
    bool StoreRingRows(int game, const MergeResult& result);
    // Draws the list of a view from its store or row map.
    void FillView(int view);
    void FillRing(int game, bool realMoney);
    void FillStt(int list);
    void FillMtt(int view);
    void ShowPlayerTexts(int game);
    void ShowSelectedPlayers(int view);
    void ShowCaption(int game, const std::string& text);
    TString SelectedTableId(int view) const;
    std::string SelectedTableName(int view) const;
    int PaneOfView(int view) const;
    void ShowSelectedPaneButton();

    TableTabHost& m_host;
    ui::Window* m_parent;
    std::shared_ptr<LobbyRowMaps> m_maps;
    PendingMergeResults m_pending;
    MergeRunner m_runner;
    ViewRequests m_requests;
    std::unique_ptr<TourneyDetails> m_tourney;

    std::array<CTableListCtrl*, 6> m_realLists{};
    std::array<CTableListCtrl*, 6> m_playLists{};
    std::array<CSTTListCtrl*, 3> m_sttLists{};
    std::array<CMultiTourneyListCtrl*, 4> m_mttLists{}; // views 9-12
    std::array<CQZTreeCtrl*, pane::kPanes> m_trees{};
    std::array<CNotifyBtnTab*, pane::kPanes> m_paneButtons{};
    CNotifyBtnTab* m_registeredButton = nullptr;
    std::array<CQZCheckbox*, kFilterBoxes> m_filterBoxes{};
    std::array<CStaticLabel*, pane::kPanes> m_paneCaptions{};
    std::array<CStaticLabel*, 6> m_ringCaptions{};
    std::array<CStaticLabel*, PlayerPaneTexts::kRows> m_seatedNames{};
    std::array<CStaticLabel*, PlayerPaneTexts::kRows> m_seatedAmounts{};
    std::array<CStaticLabel*, PlayerPaneTexts::kRows> m_waitingNames{};
    std::array<CQZButton*, 5> m_buttons{};
    std::array<int, pane::kPanes> m_paneViews = {0, view::kFirstStt, view::kFirstMtt, view::kFirstPlayMoney};
    std::array<RingPlayerCache, 6> m_playerCaches;
    std::array<int, 6> m_rememberedRow = {-1, -1, -1, -1, -1, -1};
    PlayerPaneTexts m_texts;
    // Views whose list was merged and not drawn since.
    std::array<bool, view::kViews> m_undrawn{};
    std::vector<int32_t> m_registeredIds; // the last 205's, merged again as MTT lists come
    const ui::Font* m_labelFont = nullptr;
};
