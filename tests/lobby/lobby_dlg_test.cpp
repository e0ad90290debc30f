// The lobby window offscreen on the generated skin, with a fake frame and recording links:
// tabs and the log-in, keys, the avatar reply, the lists from the room's list server, the
// ring rows' right-click menu, mounted pages and the quit.
#include "lobby/lobby_dlg.h"

#include <gtest/gtest.h>

#include <cstdio>

#include <QApplication>
#include <QCoreApplication>
#include <algorithm>
#include <QKeyEvent>
#include <QMenuBar>
#include <QTreeWidget>
#include <chrono>

#include "gfx/image_set.h"
#include "gfx/main_images.h"
#include "gfx/shared_fonts.h"
#include "gfx/sheet_table.h"
#include "gfx/skin_colors.h"
#include "gfx/static_notify.h"
#include "gfx/ticker.h"
#include "shared/game_names.h"
#include "lobby/lists/multi_tourney_list_ctrl.h"
#include "lobby/lists/stt_list_ctrl.h"
#include "lobby/lists/table_list_ctrl.h"
#include "lobby/tree/qz_tree_ctrl.h"
#include "lobby/tourney/lobby_tourney_details.h"
#include "lobby/background/stt_satellite_overlay.h"
#include "platform/sys/folders.h"
#include "platform/ui/list_view.h"
#include "platform/ui/menu.h"
#include "platform/ui/menu_bar.h"
#include "platform/ui/message_box.h"
#include "protocol/message_types.h"
#include "server/room/catalog.h"
#include "server/room/lists/tourney_lists.h"
#include "shell/settings.h"
#include "server/room/lists/list_server.h"
#include "tests/protocol/recording_sink.h"

namespace {

using Lines = std::vector<std::string>;

struct FakeFrame : LobbyFrame {
    bool loggedIn = false;
    bool realMoney = true;
    bool beta = false;
    RecordingSink game, list, players;
    int loginDialogs = 0;
    int tabAfterLogin = kNoTab;
    bool joinAfterLogin = false;
    bool managerChatOpen = false;
    int managerChatShown = 0;
    bool tablesClose = true;
    int endClient = 0;
    std::vector<TString> opened;
    std::vector<uint32_t> commands;
    CashierNotice notice;

    bool IsLoggedIn() const override { return loggedIn; }
    bool IsBeta() const override { return beta; }
    bool HasRealMoneyAccount() const override { return realMoney; }
    TString ScreenName() const override { return "demo"; }
    MessageSink& GameLink() override { return game; }
    MessageSink& ListLink() override { return list; }
    MessageSink& PlayersLink() override { return players; }
    void ShowLoginDialog() override { ++loginDialogs; }
    void SignUp(uintptr_t, intptr_t) override {}
    void Logout() override {}
    bool RunFrameCommand(uint32_t command) override
    {
        commands.push_back(command);
        return true;
    }
    std::vector<std::pair<std::string, uint32_t>> LeaderboardEntries() const override { return {}; }
    void OpenCashierPage(int) override {}
    const CashierNotice& Notice() const override { return notice; }
    int TabAfterLogin() const override { return tabAfterLogin; }
    void SetTabAfterLogin(int tab) override { tabAfterLogin = tab; }
    bool JoinWaitingListAfterLogin() const override { return joinAfterLogin; }
    void SetJoinWaitingListAfterLogin(bool on) override { joinAfterLogin = on; }
    bool IsManagerChatOpen() const override { return managerChatOpen; }
    void ShowManagerChat() override { ++managerChatShown; }
    void OpenReplay(const std::string&) override {}
    void OpenTableById(const TString& id) override { opened.push_back(id); }
    void SetServerYearMonth(int, int) override {}
    bool CloseAllTables() override { return tablesClose; }
    void EndClient() override { ++endClient; }
};

// A mounted page that records what the lobby routes to it.
struct RecordingPage : CLobbyTab {
    std::vector<int32_t> messages;
    std::vector<uint32_t> commands;
    std::vector<LobbyEvent> events;
    int enters = 0;
    bool OnServerMessage(CQZMessage& message) override
    {
        messages.push_back(message.Type());
        return true;
    }
    bool OnPageCommand(uint32_t id) override
    {
        commands.push_back(id);
        return id == CLobbyDlg::kChatSendButton;
    }
    bool OnEnter() override
    {
        ++enters;
        return true;
    }
    void OnLobbyEvent(LobbyEvent event) override { events.push_back(event); }
};

std::unique_ptr<CQZMessage> Reply(room::lists::ListServer& server, int32_t type)
{
    TString buffer(server.Answer(uint32_t(type), {}).frame);
    auto m = std::make_unique<CQZMessage>();
    EXPECT_EQ(m->ParseBinary(buffer), FrameResult::kMessage);
    return m;
}

class LobbyDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::SetProgramFolder(FP_SKIN_DIR);
        std::string failures;
        ASSERT_EQ(images.Load(failures, "CageVosk", g_gfxSheetTable, kGfxSheetCount), 0) << failures;
        SetGfxMainImages(&images);
        SharedFonts::Create();
        SetGameSwitches({true, true});
        SetSettingInt("LoginCount", 0);
        LobbyPageFactories pages;
        pages[lobbytab::kChat] = [this](LobbyPageHost& host) {
            auto page = std::make_unique<RecordingPage>();
            chat = page.get();
            parent = host.PageParent();
            return page;
        };
        lobby = std::make_unique<CLobbyDlg>(frame, std::move(pages));
        lobby->show();
        ui::SetMessageBoxHook([this](const ui::MessageBoxRequest& r) {
            boxes.push_back(r.caption);
            boxTexts.push_back(r.text);
            return answer;
        });
    }
    void TearDown() override
    {
        ui::SetMessageBoxHook({});
        ui::Menu::SetTrackHook({});
        lobby.reset();
        SetGfxMainImages(nullptr);
    }
    void Key(uint32_t key)
    {
        QKeyEvent press(QEvent::KeyPress, key == ui::kKeyReturn ? Qt::Key_Return : Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(lobby.get(), &press);
    }
    // Lists from the room's list server, merged and shown.
    void FeedLists()
    {
        room::lists::ListServer server;
        for (int game = 0; game < kRingGames; ++game)
            lobby->OnRingGameList(ListFamily(game), Reply(server, ListTypeOf(ListKind::kRingList, game)));
        for (int list = 0; list < kTourneyLists; ++list)
            lobby->OnTourneyListMessage(Reply(server, ListTypeOf(ListKind::kSttList, list)));
        ASSERT_TRUE(lobby->Tables().WaitForMerges(std::chrono::seconds(10)));
        QCoreApplication::processEvents();
    }
    // The first multi-table list from the room's list server, merged and shown.
    void FeedMttList()
    {
        room::lists::ListServer server;
        lobby->OnTourneyListMessage(Reply(server, ListTypeOf(ListKind::kMttList, 0)));
        ASSERT_TRUE(lobby->Tables().WaitForMerges(std::chrono::seconds(10)));
        QCoreApplication::processEvents();
    }

    GfxImageSet images;
    FakeFrame frame;
    RecordingPage* chat = nullptr;
    ui::Window* parent = nullptr;
    std::unique_ptr<CLobbyDlg> lobby;
    std::vector<std::string> boxes;
    std::vector<std::string> boxTexts;
    ui::Answer answer = ui::Answer::Yes;
};

