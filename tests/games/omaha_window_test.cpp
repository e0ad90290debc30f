// The Omaha window on the table rig: built by the program's builder for O and L, its cards
// and marks drawn, its best hand, and the report of a hand shown with a card missing.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fstream>
#include <sstream>
#include <string>

#include "games/common/hi_lo_marks.h"
#include "games/omaha/omaha_windows.h"
#include "gfx/static_label.h"
#include "platform/sys/folders.h"
#include "protocol/message_lines.h"
#include "table/table_factory.h"
#include "table_rig.h"

using namespace tabletest;

namespace {

// A new fixture object is made for each test, so both letters have their builder before a test
// body makes its first rig. The destructor sets both entries back to null because the
// registrations are held outside the fixture and would outlast it.
class OmahaWindow : public ::testing::Test {
protected:
    OmahaWindow()
    {
        SetTableWindowBuilder('O', &BuildOmahaTableWindow);
        SetTableWindowBuilder('L', &BuildOmahaTableWindow);
    }
    ~OmahaWindow() override
    {
        SetTableWindowBuilder('O', nullptr);
        SetTableWindowBuilder('L', nullptr);
    }
};

// Fills the seat record by hand before message 55 names that seat in "X" as the viewer's own. The
// ASSERT macros need a void function and return from this helper alone, so a test that calls it
// still goes on after a failure.
void TakeSeat(TableRig& rig, int32_t seat)
{
    ZevozOeat* record = rig->Seats()->Seat(seat);
    ASSERT_NE(record, nullptr);
    record->name = "tester";
    record->occupant = 3;
    record->chipsText = "200";
    // The temporary string lives until the whole Feed expression ends, so its pointer may be used
    // during the call but not kept.
    rig.Feed(55, {{"X", std::to_string(seat).c_str()}});
    ASSERT_EQ(rig->OwnSeat(), seat);
}

// Compares the drawn pixel with the bare background at the same spot. A picture pixel that happens
// to have the felt's colour counts as not shown, so sample points must lie on a part that differs
// from it.
bool ShowsOverFelt(const TableRig& rig, int32_t x, int32_t y)
{
    return rig.Pixel(x, y) != rig->Scene()->Background().Pixel(x, y);
}

// Binary mode keeps "\r\n" as written on every platform, which the report checks rely on. A file
// that can't be opened gives an empty string, so a check for text at position 0 then fails.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

TEST_F(OmahaWindow, TheBuilderPicksTheStructureByGameCode)
{
    {
        // The inner block destroys this rig before the next one is built. The pointer form of
        // dynamic_cast gives null for another class, so each check accepts the expected dialog or
        // one derived from it.
        TableRig fixed({{"ET", "LST"}});
        EXPECT_NE(dynamic_cast<COmahaZevozOtructDlg*>(fixed.window()), nullptr);
    }
    TableRig pot({{"ET", "OPL"}});
    EXPECT_NE(dynamic_cast<COmahaTablePNLimitDlg*>(pot.window()), nullptr);
}

TEST_F(OmahaWindow, OwnCardsShowTheirMarksAndTheHiLoBestHand)
{
    TableRig rig({{"ET", "LST"}});
    auto* omaha = dynamic_cast<COmahaTableDlg*>(rig.window());
    ASSERT_NE(omaha, nullptr);
    // The seat must be the viewer's own before the messages arrive, since the marks belong to the
    // own hand. The setting, too, has to be on before message 18 brings the text.
    TakeSeat(rig, 4);
    rig.host.settings["ShowBestHand"] = "1";
    // Code 52 is a card's back, so seat 0 gets four backs and seat 4 its real codes. In message 18
    // the values are places in the hand: the high hand uses 1 and 2, the low hand 0 and 1, so
    // place 1 serves both and place 3 neither.
    rig.Play("2 t X=0\n"
             "155 t S0C0=52 S0C1=52 S0C2=52 S0C3=52 S4C0=1 S4C1=33 S4C2=48 S4C3=26\n"
             "12 t X=4 C0=1 C1=33 C2=48 C3=26\n"
             "18 t H=\"Two Pair, Kings and Fives\" H0=1 H1=2 LH=\"8-7-5-3-2\" L0=0 L1=1\n");
    const HoleCardSprites& cards = *omaha->CardSprites();
    const GfxLayerStack* sprite = cards.CardSprite(4);
    ASSERT_TRUE(sprite->IsVisible());
    const ZevozOeat& own = *rig->Seats()->Seat(4);
    EXPECT_EQ(sprite->LayerImage(8), omaha::PlateImage(own.place, 4));
    EXPECT_EQ(sprite->LayerImage(4), seatcards::FaceImage(kSheetCardsUp, 2, 26));
    const int32_t marks[4] = {hilo::kMarkLow, hilo::kMarkBoth, hilo::kMarkHigh, hilo::kNoMark};
    // Place k has its mark in layer 3 - k: place 0 in layer 3, place 3 in layer 0. The marks lie
    // in layers below the faces, whose last one is in layer 4.
    for (int32_t k = 0; k < 4; ++k)
        EXPECT_EQ(sprite->LayerImage(3 - k), marks[k]) << k;
    // The mark under the second card and the last face over the felt.
    const seats::Point o = cards.HandAt(4);
    const ui::ColorRef marked = rig.Pixel(o.x + 33 + 9, o.y + 44 + 10);
    EXPECT_TRUE(ShowsOverFelt(rig, o.x + 66 + 20, o.y + 28));
    // Backs at the other seat.
    EXPECT_EQ(cards.BackSprite(0)->LayerImage(0), omaha::BacksImage(rig->Seats()->Seat(0)->place, 4));
    EXPECT_EQ(rig->OwnArea().BestHandLabel()->LabelText(),
              "High hand:\nTwo Pair, Kings and Fives\nLow hand: 8-7-5-3-2");

    // The own turn: Omaha's picture around the four cards, gone with the turn.
    omaha->ShowTurn(4, true);
    // The record is held by reference, so this reads the picture as it stands after ShowTurn.
    const GfxLayerStack* ring = own.turnImage[1];
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->LayerImage(0), seatcards::ImageOf(kSheetHighlights, 3));
    EXPECT_EQ(ring->Position(), (ui::Point{o.x - 3, o.y - 3}));
    rig.Feed(5, {{"X", "4"}, {"O", "0"}});
    EXPECT_FALSE(ring->IsVisible());

