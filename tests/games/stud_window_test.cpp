// The stud window on the table rig: built by the program's builder for S and T, a street's
// cards and marks drawn, the shared card, the turn and the labels beside the cards.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include "games/common/hi_lo_marks.h"
#include "games/stud/stud_seat_labels.h"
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
    EXPECT_EQ(half->Actions().Box(1041)->Text(), "Auto-Post Ante");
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
    const seats::Point o = cards.HandAt(1);
    for (int32_t k : {0, 1, 2, 3, 4})
        EXPECT_TRUE(ShowsOverFelt(rig, o.x + stud::kCardOffsets[k].x + 8, o.y + 30)) << k;
    EXPECT_FALSE(ShowsOverFelt(rig, o.x + stud::kCardOffsets[6].x + 30, o.y + 30));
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
    EXPECT_EQ(rig->Board().CardSlot(0)->LayerImage(0), kNoImage);
    rig.Feed(17, {{"C2", "44"}});
    EXPECT_NE(rig->Board().CardSlot(2)->LayerImage(0), kNoImage);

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
    // The labels stay visible, on the plate beside the cards.
    const ZevozOeat& seat = *rig->Seats()->Seat(2);
    EXPECT_EQ(seat.nameRow->Rect().left, seats::PlateTextBox(seat.geometry).left);
    EXPECT_EQ(seat.nameRow->Rect().top, seats::PlateTextBox(seat.geometry).top);
    EXPECT_TRUE(seat.nameRow->IsVisible());
    // An empty first value is no card at all, never the two of clubs.
    rig.Feed(7, {{"U5N", "ann"}, {"U5A", "2"}, {"U5B", "10"}, {"U5C0", ""}, {"U5C1", ""}});
    EXPECT_EQ(stud->Model()->PlacesOf(5)[0], -1);
    EXPECT_FALSE(stud->CardSprites()->CardSprite(5)->IsVisible());
}

namespace {

// The pixels of paper that the ink of a seat's last card's corner index closes in, as far as
// the next card would leave that index in view (19 pixels from the card's left edge). The "0"
// of "10" closes its counter in; the sliver "1(" that a cut leaves of it closes nothing.
int32_t EnclosedPaper(TableRig& rig, int32_t seat, int32_t place, int32_t code)
{
    CQZMessage cards(24, rig->Settings().name);
    for (int32_t k = 0; k <= place; ++k)
        cards.Set(TString(("SEAT" + std::to_string(seat) + "CARD" + std::to_string(k)).c_str()),
                  TString(std::to_string(k == place ? code : 0).c_str()));
    rig.Feed(cards);
    rig.Settle();
    GfxFrameRect frame{};
    EXPECT_EQ(rig.images().GetFrameRect(stud::CardImage(code), frame), 0);
    const seats::Point origin = dynamic_cast<C7CardTableDlg*>(rig.window())->CardSprites()->HandAt(seat);
    // Inside the card's outline, above the suit pip.
    const int32_t left = origin.x + stud::kCardOffsets[place].x + 1, top = origin.y + stud::kCardOffsets[place].y + 1;
    const int32_t width = stud::kCardOffsets[1].x - 1, height = frame.height * 27 / 100;
    std::vector<char> seen(size_t(width * height), 0); // 1 ink, 2 paper reached from the edge
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            const ui::ColorRef c = rig.Pixel(left + x, top + y);
            const int hi = std::max({ui::RedOf(c), ui::GreenOf(c), ui::BlueOf(c)});
            const int lo = std::min({ui::RedOf(c), ui::GreenOf(c), ui::BlueOf(c)});
            seen[size_t(y * width + x)] = (hi - lo > 90 || hi < 110) ? 1 : 0;
        }
    std::vector<std::pair<int32_t, int32_t>> open;
    const auto reach = [&](int32_t x, int32_t y) {
        if (x < 0 || y < 0 || x >= width || y >= height || seen[size_t(y * width + x)] != 0)
            return;
        seen[size_t(y * width + x)] = 2;
        open.emplace_back(x, y);
    };
    for (int32_t x = 0; x < width; ++x) {
        reach(x, 0);
        reach(x, height - 1);
    }
    for (int32_t y = 0; y < height; ++y) {
        reach(0, y);
        reach(width - 1, y);
    }
    while (!open.empty()) {
        const auto [x, y] = open.back();
        open.pop_back();
        reach(x + 1, y);
        reach(x - 1, y);
        reach(x, y + 1);
        reach(x, y - 1);
    }
    return int32_t(std::count(seen.begin(), seen.end(), char(0)));
}

} // namespace