TEST_F(LobbyDlgTest, ClientAreaUnderTheMenuBarAndPagesMountedInIt)
{
    EXPECT_EQ(lobby->UserData(), CLobbyDlg::kLobbyMark);
    EXPECT_EQ(lobby->ClientArea()->geometry().size(), QSize(790, 554));
    EXPECT_GT(lobby->ClientArea()->y(), 10);
    EXPECT_EQ(parent, lobby->ClientArea());
    EXPECT_EQ(lobby->GetCurrentTab(), lobbytab::kWelcome);
    EXPECT_EQ(lobby->LoginLabelText(), "Welcome back,\nplease login.");

    // The chat page gets its messages, its buttons' commands and the lobby's events.
    CQZMessage chatLine(msgtype::kLobbyChat);
    lobby->OnLobbyChat(chatLine);
    lobby->ClientCommand(CLobbyDlg::kChatSendButton);
    lobby->OnConnected();
    EXPECT_EQ(chat->messages, std::vector<int32_t>{msgtype::kLobbyChat});
    EXPECT_EQ(chat->commands, std::vector<uint32_t>{CLobbyDlg::kChatSendButton});
    EXPECT_EQ(chat->events, std::vector<LobbyEvent>{LobbyEvent::kGameLinkUp});
}

TEST_F(LobbyDlgTest, TabsThatNeedTheLogInLandAfterIt)
{
    lobby->SelectTab(lobbytab::kCashier);
    EXPECT_EQ(lobby->GetCurrentTab(), lobbytab::kWelcome);
    EXPECT_EQ(frame.loginDialogs, 1);
    EXPECT_EQ(frame.tabAfterLogin, lobbytab::kCashier);

    frame.loggedIn = true;
    lobby->OnLoginWelcome("demo");
    EXPECT_EQ(lobby->GetCurrentTab(), lobbytab::kCashier);
    EXPECT_EQ(frame.tabAfterLogin, LobbyFrame::kNoTab);
    EXPECT_EQ(lobby->LoginLabelText(), "Welcome demo");
    EXPECT_EQ(frame.game.Take(), (Lines{"68", "85"})); // the cashier's balances

    // The buddy list and the manager chat open windows of their own: no switch.
    lobby->SelectTab(lobbytab::kBuddies);
    lobby->SelectTab(lobbytab::kManager);
    EXPECT_EQ(lobby->GetCurrentTab(), lobbytab::kCashier);

    // The chat tab subscribes; leaving it starts the grace time.
    lobby->SelectTab(lobbytab::kChat);
    EXPECT_EQ(frame.game.Take({"LC"}), Lines{"258/LC=1"});
    lobby->SelectTab(lobbytab::kProfile);
    EXPECT_EQ(frame.game.Take(), Lines{"71"});
    EXPECT_TRUE(lobby->HasTimer(CLobbyDlg::kChatGraceTimer));

    lobby->ResetTabs();
    EXPECT_EQ(lobby->GetCurrentTab(), lobbytab::kChat);
    EXPECT_EQ(lobby->LoginLabelText(), "Welcome back,\nplease login.");
}

// "Contacting host ?" asks for a conversation: with one open, its window comes forward instead.
TEST_F(LobbyDlgTest, TheManagerTabAsksOnlyWhileNoConversationIsOpen)
{
    const auto asking = [] {
        std::vector<QWidget*> shown;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* window = dynamic_cast<ui::Window*>(top);
                window && window->isVisible() && window->Title() == "Manager Chat")
                shown.push_back(top);
        return shown;
    };
    frame.loggedIn = true;
    lobby->OnLoginWelcome("demo");
    frame.managerChatOpen = true;
    lobby->SelectTab(lobbytab::kManager);
    EXPECT_TRUE(asking().empty());
    EXPECT_EQ(frame.managerChatShown, 1);

    frame.managerChatOpen = false;
    lobby->SelectTab(lobbytab::kManager);
    const std::vector<QWidget*> asked = asking();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(frame.managerChatShown, 1);
    asked[0]->close();
}

