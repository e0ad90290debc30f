/*
 * Checks the stud hand model, its button captions and its seat label places by plain calls,
 * without a window. Message text is parsed into messages and handed to the model, which keeps its
 * cards in the seat table it was built on; the tests then read back places, marks and the hand
 * line. Because table and model share those cards, the table is built first and must outlive the
 * model. The caption and label tests need neither and compare results with fixed rows of values.
 */
#include "games/stud/stud_model.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "protocol/message_field.h"
#include "table/model/game_dispatch.h"
#include "games/common/hi_lo_marks.h"
#include "games/stud/stud_captions.h"
#include "games/stud/stud_seat_labels.h"
#include "protocol/message_lines.h"
#include "table/model/seat_layouts.h"

namespace {

using stud::StudModel;
using Places = stud::Places;

// Feeds the model message types 12, 19 and 155 in the order of the text and skips the others. If
// dealt is given, each street deal is added as a line such as "3 own: 0 1 2": the seat, whether it
// is the own one, and the places that fly.
void Play(StudModel& model, int32_t own, const std::string& text, std::vector<std::string>* dealt = nullptr)
{
    const MessageLines lines = ParseMessageLines(text);
    ASSERT_TRUE(lines.badLines.empty());
    for (const CQZMessage& m : lines.messages) {
        int32_t seat = -1;
        if (m.Type() == 12)
            model.OnSeatCards(m, seat);
        // The range check keeps a seat number outside the table, or a missing "X", from reaching
        // MuckSeat.
        if (m.Type() == 19 && ReadInt<int32_t>(m, "X", 0, model.SeatCount() - 1, seat))
            model.MuckSeat(seat);
        // OnPocketCards runs even when dealt is null, because the call itself changes the model;
        // only the text lines are left out.
        if (m.Type() == 155)
            for (const stud::StreetDeal& d : model.OnPocketCards(m, own))
                if (dealt) {
                    std::string line = std::to_string(d.seat) + (d.own ? " own:" : ":");
                    for (int32_t k : d.places)
                        line += " " + std::to_string(k);
                    dealt->push_back(line);
                }
    }
}

TEST(StudModel, PlacesThatFly)
{
    struct Case {
        Places places;
        std::vector<int32_t> fly;
    };
    // In these rows -1 is an empty place and 52 a back. With places 0 to 2 filled all three fly;
    // with 0 to 3 filled only place 3 does, as the others already lie on the table.
    const Case cases[] = {
        {{13, 52, 52, -1, -1, -1, -1}, {0, 1, 2}},   {{52, 52, 13, 20, -1, -1, -1}, {3}},
        {{52, 52, 13, 20, 30, 31, -1}, {5}},         {{52, 52, 13, 20, 30, 31, 52}, {6}},
        {{52, 52, 13, -1, 7, -1, -1}, {0, 1, 2, 4}}, // a dealt card after a gap flies too
        {{-1, 52, 52, -1, -1, -1, -1}, {1, 2}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(stud::PlacesToDeal(c.places), c.fly) << c.places[0] << " " << c.places[3];
}

TEST(StudModel, RecordedHiLoHandDealsStreetByStreet)
{
    CSevenCardTable seats(16);
    StudModel model(seats);
    std::ifstream in(std::string(FP_SOURCE_DIR) + "/server/room/hands/THL.txt");
    std::string hand, line;
    while (std::getline(in, line))
        if (line.rfind("155 ", 0) == 0 || line.rfind("12 ", 0) == 0 || line.rfind("19 ", 0) == 0)
            hand += line + "\n";
    std::vector<std::string> dealt;
    Play(model, 3, hand, &dealt);
    // Third street flies every card, the later streets the newest; the own seat's cards come
    // with its own message before each street.
    EXPECT_EQ(dealt,
              (std::vector<std::string>{"0: 0 1 2", "1: 0 1 2", "2: 0 1 2", "3 own: 0 1 2", "1: 3", "2: 3", "3 own: 3",
                                        "1: 4", "2: 4", "3 own: 4", "1: 5", "2: 5", "1: 6", "2: 6"}));
    // Seat 1 ends with seven cards: places 0, 1 and 6 are backs, and the four between them are
    // open.
    EXPECT_EQ(model.HandLineCards(1), " -- -- Ad 4c Jc Qh -- ");
    EXPECT_EQ(model.MarksOf(3)[4], hilo::kMarkHigh);
}

TEST(StudModel, OwnSeatNeverTakesPocketCardsAndMarksNeedAKey)
{
    CSevenCardTable seats(13);
    StudModel model(seats);
    // The first message fills the own places 0 to 2, and the deal's codes 40 to 42 for that seat
    // are dropped while seat 1 takes its cards. "C3" then adds place 3 without touching the
    // others, and the message for seat 8 changes neither hand.
    Play(model, 2,
         "12 t X=2 C0=1 C1=2 C2=3 H0=1 H2=1 L2=1 L1=1\n"
         "155 t S2C0=40 S2C1=41 S2C2=42 S1C0=52 S1C1=52 S1C2=9\n"
         "12 t X=2 C3=4\n"
         "12 t X=8 C0=5\n");
    EXPECT_EQ(model.PlacesOf(2), (Places{1, 2, 3, 4, -1, -1, -1}));
    EXPECT_EQ(model.PlacesOf(1), (Places{52, 52, 9, -1, -1, -1, -1}));
    // The marks of the first message stay: the second names no place.
    EXPECT_EQ(model.MarksOf(2), (stud::Marks{hilo::kMarkHigh, hilo::kMarkLow, hilo::kMarkBoth, -1, -1, -1, -1}));
    model.ClearMarks();
    EXPECT_EQ(model.MarksOf(2)[0], hilo::kNoMark);
}

TEST(StudModel, HandLineShowsBacksAndStopsAtTheFirstEmptyPlace)
{
    CSevenCardTable seats(13);
    StudModel model(seats);
    // Written straight into the table, which the model reads. Code 12 prints as "Ac"; the -1 at
    // place 3 ends the line, so the 51 behind it is not printed.
    seats.Seat(0)->cards = {52, 52, 12, -1, 51, -1, -1};
    EXPECT_EQ(model.HandLineCards(0), " -- -- Ac ");
    EXPECT_EQ(model.HandLineCards(9), " ");
}

TEST(StudCaptions, KeysByRowFromTheTop)
{
    struct Case {
        std::vector<std::string> captions;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {{"Fold", "Call 2", "Raise 4", "Raise 8"}, {"Fold (F1)", "Call 2 (F4)", "Raise 4 (F3)", "Raise 8 (F5)"}},
        {{"Bring In 0.50", "Bring In 1", "Complete 1"}, {"Bring In 0.50 (F2)", "Bring In 1 (F3)", "Complete 1"}},
        {{"Check/Call", "Call Any", "Waiting list", "Post Ante"},
         {"Check/Call (F2)", "Call Any", "Waiting list (F1)", "Post Ante (F1)"}},
        {{"Bet 1", "Bet 2", "Raise 1", "Raise 2"}, {"Bet 1 (F3)", "Bet 2 (F5)", "Raise 1 (F3)", "Raise 2 (F5)"}},
    };
    for (const Case& c : cases) {
        // The captions object remembers the rows it was given, so each case needs a new one. A
        // first raise gets F3 and a second F5, and bets are counted apart from raises: "Bet 1" and
        // "Raise 1" both show F3.
        stud::ActionCaptions captions;
        std::vector<std::string> shown;
        for (size_t i = 0; i < c.captions.size(); ++i)
            shown.push_back(captions.Caption(int32_t(i), c.captions[i]));
        EXPECT_EQ(shown, c.shown);
    }
    stud::ActionCaptions keys;
    keys.Caption(0, "Fold");
    keys.Caption(1, "Raise 2");
    keys.Caption(2, "Raise 4");
    keys.Caption(3, "Raise 6");
    EXPECT_EQ(keys.Caption(3, "Raise 6"), "Raise 6"); // a third and later raise keeps its text
    // A key leads back to the row whose caption carries it: F1 to "Fold" in row 0, F3 and F5 to
    // the first two raises. No row has F4, so the answer is -1.
    EXPECT_EQ(keys.ButtonOfKey(1), 0);
    EXPECT_EQ(keys.ButtonOfKey(3), 1);
    EXPECT_EQ(keys.ButtonOfKey(5), 2);
    EXPECT_EQ(keys.ButtonOfKey(4), -1);
}

TEST(StudSeatLabels, PlacesByScreenPosition)
{
    // At position 2 the note goes right of the labels, 100 + 91 = 191; at position 6 it goes left,
    // 100 - 15 = 85. The chair without cards uses another offset, 10 + 85 = 95.
    const stud::SeatLabelPlaces two = stud::LabelsWithCards({100, 50}, 2, true);
    EXPECT_EQ(two.align, 2);
    EXPECT_EQ(two.note.x, 191);
    EXPECT_EQ(two.amount.top, 65);
    EXPECT_EQ(two.name.right, 186);
    const stud::SeatLabelPlaces six = stud::LabelsWithCards({100, 50}, 6, true);
    EXPECT_EQ(six.align, 0);
    EXPECT_EQ(six.note.x, 85);
    EXPECT_EQ(stud::LabelsWithCards({100, 50}, 6, false).align, -1);
    const stud::SeatLabelPlaces empty = stud::LabelsWithoutCards({10, 20}, 3);
    EXPECT_EQ(empty.align, 1);
    EXPECT_EQ(empty.note.x, 95);
    EXPECT_EQ(empty.name.bottom, 35);
}

} // namespace
