// The stud window on the table rig: built by the program's builder for S and T, a street's
// cards and marks drawn, the shared card, the turn and the labels beside the cards.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include "games/common/hi_lo_marks.h"
#include "games/stud/stud_windows.h"
#include "gfx/label.h"
#include "platform/ui/button.h"
#include "platform/sys/folders.h"
#include "table/table_factory.h"
#include "table_rig.h"

using namespace tabletest;

namespace {

class StudWindow : public ::testing::Test {
protected:
    StudWindow()
    {
        SetTableWindowBuilder('S', &BuildStudTableWindow);
        SetTableWindowBuilder('T', &BuildStudTableWindow);
    }
    ~StudWindow() override
    {
        SetTableWindowBuilder('S', nullptr);
        SetTableWindowBuilder('T', nullptr);
    }
};

void TakeSeat(TableRig& rig, int32_t seat)
{
    ZevozOeat* record = rig->Seats()->Seat(seat);
    ASSERT_NE(record, nullptr);
    record->name = "tester";
    record->occupant = 3;
    record->chipsText = "200";
    rig.Feed(55, {{"X", std::to_string(seat).c_str()}});
    ASSERT_EQ(rig->OwnSeat(), seat);
}

bool ShowsOverFelt(const TableRig& rig, int32_t x, int32_t y)
{
    return rig.Pixel(x, y) != rig->Scene()->Background().Pixel(x, y);
}

} // namespace

TEST_F(StudWindow, TheBuilderPicksTheStructureByGameCode)
{
    {
        TableRig fixed({{"ET", "SST"}, {"M", "8"}});
        EXPECT_NE(dynamic_cast<C7CardZevozOtructDlg*>(fixed.window()), nullptr);
    }
    TableRig half({{"ET", "THL"}, {"M", "8"}});
    EXPECT_NE(dynamic_cast<C7CardTablePNLimitDlg*>(half.window()), nullptr);
    EXPECT_EQ(half->Box(1041)->Text(), "Auto-Post Ante");
    // Without a board the side pots sit nearer the middle, and their chips fly there.
    EXPECT_EQ(half->Pictures()->PotStack(1, 0)->Position(), (ui::Point{263, 222}));
    EXPECT_EQ(half->Pictures()->PotStack(2, 2)->Position(), (ui::Point{509, 245}));
}

TEST_F(StudWindow, StreetsShowBacksFacesAndMarks)
{
    TableRig rig({{"ET", "THL"}, {"M", "8"}});
    auto* stud = dynamic_cast<C7CardTableDlg*>(rig.window());
    ASSERT_NE(stud, nullptr);
    TakeSeat(rig, 3);
    rig.Play("0 t H=1\n"
             "2 t X=0\n"
             "12 t X=3 C0=20 C1=7 C2=15 H=\"One Pair, Nines\" H0=1 H2=1 L1=1\n"
             "155 t S1C0=52 S1C1=52 S1C2=25 S3C0=1 S3C1=2 S3C2=3\n"
             "155 t S1C0=52 S1C1=52 S1C2=25 S1C3=2 S1C4=9\n");
    const StudCardSprites& cards = *stud->CardSprites();
    // Seat 1: two backs and three faces, each place in its layer.
    const GfxLayerStack* other = cards.CardSprite(1);
    ASSERT_TRUE(other->IsVisible());
    EXPECT_EQ(other->LayerImage(13), stud::CardImage(52));
    EXPECT_EQ(other->LayerImage(12), stud::CardImage(52));
    EXPECT_EQ(other->LayerImage(9), stud::CardImage(9));
    const seats::Point o = rig->Seats()->Seat(1)->geometry.cardOrigin;
    for (int32_t k : {0, 1, 2, 3, 4})
        EXPECT_TRUE(ShowsOverFelt(rig, o.x + 19 * k + 8, o.y + 40)) << k;
    EXPECT_FALSE(ShowsOverFelt(rig, o.x + 19 * 6 + 40, o.y + 40));
    // The own seat kept its own cards, with the marks under them.
    const GfxLayerStack* own = cards.CardSprite(3);
    EXPECT_EQ(own->LayerImage(13), stud::CardImage(20));
    EXPECT_EQ(own->LayerImage(6), hilo::kMarkHigh);
    EXPECT_EQ(own->LayerImage(5), hilo::kMarkLow);
    EXPECT_EQ(own->LayerImage(4), hilo::kMarkHigh);
    // A hand line with its backs.
    const auto* lines = rig->History().Lines();
    ASSERT_NE(lines, nullptr);
    EXPECT_NE(std::find(lines->begin(), lines->end(), "[2026/12/12 17:00:00] : Seat 2 :  has -- -- Ad 4c Jc "),
              lines->end());

    // 17 without "C2" does nothing; with it the shared card lands on board slot 2.
    rig.Feed(17, {{"C0", "5"}});
    EXPECT_EQ(rig->CardSlot(0)->LayerImage(0), kNoImage);
    rig.Feed(17, {{"C2", "44"}});
    EXPECT_NE(rig->CardSlot(2)->LayerImage(0), kNoImage);

    // A new hand clears every seat's marks.
    rig.Feed(0, {{"H", "3"}});
    EXPECT_EQ(stud->Model()->MarksOf(3)[0], hilo::kNoMark);
}

TEST_F(StudWindow, ShownHandWithAGapIsDrawnAndReportedAndWatchingMarksNothing)
{
    TableRig rig({{"ET", "SST"}, {"M", "8"}});
    auto* stud = dynamic_cast<C7CardTableDlg*>(rig.window());
    ASSERT_NE(stud, nullptr);
    rig.Feed(18, {{"H", "Flush"}, {"H0", "1"}});
    QTemporaryDir folder;
    platform::SetProgramFolder(folder.path().toStdString());
    rig.Feed(24, {{"SEAT2CARD0", "5"}, {"SEAT2CARD1", "6"}, {"SEAT2CARD2", "7"}, {"SEAT2CARD4", "9"}});
    rig.Feed(20, {{"X", "2"}});
    const GfxLayerStack* sprite = stud->CardSprites()->CardSprite(2);
    EXPECT_NE(sprite->LayerImage(9), kNoImage);
    EXPECT_EQ(sprite->LayerImage(10), kNoImage);
    std::ifstream in(folder.path().toStdString() + "/CardErrorLog.txt");
    std::stringstream log;
    log << in.rdbuf();
    EXPECT_EQ(log.str().find("Card IDX Error\n********************\nAction : 20\n"), 0u);
    EXPECT_EQ(log.str().find("Card IDX Error", 1), std::string::npos);
    // The labels stay visible, under the cards.
    const ZevozOeat& seat = *rig->Seats()->Seat(2);
    EXPECT_EQ(seat.nameRow->Rect().left, seat.geometry.labelAnchor.x);
    EXPECT_EQ(seat.nameRow->Rect().top, seat.geometry.cardOrigin.y + stud::kBelowCards);
    EXPECT_TRUE(seat.nameRow->IsVisible());
    // An empty first value is no card at all, never the two of clubs.
    rig.Feed(7, {{"U5N", "ann"}, {"U5A", "2"}, {"U5B", "10"}, {"U5C0", ""}, {"U5C1", ""}});
    EXPECT_EQ(stud->Model()->PlacesOf(5)[0], -1);
    EXPECT_FALSE(stud->CardSprites()->CardSprite(5)->IsVisible());
}