TEST_F(LobbyDlgTest, TheNewsStripShowsThePagesPictureUnderItAndStopsOnTheCashier)
{
    CQZTicker* strip = lobby->Ticker();
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->geometry(), QRect(42, 137, 710, 18));
    // The pixel of a background picture (sheet 11) under the strip's point (300, 9); the
    // pictures lie under the header.
    GfxFrameRect header{};
    ASSERT_EQ(images.GetFrameRect(LobbyBackgroundSet::kHeaderPicture, header), 0);
    auto underStrip = [&](int frameNo) {
        ui::Bitmap b(1, 1, 0);
        ui::Dc dc(b);
        images.DrawFrame(dc, MakeImageId(kSheetBackgrounds, frameNo), ui::Point{0, 0},
                         ui::Rect::FromXywh(42 + 300, 137 + 9 - header.height, 1, 1));
        return b.Pixel(0, 0);
    };
    const ui::ColorRef chatPicture = underStrip(6), mttPicture = underStrip(4);
    ASSERT_NE(chatPicture, mttPicture);

    frame.loggedIn = true;
    lobby->SelectTab(lobbytab::kChat);
    EXPECT_EQ(strip->Grab().Pixel(300, 9), chatPicture);
    lobby->SelectTab(lobbytab::kTables);
    lobby->ClientArea()->Send(CLobbyTableTab::kRingPaneMessage + pane::kMtt);
    EXPECT_EQ(strip->Grab().Pixel(300, 9), mttPicture);

    lobby->SelectTab(lobbytab::kCashier);
    EXPECT_FALSE(strip->isVisible());
    EXPECT_FALSE(strip->IsRunning());
    lobby->SelectTab(lobbytab::kChat);
    EXPECT_TRUE(strip->isVisible());
    EXPECT_TRUE(strip->IsRunning());
}

// On the beta channel the caption marks the build until the ping time takes its place, and
// the About box names the channel after the build number and skin code.
TEST_F(LobbyDlgTest, TheBetaChannelShowsInTheCaptionAndTheAboutBox)
{
    lobby->Command(CLobbyDlg::kCmdAbout);
    ASSERT_EQ(boxTexts.size(), 1u);
    EXPECT_NE(boxTexts[0].find("\nBuild number: 23 ZKT \n"), std::string::npos) << boxTexts[0];
    EXPECT_EQ(lobby->Title(), "FerrowPoker Lobby");

    lobby.reset();
    frame.beta = true;
    lobby = std::make_unique<CLobbyDlg>(frame, LobbyPageFactories{});
    EXPECT_EQ(lobby->Title(), "FerrowPoker Lobby - BETA VERSION");
    lobby->Command(CLobbyDlg::kCmdAbout);
    ASSERT_EQ(boxTexts.size(), 2u);
    EXPECT_EQ(boxes[1], "About FerrowPoker");
    EXPECT_NE(boxTexts[1].find("\nBuild number: 23 ZKT Beta\n"), std::string::npos) << boxTexts[1];
    CQZMessage ping(msgtype::kPingTime);
    ping.Set("PINGTIME", "1 ms");
    lobby->OnPingTime(ping);
    EXPECT_EQ(lobby->Title(), "FerrowPoker Lobby [1 ms]");
}

// The player's tools go to the frame logged in or not: the frame alone turns a logged-out
// player away, so its box shows once.
TEST_F(LobbyDlgTest, ThePlayersToolsGoToTheFrameWhichAloneChecksTheLogIn)
{
    const std::vector<uint32_t> tools{CLobbyDlg::kCmdHandHistory, CLobbyDlg::kCmdPlayerNotes,
                                      CLobbyDlg::kCmdPlayerStats};
    for (const bool loggedIn : {false, true}) {
        frame.loggedIn = loggedIn;
        frame.commands.clear();
        for (const uint32_t id : tools)
            lobby->Command(id);
        EXPECT_EQ(frame.commands, tools) << "logged in: " << loggedIn;
    }
    EXPECT_TRUE(boxes.empty());
}

// The menu bar wears the skin's dark red, not the desktop's grey, and its titles keep the
// places an unstyled bar gives them.
TEST_F(LobbyDlgTest, TheMenuBarIsSkinnedAndKeepsItsPlaces)
{
    QMenuBar* bar = lobby->MenuBar()->Widget();
    const QImage face = bar->grab().toImage();
    const QColor ground = face.pixelColor(face.width() - 5, face.height() / 2);
    EXPECT_GT(ground.red(), ground.green() + 10);
    EXPECT_LT(ground.value(), 90);
    std::vector<QRect> places;
    for (QAction* a : bar->actions())
        places.push_back(bar->actionGeometry(a));
    const int height = lobby->MenuBar()->Height();
    bar->setStyleSheet(QString());
    std::vector<QRect> plain;
    for (QAction* a : bar->actions())
        plain.push_back(bar->actionGeometry(a));
    EXPECT_EQ(places, plain);
    EXPECT_EQ(lobby->MenuBar()->Height(), height);
}

// The help drop-down as shipped, with the what's-new entry at 9 and the points entry named
// from the brand's caption.
TEST_F(LobbyDlgTest, TheHelpDropDownHoldsItsEntriesInTheirPlaces)
{
    ui::Menu* help = lobby->MenuModel().Submenu(6);
    ASSERT_NE(help, nullptr);
    const std::vector<std::pair<uint32_t, std::string>> expected = {
        {32771, "&Home Page"},      {32795, "House &Rules"},
        {32796, "&Game Rules"},     {32805, "Tournament &Schedule"},
        {32798, "&Buddy List"},     {32799, "&Action Points"},
        {32800, "&Cashier"},        {32778, "&Frequently asked questions"},
        {32797, "&Tournaments"},    {32810, "&What's new at FerrowPoker"},
        {32941, "Poker Room T&LB"},
    };
    ASSERT_EQ(help->ItemCount(), int(expected.size()) + 2);
    for (int i = 0; i < int(expected.size()); ++i) {
        EXPECT_EQ(help->ItemId(i), expected[size_t(i)].first) << i;
        EXPECT_EQ(help->ItemText(i), expected[size_t(i)].second) << i;
    }
    EXPECT_TRUE(help->IsSeparator(int(expected.size())));
    EXPECT_EQ(help->ItemId(int(expected.size()) + 1), CLobbyDlg::kCmdAbout);
}