    // With the setting off the label keeps its text while the model's changes; both texts
    // empty clear it.
    rig.host.settings["ShowBestHand"] = "0";
    rig.Feed(18, {{"H", "Flush"}});
    EXPECT_EQ(rig->OwnArea().BestHandLabel()->LabelText(),
              "High hand:\nTwo Pair, Kings and Fives\nLow hand: 8-7-5-3-2");
    // Each message 18 replaces the whole text. This one has no "LH", so the low line is gone from
    // the model, while the heading stays "High hand:" on this table.
    EXPECT_EQ(ToStd(omaha->Model()->BestHandText()), "High hand:\nFlush");
    rig.Feed(18, {{"H", ""}});
    EXPECT_EQ(rig->OwnArea().BestHandLabel()->LabelText(), "");
    // A best hand without marks takes them away.
    EXPECT_EQ(sprite->LayerImage(2), kNoImage);
    EXPECT_NE(rig.Pixel(o.x + 40 + 9, o.y + 70 + 10), marked);

    rig.Feed(19, {{"C", "fold"}, {"X", "4"}});
    EXPECT_FALSE(cards.HoldsPicture(4));
    EXPECT_FALSE(ShowsOverFelt(rig, o.x + 83 + 30, o.y + 10 + 40));
}

TEST_F(OmahaWindow, BestHandWhileWatchingMarksNothing)
{
    TableRig rig({{"ET", "OPL"}});
    rig.host.settings["ShowBestHand"] = "1";
    // Nobody has taken a seat, so the mark keys have no own hand to refer to, yet the text still
    // reaches the label. This table heads it "Your best hand:", unlike the hi-lo one above.
    rig.Feed(18, {{"H", "Flush"}, {"H0", "1"}, {"L0", "2"}});
    EXPECT_EQ(rig->OwnArea().BestHandLabel()->LabelText(), "Your best hand:\nFlush");
}

