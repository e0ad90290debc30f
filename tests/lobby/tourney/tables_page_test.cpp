// The tables page's tourney details: the STT side panel, the start time and the MTT text.
#include <gtest/gtest.h>

#include "lobby/tourney/mtt_info.h"
#include "lobby/tourney/start_time.h"
#include "lobby/tourney/stt_details.h"
#include "protocol/message.h"

namespace {

// Writes the five fields of one row, with the row number as prefix: row 3 gets 3I=103, then 3N,
// 3P, 3B and 3Z. A place of -1 means still playing, and a prize of -1 means none.
void Player(CQZMessage& m, int i, const std::string& name, const char* place, const char* chips, const char* prize)
{
    const std::string n = std::to_string(i);
    m.Set(TString((n + "I").c_str()), TString(std::to_string(100 + i).c_str()));
    m.Set(TString((n + "N").c_str()), TString(name.c_str()));
    m.Set(TString((n + "P").c_str()), place);
    m.Set(TString((n + "B").c_str()), chips);
    m.Set(TString((n + "Z").c_str()), prize);
}

} // namespace

TEST(SttDetails, PlayersInAndPlacedStayApartNineRowsEach)
{
    CQZMessage m(196);
    // Counts all rows, 30 still in and 3 placed, in one numbering.
    m.Set("R", "33");
    m.Set("T", "40");
    for (int i = 0; i < 30; ++i)
        Player(m, i, "In" + std::to_string(i), "-1", "1500", "-1");
    // Sent in the order third, first, second, so the panel can only get them right by using the
    // place and not the order of arrival.
    Player(m, 30, "Third", "3", "0", "$5");
    Player(m, 31, "First", "1", "0", "$20");
    Player(m, 32, "Second", "2", "0", "-1");
    const std::optional<SttPlayers> players = ReadSttPlayers(m);
    ASSERT_TRUE(players);
    // Thirty are in but nine are kept, In0 to In8. Placed players have a list of their own, so the
    // full seated list does not push them out.
    EXPECT_EQ(players->seated.size(), 9u);
    SttPanelTexts texts;
    texts.Show(*players);
    EXPECT_EQ(texts.seatedNames[8], "In8");
    EXPECT_EQ(texts.seatedChips[0], "1500");
    EXPECT_EQ(texts.placedNames[0], "First");
    EXPECT_EQ(texts.prizes[0], "$20");
    EXPECT_EQ(texts.placedNames[1], "Second");
    // The prize of -1 becomes an empty text and is not shown as a number.
    EXPECT_EQ(texts.prizes[1], "");
    EXPECT_EQ(texts.placedNames[2], "Third");
    EXPECT_EQ(texts.placedNames[3], "");
}

TEST(SttDetails, CountBoundsAndSkippedRows)
{
    CQZMessage none(196);
    // No count at all and a negative count both give no result, which differs from a result with
    // empty lists.
    EXPECT_FALSE(ReadSttPlayers(none));
    none.Set("R", "-2");
    EXPECT_FALSE(ReadSttPlayers(none));

    // "R" far past what is there reads at most 5000 indices; a row without a name is skipped.
    CQZMessage big(196);
    big.Set("R", "7000");
    Player(big, 0, "A", "-1", "10", "-1");
    // Row 1 has an id but no name.
    big.Set("1I", "5");
    Player(big, 4999, "Last", "-1", "20", "-1");
    // Index 4999 is the last one read, so this row is left out although "R" covers it. With row 1
    // skipped, two players remain.
    Player(big, 5000, "Past", "-1", "30", "-1");
    const auto players = ReadSttPlayers(big);
    ASSERT_TRUE(players);
    ASSERT_EQ(players->seated.size(), 2u);
    EXPECT_EQ(players->seated[1].name, "Last");
}