TEST_F(LobbyDlgTest, LoggingOutGreysOnlyTheLogOutEntry)
{
    ui::Menu* first = lobby->MenuModel().Submenu(0);
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->ItemCount(), 3);
    EXPECT_EQ(first->ItemId(0), CLobbyDlg::kCmdLogOut);
    EXPECT_TRUE(first->IsSeparator(1));
    EXPECT_EQ(first->ItemId(2), CLobbyDlg::kCmdExit);

    frame.loggedIn = true;
    lobby->UpdateMenuLoginState(true);
    lobby->EnableMenuItem(0, false); // the frame at log-out
    ui::Menu& bar = lobby->MenuModel();
    EXPECT_TRUE(bar.IsItemEnabled(0));
    EXPECT_FALSE(bar.IsCommandEnabled(CLobbyDlg::kCmdLogOut));
    EXPECT_TRUE(bar.IsCommandEnabled(CLobbyDlg::kCmdExit));
    lobby->EnableMenuItem(6, false); // the support drop-down, by its item number
    EXPECT_FALSE(bar.IsItemEnabled(4));
}

TEST_F(LobbyDlgTest, WaitingListCashierAndSupportAreGreyedUntilLogIn)
{
    ui::Menu& bar = lobby->MenuModel();
    const auto shown = [&] {
        std::string out;
        for (int position = 0; position < bar.ItemCount(); ++position)
            out += bar.IsItemEnabled(position) ? '+' : '-';
        return out;
    };
    // Lobby, Waiting List, Cashier, Options, Support, Leaderboards, Help.
    EXPECT_EQ(shown(), "+--+-++");
    frame.loggedIn = true;
    lobby->OnLoginWelcome(TString("demo"));
    EXPECT_EQ(shown(), "+++++++");
    frame.loggedIn = false;
    lobby->ResetTabs();
    EXPECT_EQ(shown(), "+--+-++");
}

// "Enable Sounds" is greyed while only the own turn's sound is on, as the tables' menu has it.
TEST_F(LobbyDlgTest, TheOptionsMenuGreysTheSoundSwitchWhileOnlyTheTurnSoundIsOn)
{
    constexpr uint32_t kEnableSounds = 32818, kOnlyMyTurnSound = 32819;
    for (const bool onlyTurn : {true, false}) {
        SetSettingBool("OnlyMyTurnSound", onlyTurn);
        ui::Menu* options = lobby->MenuBar()->OpenPopup(3);
        ASSERT_NE(options, nullptr);
        EXPECT_EQ(options->IsCommandEnabled(kEnableSounds), !onlyTurn) << onlyTurn;
        EXPECT_TRUE(options->IsCommandEnabled(kOnlyMyTurnSound));
    }
}

TEST_F(LobbyDlgTest, EnterGoesToTheChatOrOpensTheSelectedTableAndEscapeNeverCloses)
{
    lobby->SelectTab(lobbytab::kChat);
    Key(ui::kKeyReturn);
    EXPECT_EQ(chat->enters, 1);

    FeedLists();
    lobby->SelectTab(lobbytab::kTables);
    CTableListCtrl* holdem = lobby->Tables().RingList(0);
    ASSERT_GT(holdem->ItemCount(), 0);
    holdem->SetItemState(0, ui::kLvisSelected, ui::kLvisSelected);
    Key(ui::kKeyReturn);
    ASSERT_EQ(frame.opened.size(), 1u);
    EXPECT_EQ(frame.opened[0], TString(std::to_string(holdem->SelectedTable())));

    Key(ui::kKeyEscape);
    EXPECT_TRUE(lobby->isVisible());
    EXPECT_TRUE(boxes.empty());
}

TEST_F(LobbyDlgTest, ListsShowTheRoomsRowsAndARowSelectionArmsItsDeadline)
{
    FeedLists();
    for (int game = 0; game < kRingGames; ++game) {
        const size_t rows = room::RingTablesOf(room::Family(game)).size();
        EXPECT_EQ(size_t(lobby->Tables().RingList(game)->RecordCount() +
                         lobby->Tables().RingList(game + view::kFirstPlayMoney)->RecordCount()),
                  rows)
            << game;
    }
    // Tourney lists are drawn as their view comes on screen.
    for (int list = 0; list < kTourneyLists; ++list) {
        lobby->Tables().SelectView(view::kFirstStt + list);
        EXPECT_EQ(size_t(lobby->Tables().SttList(list)->ItemCount()),
                  room::TourneysOf(room::Family(list), false).size());
    }
    lobby->Tables().SelectRingView(0, true);

    // A row chosen by the person arms its game's deadline at 500 ms.
    uint64_t now = 10'000;
    lobby->SetClock([&now] { return now; });
    lobby->SelectTab(lobbytab::kTables);
    lobby->ClientNotify(CLobbyTableTab::kListIds[0], ui::kNotifyItemChanged);
    EXPECT_EQ(lobby->Poll().Deadline(0), 10u);
    EXPECT_EQ(lobby->Poll().Deadline(1), PollState::kNever);
}

// An update names every table that stays listed: three named leave exactly those three in
// the lists, and the other tables stay in the game's map until the next full list.
TEST_F(LobbyDlgTest, AnUpdateListsOnlyItsRowsAndTheMapKeepsTheRest)
{
    FeedLists();
    CLobbyTableTab& tables = lobby->Tables();
    const LobbyListMap& rows = tables.Maps()->ring[0].rows;
    const size_t stored = rows.size();
    ASSERT_GT(stored, 3u);
    auto update = std::make_unique<CQZMessage>(ListTypeOf(ListKind::kRingList, 0));
    update->Set("U", "1");
    update->Set("R", "3");
    std::vector<std::string> named;
    for (auto it = rows.begin(); named.size() < 3; ++it) {
        named.push_back(ToStd(it->first));
        update->Set(TString(std::to_string(named.size() - 1) + "_1"), it->first);
    }
    lobby->OnRingGameList(ListFamily::kHoldem, std::move(update));
    ASSERT_TRUE(tables.WaitForMerges(std::chrono::seconds(10)));
    QCoreApplication::processEvents();

    std::vector<std::string> listed;
    for (CTableListCtrl* list : {tables.RingList(0), tables.RingList(view::kFirstPlayMoney)})
        for (int i = 0; i < list->RecordCount(); ++i)
            listed.push_back(ToStd(list->Record(i)->Ring().tableId));
    std::sort(listed.begin(), listed.end());
    std::sort(named.begin(), named.end());
    EXPECT_EQ(listed, named);
    EXPECT_EQ(rows.size(), stored);
}