TEST_F(StudWindow, ASmallTenShowsItsWholeRankInTheStripTheNextCardLeaves)
{
    TableRig rig({{"ET", "SST"}, {"M", "8"}});
    ASSERT_NE(dynamic_cast<C7CardTableDlg*>(rig.window()), nullptr);
    for (int32_t suit = 0; suit < 4; ++suit)
        for (int32_t place = 0; place < stud::kPlaces; ++place)
            EXPECT_GT(EnclosedPaper(rig, 2, place, 13 * suit + 8), 0) << "suit " << suit << " place " << place;
}

// A noted player's icon goes with his labels: beside them while he holds cards, left of them
// from screen position 5 on and right of them before, and at the empty chair's labels once
// his cards are gone.
TEST_F(StudWindow, NoteIconGoesWithTheSeatsLabels)
{
    TableRig rig({{"ET", "SST"}, {"M", "8"}});
    auto* stud = dynamic_cast<C7CardTableDlg*>(rig.window());
    ASSERT_NE(stud, nullptr);
    rig.host.settings["ShowAvatars"] = "0";
    const int32_t kind = rig->Seats()->Kind();
    std::vector<std::pair<std::string, std::string>> state;
    std::vector<int32_t> noted;
    for (int32_t seat = 0; seat < rig->Seats()->SeatCount(); ++seat) {
        const int32_t position = CTable::GetSeatPosition(kind, seat);
        if (position != 2 && position != 6)
            continue;
        const std::string u = "U" + std::to_string(seat);
        const std::string name = "P" + std::to_string(seat);
        rig.host.tools.notes[name] = "noted";
        for (const auto& [key, value] :
             {std::pair{u + "N", name}, std::pair{u + "B", std::string("90")}, std::pair{u + "D", std::string("0")},
              std::pair{u + "C0", std::string("52")}, std::pair{u + "C1", std::string("52")},
              std::pair{u + "C2", std::string("30")}})
            state.push_back({key, value});
        noted.push_back(seat);
    }
    ASSERT_EQ(noted.size(), 2u);
    CQZMessage message(7, "t");
    for (const auto& [key, value] : state)
        message.Set(key.c_str(), value.c_str());
    rig.Feed(message);
    const auto text = [](const seats::Point& p) { return std::to_string(p.x) + "," + std::to_string(p.y); };
    const auto iconAt = [&](int32_t seat) {
        const ui::Point p = rig->Seats()->Seat(seat)->noteIcon->Position();
        return text(seats::Point{p.x, p.y});
    };
    for (int32_t seat : noted) {
        SCOPED_TRACE(seat);
        const int32_t position = CTable::GetSeatPosition(kind, seat);
        const seats::Point labels = stud->LabelPoint(seat);
        ASSERT_TRUE(rig->Seats()->Seat(seat)->noteIcon->IsVisible());
        EXPECT_EQ(iconAt(seat), text(stud::LabelsWithCards(labels, position, false).note));
        EXPECT_EQ(iconAt(seat), text({position >= 5 ? labels.x - 15 : labels.x + 91, labels.y}));
    }
    rig.Feed(22);
    for (int32_t seat : noted) {
        SCOPED_TRACE(seat);
        const ZevozOeat& record = *rig->Seats()->Seat(seat);
        EXPECT_EQ(
            iconAt(seat),
            text(stud::LabelsWithoutCards(record.geometry.labelOrigin, CTable::GetSeatPosition(kind, seat)).note));
    }
}