TEST(SttDetails, RetrievingUnlessOpenOrCancelledWithNobody)
{
    struct Case {
        const char* status;
        int players;
        bool retrieving;
    } cases[] = {{"Open", 0, false}, {"Cancelled", 0, false}, {"Open", 3, true}, {"Running", 0, true}};
    for (const Case& c : cases) {
        SttPanelTexts texts;
        // Leftover text in a later row shows that Reset clears the whole column, whether or not it
        // then writes the retrieving text in the first row.
        texts.seatedNames[4] = "old";
        // Nothing is retrieved only when both hold: the status is Open or Cancelled and there are
        // no players. Open with 3 players and Running with 0 each fail one half.
        texts.Reset(c.status, c.players);
        EXPECT_EQ(texts.seatedNames[0] == kRetrievingText, c.retrieving) << c.status;
        EXPECT_EQ(texts.placedNames[0] == kRetrievingText, c.retrieving) << c.status;
        EXPECT_EQ(texts.seatedNames[4], "");
    }
    EXPECT_TRUE(SttHidesDetails("Cancelled"));
    EXPECT_FALSE(SttHidesDetails("Running"));
    SttDetailCache cache;
    // An empty entry still counts as found, so a tourney known to have no details can be told from
    // one never stored.
    cache.Put(4, {});
    EXPECT_TRUE(cache.Find(4));
    cache.Clear();
    EXPECT_FALSE(cache.Find(4));
}

TEST(StartTime, YearFollowsTheServersMonthAndBadTextsGiveNothing)
{
    int seenYear = 0;
    // Leaves the time as it is, so the output can be compared with the input, and notes the year
    // chosen. It runs only for texts that parse.
    const ToLocalTime identity = [&](std::tm& t) {
        seenYear = t.tm_year;
        return true;
    };
    struct Case {
        const char* text;
        // Counted from 0, as in tm_mon. The text has no year, so it is worked out from the
        // server's date, here year 126: January seen from December (11) becomes 127, December seen
        // from January (0) becomes 125, and June seen from January stays 126.
        int serverMonth;
        const char* out;
        int year; // years since 1900, as converted
    } cases[] = {
        {"Jan 2, 01:00", 11, "Jan 2, 01:00", 127},
        {" Dec 31, 23:30 ", 0, "Dec 31, 23:30", 125},
        {"Jan 5, 14:30", 0, "Jan 5, 14:30", 126},
        {"Jun 5, 14:30", 0, "Jun 5, 14:30", 126},
        {"Sept 3, 10:00", 8, "", 0},
        {"Jan 5 14:30", 0, "", 0},
        {"Jan5, 14:30", 0, "", 0},
        {"Jan 5, 1430", 0, "", 0},
        {"Jan 40, 10:00", 0, "", 0},
        {"Jan 5, 25:00", 0, "", 0},
    };
    for (const Case& c : cases) {
        // Reset for each row, so a refused text shows 0 and not the year of the row before it.
        seenYear = 0;
        EXPECT_EQ(FormatStartTime(c.text, true, 126, c.serverMonth, identity), c.out) << c.text;
        EXPECT_EQ(seenYear, c.year) << c.text;
    }
    // A false second argument gives an empty text even for a good date, and so does a converter
    // that fails, on the next line.
    EXPECT_EQ(FormatStartTime("Jan 2, 01:00", false, 126, 0, identity), "");
    EXPECT_EQ(FormatStartTime("Jan 2, 01:00", true, 126, 0, [](std::tm&) { return false; }), "");
}

TEST(MttInfo, TextJoinsTheRowsFields)
{
    CLobbyRow row;
    row.name = "Sunday Major";
    row.buyIn = "$50+$5";
    row.typeText = "NL";
    row.textC = "Jan 5, 14:30";
    row.textA = "Registering";
    row.textZ = "$10,000";
    row.textU = "12";
    row.textR = "500";
    row.textV = "10";
    row.textF = "Guaranteed";
    // Both forms share this ending; only the start time line differs. Registered and maximum
    // players are joined as textU(textR), giving 12(500).
    const std::string tail = "Status/Starts in: Registering\nCurrent prize pool: $10,000\nRegistered(max) players: "
                             "12(500)\nLevel up interval: 10 min.\n\nGuaranteed";
    // With false the start time is the row's own textC; with true it is the text passed in.
    EXPECT_EQ(MttInfoText(row, false, ""),
              "Multi-table tourney: Sunday Major\n$50+$5 * NL\n\nStart time (GMT): Jan 5, 14:30\n" + tail);
    EXPECT_EQ(MttInfoText(row, true, "Jan 5, 15:30"),
              "Multi-table tourney: Sunday Major\n$50+$5 * NL\n\nStart time (Local): Jan 5, 15:30\n" + tail);
}