// A list that leaves a money kind (or the whole game) without tables shows none of them: no
// closed table stays listed to be opened.
TEST_F(LobbyDlgTest, AGameOrMoneyKindLeftWithoutTablesListsNone)
{
    FeedLists();
    CLobbyTableTab& tables = lobby->Tables();
    lobby->SelectTab(lobbytab::kTables);
    const auto shown = [&](bool realMoney) {
        tables.SelectRingView(0, realMoney);
        QCoreApplication::processEvents();
        return tables.RingList(realMoney ? 0 : view::kFirstPlayMoney)->ItemCount();
    };
    ASSERT_GT(shown(true), 0);
    const auto send = [&](const std::vector<TString>& ids, bool update) {
        auto list = std::make_unique<CQZMessage>(ListTypeOf(ListKind::kRingList, 0));
        if (update)
            list->Set("U", "1");
        list->Set("R", TString::FromInt(int32_t(ids.size())));
        for (size_t i = 0; i < ids.size(); ++i)
            list->Set(TString(std::to_string(i) + "_1"), ids[i]);
        lobby->OnRingGameList(ListFamily::kHoldem, std::move(list));
        ASSERT_TRUE(tables.WaitForMerges(std::chrono::seconds(10)));
        QCoreApplication::processEvents();
    };
    std::vector<TString> playIds;
    for (const auto& [id, row] : tables.Maps()->ring[0].rows)
        if (row.playMoney)
            playIds.push_back(id);
    ASSERT_FALSE(playIds.empty());

    send(playIds, true);
    EXPECT_EQ(shown(true), 0) << "an update naming only play-money tables";
    EXPECT_EQ(shown(false), int(playIds.size()));

    send({}, false);
    EXPECT_EQ(shown(false), 0) << "a full list of no rows";
    EXPECT_EQ(shown(true), 0);
    EXPECT_EQ(tables.RingList(0)->SelectedTable(), CTableListCtrl::kNoTable);
    Key(ui::kKeyReturn);
    EXPECT_TRUE(frame.opened.empty());
}

// The chat page's help button calls for attention until the fifth log-in; a lobby made after
// that never starts it.
TEST_F(LobbyDlgTest, TheHelpButtonStopsCallingFromTheFifthLogIn)
{
    const auto helpSeen = [](const RecordingPage& page) {
        return std::count(page.events.begin(), page.events.end(), LobbyEvent::kHelpSeen);
    };
    SetSettingInt("LoginCount", 3);
    lobby->OnLoginWelcome("demo");
    EXPECT_EQ(GetSettingInt("LoginCount"), 4);
    EXPECT_EQ(helpSeen(*chat), 0);
    lobby->ResetTabs();
    lobby->OnLoginWelcome("demo");
    EXPECT_EQ(GetSettingInt("LoginCount"), 5);
    EXPECT_EQ(helpSeen(*chat), 1);

    RecordingPage* later = nullptr;
    LobbyPageFactories pages;
    pages[lobbytab::kChat] = [&later](LobbyPageHost&) {
        auto page = std::make_unique<RecordingPage>();
        later = page.get();
        return page;
    };
    CLobbyDlg again(frame, std::move(pages));
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(helpSeen(*later), 1);
    SetSettingInt("LoginCount", 0);
}

// The multi-table pane's tree offers the player's registered tourneys as a root of its own,
// after the games; choosing it shows them and asks for them.
TEST_F(LobbyDlgTest, TheTourneyTreeOffersMyTourneysAfterTheGames)
{
    frame.loggedIn = true;
    lobby->SelectTab(lobbytab::kTables);
    CLobbyTableTab& tables = lobby->Tables();
    FeedMttList();
    tables.SelectView(view::kFirstMtt);

    QTreeWidget* tree = tables.Tree(pane::kMtt)->Tree();
    ASSERT_GE(tree->topLevelItemCount(), 2);
    EXPECT_EQ(tree->topLevelItem(0)->text(0).toStdString(), "Holdem");
    QTreeWidgetItem* mine = tree->topLevelItem(tree->topLevelItemCount() - 1);
    ASSERT_EQ(mine->text(0).toStdString(), "My Tourneys");
    frame.game.Take();
    tree->setCurrentItem(mine);
    EXPECT_EQ(tables.CurrentView(), view::kRegistered);
    EXPECT_EQ(frame.game.Take(), Lines{std::to_string(msgtype::kRegisteredTourneys)});
}

// The registered tourneys' answer can come before the multi-table list that holds them (the
// game link is up first): their rows show under My Tourneys once that list comes.
TEST_F(LobbyDlgTest, RegisteredTourneysAnsweredBeforeTheirListShowOnceItComes)
{
    frame.loggedIn = true;
    lobby->SelectTab(lobbytab::kTables);
    CLobbyTableTab& tables = lobby->Tables();
    lobby->OnTourneyListMessage(std::make_unique<CQZMessage>(room::lists::RegisteredTourneysMessage()));
    ASSERT_EQ(tables.MttList(view::kRegistered)->ItemCount(), 0);
    FeedMttList();
    EXPECT_GT(tables.MttList(view::kRegistered)->ItemCount(), 0);
}

// A list merged while another view is shown is not drawn until its view comes on screen;
// the shown view's list is.
TEST_F(LobbyDlgTest, AMergeForAViewNotShownRedrawsNothing)
{
    lobby->SelectTab(lobbytab::kTables);
    CLobbyTableTab& tables = lobby->Tables();
    ASSERT_EQ(tables.CurrentView(), 0);
    FeedLists();
    CTableListCtrl* omaha = tables.RingList(1);
    EXPECT_GT(omaha->RecordCount(), 0);
    EXPECT_EQ(omaha->ItemCount(), 0);
    EXPECT_EQ(tables.SttList(0)->ItemCount(), 0);
    EXPECT_GT(tables.RingList(0)->ItemCount(), 0);

    tables.SelectRingView(1, true);
    EXPECT_GT(omaha->ItemCount(), 0);
}

