/*
 * Checks how table messages become the text of a hand history. Messages are parsed and recorded
 * one at a time; a new hand number closes the open hand and starts the next, and the closed hand
 * is passed to a callback that collects it. A seat model supplies names, chips and cards for the
 * start and the showdown. Lines are escaped for HTML, while the key that identifies a hand is
 * plain text with tabs between its fields.
 */
#include "table/model/hand_history_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "protocol/message_lines.h"
#include "table/model/seat_layouts.h"

namespace {

using Lines = std::vector<std::string>;

// The clock always returns the same text, so whole lines can be compared. The callback holds this,
// so a Recorder has to stay where it was built.
struct Recorder {
    explicit Recorder(HandTable table)
        : history(
              std::move(table), [] { return std::string("Jan 5 13:04:09"); },
              [this](HandHistoryLines::ClosedHand hand) { closed.push_back(std::move(hand)); })
    {}

    void Play(const char* text, const CTable* seats)
    {
        const MessageLines lines = ParseMessageLines(text);
        ASSERT_TRUE(lines.badLines.empty());
        // The lambda dereferences the seat model, so the tests that pass null depend on Record not
        // calling it in that case. It asks for two cards per seat.
        const auto seatLine = [&](int32_t seat, std::string& line) {
            return history.SeatCardsLine(*seats, seat, 2, line);
        };
        for (const CQZMessage& m : lines.messages)
            history.Record(m, seats, seatLine);
    }

    HandHistoryLines history;
    std::vector<HandHistoryLines::ClosedHand> closed;
};

// The name contains characters that HTML must escape, so each header shows whether that was done.
HandTable Table(int32_t type, const char* code = "HNL")
{
    return HandTable{"Local <Hold'em>", type, code, "$1/$2"};
}

// A failed ASSERT leaves only this helper, not the test that called it. Cards that are not given
// stay unknown.
void Sit(CTable& table, int32_t seat, const char* name, const char* chips, int32_t c0 = kNoCard, int32_t c1 = kNoCard)
{
    ZevozOeat* s = table.Seat(seat);
    ASSERT_NE(s, nullptr);
    s->occupant = 3;
    s->name = name;
    s->chipsText = chips;
    s->cards[0] = c0;
    s->cards[1] = c1;
}

TEST(HandHistoryLines, AHandFromItsStartToTheNext)
{
    CHoldemTable seats(2); // six seats
    Sit(seats, 0, "alice", "100.00", 12, 40);
    Sit(seats, 2, "<img src=x>", "55", 0, 1);
    Sit(seats, 3, "carol", "20", kNoCard, 7); // one card: no line at the showdown
    Sit(seats, 4, "", "9"); // no name: no seat line
    Sit(seats, 5, "dave", "9");
    // Emptied after it was filled, so the name and chips are still there: occupancy alone must
    // keep this seat out of the history.
    seats.Seat(5)->occupant = kEmptySeat;

    Recorder r(Table(0));
    // Text before the first hand number is dropped, and so is the _D text that comes with it. The
    // _D text beside 1002 still belongs to 1001 and becomes its last line before it closes. The
    // two "30" messages without an N leave no line.
    r.Play(R"(
3 t N=early M="before any hand"
0 t H=1001 _D="not yet open"
3 t N="<img src=x>" M="hi <b>all</b>\tnow"
47 t _D="Dealer: cards dealt & shuffled"
30 t N=alice M="Raise"
30 t M="Seat R: 5"
30 t M="N: bob"
48 t M="Showdown!"
0 t H=1002 _D="last line of 1001"
)",
           &seats);

    ASSERT_EQ(r.closed.size(), 1u);
    EXPECT_EQ(r.closed[0].key, "[Jan 5 13:04:09]\tLocal <Hold'em>\t1001\t$1/$2");
    EXPECT_EQ(r.closed[0].handId, "1001");
    // Card numbers run through thirteen ranks from the two up, suit by suit in the order c, d, h,
    // s. So 12 is Ac, and 40 = 3 * 13 + 1 is 3s.
    const Lines expected = {
        "<center>Real Money Ring Game</center>",
        "<b>Table Name</b>\t<b>Hand ID</b>\t<b>Game</b>\t<b>Stakes</b>",
        "Local &lt;Hold&#39;em&gt;\t1001\tHoldem No Limit\t$1/$2",
        "[Jan 5 13:04:09] : Hand Start.",
        "[Jan 5 13:04:09] : Seat 1 : alice has $100.00",
        "[Jan 5 13:04:09] : Seat 3 : &lt;img src=x&gt; has $55",
        "[Jan 5 13:04:09] : Seat 4 : carol has $20",
        "[Jan 5 13:04:09] : &lt;img src=x&gt; : hi &lt;b&gt;all&lt;/b&gt;&#9;now",
        "[Jan 5 13:04:09] : Dealer: cards dealt &amp; shuffled",
        "[Jan 5 13:04:09] : alice : Raise",
        "[Jan 5 13:04:09] : Showdown!",
        "[Jan 5 13:04:09] : Seat 1 : alice has Ac 3s",
        "[Jan 5 13:04:09] : Seat 3 : &lt;img src=x&gt; has 2c 3c",
        "[Jan 5 13:04:09] : last line of 1001",
    };
    EXPECT_EQ(*r.closed[0].lines, expected);

    ASSERT_TRUE(r.history.IsOpen());
    EXPECT_EQ(r.history.HandId(), "1002");
    EXPECT_EQ(r.history.CurrentLines()->size(), 7u) << "header, start and the three seat lines";
    r.history.LogDisconnected();
    EXPECT_EQ(r.history.CurrentLines()->back(),
              "[Jan 5 13:04:09] : <b>*** You were disconnected from the server ***</b>");

