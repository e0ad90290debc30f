#include "games/omaha/omaha_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "protocol/message_field.h"
#include "table/model/game_dispatch.h"
#include "games/common/hi_lo_marks.h"
#include "protocol/message_lines.h"
#include "table/model/seat_layouts.h"

namespace {

using omaha::OmahaModel;
using omaha::SeatDraw;
using Strings = std::vector<std::string>;

CQZMessage Message(const char* line)
{
    const MessageLines lines = ParseMessageLines(line);
    EXPECT_EQ(lines.messages.size(), 1u) << line;
    return lines.messages.empty() ? CQZMessage() : lines.messages.front();
}

std::string Describe(const SeatDraw& d)
{
    static const char* const kKinds[] = {"down", "up", "faces", "backs", "none"};
    std::string text = std::string(kKinds[int(d.kind)]) + " " + std::to_string(d.seat);
    if (d.kind == SeatDraw::Kind::kDealUp || d.kind == SeatDraw::Kind::kFaces)
        for (int32_t code : d.codes)
            text += " " + std::to_string(code);
    if (d.ownHandLine)
        text += " own";
    if (d.reportMissing)
        text += " report";
    return text;
}

// Routes the card messages as the Omaha window does and keeps what it would draw.
struct Table {
    explicit Table(int32_t kind, int32_t own = -1) : seats(kind), model(seats), own(own) {}

    void Feed(const CQZMessage& m)
    {
        SeatDraw draw{};
        switch (m.Type()) {
        case 12: model.OnSeatCards(m); break;
        case 18: model.MarkHandCards(m, own); break;
        case 155:
            for (const SeatDraw& d : model.OnPocketCards(m, false, own))
                drawn.push_back(Describe(d));
            break;
        case 19: {
            int32_t seat = -1;
            if (ReadInt<int32_t>(m, "X", 0, seats.SeatCount() - 1, seat))
                model.MuckSeat(seat);
            break;
        }
        case 20:
            if (model.OnShowSeatCards(m, draw))
                drawn.push_back(Describe(draw));
            break;
        case 24:
            for (int32_t seat : gamedispatch::SeatsWithCards(m, seats.SeatCount()))
                if (model.LoadSeatCards(m, gamedispatch::SeatCardPrefix(seat), seat, draw))
                    drawn.push_back(Describe(draw));
            break;
        default: break;
        }
    }
    void Play(const char* text)
    {
        const MessageLines lines = ParseMessageLines(text);
        ASSERT_TRUE(lines.badLines.empty());
        for (const CQZMessage& m : lines.messages)
            Feed(m);
    }
    void PlayFile(const char* code)
    {
        MessageLines lines;
        ASSERT_TRUE(ReadMessageFile(std::string(FP_SOURCE_DIR) + "/server/room/hands/" + code + ".txt", lines));
        ASSERT_TRUE(lines.badLines.empty());
        for (const CQZMessage& m : lines.messages)
            Feed(m);
    }
    std::vector<int32_t> Cards(int32_t seat) const
    {
        const auto& c = seats.Seat(seat)->cards;
        return {c[0], c[1], c[2], c[3]};
    }