TEST_F(LobbyDlgTest, TheFilterBoxesHideOnlyWhatTheyName)
{
    lobby->SelectTab(lobbytab::kTables);
    CLobbyTableTab& tables = lobby->Tables();
    FeedLists();
    // Omaha: the room has empty and full tables of it.
    tables.SelectRingView(1, true);
    CTableListCtrl* omaha = tables.RingList(1);
    // Rows shown with no players and with every seat taken ("n / n").
    const auto counts = [&] {
        int empty = 0, full = 0;
        for (int i = 0; i < omaha->ItemCount(); ++i) {
            const std::string players(omaha->ItemText(i, 4));
            int seated = -1, seats = -1;
            std::sscanf(players.c_str(), "%d / %d", &seated, &seats);
            empty += seated == 0;
            full += seated > 0 && seated == seats;
        }
        return std::pair{empty, full};
    };
    const auto [empty, full] = counts();
    ASSERT_GT(empty, 0);
    ASSERT_GT(full, 0);
    const auto filtered = [&](bool hideFull, bool hideEmpty) {
        tables.SetFilterBox(0, hideFull);
        tables.SetFilterBox(1, hideEmpty);
        tables.RefreshList(-1, false);
        return counts();
    };
    EXPECT_EQ(filtered(false, true), std::pair(0, full));
    EXPECT_EQ(filtered(true, false), std::pair(empty, 0));
    EXPECT_EQ(filtered(true, true), std::pair(0, 0));
    EXPECT_EQ(filtered(false, false), std::pair(empty, full));
}

TEST_F(LobbyDlgTest, ThePlayersPaneNamesOnlyTheShownViewsSelectedTable)
{
    FeedLists();
    lobby->SelectTab(lobbytab::kTables);
    CLobbyTableTab& tables = lobby->Tables();
    CTableListCtrl* holdem = tables.RingList(0);
    ASSERT_GT(holdem->ItemCount(), 0);
    holdem->SetItemState(0, ui::kLvisSelected, ui::kLvisSelected);
    CQZMessage seated(ListTypeOf(ListKind::kTablePlayers, 0), TString(std::to_string(holdem->SelectedTable()).c_str()));
    seated.Set("R", "1");
    seated.Set("U0N", "Ann");
    seated.Set("U0B", "$5");
    tables.OnTablePlayerList(0, seated);
    EXPECT_EQ(tables.PlayerTexts().seatedNames[0], "Ann");
    const std::string name(holdem->ItemText(0, 0));
    EXPECT_EQ(tables.CaptionText(0), name);

    // The play-money pane has no table chosen: neither the real-money table's players nor its
    // name show there.
    tables.SelectListView(pane::kPlayMoney);
    EXPECT_EQ(tables.PlayerTexts().seatedNames[0], "");
    EXPECT_EQ(tables.CaptionText(0), "");
    tables.SelectListView(pane::kRing);
    EXPECT_EQ(tables.PlayerTexts().seatedNames[0], "Ann");
    EXPECT_EQ(tables.CaptionText(0), name);
}

// A table picked again shows its players from the cache under its own name, not under the
// name of the table picked before it.
TEST_F(LobbyDlgTest, PlayersShownFromTheCacheCarryTheirTablesName)
{
    FeedLists();
    lobby->SelectTab(lobbytab::kTables);
    CLobbyTableTab& tables = lobby->Tables();
    CTableListCtrl* holdem = tables.RingList(0);
    ASSERT_GT(holdem->ItemCount(), 1);
    const auto pick = [&](int row, const char* player) {
        holdem->SetItemState(1 - row, 0, ui::kLvisSelected);
        holdem->SetItemState(row, ui::kLvisSelected, ui::kLvisSelected);
        if (!player)
            return;
        CQZMessage seated(ListTypeOf(ListKind::kTablePlayers, 0),
                          TString(std::to_string(holdem->SelectedTable()).c_str()));
        seated.Set("R", "1");
        seated.Set("U0N", player);
        seated.Set("U0B", "$5");
        tables.OnTablePlayerList(0, seated);
    };
    pick(0, "Ann");
    pick(1, "Bea");
    ASSERT_EQ(tables.CaptionText(0), std::string(holdem->ItemText(1, 0)));
    pick(0, nullptr);
    tables.RequestTablePlayers(0);
    EXPECT_EQ(tables.PlayerTexts().seatedNames[0], "Ann");
    EXPECT_EQ(tables.CaptionText(0), std::string(holdem->ItemText(0, 0)));
}

// A newcomer signed up after another player finds no table of that player's picked, and the
// next lists pick none again.
TEST_F(LobbyDlgTest, AnotherAccountFindsNoTablePickedByTheLastOne)
{
    FeedLists();
    lobby->SelectTab(lobbytab::kTables);
    CLobbyTableTab& tables = lobby->Tables();
    CTableListCtrl* holdem = tables.RingList(0);
    ASSERT_GT(holdem->ItemCount(), 1);
    holdem->SetItemState(1, ui::kLvisSelected, ui::kLvisSelected);
    CQZMessage seated(ListTypeOf(ListKind::kTablePlayers, 0), TString(std::to_string(holdem->SelectedTable()).c_str()));
    seated.Set("R", "1");
    seated.Set("U0N", "Ann");
    seated.Set("U0B", "$5");
    tables.OnTablePlayerList(0, seated);
    ASSERT_EQ(tables.PlayerTexts().seatedNames[0], "Ann");

    lobby->ForgetLastAccount();
    EXPECT_EQ(holdem->SelectedTable(), CTableListCtrl::kNoTable);
    EXPECT_EQ(tables.PlayerLabelText(0, 0), "");
    EXPECT_EQ(tables.CaptionText(0), "");
    FeedLists();
    EXPECT_EQ(holdem->SelectedTable(), CTableListCtrl::kNoTable);
    EXPECT_EQ(tables.PlayerLabelText(0, 0), "");
}

