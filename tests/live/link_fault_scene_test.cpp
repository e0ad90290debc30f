// The link misbehaving while the demo sits at four tables: the client reaches the room through
// a relay that slows it, hands it the room's bytes one at a time, cuts it in the middle of a
// frame, stalls it past the idle limit, or drops the list link alone. Through each the client
// shows what it must, comes back by itself where it reconnects, every table ends showing the
// room's current hand, and a chat line typed during the fault reaches the room at most once.
#include <array>

#include "framework/tstring.h"
#include "gfx/static_label.h"
#include "lobby/tables/view_requests.h"
#include "lobby/tabs/lobby_page_host.h"
#include "platform/ui/edit_box.h"
#include "shell/splash_window.h"
#include "table/dialog_table.h"
#include "table/own_player_area.h"
#include "table/side_panel/control_chat.h"
#include "table/side_panel/control_dlg.h"
#include "tests/live/live_scene.h"
#include "tests/live/table_drawn.h"

namespace live {
namespace {

constexpr std::array<uint32_t, 4> kTables = {10001, 40001, 30006, 60005};

class LinkFaultScene : public Scene {
protected:
    RoomSetup Seating() override
    {
        RoomSetup setup;
        for (uint32_t id : kTables)
            setup.open.push_back("demo:" + std::to_string(id));
        setup.relay = true;
        // Seated at all four, the demo plays one; at the others his turns soon pass and he sits out.
        setup.turnTimeMs = 5000;
        return setup;
    }

    std::vector<TableRef> LogInAtTables()
    {
        StartClient();
        LogIn();
        std::vector<TableRef> tables;
        for (uint32_t id : kTables) {
            tables.push_back(RoomTable(id));
            AwaitTable(tables.back(), 2 * kBoundMs);
        }
        return tables;
    }

    // The demo plays his table until a hand that started at or after from has ended there.
    void PlayAHand(const TableRef& table, size_t from)
    {
        const std::string prefix = "table " + std::to_string(table.id) + " hand ";
        bool sawStart = false;
        PlayUntil(
            table, "a whole hand",
            [&](const std::string& line) {
                if (line.rfind(prefix, 0) != 0)
                    return false;
                if (line.size() > 6 && line.compare(line.size() - 6, 6, " start") == 0)
                    sawStart = true;
                return sawStart && line.size() > 4 && line.compare(line.size() - 4, 4, " end") == 0;
            },
            from, [&](const std::string& kind) { CheckOrCall(table, kind); }, 4 * kBoundMs);
    }

    // The hand the room last started at the table, from its log.
    std::string RoomHand(uint32_t id)
    {
        const std::string prefix = "table " + std::to_string(id) + " hand ";
        std::string hand;
        for (const std::string& line : Room().RoomLines())
            if (line.rfind(prefix, 0) == 0 && line.size() > 6 && line.compare(line.size() - 6, 6, " start") == 0)
                hand = line.substr(prefix.size(), line.size() - prefix.size() - 6);
        return hand;
    }

    // Whether the room's last hand at the table has ended (or none started).
    bool RoomAtRest(uint32_t id)
    {
        const std::string prefix = "table " + std::to_string(id) + " hand ";
        bool atRest = true;
        for (const std::string& line : Room().RoomLines())
            if (line.rfind(prefix, 0) == 0 && line.size() > 6 && line.compare(line.size() - 6, 6, " start") == 0)
                atRest = false;
            else if (IsHandEndLine(line, id))
                atRest = true;
        return atRest;
    }

    // Whether the room waits for the demo's answer at the table: its last query to him there
    // came after his last answer, the query's timing out and the hand's end.
    bool RoomAwaitsDemo(uint32_t id)
    {
        const std::string at = "demo@" + std::to_string(id);
        long query = -1, done = -1;
        const std::vector<std::string>& lines = Room().RoomLines();
        for (size_t i = 0; i < lines.size(); ++i) {
            const std::string& line = lines[i];
            if (line.rfind("query " + at + " ", 0) == 0)
                query = long(i);
            else if (line.rfind("answer " + at, 0) == 0 || IsHandEndLine(line, id))
                done = long(i);
        }
        return query > done;
    }

