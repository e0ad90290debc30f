// The hand's course as the demo watches the demo table: a computer player he keeps a note on
// steps away after the first hand and its seat is held (the reserved picture, no note marker,
// no note under the pointer where the marker was); and, where every computer player puts all
// in, a new side pot fills its block before the middle shows the new pot.
#include <string>

#include "community/community_paths.h"
#include "community/core/note_file.h"
#include "gfx/canvas.h"
#include "gfx/label.h"
#include "gfx/layer_stack.h"
#include "gfx/tooltip.h"
#include "server/room/catalog.h"
#include "shell/community_tools.h"
#include "table/board_display.h"
#include "table/dialog_table.h"
#include "table/model/seat_animation_plan.h"
#include "table/model/seat_model.h"
#include "table/table_pictures.h"
#include "tests/live/live_scene.h"

namespace live {
namespace {

constexpr uint32_t kDemoTable = 10001; // no-limit Hold'em, four computer players

const room::CatalogSeat& Stepping()
{
    return room::FindTable(std::to_string(kDemoTable))->players.at(1);
}

class HeldSeatScene : public Scene {
protected:
    RoomSetup Seating() override
    {
        RoomSetup setup;
        setup.open = {"demo:" + std::to_string(kDemoTable)};
        setup.seatDemo = false;
        setup.heldSeat = std::to_string(kDemoTable) + ":" + std::to_string(Stepping().seat);
        return setup;
    }
};

TEST_F(HeldSeatScene, NoNoteOfTheLastPlayerOnAHeldSeat)
{
    const std::string noteText = "Slow-plays big pairs.";
    const room::CatalogSeat& stepping = Stepping();
    StartClient();
    {
        std::string path;
        ASSERT_TRUE(PlayerNotesPath(TString("demo"), path));
        CPlayerNoteFile file;
        ASSERT_TRUE(file.Open(path));
        PlayerNoteRecord note = file.AddRecord(stepping.name);
        note.text = noteText;
        ASSERT_TRUE(file.WriteRecord(note, CPlayerNoteFile::kAppend));
    }
    LogIn();
    const TableRef table = RoomTable(kDemoTable);
    CDialogTable& window = AwaitTable(table);
    const ZevozOeat& seat = *window.Seats()->Seat(stepping.seat);

    // Seated and noted: the marker beside the plate, its note under the pointer.
    WaitFor("the note marker at " + stepping.name + "'s seat", [&] {
        return ToStd(seat.name) == stepping.name && seat.noteIcon && seat.noteIcon->IsVisible() && Drawn(window);
    });
    const ui::Rect marker = seat.noteIcon->LayerRect(0);
    const int x = (marker.left + marker.right) / 2;
    const int y = (marker.top + marker.bottom) / 2;
    HoverLayoutPoint(window, x, y);
    WaitFor("the note under the pointer", [&] {
        CToolTip2* tip = window.SeatView().NoteTip();
        return tip && tip->IsTipShown() && tip->Text() == noteText;
    });
    Shot(window, "table-noted-seat");
    HoverLayoutPoint(window, 5, 5);

    // After the first hand the seat is held for the player who stepped away.
    AwaitRoomLine("hold " + stepping.name + "@" + std::to_string(kDemoTable), 0, 3 * kBoundMs);
    WaitFor(
        "the held seat drawn", [&] { return seat.occupant == kHeldSeat && Drawn(window); }, kBoundMs,
        [&] { return "occupant " + std::to_string(seat.occupant); });
    EXPECT_TRUE(seat.seatPicture && seat.seatPicture->IsVisible());
    EXPECT_EQ(seat.seatPicture->LayerImage(0), seatanim::kReservedSeatImage);
    EXPECT_FALSE(seat.noteIcon->IsVisible());
    EXPECT_TRUE(seat.noteText.empty());
    EXPECT_TRUE(seat.name.empty());
    EXPECT_FALSE(seat.nameRow && seat.nameRow->IsVisible() && !seat.nameRow->Text().empty());
    // Where the marker was, the pointer finds no note.
    HoverLayoutPoint(window, x, y);
    CToolTip2* tip = window.SeatView().NoteTip();
    EXPECT_FALSE(tip && tip->IsTipShown()) << (tip ? tip->Text() : std::string());
    Shot(window, "table-held-seat");
}

class SidePotScene : public Scene {
protected:
    RoomSetup Seating() override
    {
        RoomSetup setup;
        setup.open = {"demo:" + std::to_string(kDemoTable)};
        setup.seatDemo = false;
        setup.allIn = std::to_string(kDemoTable);
        return setup;
    }
};

bool PotShown(CDialogTable& window, int32_t pot)
{
    const int32_t stacks = pot == 0 ? CTablePictures::kPotStacks : CTablePictures::kSidePotStacks;
    for (int32_t k = 0; k < stacks; ++k)
        if (GfxLayerStack* stack = window.Pictures()->PotStack(pot, k);
            stack && stack->IsVisible() && stack->LayerBitmap(0))
            return true;
    return false;
}

// The computer players all in before the flop: the first collection opens side pots. When a
// side pot's amount first shows beside its block, the block shows its chips and the middle
// still shows the pot they leave; at the end the blocks keep their amounts, the middle shows
// the newest pot and the box names the main pot over the main pot's amount.
TEST_F(SidePotScene, ANewSidePotFillsItsBlockFirst)
{
    StartClient();
    LogIn();
    const TableRef table = RoomTable(kDemoTable);
    CDialogTable& window = AwaitTable(table);
    bool block = false;
    bool middle = false;
    WaitFor(
        "a side pot's amount beside its block",
        [&] {
            for (int label = 1; label <= 2; ++label) {
                GfxLabel* amount = window.Board().PotAmountLabel(label);
                if (amount && amount->IsVisible() && !amount->Text().empty()) {
                    block = PotShown(window, label);
                    middle = PotShown(window, 0);
                    return true;
                }
            }
            return false;
        },
        3 * kBoundMs);
    EXPECT_TRUE(block) << "the amount showed before the block's chips";
    EXPECT_TRUE(middle) << "the middle emptied before the side-pot block filled";
    WaitFor("the collection drawn to its end", [&] {
        const GfxCanvas* canvas = window.Scene();
        return canvas && canvas->IsIdle() && PotShown(window, 1) && Drawn(window);
    });
    EXPECT_EQ(ToStd(window.Board().PotLabel(0)->Text()), "Active pot");
    EXPECT_EQ(ToStd(window.Board().PotLabel(1)->Text()), ToStd(window.Seats()->Pot(0)->amountText));
    EXPECT_TRUE(PotShown(window, 0));
    EXPECT_TRUE(PotShown(window, 1));
    GfxLabel* side = window.Board().PotAmountLabel(1);
    ASSERT_NE(side, nullptr);
    EXPECT_TRUE(side->IsVisible());
    EXPECT_FALSE(side->Text().empty());
    Shot(window, "table-side-pot");
}

} // namespace
} // namespace live