TEST_F(LobbyDlgTest, RightClickOffersTheRowsWaitingListEntries)
{
    FeedLists();
    frame.loggedIn = true;
    lobby->SelectTab(lobbytab::kTables);
    std::vector<uint32_t> offered;
    ui::Menu::SetTrackHook([&](const ui::Menu& menu, ui::Point) {
        for (int i = 0; i < menu.ItemCount(); ++i)
            offered.push_back(menu.ItemId(i));
        return ui::Menu::kNoCommand;
    });
    CTableListCtrl* holdem = lobby->Tables().RingList(0);
    ASSERT_GT(holdem->ItemCount(), 0);
    holdem->SetItemState(0, ui::kLvisSelected, ui::kLvisSelected);
    lobby->ClientNotify(CLobbyTableTab::kListIds[0], ui::kNotifyRightClick);
    EXPECT_EQ(offered, (std::vector<uint32_t>{116, 120}));

    // Real money without real-money access: only the general entry.
    offered.clear();
    frame.realMoney = false;
    lobby->ClientNotify(CLobbyTableTab::kListIds[0], ui::kNotifyRightClick);
    EXPECT_EQ(offered, std::vector<uint32_t>{120});

    // Logged out: no menu.
    offered.clear();
    frame.loggedIn = false;
    lobby->ClientNotify(CLobbyTableTab::kListIds[0], ui::kNotifyRightClick);
    EXPECT_TRUE(offered.empty());
}

TEST_F(LobbyDlgTest, AvatarReplyShowsItsFrameAndAnIndexWithoutOneIsIgnored)
{
    frame.loggedIn = true;
    lobby->OnLoginWelcome("demo");
    CQZMessage reply(msgtype::kAvatarIndex);
    reply.Set("AVATARNDX", "900");
    lobby->OnAvatarIndex(reply);
    EXPECT_EQ(lobby->AvatarPicture()->Image(), MakeImageId(kSheetAvatars, 289));
    EXPECT_EQ(lobby->MarkedAvatarItem(), 0); // 289 is past the picker's last item

    reply.Set("AVATARNDX", "1517");
    lobby->OnAvatarIndex(reply);
    EXPECT_EQ(lobby->AvatarPicture()->Image(), MakeImageId(kSheetAvatars, 289));

    reply.Set("AVATARNDX", "12");
    lobby->OnAvatarIndex(reply);
    EXPECT_EQ(lobby->MarkedAvatarItem(), 12);
    EXPECT_EQ(lobby->AvatarPicker()->ItemText(12, 0), "Your Avatar");
    EXPECT_EQ(lobby->AvatarPicker()->ItemText(0, 0), "");
    // The mark is written in the lobby's light text colour, readable on the dark page.
    lobby->SelectTab(lobbytab::kAvatars);
    ui::Rect label;
    ASSERT_TRUE(lobby->AvatarPicker()->ItemRect(12, ui::ListPart::Label, label));
    const ui::Bitmap picker = lobby->AvatarPicker()->Grab();
    int light = 0;
    for (int y = label.top; y < label.bottom; ++y)
        for (int x = label.left; x < label.right; ++x)
            light += picker.Pixel(x, y) == SkinColors::Get(kSkinLbyPlayerName) ? 1 : 0;
    EXPECT_GT(light, 10);

    // A click on another picture asks for it; the mark stays until the server confirms.
    lobby->AvatarPicker()->SetSelectionMark(40);
    lobby->ClientNotify(CLobbyDlg::kAvatarPicker, ui::kNotifyClick);
    EXPECT_EQ(frame.game.Take({"X"}), Lines{"73/X=40"});
    EXPECT_EQ(lobby->MarkedAvatarItem(), 12);
}

TEST_F(LobbyDlgTest, QuitWhileMergesRunHidesAtOnceAndSendsTheLogOut)
{
    room::lists::ListServer server(true);
    lobby->OnRingGameList(ListFamily::kHoldem, Reply(server, ListTypeOf(ListKind::kRingList, 0)));
    lobby->OnRingGameList(ListFamily::kOmaha, Reply(server, ListTypeOf(ListKind::kRingList, 1)));
    answer = ui::Answer::No;
    EXPECT_FALSE(lobby->Quit());
    EXPECT_TRUE(lobby->isVisible());

    answer = ui::Answer::Yes;
    EXPECT_TRUE(lobby->Quit());
    EXPECT_FALSE(lobby->isVisible());
    EXPECT_EQ(frame.game.Take(), Lines{"69"});
    EXPECT_EQ(frame.endClient, 1);
    EXPECT_EQ(lobby->Tables().RunningMerges(), 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(boxes, (std::vector<std::string>{"Exiting", "Exiting"}));
}

TEST_F(LobbyDlgTest, QuitStopsWhenATableRefusesToClose)
{
    frame.tablesClose = false;
    EXPECT_FALSE(lobby->Quit());
    EXPECT_TRUE(lobby->isVisible());
    EXPECT_TRUE(frame.game.Take().empty());
}

} // namespace

namespace {

// The list 0 row of a single-table tourney whose status is status, selected in its list.
int32_t SelectStt(CLobbyDlg& lobby, const char* status)
{
    CSTTListCtrl* list = lobby.Tables().SttList(0);
    for (int i = 0; i < list->ItemCount(); ++i)
        if (const CSubItemData* record = list->ItemRecord(i); record && record->Row().textA == status) {
            list->SetSelectionMark(i);
            return record->Row().tourneyId;
        }
    ADD_FAILURE() << "no " << status << " tourney";
    return -1;
}

} // namespace

// The lists are asked for when the list link is up; the registered tourneys go over the game
// link, which may still be connecting then. Once it is up they are asked for again.
TEST_F(LobbyDlgTest, TheGameLinkComingUpAsksForTheRegisteredTourneysAgain)
{
    lobby->RequestAllLists();
    EXPECT_EQ(frame.game.Take(), Lines{std::to_string(msgtype::kRegisteredTourneys)});
    lobby->OnConnected();
    EXPECT_EQ(frame.game.Take(), Lines{std::to_string(msgtype::kRegisteredTourneys)});
}