    // What the table shows that its hand does not hold: cards, chips and pots of a dead hand,
    // and buttons that answer a query the room no longer asks.
    std::vector<std::string> Leftovers(CDialogTable& window, const TableRef& table)
    {
        std::vector<std::string> faults = LeftoverDrawnFaults(window);
        if (RoomAwaitsDemo(table.id))
            return faults;
        for (int n = 0; n < 4; ++n)
            if (QWidget* button = FindNamed(window, "action" + std::to_string(n));
                button && button->isVisible() && TextOf(*button).rfind("Waiting list", 0) != 0)
                faults.push_back("the live button \"" + TextOf(*button) + "\" with no query pending");
        return faults;
    }

    // Every table window shows the room's current hand, and draws nothing of a hand the room is
    // past: no cards, bets, pots or live buttons of it.
    void ExpectTablesCurrent(const std::vector<TableRef>& tables, const std::string& shot)
    {
        for (const TableRef& table : tables) {
            std::vector<std::string> leftovers;
            WaitFor(
                "table " + table.name + " showing the room's current hand and nothing of another",
                [&] {
                    CDialogTable* window = FindTable(table);
                    if (!window || ToStd(window->HandId()) != RoomHand(table.id))
                        return false;
                    leftovers = Leftovers(*window, table);
                    return leftovers.empty() && Drawn(*window);
                },
                3 * kBoundMs,
                [&] {
                    CDialogTable* window = FindTable(table);
                    std::string seen = window ? "shows hand " + ToStd(window->HandId()) : std::string("closed");
                    seen += ", the room's is " + RoomHand(table.id);
                    for (const std::string& fault : leftovers)
                        seen += "; " + fault;
                    return seen;
                });
            CDialogTable& window = *FindTable(table);
            ExpectTableDrawn(window, shot + "-" + std::to_string(table.id));
            Shot(window, shot + "-" + std::to_string(table.id));
        }
    }

    void AwaitNoticeGone()
    {
        WaitFor("the reconnect notice to go", [] {
            CSplashDlg* splash = GetSplashWindow();
            return !splash || !splash->isVisible();
        });
    }

    // A chat line typed at the table, as the player does.
    void Say(const TableRef& table, const std::string& line)
    {
        CDialogTable* window = FindTable(table);
        ASSERT_NE(window, nullptr);
        ASSERT_NE(window->SidePanel(), nullptr);
        CControlChat* pane = nullptr;
        WaitFor("the table's chat pane", [&] { return (pane = window->SidePanel()->CurrentPane()) != nullptr; });
        TypeInto(*pane->InputLine(), line);
        PressKey(*pane->InputLine(), Qt::Key_Return);
    }