// With avatars shown the seat's name and chips are written on its plate, with its cards
// beside it and after they went.
TEST_F(StudWindow, AMuckedSeatsNameAndChipsGoBackOnItsPlate)
{
    TableRig rig({{"ET", "SST"}, {"M", "8"}});
    rig.host.settings["ShowAvatars"] = "1";
    auto* stud = dynamic_cast<C7CardTableDlg*>(rig.window());
    ASSERT_NE(stud, nullptr);
    TakeSeat(rig, 1);
    rig.Feed(24, {{"SEAT1CARD0", "52"}, {"SEAT1CARD1", "52"}, {"SEAT1CARD2", "20"}});
    rig.Settle();
    const ZevozOeat& seat = *rig->Seats()->Seat(1);
    ASSERT_TRUE(seat.nameRow && seat.chipsRow && seat.seatPicture);
    EXPECT_TRUE(seat.seatPicture->IsVisible());
    EXPECT_EQ(seat.nameRow->Rect().top, seats::PlateTextBox(seat.geometry).top);
    stud->MuckSeatCards(0, 1);
    rig.Settle();
    ASSERT_TRUE(seat.seatPicture->IsVisible());
    const ui::Point plate = seat.seatPicture->Position();
    const ui::Rect on{plate.x, plate.y, plate.x + seats::kPlateWidth, plate.y + seats::kPlateHeight};
    for (const GfxLabel* row : {seat.nameRow, seat.chipsRow}) {
        EXPECT_TRUE(row->IsVisible());
        const ui::Rect r = row->Rect();
        EXPECT_TRUE(r.left >= on.left && r.right <= on.right && r.top >= on.top && r.bottom <= on.bottom)
            << ToStd(row->Text()) << " at " << r.left << "," << r.top << "-" << r.right << "," << r.bottom;
    }
}

TEST_F(StudWindow, ASeatShowingOnlyBacksStillHoldsCards)
{
    TableRig rig({{"ET", "SST"}, {"M", "8"}});
    TakeSeat(rig, 3);
    rig.Play("0 t H=1\n"
             "155 t S1C0=52 S1C1=52 S2C0=52 S2C1=52 S2C2=30\n");
    rig.Settle();
    // The cards lie beside the plates: none hides, backs or faces.
    EXPECT_TRUE(dynamic_cast<C7CardTableDlg*>(rig.window())->CardSprites()->IsShown(1));
    EXPECT_TRUE(rig->Seats()->HasNoKnownCards(1));
    EXPECT_FALSE(rig->SeatView().PlateHidden(1));
    EXPECT_FALSE(rig->SeatView().PlateHidden(2));
    EXPECT_FALSE(rig->SeatView().PlateHidden(5));
}

// A seat with face-up cards keeps its plate, name and chips in sight beside them and shows its
// action captions.
TEST_F(StudWindow, ASeatWithCardsShowsItsNameChipsAndCaptions)
{
    TableRig rig({{"ET", "SST"}, {"M", "8"}});
    rig.host.settings["ShowAvatars"] = "1";
    rig.Feed(7, {{"U1N", "ann"}, {"U1B", "90"}, {"U1D", "0"}, {"U1C0", "52"}, {"U1C1", "52"}, {"U1C2", "30"}});
    rig.Settle();
    const ZevozOeat& seat = *rig->Seats()->Seat(1);
    EXPECT_TRUE(seat.nameRow->IsVisible());
    EXPECT_TRUE(seat.chipsRow->IsVisible());
    EXPECT_TRUE(seat.seatPicture && seat.seatPicture->IsVisible());
    rig->SeatView().ShowSeatAction(1, "Call");
    rig->Scene()->Events().StepAll();
    EXPECT_TRUE(seat.statusLabel->IsVisible());
    EXPECT_FALSE(rig->SeatView().CaptionAllowed(99));
}
