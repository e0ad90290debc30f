#include "lobby/core/merge_ring.h"

#include <iterator>
#include <tuple>
#include <utility>

#include "framework/leading_number.h"
#include "lobby/core/text_pool.h"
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

MergeResult MergeRingList(const CQZMessage& msg, RingGameRows& game, int gameIndex, int view, int cap)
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

    const int count = ListRowCount(msg, cap);
    // No rows: a full list has emptied the game and shows so; an update leaves the lists.
    if (count <= 0) {
        result.hasRows = result.full;
        return result;
    }
    ListRowReader reader = RingRowReader(msg);
    TreeValueCollector tree(result.treeValues);
    TextPool pool;
    // Room for every row either way: growing would move rows.
    result.realRows.reserve(size_t(count));
    result.playRows.reserve(size_t(count));
    TString id;
    auto next = game.rows.begin();
    for (int i = 0; i < count; ++i) {
        if (!reader.Read(uint32_t(i)) || !RowTableId(reader, id))
            continue;
        // Lists come in table order as a rule: a row past the last one is new without a
        // search, and an update's row is most often the one after the row before it.
        auto stored = game.rows.end();
        if (next != game.rows.end() && next->first == id)
            stored = next;
        else if (!game.rows.empty() && !game.rows.key_comp()(game.rows.rbegin()->first, id))
            stored = game.rows.find(id);
        const bool found = stored != game.rows.end();
        const bool play = RowIsPlayMoney(reader, found ? &stored->second : nullptr);
        // The stored row is read over in its place, then copied once: each copy or move of a
        // row costs an atomic count per text.
        if (!found) {
            stored = game.rows.emplace_hint(game.rows.end(), std::piecewise_construct, std::forward_as_tuple(id),
                                            std::forward_as_tuple());
            stored->second.tableId = id;
        }
        next = std::next(stored);
        LobbyListRecord& row = stored->second;
        ReadTableRow(row, reader, pool);
        (play ? result.playRows : result.realRows).push_back(row);
        if (tree.Add(play ? kPlayMoneyPane : kRealMoneyPane, gameIndex, row.gameCode, row.stakes)) {
            (play ? game.playCodes : game.realCodes).insert(row.gameCode);
            game.groups[TString::CStrConcat(play ? "P_" : "R_", row.gameCode)].insert(row.stakes);
        }
    }
    return result;
}
