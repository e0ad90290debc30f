/*
 * Exercises the tourney desk without sockets: requests go in as messages or four-byte list bodies,
 * and the answers are read back by the lobby's own models and readers, so a mismatch between
 * writer and reader fails a test. Each test builds its own desk, because a desk remembers
 * registrations, waiting lists and information requests between calls. The clock is an argument in
 * milliseconds, so seat offers fall due without waiting.
 */
#include "server/room/tourney_desk.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "lobby/tourney/stt_details.h"
#include "lobby/tourney/tourney_info_model.h"
#include "lobby/waiting/seat_offer.h"
#include "lobby/waiting/waiting_model.h"
#include "protocol/message_types.h"
#include "server/room/catalog.h"

namespace {

CQZMessage Decoded(uint32_t type, const std::string& body)
{
    CQZMessage m;
    EXPECT_TRUE(m.DecodeBinaryBody(type, std::vector<uint8_t>(body.begin(), body.end())));
    return m;
}

// The id goes out high byte first: 258 gives 0, 0, 1, 2. The braces build the string from four
// given characters, so zero bytes count and the length stays four.
std::string IdBody(uint32_t id)
{
    return {char(id >> 24), char(id >> 16), char(id >> 8), char(id)};
}

// Gives the first catalogue entry of that kind and status, so the tests need no fixed ids. Throws
// when none fits, which the test framework reports as a failure of the calling test.
const room::CatalogTourney& TourneyWith(bool multi, const char* status)
{
    for (const room::CatalogTourney& t : room::Tourneys())
        if (t.multiTable == multi && t.status == status)
            return t;
    throw std::runtime_error("no such tourney");
}

std::vector<CQZMessage> Ask(room::TourneyDesk& desk, CQZMessage request, uint64_t now = 0)
{
    room::DeskAnswer answer;
    EXPECT_TRUE(desk.Answer(request, "demo", now, answer));
    return answer.messages;
}

} // namespace

TEST(TourneyDesk, StatusReadsAsTheLobbyReadsIt)
{
    room::TourneyDesk desk("demo");
    const uint32_t id = TourneyWith(true, "Registering").id;
    const auto body = desk.ListReply(198, IdBody(id));
    ASSERT_TRUE(body);
    TourneyInfoModel model;
    model.Fill(Decoded(198, *body), "DEMO");
    EXPECT_EQ(model.Tables().size(), 3u);
    EXPECT_EQ(model.Players().size(), 20u);
    EXPECT_EQ(model.Payout().size(), 17u);
    EXPECT_EQ(model.PrizeColumnWidth(), 97);
    EXPECT_NE(model.AverageLine().find("Your current position : "), std::string::npos);
    EXPECT_FALSE(model.PanelText().empty());
    // Two bytes cannot hold an id, and type 147 is not answered here even with a well-formed body;
    // both give no body at all rather than an empty one.
    EXPECT_FALSE(desk.ListReply(198, "ab"));
    EXPECT_FALSE(desk.ListReply(147, IdBody(id)));
}

TEST(TourneyDesk, SttPlayersByStatus)
{
    room::TourneyDesk desk("demo");
    const auto players = [&](const char* status, uint32_t type) {
        const auto body = desk.ListReply(type, IdBody(TourneyWith(false, status).id));
        EXPECT_TRUE(body);
        const CQZMessage m = Decoded(type, *body);
        TString panel;
        // A missing field leaves the panel empty, so the check for an empty panel accepts both an
        // absent and a blank text.
        m.Get("I", panel);
        return std::make_pair(*ReadSttPlayers(m), ToStd(panel));
    };
    const auto [running, runningPanel] = players("In progress", 196);
    EXPECT_FALSE(running.seated.empty());
    EXPECT_TRUE(runningPanel.empty());
    const auto [finished, finishedPanel] = players("Finished", 211);
    EXPECT_TRUE(finished.seated.empty());
    ASSERT_TRUE(finished.placed[1]);
    EXPECT_EQ(finished.placed[1]->prize, "$27");
    const auto [open, openPanel] = players("Open", 218);
    EXPECT_TRUE(open.seated.empty());
    EXPECT_NE(openPanel.find("seats taken"), std::string::npos);
}

TEST(TourneyDesk, RegistrationCountsAndListsTheTourney)
{
    room::TourneyDesk desk("demo");
    const room::CatalogTourney& t = TourneyWith(true, "Registering");
    // Entering and withdrawing go by entryId, while the count and the list go by id. Registered
    // adds the desk's own registrations to the catalogue figure passed in.
    Ask(desk, CQZMessage(101, TString(std::to_string(t.entryId).c_str())));
    EXPECT_EQ(desk.Registered(t.id, t.registered), t.registered + 1);
    const std::vector<CQZMessage> listed = Ask(desk, CQZMessage(msgtype::kRegisteredTourneys));
    ASSERT_EQ(listed.size(), 1u);
    bool found = false;
    for (const auto& [key, value] : listed[0].Fields())
        found = found || ToStd(value) == std::to_string(t.id);
    EXPECT_TRUE(found);
    Ask(desk, CQZMessage(102, TString(std::to_string(t.entryId).c_str())));
    EXPECT_EQ(desk.Registered(t.id, t.registered), t.registered);
}