    int RoomCount(const std::string& text, size_t from = 0)
    {
        int n = 0;
        for (long at = Room().FindLine(text, from); at >= 0; at = Room().FindLine(text, size_t(at) + 1))
            ++n;
        return n;
    }
};

TEST_F(LinkFaultScene, SlowLinkBothWays)
{
    for (const char* command : {"delay game up 300", "delay game down 300", "delay list up 300", "delay list down 300"})
        Room().Relay(command);
    const std::vector<TableRef> tables = LogInAtTables();
    PlayAHand(tables[0], 0);
    const std::string said = "chat demo@" + std::to_string(tables[0].id) + ": a slow evening";
    Say(tables[0], "a slow evening");
    const size_t at = AwaitRoomLine(said, 0, 2 * kBoundMs);
    PlayAHand(tables[0], at);
    EXPECT_EQ(RoomCount(said), 1);
    ExpectTablesCurrent(tables, "link-slow");
}

TEST_F(LinkFaultScene, RoomBytesOneAtATime)
{
    Room().Relay("split game on");
    Room().Relay("split list on");
    const std::vector<TableRef> tables = LogInAtTables();
    AwaitRoomLine("list link: 147 answered: full list");
    PlayAHand(tables[0], 0);
    ExpectTablesCurrent(tables, "link-split");
}

TEST_F(LinkFaultScene, CutInTheMiddleOfAFrame)
{
    const std::vector<TableRef> tables = LogInAtTables();
    const size_t from = RoomLineCount();
    Room().Relay("cut game");
    AwaitRoomLine("relay: game: cut after", from);
    AwaitRoomLine("log-in again after a reconnection: demo", from, 2 * kBoundMs);
    AwaitNoticeGone();
    const size_t back = RoomLineCount();
    PlayAHand(tables[0], back);
    ExpectTablesCurrent(tables, "link-cut");
}

TEST_F(LinkFaultScene, StalledPastTheIdleLimit)
{
    const std::vector<TableRef> tables = LogInAtTables();
    const size_t from = RoomLineCount();
    Room().Relay("stall game");
    const std::string said = "chat demo@" + std::to_string(tables[0].id) + ": said in the stall";
    Say(tables[0], "said in the stall");
    // The client gives the silent link up by itself, then finds the room again once it answers.
    AwaitRoomLine("relay: game: the client hung up", from, 2 * kBoundMs);
    Room().Relay("resume game");
    AwaitRoomLine("log-in again after a reconnection: demo", from, 2 * kBoundMs);
    AwaitNoticeGone();
    const size_t back = RoomLineCount();
    PlayAHand(tables[0], back);
    EXPECT_LE(RoomCount(said, from), 1) << "the line typed in the stall reached the room twice";
    ExpectTablesCurrent(tables, "link-stalled");
}

TEST_F(LinkFaultScene, ListLinkDroppedAlone)
{
    const std::vector<TableRef> tables = LogInAtTables();
    const size_t from = RoomLineCount();
    Room().Relay("drop list");
    AwaitRoomLine("relay: list: connection closed", from);
    // The list link finds the room again by itself; the game link never noticed. The tables
    // page, shown, fills from the new link.
    AwaitRoomLine("relay: list: connection passed through", from, 2 * kBoundMs);
    ui::Window& page = LobbyTab(lobbytab::kTables);
    Click(Named(page, "pane" + std::to_string(pane::kRing)));
    QWidget& list = AwaitLobbyList(page, 0, view::kRingViews, "ring tables");
    AwaitRoomLine("answered: full list", from, 2 * kBoundMs);
    EXPECT_GT(RowCount(list), 0);
    Shot(page, "link-list-dropped-lobby");
    PlayAHand(tables[0], from);
    EXPECT_LT(Room().FindLine("log-in again", from), 0) << "the game link was lost with the list link";
    ExpectTablesCurrent(tables, "link-list-dropped");
}

// The room deals no hand after the fault: what a table showed when its link went is all it
// would keep, so nothing of a dead hand can hide under a new one. The link stalls while the
// demo is asked to act, every table's hand ends in the room unseen, the link is dropped and
// the client comes back to tables at rest.
TEST_F(LinkFaultScene, NoHandAfterTheFault)
{
    const std::vector<TableRef> tables = LogInAtTables();
    const TableRef& demo = tables[0];
    PlayUntil(
        demo, "the demo's turn",
        [&](const std::string& line) { return line == "query demo@" + std::to_string(demo.id) + " ACTION"; }, 0,
        [&](const std::string& kind) { CheckOrCall(demo, kind); });
    ActionButton(demo, 1);
    Room().HoldNewHands();
    const size_t from = RoomLineCount();
    Room().Relay("stall game");
    // Every table's hand ends in the room, none shown to the client.
    WaitFor(
        "every table's hand to end in the room",
        [&] {
            for (const TableRef& table : tables)
                if (!RoomAtRest(table.id))
                    return false;
            return true;
        },
        2 * kBoundMs);
    ASSERT_FALSE(AnyHandDrawn(*FindTable(demo)).empty()) << "the demo's table showed no hand when its link went";
    Room().Relay("drop game");
    Room().Relay("resume game");
    AwaitRoomLine("log-in again after a reconnection: demo", from, 2 * kBoundMs);
    AwaitNoticeGone();

    for (const TableRef& table : tables) {
        std::vector<std::string> seen;
        WaitFor(
            "table " + table.name + " back at rest, drawing nothing of the dead hand",
            [&] {
                CDialogTable* window = FindTable(table);
                if (!window)
                    return false;
                seen = AnyHandDrawn(*window);
                for (const std::string& fault : Leftovers(*window, table))
                    seen.push_back(fault);
                if (CStaticLabel* best = window->OwnArea().BestHandLabel();
                    best && best->isVisible() && !best->LabelText().empty())
                    seen.push_back("the own hand's caption \"" + best->LabelText() + "\"");
                return Room().FindLine("watch demo@" + std::to_string(table.id), from) >= 0 && seen.empty() &&
                       Drawn(*window);
            },
            kBoundMs,
            [&] {
                std::string text = FindTable(table) ? "shows" : "closed";
                for (const std::string& fault : seen)
                    text += "; " + fault;
                return text;
            });
        CDialogTable& window = *FindTable(table);
        ExpectTableDrawn(window, "link-no-next-hand-" + std::to_string(table.id));
        Shot(window, "link-no-next-hand-" + std::to_string(table.id));
    }
}

} // namespace
} // namespace live
