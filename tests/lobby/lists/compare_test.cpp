// The three lobby list orders, as tables of (two rows, column, direction, expected sign), and
// one property run over generated rows: every column, both directions, must be a total order.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "lobby/lists/mtt_compare.h"
#include "lobby/lists/ring_compare.h"
#include "lobby/lists/stt_compare.h"

using namespace lobby;

namespace {

// A comparator's result matters by its sign alone. Reducing it to -1, 0 or 1 lets the tables state
// one expected value and lets a swapped pair be checked by plain negation.
int Sign(int r)
{
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

LobbyListRecord Ring(const std::string& id, const std::string& name, const std::string& type, const std::string& stakes,
                     const std::string& pot = "", const std::string& players = "0 / 9")
{
    LobbyListRecord r;
    r.tableId = TString(id);
    r.tableName = TString(name);
    r.typeText = TString(type);
    r.stakes = TString(stakes);
    r.text6 = TString(pot);
    r.players = TString(players);
    return r;
}

// The status goes to textA, the players to textU and the prize to textZ. The date text is the same
// for each row built here, so a case on the start column cannot be decided by it.
CLobbyRow Tourney(int32_t id, const std::string& name, const std::string& status, const std::string& buyIn = "$10",
                  const std::string& type = "NL", const std::string& players = "0", const std::string& prize = "")
{
    CLobbyRow r;
    r.tourneyId = id;
    r.name = TString(name);
    r.textA = TString(status);
    r.buyIn = TString(buyIn);
    r.typeText = TString(type);
    r.textU = TString(players);
    r.textZ = TString(prize);
    r.textC = TString("12/24 20:00");
    return r;
}

// An expected -1 puts a ahead of b. The flag is not a plain "ascending" switch, because its sense
// depends on the column: it puts the smallest stakes first in column 2 but turns the name order
// round in column 0.
struct RingCase {
    const char* what;
    LobbyListRecord a, b;
    int column;
    bool flag;
    int expected;
};

TEST(RingCompare, ColumnRules)
{
    // The columns are name, type, stakes, pot and players, from 0. Values are chosen so that the
    // wrong rule gives the wrong sign: pot "$9" against "$10" expects -1, since 9 is below 10,
    // where text order would put "$10" first. Table ids "9" and "10" test the same for the last
    // tie-break. With the flag off, pots run smallest first but stakes run largest first.
    const std::vector<RingCase> cases = {
        {"stakes by amount, not text", Ring("1", "A", "NL", "$0.50/$1"), Ring("2", "B", "NL", "$1/$2"), 2, true, -1},
        {"stakes default: largest first", Ring("1", "A", "NL", "$0.50/$1"), Ring("2", "B", "NL", "$1/$2"), 2, false, 1},
        {"equal stakes: NL before Lim", Ring("1", "A", "Lim", "$1/$2"), Ring("2", "B", "NL", "$1/$2"), 2, false, 1},
        {"equal stakes and type: fuller first", Ring("1", "A", "NL", "$1/$2", "", "3 / 9"),
         Ring("2", "B", "NL", "$1/$2", "", "7 / 9"), 2, false, 1},
        {"fuller first whatever the flag", Ring("1", "A", "NL", "$1/$2", "", "3 / 9"),
         Ring("2", "B", "NL", "$1/$2", "", "7 / 9"), 2, true, 1},
        {"all equal: table id", Ring("9", "A", "NL", "$1/$2"), Ring("10", "B", "NL", "$1/$2"), 2, false, -1},
        {"type: NL, PL, Lim with the flag", Ring("1", "A", "PL", "$1/$2"), Ring("2", "B", "Lim", "$1/$2"), 1, true, -1},
        {"type: turned round without it", Ring("1", "A", "PL", "$1/$2"), Ring("2", "B", "Lim", "$1/$2"), 1, false, 1},
        {"type tie: stakes with the flag", Ring("1", "A", "NL", "$5/$10"), Ring("2", "B", "NL", "$1/$2"), 1, true, 1},
        {"name: texts byte order", Ring("1", "Alpha", "NL", "$1/$2"), Ring("2", "beta", "NL", "$1/$2"), 0, false, -1},
        {"name: flag turns it", Ring("1", "Alpha", "NL", "$1/$2"), Ring("2", "beta", "NL", "$1/$2"), 0, true, 1},
        {"pot: numbers, not text", Ring("1", "A", "NL", "$1/$2", "$9"), Ring("2", "B", "NL", "$1/$2", "$10"), 3, false,
         -1},
        {"pot: common $ dropped, cents count", Ring("1", "A", "NL", "$1/$2", "$1.25"),
         Ring("2", "B", "NL", "$1/$2", "$1.2"), 3, false, 1},
        {"pot: number before text", Ring("1", "A", "NL", "$1/$2", "n/a"), Ring("2", "B", "NL", "$1/$2", "$3"), 3, false,
         1},
        {"pot: equal, then stakes largest first", Ring("1", "A", "NL", "$1/$2", "$3"),
         Ring("2", "B", "NL", "$2/$4", "$3"), 3, false, 1},
        {"players column: numbers", Ring("1", "A", "NL", "$1/$2", "", "10 / 10"),
         Ring("2", "B", "NL", "$1/$2", "", "9 / 10"), 4, false, 1},
        {"empty pot counts as zero", Ring("1", "A", "NL", "$1/$2", ""), Ring("2", "B", "NL", "$1/$2", "$1"), 3, false,
         -1},
    };
    for (const RingCase& c : cases) {
        EXPECT_EQ(Sign(CompareRingRecords(c.a, c.b, c.column, c.flag)), c.expected) << c.what;
        // The swapped pair must give the opposite sign; a comparator that favours its first
        // argument would pass the line above and fail here.
        EXPECT_EQ(Sign(CompareRingRecords(c.b, c.a, c.column, c.flag)), -c.expected) << c.what << " (swapped)";
    }
}

struct TourneyCase {
    const char* what;
    CLobbyRow a, b;
    int column;
    bool ascending;
    int expected;
};

// Taking the comparator as a parameter lets the STT and MTT tables share one loop, with the same
// check of the swapped pair.
void CheckTourneyCases(const std::vector<TourneyCase>& cases,
                       const std::function<int(const CLobbyRow&, const CLobbyRow&, int, bool)>& compare)
{
    for (const TourneyCase& c : cases) {
        EXPECT_EQ(Sign(compare(c.a, c.b, c.column, c.ascending)), c.expected) << c.what;
        EXPECT_EQ(Sign(compare(c.b, c.a, c.column, c.ascending)), -c.expected) << c.what << " (swapped)";
    }
}

TEST(SttCompare, ColumnRules)
{
    // The columns are name, type, buy-in, status, players and prize, from 0. In the buy-in column
    // the status groups keep their places in both directions and the direction turns only the
    // amounts within a group: an open $50 row stands above a finished $1 row either way. In the
    // status column the direction does move the groups, with open last when ascending. "Zeta"
    // after "alpha" shows that names ignore case, as byte order would put the capital first.
    CheckTourneyCases(
        {
            {"buy-in: open above finished ascending", Tourney(1, "A", "Finished", "$1"), Tourney(2, "B", "Open", "$50"),
             2, true, 1},
            {"buy-in: open above finished descending", Tourney(1, "A", "Finished", "$1"),
             Tourney(2, "B", "Open", "$50"), 2, false, 1},
            {"buy-in: other status between open and in progress", Tourney(1, "A", "Registering"),
             Tourney(2, "B", "In Progress"), 2, false, -1},
            {"buy-in: same status by amount", Tourney(1, "A", "Open", "$5"), Tourney(2, "B", "Open", "$10"), 2, true,
             -1},
            {"buy-in: status case does not split", Tourney(1, "A", "open", "$20"), Tourney(2, "B", "Open", "$10"), 2,
             true, 1},
            {"status ascending: open last", Tourney(1, "A", "Open"), Tourney(2, "B", "Finished"), 3, true, 1},
            {"status descending: open first", Tourney(1, "A", "Open"), Tourney(2, "B", "Finished"), 3, false, -1},
            {"status ascending: finished, in progress, other", Tourney(1, "A", "In progress"),
             Tourney(2, "B", "Seating"), 3, true, -1},
            {"same status: more players first", Tourney(1, "A", "Open", "$10", "NL", "3"),
             Tourney(2, "B", "Open", "$10", "NL", "8"), 3, true, 1},
            {"prize $5.50 below $10", Tourney(1, "A", "Open", "$1", "NL", "0", "$5.50"),
             Tourney(2, "B", "Open", "$1", "NL", "0", "$10"), 5, true, -1},
            {"prize descending", Tourney(1, "A", "Open", "$1", "NL", "0", "$5.50"),
             Tourney(2, "B", "Open", "$1", "NL", "0", "$10"), 5, false, 1},
            {"players as numbers", Tourney(1, "A", "Open", "$1", "NL", "10"), Tourney(2, "B", "Open", "$1", "NL", "9"),
             4, true, 1},
            {"type: NL before Lim", Tourney(1, "A", "Open", "$1", "Lim"), Tourney(2, "B", "Open", "$1", "NL"), 1, true,
             1},
            {"type tie: buy-in", Tourney(1, "A", "Open", "$20", "NL"), Tourney(2, "B", "Open", "$10", "NL"), 1, true,
             1},
            {"name", Tourney(1, "Zeta", "Open"), Tourney(2, "alpha", "Open"), 0, true, 1},
            {"equal rows: tourney id", Tourney(4, "A", "Open"), Tourney(3, "A", "Open"), 0, true, 1},
        },
        CompareSttRows);
}

TEST(MttCompare, ColumnRules)
{
    // Column 2 ranks open, in progress, finished, canceled, and then goes by tourney id among open
    // rows. The first case has two open statuses and ids 7 and 3, so the result is 1; the second
    // has ids 1 and 9 but still gives 1, because the status outranks the id. Unlike the STT buy-in
    // column, descending here reverses the whole order, groups included.
    CheckTourneyCases(
        {
            {"open first by id", Tourney(7, "A", "Registering"), Tourney(3, "B", "Announced"), 2, true, 1},
            {"open above finished", Tourney(1, "A", "Finished"), Tourney(9, "B", "Registering"), 2, true, 1},
            {"descending: exact reverse", Tourney(1, "A", "Finished"), Tourney(9, "B", "Registering"), 2, false, -1},
            {"in progress before finished", Tourney(1, "A", "Finished"), Tourney(2, "B", "In Progress"), 2, true, 1},
            {"finished before canceled", Tourney(1, "A", "Canceled"), Tourney(2, "B", "Finished"), 2, true, 1},
            {"Cancelled is open for the sort", Tourney(5, "A", "Cancelled"), Tourney(6, "B", "Canceled"), 2, true, -1},
            {"Starting now is open", Tourney(5, "A", "Starting now"), Tourney(6, "B", "In progress"), 2, true, -1},
            {"start date by id, not the text", Tourney(2, "A", "Open"), Tourney(10, "B", "Open"), 1, true, -1},
            {"buy-in $5.50 below $10", Tourney(1, "A", "Open", "$10"), Tourney(2, "B", "Open", "$5.50"), 4, true, 1},
            {"type", Tourney(1, "A", "Open", "$1", "PL"), Tourney(2, "B", "Open", "$1", "NL"), 3, true, 1},
            {"players", Tourney(1, "A", "Open", "$1", "NL", "12"), Tourney(2, "B", "Open", "$1", "NL", "100"), 5, true,
             -1},
        },
        CompareMttRows);
}

// Rows from small pools of texts, so that ties, mixed numbers and texts, odd cases and
// blanks meet often.
template <class Pick>
std::string Any(std::mt19937& rng, const Pick& pool)
{
    // The distribution includes both ends, hence the - 1. The pool must not be empty, or the upper
    // bound would wrap round to the largest size_t.
    return pool[std::uniform_int_distribution<size_t>(0, std::size(pool) - 1)(rng)];
}

// These texts are near neighbours: the same number written in several ways, with and without "$"
// or a blank, and texts that only begin like a number. 9 comes before 10 as numbers but after it
// as texts, so an order that picks the rule pair by pair can run in a circle. A new parsing rule
// in a comparator deserves an entry here.
const char* const kTexts[] = {"",    "0",     "00", "0x",  "5",  " 5", " x",  "9",   "10",  " 10",   "$5",
                              "$10", "$0.50", "-5", "-50", "-0", ".5", "abc", "Abc", "n/a", "1,200", "$1,200"};
// "HL" and the blank are outside the NL, PL, Lim ranking, and "nl" differs from "NL" in case
// alone, so unranked types need a fixed place too.
const char* const kTypes[] = {"NL", "nl", "PL", "Lim", "HL", ""};
// Besides proper pairs there are stakes without a "$", without a number and without a "/", which
// must still fall into one consistent order.
const char* const kStakes[] = {"$1/$2", "$0.50/$1", "$1/$3", "100/200", "Freeroll", "", "$2 + $0.20"};
const char* const kStatuses[] = {"Open",     "open",      "Finished", "In progress", "In Progress",
                                 "Canceled", "Cancelled", "Starting", "Seating",     ""};

// A total order over the rows: antisymmetric, transitive, and ties only between rows of the
// same id. Sorting by it must also give one order whatever order the rows came in.
template <class Row, class Compare>
void CheckTotalOrder(const std::vector<Row>& rows, const Compare& compare, const std::string& what)
{
    const size_t n = rows.size();
    std::vector<std::vector<int>> r(n, std::vector<int>(n));
    // The signs are worked out once and kept. For 60 rows that is 3,600 comparisons, while the
    // loops below look at 216,000 triples and only read the table.
    for (size_t i = 0; i < n; ++i)
        for (size_t j = 0; j < n; ++j)
            r[i][j] = Sign(compare(rows[i], rows[j]));
    for (size_t i = 0; i < n; ++i) {
        // An ASSERT leaves just this function, so the caller goes on to the next column and one
        // broken column does not hide another.
        ASSERT_EQ(r[i][i], 0) << what;
        for (size_t j = 0; j < n; ++j) {
            ASSERT_EQ(r[i][j], -r[j][i]) << what << " rows " << i << ", " << j;
            if (i != j) {
                // The rows passed in have distinct ids, so a tie between two of them means the
                // comparator does not fall back to the id at the end.
                ASSERT_NE(r[i][j], 0) << what << " rows " << i << ", " << j;
            }
            for (size_t k = 0; k < n; ++k) {
                // Checking the "less than" chains is enough: the check on swapped pairs above
                // makes the "greater than" chains their mirror image.
                if (r[i][j] < 0 && r[j][k] < 0) {
                    ASSERT_LT(r[i][k], 0) << what << " rows " << i << ", " << j << ", " << k;
                }
            }
        }
    }
}

TEST(ListCompare, EveryColumnIsATotalOrderOverGeneratedRows)
{
    // A fixed seed gives the same rows on each run of one build, so a failure can be repeated.
    // Another compiler or standard library may draw other rows, because the distribution's method
    // and the order in which the arguments below are evaluated are left open by the language.
    std::mt19937 rng(28);
    std::vector<LobbyListRecord> ring;
    std::vector<CLobbyRow> tourneys;
    for (int i = 0; i < 60; ++i) {
        // The ids run from 1000 down to 587 without a repeat, as the tie check needs. Passing from
        // 1000 to 993 also crosses a change in length, where text order and number order disagree.
        ring.push_back(Ring(std::to_string(1000 - i * 7), Any(rng, kTexts), Any(rng, kTypes), Any(rng, kStakes),
                            Any(rng, kTexts), Any(rng, kTexts)));
        // The ids run 1, 4, 7 up to 178, again without a repeat.
        CLobbyRow t = Tourney(i * 3 + 1, Any(rng, kTexts), Any(rng, kStatuses), Any(rng, kTexts), Any(rng, kTypes),
                              Any(rng, kTexts), Any(rng, kTexts));
        // Replaces the fixed date, so that rows also differ, or are blank, in the start text.
        t.textC = TString(Any(rng, kStatuses));
        tourneys.push_back(t);
    }
    for (bool flag : {false, true}) {
        for (int c = 0; c < kRingColumns; ++c)
            CheckTotalOrder(
                ring, [&](const auto& a, const auto& b) { return CompareRingRecords(a, b, c, flag); },
                "ring column " + std::to_string(c));
        // The STT and MTT orders are run over the same rows, so a text added to a pool tests both
        // comparators.
        for (int c = 0; c < kSttColumns; ++c)
            CheckTotalOrder(
                tourneys, [&](const auto& a, const auto& b) { return CompareSttRows(a, b, c, flag); },
                "stt column " + std::to_string(c));
        for (int c = 0; c < kMttColumns; ++c)
            CheckTotalOrder(
                tourneys, [&](const auto& a, const auto& b) { return CompareMttRows(a, b, c, flag); },
                "mtt column " + std::to_string(c));
    }
}

} // namespace