TEST_F(OmahaWindow, HandShownWithACardMissingIsDrawnAndReportedOnce)
{
    TableRig rig({{"ET", "OPL"}});
    auto* omaha = dynamic_cast<COmahaTableDlg*>(rig.window());
    ASSERT_NE(omaha, nullptr);
    QTemporaryDir folder;
    platform::SetProgramFolder(ToStd(TString(folder.path().toUtf8().constData())));
    const std::string log = folder.path().toStdString() + "/CardErrorLog.txt";
    // Only places 0 to 2 are filled. The short hand is not reported here but when message 20 shows
    // it, so the log begins with action 20.
    rig.Feed(12, {{"X", "1"}, {"C0", "5"}, {"C1", "6"}, {"C2", "7"}});
    rig.Feed(20, {{"X", "1"}});
    const GfxLayerStack* sprite = omaha->CardSprites()->CardSprite(1);
    EXPECT_TRUE(sprite->IsVisible());
    // Layers 5 and 4 belong to places 2 and 3: the last known card is drawn and the missing one
    // leaves its layer empty.
    EXPECT_NE(sprite->LayerImage(5), kNoImage);
    EXPECT_EQ(sprite->LayerImage(4), kNoImage);
    const std::string report = ReadFile(log);
    // Position 0 means the file starts with this heading. The time itself is left out of both
    // searches, and a search from position 1 would find the heading of a second report.
    EXPECT_EQ(report.find("Card IDX Error\n********************\nAction : 20\nTimeStamp ("), 0u);
    EXPECT_NE(report.find(")\n********************\n\nSeat 1\nHeaders X: 1\r\n\n\n"), std::string::npos);
    EXPECT_EQ(report.find("Card IDX Error", 1), std::string::npos);
    // "X" beyond the seats is ignored.
    rig.Feed(20, {{"X", "9"}});
    EXPECT_EQ(ReadFile(log), report);
    // No folder to write in: the table goes on and no box is shown.
    platform::SetProgramFolder(folder.path().toStdString() + "/gone");
    rig.Feed(20, {{"X", "1"}});
    EXPECT_TRUE(rig.boxes.Asked().empty());
}

TEST_F(OmahaWindow, EmptyCardValueInTheTableStateIsNoCard)
{
    TableRig rig({{"ET", "OPL"}});
    auto* omaha = dynamic_cast<COmahaTableDlg*>(rig.window());
    ASSERT_NE(omaha, nullptr);
    QTemporaryDir folder;
    platform::SetProgramFolder(folder.path().toStdString());
    // The digit after "U" is the seat and the one after "C" the place, so seat 3 has an empty
    // place 0 and three real cards. The gap alone is enough for a report, here under action 7.
    rig.Feed(7,
             {{"U3N", "ann"}, {"U3A", "2"}, {"U3B", "10"}, {"U3C0", ""}, {"U3C1", "5"}, {"U3C2", "6"}, {"U3C3", "7"}});
    // An empty value must not read as code 0, the two of clubs.
    EXPECT_EQ(rig->Seats()->Seat(3)->cards[0], -1);
    const GfxLayerStack* sprite = omaha->CardSprites()->CardSprite(3);
    EXPECT_EQ(sprite->LayerImage(omaha::FaceLayer(0)), kNoImage);
    EXPECT_NE(sprite->LayerImage(omaha::FaceLayer(1)), kNoImage);
    const std::string report = ReadFile(folder.path().toStdString() + "/CardErrorLog.txt");
    EXPECT_EQ(report.find("Card IDX Error\n********************\nAction : 7\n"), 0u);
    EXPECT_NE(report.find("\nSeat 3\n"), std::string::npos);
}