    CFourCardTable seats;
    OmahaModel model;
    int32_t own;
    std::vector<std::string> drawn;
};

constexpr int32_t kBoth = hilo::kMarkBoth, kHigh = hilo::kMarkHigh, kLow = hilo::kMarkLow, kNone = hilo::kNoMark;

TEST(OmahaModel, HandMarksByHoleCardIndex)
{
    struct Case {
        const char* fields;
        omaha::Marks marks;
    };
    const Case cases[] = {
        {"L0=2 H0=2 H1=4", {kNone, kNone, kBoth, kNone}}, // an index beyond the four is skipped
        {"L0=2", {kNone, kNone, kLow, kNone}},
        {"H0=0 H1=3 L0=1 L1=3", {kHigh, kLow, kNone, kBoth}},
        {"H0=x L1=-1", {kNone, kNone, kNone, kNone}}, // neither a garbled nor a negative index marks
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        Table t(7, 4);
        const CQZMessage m = Message((std::string("18 t ") + c.fields).c_str());
        EXPECT_TRUE(t.model.MarkHandCards(m, 4));
        EXPECT_EQ(t.model.MarksOf(4), c.marks);
    }
    // Without an own seat nothing is marked, and nothing outside the seats is written.
    Table watching(8); // six seats
    EXPECT_FALSE(watching.model.MarkHandCards(Message("18 t H0=1"), -1));
    EXPECT_FALSE(watching.model.MarkHandCards(Message("18 t H0=1"), 6));
}

TEST(OmahaModel, BestHandTextByTableKind)
{
    struct Case {
        int32_t kind;
        const char* high;
        const char* low;
        const char* text;
    };
    const Case cases[] = {
        {7, "Two Pair, Kings and Fives", "", "High hand:\nTwo Pair, Kings and Fives"},
        {9, "Flush", "8-6-4-2-A", "High hand:\nFlush\nLow hand: 8-6-4-2-A"},
        {4, "Flush", "8-6-4-2-A", "Your best hand:\nFlush\nLow hand: 8-6-4-2-A"},
        {4, "", "", ""},
    };
    for (const Case& c : cases) {
        Table t(c.kind);
        EXPECT_EQ(ToStd(t.model.SetBestHandText(TString(c.high), TString(c.low))), c.text) << c.kind;
        EXPECT_EQ(ToStd(t.model.BestHandText()), c.text);
    }
}

TEST(OmahaModel, RecordedHiLoHand)
{
    // The person at seat 4 folds before the flop; seats 1 and 3 show down.
    Table t(7, 4);
    t.PlayFile("LST");
    ASSERT_GE(t.drawn.size(), 5u);
    EXPECT_EQ(Strings(t.drawn.begin(), t.drawn.begin() + 5),
              (Strings{"down 0", "down 1", "down 2", "down 3", "up 4 1 33 48 26 own"}));
    EXPECT_EQ(Strings(t.drawn.end() - 2, t.drawn.end()), (Strings{"faces 1 19 51 42 6", "faces 3 23 38 31 37"}));
    EXPECT_EQ(t.Cards(3), (std::vector<int32_t>{23, 38, 31, 37}));
    EXPECT_EQ(t.Cards(4), (std::vector<int32_t>{-1, -1, -1, -1}));

    Table pot(4, 4);
    pot.PlayFile("OPL");
    EXPECT_EQ(pot.drawn.back(), "faces 3 18 41 7 38");
}

TEST(OmahaModel, CardsStoredAndShown)
{
    Table t(8, 2); // six seats
    // Type 12 outside the seats is ignored; inside, the present codes are stored.
    t.Play("12 t X=6 C0=1 C1=2 C2=3 C3=4\n"
           "12 t X=2 C0=1 C1=2 C3=4 L0=3\n");
    EXPECT_EQ(t.Cards(2), (std::vector<int32_t>{1, 2, -1, 4}));
    EXPECT_EQ(t.model.MarksOf(2), (omaha::Marks{kNone, kNone, kNone, kLow}));
    // 155 fills only seats without a known card, even a key at a time; a face-up deal of the
    // own seat drops its marks.
    t.Play("155 t S0C0=52 S0C1=52 S0C2=52 S0C3=52 S1C0=9 S1C2=10 S2C0=11\n");
    EXPECT_EQ(t.Cards(1), (std::vector<int32_t>{9, -1, 10, -1}));
    EXPECT_EQ(t.drawn, (Strings{"down 0"}));
    // Shown with a card missing: drawn as far as it goes and reported; "X" outside is ignored.
    t.Play("20 t X=2\n20 t X=9\n");
    EXPECT_EQ(t.drawn.back(), "faces 2 1 2 -1 4 report");
    EXPECT_EQ(t.drawn.size(), 2u);
    // Type 24: 53 no cards, 52 backs, a face without its last key reported.
    t.Play("24 t SEAT0CARD0=53 SEAT1CARD0=52 SEAT3CARD0=5 SEAT3CARD1=6 SEAT3CARD2=7\n");
    EXPECT_EQ(Strings(t.drawn.end() - 3, t.drawn.end()), (Strings{"none 0", "backs 1", "faces 3 5 6 7 -1 report"}));

    Table own(7, 0);
    own.Play("18 t H0=1\n155 t S0C0=1 S0C1=2 S0C2=3 S0C3=4\n");
    EXPECT_EQ(own.drawn, (Strings{"up 0 1 2 3 4 own"}));
    EXPECT_EQ(own.model.MarksOf(0), (omaha::Marks{kNone, kNone, kNone, kNone}));
}

} // namespace
