// Tourneys from the lobby's tables page: a multi-table tourney's information window, its tables
// and players, then its payout page; one registered for from that window; a running Sit & Go
// picked in its list, and the side panel with the players still in and the ones placed. At a
// multi-table tourney's table: the rebuy taken and the add-on declined.
#include <array>
#include <string>

#include "framework/amount.h"
#include "gfx/msg_box.h"
#include "lobby/lists/tourney_list_ctrl.h"
#include "lobby/lobby_dlg.h"
#include "lobby/tables/table_tab.h"
#include "lobby/tables/view_requests.h"
#include "lobby/tabs/lobby_page_host.h"
#include "lobby/tourney/lobby_tourney_details.h"
#include "lobby/tourney/registration.h"
#include "lobby/tourney/tourney_info_dlg.h"
#include "lobby/tourney/tourney_list.h"
#include "platform/ui/button.h"
#include "platform/ui/list_view.h"
#include "platform/ui/window.h"
#include "protocol/message_types.h"
#include "table/dialog_table.h"
#include "table/model/seat_model.h"
#include "tests/live/live_scene.h"

namespace live {
namespace {

class TourneyScene : public Scene {};

// The first row whose name column holds text; -1 when none does.
int RowNamed(QWidget& list, const std::string& text)
{
    for (int r = 0; r < RowCount(list); ++r)
        if (CellText(list, r, 0).find(text) != std::string::npos)
            return r;
    return -1;
}

TEST_F(TourneyScene, InfoAndPayout)
{
    StartClient();
    LogIn();
    ui::Window& lobby = LobbyTab(lobbytab::kTables);
    Click(Named(lobby, "pane" + std::to_string(pane::kMtt)));
    QWidget& list = AwaitLobbyList(lobby, view::kFirstMtt, 3, "multi-table tourneys");
    const int row = RowNamed(list, "Rebuy Freeroll");
    ASSERT_GE(row, 0) << "no rebuy freeroll in the list";
    const std::string name = CellText(list, row, 0);
    ClickRow(list, row);
    // Beside the list, the picked tourney's information as the room lists it.
    int view = -1;
    for (int k = 0; k < 3; ++k)
        if (&ById(lobby, CLobbyTableTab::kListIds[size_t(view::kFirstMtt + k)]) == &list)
            view = view::kFirstMtt + k;
    ASSERT_GE(view, 0);
    auto& details = dynamic_cast<LobbyTourneyDetails&>(dynamic_cast<CLobbyDlg&>(lobby).Tables().Tourney());
    WaitFor(
        "the picked tourney's information beside the list",
        [&] { return details.MttInfo(view).rfind("Multi-table tourney: " + name + "\n", 0) == 0; }, kBoundMs,
        [&] { return details.MttInfo(view); });
    const std::string side = details.MttInfo(view);
    for (const char* line : {"Start time (GMT): Jan 5, 12:00\n", "Status/Starts in: In progress\n"})
        EXPECT_NE(side.find(line), std::string::npos) << line << " not in:\n" << side;
    Shot(lobby, "lobby-mtt-info");
    const size_t from = RoomLineCount();
    Click(ById(lobby, CLobbyTableTab::kViewTourneyButton));
    AwaitRoomLine("answered: tourney details", from);
    auto& info = dynamic_cast<CTourneyInfoDlg&>(AwaitWindow("Multi-Table Tourney: " + name + " \\* .*"));

    // The room's three tables; the first picked shows who sits there.
    WaitFor("the tourney's three tables", [&] { return info.TablesList().ItemCount() == 3; });
    EXPECT_GT(info.RankingList().ItemCount(), 0) << "no ranking";
    ClickRow(info.TablesList(), 0);
    WaitFor("the players at the tourney's first table", [&] { return info.PlayersList().ItemCount() > 0; });
    Shot(info, "tourney-info");

    // The payout: places 1 to 17 from the room's six bands, in place order.
    Click(ById(info, CTourneyInfoDlg::kPayoutPage));
    ASSERT_TRUE(info.PayoutPageShown());
    ui::ListView& payout = info.PayoutList();
    WaitFor("the payout's 17 places", [&] { return payout.isVisible() && payout.ItemCount() == 17; });
    EXPECT_EQ(std::string(payout.ItemText(0, 0)), "1");
    EXPECT_EQ(std::string(payout.ItemText(0, 1)), "$500");
    EXPECT_EQ(std::string(payout.ItemText(5, 0)), "6");
    EXPECT_EQ(std::string(payout.ItemText(5, 1)), "$100");
    EXPECT_EQ(std::string(payout.ItemText(16, 1)), "$15");
    EXPECT_FALSE(info.TablesList().isVisible()) << "the tables page stayed under the payout";
    Shot(info, "tourney-payout");
    info.close();
    AwaitWindowGone("Multi-Table Tourney: .*");
}

TEST_F(TourneyScene, SitAndGoDetails)
{
    StartClient();
    LogIn();
    ui::Window& lobby = LobbyTab(lobbytab::kTables);
    Click(Named(lobby, "pane" + std::to_string(pane::kStt)));
    QWidget& list = AwaitLobbyList(lobby, view::kFirstStt, 3, "Sit & Go tourneys");
    int shown = -1;
    for (int k = 0; k < 3; ++k)
        if (&ById(lobby, CLobbyTableTab::kListIds[size_t(view::kFirstStt + k)]) == &list)
            shown = k;
    ASSERT_GE(shown, 0);
    // A full table of nine under way that has lost three players.
    int row = -1;
    for (int r = 0; r < RowCount(list) && row < 0; ++r)
        if (CellText(list, r, 3) == "In progress" && CellText(list, r, 0).find(" Feeder") != std::string::npos)
            row = r;
    ASSERT_GE(row, 0) << "no running feeder in the list";
    const int32_t picked = dynamic_cast<CTourneyListCtrl&>(list).ItemRecord(row)->Row().tourneyId;
    const size_t from = RoomLineCount();
    ClickRow(list, row);
    const size_t answered = AwaitRoomLine("answered: tourney details", from);

    auto& details = dynamic_cast<LobbyTourneyDetails&>(dynamic_cast<CLobbyDlg&>(lobby).Tables().Tourney());
    const SttPanelTexts& texts = details.PanelTexts(shown);
    const auto filled = [&](const std::array<std::string, SttPanelTexts::kRows>& rows) {
        int n = 0;
        for (const std::string& text : rows)
            n += !text.empty() && text != kRetrievingText;
        return n;
    };
    const auto panelShown = [&] {
        return !details.DetailsHidden(shown) && filled(texts.seatedNames) == 6 && filled(texts.placedNames) == 3;
    };
    const auto seenText = [&] {
        std::string seen = std::to_string(filled(texts.seatedNames)) + " in, " +
                           std::to_string(filled(texts.placedNames)) + " placed, first \"" + texts.seatedNames[0] +
                           "\", row " + std::to_string(row) + " \"" + CellText(list, row, 0) + "\" " +
                           CellText(list, row, 3) + (details.DetailsHidden(shown) ? ", hidden" : "");
        for (int k = 0; k < 3; ++k)
            seen += "; list " + std::to_string(k) + ": \"" + details.PanelTexts(k).seatedNames[0] + "\"";
        return seen;
    };
    WaitFor("six players still in and three placed beside the list", panelShown, kBoundMs, seenText);
    // The lobby's next list of these tourneys is written and sorted anew: the players it asks
    // for then are still the picked tourney's.
    const std::string listType = std::to_string(ListTypeOf(ListKind::kSttList, shown));
    const std::string playersType = std::to_string(ListTypeOf(ListKind::kSttPlayers, shown));
    const size_t relisted = AwaitRoomLine("list link: " + listType + " answered", answered);
    const std::string asked = Room().RoomLines()[AwaitRoomLine("list link: " + playersType + " answered", relisted)];
    EXPECT_EQ(asked.substr(asked.rfind(' ') + 1), std::to_string(picked)) << asked;
    WaitFor("the picked tourney's players beside the new list", panelShown, kBoundMs, seenText);
    // Places 7 to 9, in place order, are out of the money; the players still in show their chips.
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(texts.prizes[size_t(r)], "");
    EXPECT_FALSE(texts.seatedChips[0].empty());
    Shot(lobby, "stt-details");
}

TEST_F(TourneyScene, RegisteredFromItsInformation)
{
    StartClient();
    LogIn();
    ui::Window& lobby = LobbyTab(lobbytab::kTables);
    const std::string name = PickRegisteringTourney(lobby);
    size_t from = RoomLineCount();
    Click(ById(lobby, CLobbyTableTab::kViewTourneyButton));
    AwaitRoomLine("answered: tourney details", from);
    auto& info = dynamic_cast<CTourneyInfoDlg&>(AwaitWindow("Multi-Table Tourney: " + name + " \\* .*"));

    // Register in the window: its question, Yes, and the room holds the player registered.
    from = RoomLineCount();
    ShootBox(kRegisterCaption, "register-from-info", &info);
    Click(ById(info, CTourneyInfoDlg::kRegister));
    AwaitRoomLine("demo registered for " + name, from);
    ASSERT_TRUE(HasBox("register for this tourney"));
    EXPECT_EQ(Boxes().back().caption, kRegisterCaption);
    // The lobby's page offers to leave it.
    QWidget& leave = ById(lobby, CLobbyTableTab::kTourneyActionButton);
    WaitFor("the tourney's Unregister button on the lobby's page",
            [&] { return leave.isVisible() && leave.isEnabled(); });
    EXPECT_EQ(TextOf(leave), "Unregister");
    info.close();
    AwaitWindowGone("Multi-Table Tourney: .*");
}

constexpr uint32_t kTourneyTable = 10001;

class TourneyTableScene : public Scene {
protected:
    RoomSetup Seating() override
    {
        RoomSetup setup;
        setup.open = {"demo:" + std::to_string(kTourneyTable)};
        setup.flags = {"--tourney-table", std::to_string(kTourneyTable)};
        return setup;
    }
};

// The countdown box of this caption over the table, once it shows.
CQZMsgBox& AwaitOffer(const std::string& caption)
{
    auto* box = dynamic_cast<CQZMsgBox*>(&AwaitWindow(caption));
    if (!box)
        throw SceneFailure("the window \"" + caption + "\" is no message box");
    return *box;
}

TEST_F(TourneyTableScene, RebuyTakenAndAddOnDeclined)
{
    StartClient();
    LogIn();
    const TableRef table = RoomTable(kTourneyTable);
    CDialogTable& window = AwaitTable(table);
    const std::string at = "demo@" + std::to_string(kTourneyTable);
    // The first hand played; the table rests after it, so the stack stays as the offers find it.
    bool held = false;
    const Turn turn = [&](const std::string& kind) {
        if (!held)
            Room().HoldNewHands();
        held = true;
        CheckOrCall(table, kind);
    };
    const size_t offered = PlayUntil(
        table, "the rebuy offered",
        [&](const std::string& line) { return line.find("rebuy offered to " + at) != std::string::npos; }, 0, turn);
    // The room deals the next hand as soon as it offers: one may be under way before the hold
    // reaches it, and chips bought meanwhile wait for the hand after. The room says when the
    // table rests.
    Room().HoldNewHands();
    const std::string rests = "table " + std::to_string(kTourneyTable) + " rests";
    PlayUntil(
        table, "the table at rest", [&](const std::string& line) { return line == rests; }, offered, turn);

    // The rebuy: its price, what it brings and the time to answer; Yes adds the chips.
    CQZMsgBox& rebuy = AwaitOffer("Multi-Table tourney Re-buy");
    const std::string asked = rebuy.ShownText();
    EXPECT_EQ(asked.rfind("You may Rebuy now:\n\nFor $5 you will get 2,000 chips.  You have ", 0), 0u) << asked;
    EXPECT_NE(asked.find("No response is assumed to be \"no thanks.\" Do you wish to make this purchase?"),
              std::string::npos)
        << asked;
    ShotWithPopups(window, {&rebuy}, "tourney-rebuy");
    const int64_t before = OwnChips(window);
    ASSERT_GT(before, 0);
    size_t from = RoomLineCount();
    Click(*rebuy.Button(1));
    AwaitRoomLine("tourney rebuy " + at + ": yes", from);
    WaitFor(
        "the 2,000 chips on the demo's stack", [&] { return OwnChips(window) == before + 200000; }, kBoundMs,
        [&] { return std::to_string(OwnChips(window)) + " cents shown, " + std::to_string(before) + " before"; });

    // The add-on comes next; No keeps the stack as it is.
    CQZMsgBox& addOn = AwaitOffer("Multi-Table tourney Add-on");
    const std::string addOnText = addOn.ShownText();
    EXPECT_EQ(addOnText.rfind("Add-on Period:\n\nFor $5 you will get 2,000 additional chips.  You have ", 0), 0u)
        << addOnText;
    ShotWithPopups(window, {&addOn}, "tourney-add-on");
    from = RoomLineCount();
    Click(*addOn.Button(2));
    AwaitRoomLine("tourney add-on " + at + ": no", from);
    AwaitWindowGone("Multi-Table tourney Add-on");
    EXPECT_EQ(OwnChips(window), before + 200000);
    Shot(window, "tourney-after-rebuy");
}

} // namespace
} // namespace live
