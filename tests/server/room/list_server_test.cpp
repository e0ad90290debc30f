// The list server's replies as the client reads them: decoded by the list link's decoder and
// merged by the lobby's core, every family's rows match the catalogue.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "shared/game_names.h"
#include "lobby/core/merge_ring.h"
#include "lobby/core/merge_tourney.h"
#include "protocol/binary_form.h"
#include "protocol/message.h"
#include "server/room/catalog.h"
#include "server/room/lists/list_server.h"
#include "server/room/lists/tourney_lists.h"

namespace room::lists {
namespace {

// Parses a copy of the frame, since ParseBinary takes the bytes it reads off its buffer. The empty
// buffer afterwards shows that the frame held one message and nothing behind it. A failure is
// reported with the answer's note, but the message is still returned, so the caller runs on.
CQZMessage Decode(const ListAnswer& answer)
{
    TString buffer(answer.frame);
    CQZMessage m;
    EXPECT_EQ(m.ParseBinary(buffer), FrameResult::kMessage) << answer.note;
    EXPECT_TRUE(buffer.empty());
    return m;
}

int32_t RingType(Family f)
{
    return ListTypeOf(ListKind::kRingList, int(f));
}

TEST(ListServer, RingListsHoldTheCatalogueThenUpdateWhatMoves)
{
    SetGameSwitches({true, true});
    for (int f = 0; f < kFamilies; ++f) {
        SCOPED_TRACE(f);
        const Family family = Family(f);
        const std::vector<const CatalogTable*> tables = RingTablesOf(family);
        // A server made anew for each family, so its first answer is a full list and its second an
        // update.
        ListServer server;
        RingGameRows game;
        const MergeResult full = MergeRingList(Decode(server.Answer(uint32_t(RingType(family)), {})), game, f, f);
        EXPECT_TRUE(full.full);
        ASSERT_EQ(size_t(full.realRowCount + full.playRowCount), tables.size());
        for (const CatalogTable* t : tables) {
            // Rows are keyed by the table id as decimal text. A missing id makes at() throw, which
            // fails the test.
            const LobbyListRecord& row = game.rows.at(TString(std::to_string(t->id).c_str()));
            EXPECT_EQ(ToStd(row.tableName), t->name);
            EXPECT_EQ(ToStd(row.gameCode), t->gameCode);
            EXPECT_EQ(row.playMoney, t->playMoney ? 1 : 0);
            EXPECT_EQ(row.seats, t->seats);
            // The count and the seats come as one text: four players at a table of nine seats read
            // "4 / 9".
            EXPECT_EQ(ToStd(row.players), std::to_string(t->players.size()) + " / " + std::to_string(t->seats));
            EXPECT_EQ(row.lowStake, t->lowCents);
            EXPECT_NE(row.tableClass, 0);
        }

        // Then updates: a playing table's seated count and pot move, the rest stay.
        const CatalogTable& moved = *tables.front();
        // Three seated and a pot of 1234 cents. Below, a real-money table shows that pot as
        // "$12.34", a play-money table as "12", without sign or cents.
        const RingStates live = {{moved.id, {3, 1234}}};
        const ListAnswer update = server.Answer(uint32_t(RingType(family)), live);
        EXPECT_NE(update.note.find("update"), std::string::npos);
        // Merged into the same rows as the full list, because the update leaves fields out and the
        // earlier values must survive.
        const MergeResult r = MergeRingList(Decode(update), game, f, f);
        EXPECT_FALSE(r.full);
        // Only one table moved, yet the update still counts every table of the family.
        EXPECT_EQ(size_t(r.realRowCount + r.playRowCount), tables.size());
        const LobbyListRecord& row = game.rows.at(TString(std::to_string(moved.id).c_str()));
        EXPECT_EQ(ToStd(row.players), "3 / " + std::to_string(moved.seats));
        EXPECT_EQ(ToStd(row.text6), moved.playMoney ? "12" : "$12.34");
        EXPECT_EQ(ToStd(row.tableName), moved.name); // kept from the full list
    }
}

TEST(ListServer, AFullListAgainEveryTenthAnswer)
{
    ListServer server;
    const uint32_t type = uint32_t(RingType(Family::kOmaha));
    // Runs through answers 0, kFullListEvery and 2 * kFullListEvery, so the full list must come
    // round twice after the first one.
    for (int i = 0; i < 2 * kFullListEvery + 1; ++i) {
        CQZMessage m = Decode(server.Answer(type, {}));
        TString u;
        // The key "U" is present in an update and absent from a full list.
        EXPECT_EQ(!m.Get(TString("U"), u), i % kFullListEvery == 0) << i;
    }
}

// Closed tables leave the lists: an update names only the open ones, and a family with none
// open gets a full list of no rows, which empties its lists.
TEST(ListServer, ClosedTablesLeaveTheListsAndAnEmptyFamilyGetsAFullListOfNoRows)
{
    SetGameSwitches({true, true});
    std::set<uint32_t> closed;
    // The callback reads the set by reference, so ids added to it later count from the next answer
    // on. The set is declared before the server and so outlives it.
    ListServer server(false, {}, [&closed] { return closed; });
    const uint32_t type = uint32_t(RingType(Family::kHoldem));
    RingGameRows game;
    ASSERT_TRUE(MergeRingList(Decode(server.Answer(type, {})), game, 0, 0).full);
    std::set<std::string> play;
    for (const CatalogTable* t : RingTablesOf(Family::kHoldem)) {
        if (t->playMoney)
            play.insert(std::to_string(t->id));
        else
            closed.insert(t->id); // the real-money tables close
    }
    // With no play-money table left open, the next answer would be the full list of no rows, not
    // the update checked here.
    ASSERT_FALSE(play.empty());

    const MergeResult update = MergeRingList(Decode(server.Answer(type, {})), game, 0, 0);
    EXPECT_FALSE(update.full);
    EXPECT_EQ(update.realRowCount, 0);
    std::set<std::string> listed;
    for (const LobbyListRecord* row : update.listed)
        listed.insert(ToStd(row->tableId));
    // Compared as sets, so the order of the rows does not matter.
    EXPECT_EQ(listed, play);

    // Adds the play-money tables; the real-money ids are already in the set and inserting them
    // again changes nothing.
    for (const CatalogTable* t : RingTablesOf(Family::kHoldem))
        closed.insert(t->id);
    // This is the server's third answer, too early for the regular full list, so the full list
    // here comes from the family having no open table.
    const MergeResult none = MergeRingList(Decode(server.Answer(type, {})), game, 0, 0);
    EXPECT_TRUE(none.full);
    // True although the list has no row: the flag tells that the message carried a list, not that
    // the list held anything.
    EXPECT_TRUE(none.hasRows);
    EXPECT_TRUE(game.rows.empty());
}

TEST(ListServer, TheBigHoldemListHoldsFiveThousandRowsInOneCompressedFrame)
{
    ListServer server(true);
    const ListAnswer a = server.Answer(uint32_t(msgtype::kRingList), {});
    EXPECT_NE(a.note.find("compressed"), std::string::npos);
    RingGameRows game;
    const MergeResult r = MergeRingList(Decode(a), game, 0, 0);
    EXPECT_EQ(r.realRowCount + r.playRowCount, kBigListRows);
    // The map holds one entry per id, so a size equal to the row count shows that no id occurs
    // twice among the rows.
    EXPECT_EQ(game.rows.size(), size_t(kBigListRows));
    // The other families are as ever.
    RingGameRows omaha;
    // Asked of the same server, so the big list must leave this family at its catalogue size.
    MergeRingList(Decode(server.Answer(uint32_t(RingType(Family::kOmaha)), {})), omaha, 1, 1);
    EXPECT_EQ(omaha.rows.size(), RingTablesOf(Family::kOmaha).size());
}

TEST(ListServer, TourneyListsHoldTheirFamiliesTourneysForThisSkin)
{
    for (int f = 0; f < 3; ++f) {
        SCOPED_TRACE(f);
        ListServer server;
        TourneyRowMap stt, mtt;
        // Single-table lists are merged as 6 to 8 and multi-table lists as 9 to 11, each into its
        // own map, so the sizes can be checked apart.
        MergeSttList(Decode(server.Answer(uint32_t(ListTypeOf(ListKind::kSttList, f)), {})), stt, f, 6 + f);
        MergeMttList(Decode(server.Answer(uint32_t(ListTypeOf(ListKind::kMttList, f)), {})), mtt, f, 9 + f);
        EXPECT_EQ(stt.size(), TourneysOf(Family(f), false).size());
        size_t forThisSkin = 0;
        for (const CatalogTourney* t : TourneysOf(Family(f), true)) {
            // A tourney without skins is for everyone; otherwise its skins text must contain
            // "ZKT".
            const bool shown = t->skins.empty() || t->skins.find("ZKT") != std::string::npos;
            forThisSkin += shown;
            // Checks both ways, that a tourney for this skin is there and that another is not. It
            // asserts because at() below needs the entry.
            ASSERT_EQ(mtt.count(int32_t(t->id)), shown ? 1u : 0u) << t->name;
            if (!shown)
                continue;
            const CLobbyRow& row = mtt.at(int32_t(t->id));
            EXPECT_EQ(ToStd(row.name), t->name);
            EXPECT_EQ(ToStd(row.textA), t->status);
            EXPECT_EQ(ToStd(row.textC), t->start);
            EXPECT_EQ(ToStd(row.textU), std::to_string(t->registered));
            EXPECT_EQ(ToStd(row.textR), std::to_string(t->maxPlayers));
            EXPECT_EQ(row.entryId, int32_t(t->entryId));
            // A row names this skin alone, even if the tourney's skins text holds more than that.
            EXPECT_EQ(ToStd(row.skin), t->skins.empty() ? "" : "ZKT");
        }
        EXPECT_EQ(mtt.size(), forThisSkin);
        EXPECT_LT(forThisSkin, TourneysOf(Family(f), true).size()); // one is for another skin
    }
    // The other families have none.
    ListServer server;
    TourneyRowMap none;
    MergeMttList(Decode(server.Answer(uint32_t(ListTypeOf(ListKind::kMttList, 4)), {})), none, 0, 9);
    EXPECT_TRUE(none.empty());
}

TEST(ListServer, RegisteredTourneysAreListedMultiTableTourneys)
{
    const CQZMessage m = RegisteredTourneysMessage();
    EXPECT_EQ(m.Type(), msgtype::kRegisteredTourneys);
    std::set<uint32_t> mtts;
    // Only multi-table tourneys open to every skin may appear in the message.
    for (const CatalogTourney& t : Tourneys())
        if (t.multiTable && t.skins.empty())
            mtts.insert(t.id);
    TString id;
    int i = 0;
    // The ids lie under I0, I1, I2 and so on. The loop stops at the first missing key, which
    // leaves the number of ids in i.
    for (; m.Get(TString(("I" + std::to_string(i)).c_str()), id); ++i)
        EXPECT_EQ(mtts.count(uint32_t(std::stoul(ToStd(id)))), 1u);
    EXPECT_EQ(i, 3);
}

TEST(ListServer, OtherTypesAreNotAnswered)
{
    ListServer server;
    // A message type that is no list, then the lowest and the highest value; an empty frame means
    // no answer.
    for (uint32_t type : {uint32_t(msgtype::kListHello), 0u, 0xFFFFFFFFu})
        EXPECT_TRUE(server.Answer(type, {}).frame.empty()) << type;
}

// A request for a table's players names it by its id, big-endian.
std::string IdBody(uint32_t id)
{
    // The id 999999 is 0x000F423F and gives the bytes 00 0F 42 3F. The braces build the string
    // from single chars, so zero bytes are kept and the length is four.
    return {char(id >> 24), char(id >> 16), char(id >> 8), char(id)};
}

TEST(ListServer, ATablesRequestGetsItsPlayersAndWaitingListInItsFamily)
{
    const CatalogTable* full = nullptr;
    const CatalogTable* empty = nullptr;
    for (const CatalogTable& t : RingTables()) {
        if (!full && t.family == Family::kOmaha && t.Full() && !t.waiting.empty())
            full = &t;
        // The empty table may belong to another family, although it is asked for with Omaha's
        // request type below.
        if (!empty && t.players.empty())
            empty = &t;
    }
    ASSERT_TRUE(full && empty);
    struct Case {
        uint32_t id;
        size_t seated, waiting;
    };
    // The id 999999 stands for no table; it must be answered like an empty table, with two lists
    // of no rows.
    const Case cases[] = {{full->id, full->players.size(), full->waiting.size()}, {empty->id, 0, 0}, {999999, 0, 0}};
    ListServer server;
    const int member = int(Family::kOmaha);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const ListAnswer answer =
            server.Answer(uint32_t(ListTypeOf(ListKind::kTablePlayers, member)), {}, IdBody(c.id));
        TString buffer(answer.frame);
        CQZMessage players, waiting;
        // The frame holds two messages back to back, players first. Each parse takes one off the
        // buffer, so the order of these calls matters, and Decode, which expects a single message,
        // does not fit.
        ASSERT_EQ(players.ParseBinary(buffer), FrameResult::kMessage);
        ASSERT_EQ(waiting.ParseBinary(buffer), FrameResult::kMessage);
        EXPECT_TRUE(buffer.empty());
        // The reply types follow the family of the request, also when the table is unknown.
        EXPECT_EQ(players.Type(), ListTypeOf(ListKind::kTablePlayers, member));
        EXPECT_EQ(waiting.Type(), ListTypeOf(ListKind::kTableWaiting, member));
        EXPECT_EQ(ToStd(players.Name()), std::to_string(c.id));
        EXPECT_EQ(ToStd(waiting.Name()), std::to_string(c.id));
        TString n;
        // "R" carries the number of rows as decimal text, and is there even when it is 0.
        ASSERT_TRUE(players.Get(TString("R"), n));
        EXPECT_EQ(ToStd(n), std::to_string(c.seated));
        ASSERT_TRUE(waiting.Get(TString("R"), n));
        EXPECT_EQ(ToStd(n), std::to_string(c.waiting));
    }
    // Names and amounts of the full table, as the lobby's pane reads them.
    const ListAnswer answer =
        server.Answer(uint32_t(ListTypeOf(ListKind::kTablePlayers, member)), {}, IdBody(full->id));
    TString buffer(answer.frame);
    CQZMessage players, waiting;
    players.ParseBinary(buffer);
    waiting.ParseBinary(buffer);
    TString text;
    // The row's index stands inside the key: U0N and U0B belong to the first player, W0N to the
    // first one waiting.
    ASSERT_TRUE(players.Get(TString("U0N"), text));
    EXPECT_EQ(ToStd(text), full->players[0].name);
    ASSERT_TRUE(players.Get(TString("U0B"), text));
    EXPECT_EQ(ToStd(text), PotText(full->players[0].chipsCents, full->playMoney));
    ASSERT_TRUE(waiting.Get(TString("W0N"), text));
    EXPECT_EQ(ToStd(text), full->waiting[0]);
    // A request too short to name a table gets empty lists.
    EXPECT_NE(server.Answer(uint32_t(ListTypeOf(ListKind::kTablePlayers, member)), {}, "ab").note.find("no such table"),
              std::string::npos);
}

} // namespace
} // namespace room::lists
