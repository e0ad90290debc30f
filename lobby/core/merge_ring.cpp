#include "lobby/core/merge_ring.h"

#include "lobby/core/leading_number.h"
#include "protocol/message.h"

namespace {

constexpr int kRealMoneyPane = 0;
constexpr int kPlayMoneyPane = 3;

} // namespace

int ListRowCount(const CQZMessage& msg, int cap)
{
    TString text;
    if (!msg.Get(TString("R"), text))
        return -1;
    const int32_t count = LeadingInt(text);
    if (count < 0)
        return -1;
    return count > cap ? cap : count;
}

bool IsFullList(const CQZMessage& msg)
{
    TString update;
    return !msg.Get(TString("U"), update) || update.empty();
}

MergeResult MergeRingList(const CQZMessage& msg, RingGameRows& game, int gameIndex, int view)
{
    MergeResult result;
    result.family = MergeFamily::kRing;
    result.list = gameIndex;
    result.view = view;
    result.alsoPlayMoney = true;
    result.emptyCache = true;
    result.full = IsFullList(msg);
    if (result.full)
        game.Clear();

    const int count = ListRowCount(msg, kMaxMergedRows);
    // No rows: a full list has emptied the game and shows so; an update leaves the lists.
    if (count <= 0) {
        result.hasRows = result.full;
        return result;
    }
    for (int i = 0; i < count; ++i) {
        TString prefix = TString::FromInt(i);
        prefix.Append("_", 1);
        LobbyListRecord row;
        if (!ParseTableRow(row, msg, prefix, game.rows))
            continue;
        game.rows[row.tableId] = row;
        const bool play = row.playMoney != 0;
        (play ? game.playCodes : game.realCodes).insert(row.gameCode);
        game.groups[TString::CStrConcat(play ? "P_" : "R_", row.gameCode)].insert(row.stakes);
        result.treeValues.push_back({play ? kPlayMoneyPane : kRealMoneyPane, gameIndex, row.gameCode, row.stakes});
        (play ? result.playRows : result.realRows).push_back(std::move(row));
    }
    return result;
}