TEST(TourneyDesk, WaitingListsAndTheSeatOffer)
{
    room::TourneyDesk desk("demo");
    const std::string table = std::to_string(room::kDemoTableId);
    Ask(desk, *JoinTableRequest(table, 0), 1000);
    Ask(desk, *JoinAnyTableRequest(2, "HNL", "$1/$2"), 1000);
    auto status = ReadWaitingStatus(Ask(desk, *WaitingListQuery())[0]);
    ASSERT_TRUE(status);
    ASSERT_EQ(status->size(), 2u);
    EXPECT_EQ((*status)[0].tableId, table);
    EXPECT_EQ((*status)[1].players, "2");

    // The joins were made at 1000. Nothing is due at 5999 and the offer is at 6000, so the delay
    // is 5000 ms and the due moment itself counts. The any-table request made at the same time
    // brings no offer.
    EXPECT_EQ(desk.NextOfferMs("demo"), 1000 + room::TourneyDesk::kOfferDelayMs);
    EXPECT_TRUE(desk.DueOffers("demo", 5999).empty());
    const std::vector<CQZMessage> offers = desk.DueOffers("demo", 6000);
    ASSERT_EQ(offers.size(), 1u);
    const auto offer = SeatOffer::FromMessage(offers[0]);
    ASSERT_TRUE(offer);
    EXPECT_EQ(offer->tableId, table);
    EXPECT_EQ(offer->seconds, 30);
    EXPECT_GT(offer->firstCents, 0);

    // A decline withdraws a pending offer, and so does leaving the table's list; leaving lists
    // empties the status.
    Ask(desk, *JoinTableRequest(table, 0), 7000);
    Ask(desk, *SeatDeclineRequest(table));
    // Zero means that no offer is pending.
    EXPECT_EQ(desk.NextOfferMs("demo"), 0u);
    Ask(desk, *JoinTableRequest(table, 0), 8000);
    Ask(desk, *LeaveListsRequest({(*status)[0]}));
    EXPECT_EQ(desk.NextOfferMs("demo"), 0u);
    Ask(desk, *JoinTableRequest(table, 0), 9000);
    // Row 1 is the any-table request, so leaving it keeps the table's own list and one row
    // remains.
    Ask(desk, *LeaveListsRequest({(*status)[1]}));
    EXPECT_EQ(ReadWaitingStatus(Ask(desk, *WaitingListQuery())[0])->size(), 1u);
    Ask(desk, *LeaveAllRequest());
    EXPECT_TRUE(ReadWaitingStatus(Ask(desk, *WaitingListQuery())[0])->empty());
}

// With moves, each further information finds the demo at the next table, and the tables'
// counts follow him; without, every information is the same.
TEST(TourneyDesk, MovesTakeTheDemoToTheNextTable)
{
    const uint32_t id = TourneyWith(true, "Registering").id;
    // Each call asks for the information once, which on a moving desk also advances the demo, so
    // the number and order of calls matter. The counts come from the same answer as the returned
    // table; -2 means the demo was not listed.
    const auto demoTable = [&](room::TourneyDesk& desk, std::vector<int>& counts) {
        TourneyInfoModel model;
        model.Fill(Decoded(198, *desk.ListReply(198, IdBody(id))), "DEMO");
        counts.clear();
        for (const TourneyTable& table : model.Tables())
            counts.push_back(std::atoi(table.players.c_str()));
        for (const auto& [key, player] : model.Players())
            if (player.name == "demo")
                return player.table;
        return -2;
    };
    room::TourneyDesk still("demo");
    std::vector<int> counts;
    const int32_t first = demoTable(still, counts);
    EXPECT_EQ(demoTable(still, counts), first);
    EXPECT_EQ(counts, (std::vector<int>{6, 5, 5}));

    room::TourneyDesk moving("demo", true);
    EXPECT_EQ(demoTable(moving, counts), first);
    // Tables wrap after the third: n % 3 + 1 turns 1 into 2, 2 into 3 and 3 into 1. The extra
    // player in the counts moves with him, so the total stays 16.
    EXPECT_EQ(demoTable(moving, counts), first % 3 + 1);
    EXPECT_EQ(counts, (std::vector<int>{5, 6, 5}));
    EXPECT_EQ(demoTable(moving, counts), (first + 1) % 3 + 1);
    EXPECT_EQ(counts, (std::vector<int>{5, 5, 6}));
    // Another tourney keeps its own count.
    TourneyInfoModel other;
    other.Fill(Decoded(198, *moving.ListReply(198, IdBody(TourneyWith(true, "In progress").id))), "DEMO");
    for (const auto& [key, player] : other.Players()) {
        if (player.name == "demo") {
            EXPECT_EQ(player.table, first);
        }
    }
}
