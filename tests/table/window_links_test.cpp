// The windows linked to a table: the news strip of ring tables, the profile a seat click asked
// for, and the companion window that takes each of the table's steps.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMoveEvent>

#include "gfx/ticker.h"
#include "gfx/lobby_chat_ctrl.h"
#include "platform/ui/rich_history.h"
#include "protocol/message_lines.h"
#include "table/side_panel/control_dlg.h"
#include "table_rig.h"

namespace {

using tabletest::TableRig;

// The table moved as the window system moves it: the place, then the event.
void MoveTable(const TableRig& rig, int x, int y)
{
    const QPoint from = rig->pos();
    rig->move(x, y);
    QMoveEvent event(QPoint(x, y), from);
    QCoreApplication::sendEvent(rig.window(), &event);
}

const ui::RichHistory& History(const TableRig& rig)
{
    return *rig->SidePanel()->ProfileView();
}

TEST(WindowLinks, OnlyRingTablesCarryTheNews)
{
    const struct {
        const char* type;
        bool ring;
    } cases[] = {{"REAL", true}, {"PLAY", true}, {"SINGLETOURNEY", false}};
    for (const auto& [type, ring] : cases) {
        SCOPED_TRACE(type);
        TableRig rig({{"QZ", type}});
        ASSERT_EQ(rig->Controls().ticker != nullptr, ring);
        rig->AddTickerText("Seat open at table 7");
        rig.host.news = {"Freeroll at eight"};
        rig->LoadTickerItems();
        if (!ring)
            continue;
        EXPECT_EQ(rig->Controls().ticker->Rotation(), (std::deque<std::string>{"Freeroll at eight"}));
    }
}

TEST(WindowLinks, TheClickedPlayersProfileGoesToThePanel)
{
    TableRig rig;
    MessageLines lines;
    ASSERT_TRUE(ReadMessageFile(FP_SOURCE_DIR "/tests/table/data/holdem_hand.txt", lines));
    CQZMessage state = lines.messages.front();
    state.Set("U0N", "Bert");
    rig.Feed(state);
    rig->OnSeatClick(0);
    ASSERT_EQ(rig->Menus().SelectedPlayer(), "Bert");
    ASSERT_TRUE(rig->SidePanel() && rig->SidePanel()->ProfileView());

    CQZMessage other(78, "");
    other.Set("I12", "Ernie");
    other.Set("I0", "Elsewhere");
    rig->OnPlayerInfoReply(other);
    EXPECT_EQ(rig->Menus().SelectedPlayer(), "Bert") << "another table's player";
    EXPECT_EQ(History(rig).Text().find("Elsewhere"), std::string::npos);

    CQZMessage reply(78, "");
    reply.Set("I12", "BERT");
    reply.Set("I0", "Harbour town");
    rig->OnPlayerInfoReply(reply);
    EXPECT_EQ(rig->Menus().SelectedPlayer(), "");
    EXPECT_NE(History(rig).Text().find("Harbour town"), std::string::npos);
}

TEST(WindowLinks, TheCompanionTakesTheTablesSteps)
{
    TableRig rig;
    ui::Window companion;
    companion.move(500, 400);
    MoveTable(rig, 100, 100);
    rig.host.companion = &companion;
    MoveTable(rig, 130, 90);
    EXPECT_EQ(companion.pos(), QPoint(530, 390));
    // The frame's follow setting off: no companion is given, it stays.
    rig.host.companion = nullptr;
    MoveTable(rig, 200, 200);
    rig.host.companion = &companion;
    MoveTable(rig, 210, 200);
    EXPECT_EQ(companion.pos(), QPoint(540, 390));
}

} // namespace