// The details beside a tourney list are asked for the tourney under the selection mark. A new
// list is written in id order and then sorted: the mark must follow the picked tourney, not
// stay with whichever row the writing left at its place.
TEST_F(LobbyDlgTest, ANewTourneyListKeepsThePickedTourneyUnderTheSelectionMark)
{
    FeedLists();
    FeedMttList();
    lobby->SelectTab(lobbytab::kTables);
    for (const int v : {int(view::kFirstStt), int(view::kFirstMtt)}) {
        SCOPED_TRACE(v);
        const bool stt = v == view::kFirstStt;
        lobby->Tables().SelectView(v);
        CTourneyListCtrl* list =
            stt ? static_cast<CTourneyListCtrl*>(lobby->Tables().SttList(0)) : lobby->Tables().MttList(v);
        const TourneyRowMap& rows = stt ? lobby->Tables().Maps()->stt[0] : lobby->Tables().Maps()->mtt[0];
        ASSERT_EQ(size_t(list->ItemCount()), rows.size());
        // A row the sort moved away from its place in id order, picked as a click picks it.
        int picked = -1, place = 0;
        for (const auto& [id, row] : rows) {
            if (picked < 0 && list->ItemRecord(place)->Row().tourneyId != id)
                picked = place;
            ++place;
        }
        ASSERT_GE(picked, 0) << "the sort keeps the id order: nothing to show";
        const int32_t tourney = list->ItemRecord(picked)->Row().tourneyId;
        list->SetItemState(picked, ui::kLvisSelected | ui::kLvisFocused, ui::kLvisSelected | ui::kLvisFocused);
        list->SetSelectionMark(picked);

        room::lists::ListServer server;
        lobby->OnTourneyListMessage(Reply(server, ListTypeOf(stt ? ListKind::kSttList : ListKind::kMttList, 0)));
        ASSERT_TRUE(lobby->Tables().WaitForMerges(std::chrono::seconds(10)));
        QCoreApplication::processEvents();
        EXPECT_EQ(list->SelectedTourney(), tourney);
        ASSERT_GE(list->SelectionMark(), 0);
        EXPECT_EQ(list->ItemRecord(list->SelectionMark())->Row().tourneyId, tourney);
    }
}

TEST_F(LobbyDlgTest, TheTourneySideFillsTheSttPanelAndTheMttText)
{
    auto details = std::make_unique<LobbyTourneyDetails>(lobby->Tables(), lobby->ClientArea());
    LobbyTourneyDetails* side = details.get();
    lobby->Tables().SetTourneyDetails(std::move(details));
    FeedLists();
    FeedMttList();
    lobby->SelectTab(lobbytab::kTables);
    lobby->Tables().SelectView(view::kFirstStt);

    // A running tourney: "Retrieving..." until its players come, then both groups.
    const int32_t running = SelectStt(*lobby, "In progress");
    side->ResetSttLabels(0);
    EXPECT_EQ(side->PanelTexts(0).seatedNames[0], kRetrievingText);
    CQZMessage players(ListTypeOf(ListKind::kSttPlayers, 0));
    players.Set("R", "2");
    players.Set("T", TString(std::to_string(running).c_str()));
    players.Set("0I", "7");
    players.Set("0N", "Ann");
    players.Set("0P", "-1");
    players.Set("0B", "4500");
    players.Set("1I", "8");
    players.Set("1N", "Bert");
    players.Set("1P", "2");
    players.Set("1Z", "$30");
    lobby->OnTourneyListMessage(std::make_unique<CQZMessage>(players));
    EXPECT_FALSE(side->DetailsHidden(0));
    EXPECT_EQ(side->PanelTexts(0).seatedNames[0], "Ann");
    EXPECT_EQ(side->PanelTexts(0).placedNames[0], "Bert");
    EXPECT_EQ(side->PanelTexts(0).prizes[0], "$30");
    // A list without a row count changes nothing, not even the players already read.
    lobby->OnTourneyListMessage(std::make_unique<CQZMessage>(ListTypeOf(ListKind::kSttList, 0)));
    ASSERT_TRUE(lobby->Tables().WaitForMerges(std::chrono::seconds(10)));
    QCoreApplication::processEvents();
    SelectStt(*lobby, "In progress");
    side->ResetSttLabels(0);
    side->RequestSttDetails(0);
    EXPECT_EQ(side->PanelTexts(0).seatedNames[0], "Ann");

    // An open one shows its note in place of the players.
    SelectStt(*lobby, "Open");
    CQZMessage note(ListTypeOf(ListKind::kSttPlayers, 0));
    note.Set("I", "Starts when 9 players are in");
    lobby->OnTourneyListMessage(std::make_unique<CQZMessage>(note));
    EXPECT_TRUE(side->DetailsHidden(0));
    EXPECT_EQ(side->PanelNote(0), "Starts when 9 players are in");
    // The note stands on the info box's picture, drawn where the page places it.
    const QImage box(
        QString::fromStdString(platform::ResolveDataPath(FP_SKIN_DIR, "ImageFiles\\bg_TBLS_stt-info-box.jpg")));
    ASSERT_FALSE(box.isNull());
    const QImage page = lobby->ClientArea()->grab().toImage();
    const ui::Point at = CSTTSatelliteOverlay::kAt;
    for (const QPoint p : {QPoint(1, 70), QPoint(60, 100), QPoint(190, 3)})
        EXPECT_EQ(page.pixel(at.x + p.x(), at.y + p.y()), box.pixel(p)) << p.x() << "," << p.y();

    lobby->Tables().SelectView(view::kFirstMtt);
    EXPECT_EQ(side->MttInfo(view::kFirstMtt), "select a tourney...");
    side->ShowMttInfo();
    EXPECT_EQ(side->MttInfo(view::kFirstMtt).rfind("Multi-table tourney: ", 0), 0u) << side->MttInfo(view::kFirstMtt);
}