    // Closing mid-hand hands the hand over once.
    r.history.Close();
    r.history.Close();
    ASSERT_EQ(r.closed.size(), 2u);
    EXPECT_EQ(r.closed[1].handId, "1002");
    EXPECT_FALSE(r.history.IsOpen());
    EXPECT_EQ(r.history.CurrentLines(), nullptr);
}

TEST(HandHistoryLines, HeaderByTableTypeAndGame)
{
    // The first letter of the code selects the game and the last two the betting limit; a code
    // that is not recognised is printed as it came, escaped. Type 1 has a space in place of the
    // dollar sign, hence the two spaces in "has  5".
    const struct {
        int32_t type;
        const char* code;
        const char* typeLine;
        const char* game;
        const char* seatLine;
    } cases[] = {
        {0, "HNL", "<center>Real Money Ring Game</center>", "Holdem No Limit", "bob has $5"},
        {1, "OPL", "<center>Play Money Ring Game</center>", "Omaha Pot Limit", "bob has  5"},
        {2, "LST", "<center>Multi-Table Tournament</center>", "Omaha Hi/Lo Limit", "bob has $5"},
        {3, "BHL", "<center>Single-Table Tournament</center>", "Badugi Half Pot Limit", "bob has $5"},
        {7, "SST", "<center>UNKNOWN TABLE TYPE</center>", "7 Card Stud Limit", "bob has $5"},
        {1, "THL", "<center>Play Money Ring Game</center>", "7 Card Stud Hi/Lo Half Pot Limit", "bob has  5"},
        {1, "<x>", "<center>Play Money Ring Game</center>", "&lt;x&gt;", "bob has  5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        CHoldemTable seats(3);
        Sit(seats, 1, "bob", "5");
        Recorder r(Table(c.type, c.code));
        r.Play("0 t H=7", &seats);
        const Lines& lines = *r.history.CurrentLines();
        // Three header lines, the start line and one seat.
        ASSERT_EQ(lines.size(), 5u);
        EXPECT_EQ(lines[0], c.typeLine);
        EXPECT_EQ(lines[2], std::string("Local &lt;Hold&#39;em&gt;\t7\t") + c.game + "\t$1/$2");
        EXPECT_EQ(lines[4], std::string("[Jan 5 13:04:09] : Seat 2 : ") + c.seatLine);
    }
}

TEST(HandHistoryLines, NothingIsRecordedWithoutAnOpenHand)
{
    Recorder r(Table(0));
    r.Play("30 t N=bob M=Raise\n48 t M=Showdown!\n47 t _D=x", nullptr);
    r.history.AddLine("line");
    r.history.LogDisconnected();
    r.history.Close();
    EXPECT_FALSE(r.history.IsOpen());
    EXPECT_TRUE(r.closed.empty());

    // Without a seat model a hand still opens, with no seat lines and none at the showdown.
    r.Play("0 t H=9\n48 t M=Showdown!", nullptr);
    ASSERT_TRUE(r.history.IsOpen());
    // Three header lines, the hand start and the showdown text itself.
    EXPECT_EQ(r.history.CurrentLines()->size(), 5u);
}

TEST(HandHistoryLines, TheKeyKeepsItsFourFieldsWhateverTheServerSends)
{
    Recorder r(HandTable{"a\tb\r\nc", 0, "HNL", "1/2\t"});
    // The doubled backslash reaches the parser as an escape, which it turns into a real tab inside
    // the hand number.
    r.Play("0 t H=\"7\\t8\"", nullptr);
    r.history.Close();
    ASSERT_EQ(r.closed.size(), 1u);
    // A tab, a carriage return or a line feed each becomes one space, so "\r\n" leaves two.
    // Otherwise the name would add fields to a key split at tabs. The hand id keeps its tab, and
    // the lines write these characters as HTML codes instead.
    EXPECT_EQ(r.closed[0].key, "[Jan 5 13:04:09]\ta b  c\t7 8\t1/2 ");
    EXPECT_EQ(r.closed[0].handId, "7\t8");
    EXPECT_EQ((*r.closed[0].lines)[2], "a&#9;b&#13;&#10;c\t7&#9;8\tHoldem No Limit\t1/2&#9;");
}

TEST(HandHistoryLines, SeatCardsLineChecksTheSeatAndItsCards)
{
    CFourCardTable seats(5); // six seats
    // Card 51 is As, the last of the deck, and 13 is 2d, the first of the second suit.
    Sit(seats, 1, "o'neil", "5", 51, 13);
    seats.Seat(1)->cards[2] = 38;
    seats.Seat(1)->cards[3] = 50;
    // 52 is one past the last real card and has no name to print.
    Sit(seats, 2, "x", "5", 52, 52);
    Recorder r(Table(0, "OPL"));

    std::string line = "kept";
    EXPECT_TRUE(r.history.SeatCardsLine(seats, 1, 4, line));
    EXPECT_EQ(line, "[Jan 5 13:04:09] : Seat 2 : o&#39;neil has As 2d Ah Ks");
    // Set again so that the refusals below can be seen to leave the caller's text alone. Seats 6
    // and 7 lie just past the six of this table.
    line = "kept";
    for (int32_t seat : {-1, 6, 7, 99})
        EXPECT_FALSE(r.history.SeatCardsLine(seats, seat, 2, line)) << seat;
    EXPECT_FALSE(r.history.SeatCardsLine(seats, 2, 2, line)) << "face-down cards have no names";
    EXPECT_FALSE(r.history.SeatCardsLine(seats, 1, 5, line)) << "a fifth card is not known";
    EXPECT_FALSE(r.history.SeatCardsLine(seats, 1, 0, line));
    EXPECT_EQ(line, "kept");
}

} // namespace
