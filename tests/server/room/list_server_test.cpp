// The list server's replies as the client reads them: decoded by the list link's decoder and
// merged by the lobby's core, every family's rows match the catalogue.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "lobby/core/game_names.h"
#include "lobby/core/merge_ring.h"
#include "lobby/core/merge_tourney.h"
#include "protocol/binary_form.h"
#include "protocol/message.h"
#include "server/room/catalog.h"
#include "server/room/lists/list_server.h"
#include "server/room/lists/tourney_lists.h"

namespace room::lists {
namespace {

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
        ListServer server;
        RingGameRows game;
        const MergeResult full = MergeRingList(Decode(server.Answer(uint32_t(RingType(family)), {})), game, f, f);
        EXPECT_TRUE(full.full);
        ASSERT_EQ(full.realRows.size() + full.playRows.size(), tables.size());
        for (const CatalogTable* t : tables) {
            const LobbyListRecord& row = game.rows.at(TString(std::to_string(t->id).c_str()));
            EXPECT_EQ(ToStd(row.tableName), t->name);
            EXPECT_EQ(ToStd(row.gameCode), t->gameCode);
            EXPECT_EQ(row.playMoney, t->playMoney ? 1 : 0);
            EXPECT_EQ(row.seats, t->seats);
            EXPECT_EQ(ToStd(row.players), std::to_string(t->players.size()) + " / " + std::to_string(t->seats));
            EXPECT_EQ(row.lowStake, t->lowCents);
            EXPECT_NE(row.tableClass, 0);
        }

        // Then updates: a playing table's seated count and pot move, the rest stay.
        const CatalogTable& moved = *tables.front();
        const RingStates live = {{moved.id, {3, 1234}}};
        const ListAnswer update = server.Answer(uint32_t(RingType(family)), live);
        EXPECT_NE(update.note.find("update"), std::string::npos);
        const MergeResult r = MergeRingList(Decode(update), game, f, f);
        EXPECT_FALSE(r.full);
        EXPECT_EQ(r.realRows.size() + r.playRows.size(), tables.size());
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
    for (int i = 0; i < 2 * kFullListEvery + 1; ++i) {
        CQZMessage m = Decode(server.Answer(type, {}));
        TString u;
        EXPECT_EQ(!m.Get(TString("U"), u), i % kFullListEvery == 0) << i;
    }
}

TEST(ListServer, TheBigHoldemListHoldsFiveThousandRowsInOneCompressedFrame)
{
    ListServer server(true);
    const ListAnswer a = server.Answer(uint32_t(msgtype::kRingList), {});
    EXPECT_NE(a.note.find("compressed"), std::string::npos);
    RingGameRows game;
    const MergeResult r = MergeRingList(Decode(a), game, 0, 0);
    EXPECT_EQ(r.realRows.size() + r.playRows.size(), size_t(kBigListRows));
    EXPECT_EQ(game.rows.size(), size_t(kBigListRows));
    // The other families are as ever.
    RingGameRows omaha;
    MergeRingList(Decode(server.Answer(uint32_t(RingType(Family::kOmaha)), {})), omaha, 1, 1);
    EXPECT_EQ(omaha.rows.size(), RingTablesOf(Family::kOmaha).size());
}

TEST(ListServer, TourneyListsHoldTheirFamiliesTourneysForThisSkin)
{
    for (int f = 0; f < 3; ++f) {
        SCOPED_TRACE(f);
        ListServer server;
        TourneyRowMap stt, mtt;
        MergeSttList(Decode(server.Answer(uint32_t(ListTypeOf(ListKind::kSttList, f)), {})), stt, f, 6 + f);
        MergeMttList(Decode(server.Answer(uint32_t(ListTypeOf(ListKind::kMttList, f)), {})), mtt, f, 9 + f);
        EXPECT_EQ(stt.size(), TourneysOf(Family(f), false).size());
        size_t forThisSkin = 0;
        for (const CatalogTourney* t : TourneysOf(Family(f), true)) {
            const bool shown = t->skins.empty() || t->skins.find("ZKT") != std::string::npos;
            forThisSkin += shown;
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
    for (const CatalogTourney& t : Tourneys())
        if (t.multiTable && t.skins.empty())
            mtts.insert(t.id);
    TString id;
    int i = 0;
    for (; m.Get(TString(("I" + std::to_string(i)).c_str()), id); ++i)
        EXPECT_EQ(mtts.count(uint32_t(std::stoul(ToStd(id)))), 1u);
    EXPECT_EQ(i, 3);
}

TEST(ListServer, OtherTypesAreNotAnswered)
{
    ListServer server;
    for (uint32_t type : {uint32_t(msgtype::kTablePlayers), uint32_t(msgtype::kListHello), 0u, 0xFFFFFFFFu})
        EXPECT_TRUE(server.Answer(type, {}).frame.empty()) << type;
}

} // namespace
} // namespace room::lists
