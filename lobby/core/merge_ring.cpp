#include "lobby/core/merge_ring.h"

#include <iterator>
#include <tuple>
#include <unordered_set>
#include <utility>

#include "lobby/core/full_list_rows.h"
#include "lobby/core/text_pool.h"
#include "protocol/message_field.h"

namespace {

constexpr int kRealMoneyPane = 0;
constexpr int kPlayMoneyPane = 3;

// Drops the repeats of rows named more than once, keeping the order of their first naming.
void KeepFirstOfEach(std::vector<const LobbyListRecord*>& rows)
{
    std::unordered_set<const LobbyListRecord*> seen;
    seen.reserve(rows.size());
    std::erase_if(rows, [&](const LobbyListRecord* row) { return !seen.insert(row).second; });
}

} // namespace

int ListRowCount(const CQZMessage& msg, int cap)
{
    const std::optional<int32_t> count = ReadInt(msg, "R", 0, INT32_MAX);
    if (!count)
        return -1;
    return *count > cap ? cap : *count;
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

    const int count = ListRowCount(msg, cap);
    // No rows: a full list has emptied the game and the lists show no table; an update leaves
    // the lists as they are.
    if (count <= 0) {
        if (result.full)
            game.Clear();
        result.hasRows = result.full;
        result.generation = game.generation;
        return result;
    }
    if (result.full)
        ++game.generation; // rows it does not name leave the map
    else {
        result.listsAll = false;
        result.listed.reserve(size_t(count));
    }
    result.generation = game.generation;
    // An update names each row once as a rule, in table order: a row met out of order may be
    // one named already, and the names are then made unique at the end.
    bool ordered = true;
    // A full list replaces the game's rows. The rows it names again are read over in their
    // place as new ones: equal texts keep their storage, and no row is freed and made again.
    // What it does not name goes.
    if (result.full) {
        game.realCodes.clear();
        game.playCodes.clear();
        game.groups.clear();
    }
    FullListRows<LobbyListMap> fullRows(game.rows);
    ListRowReader reader = RingRowReader(msg);
    TreeValueCollector tree(result.treeValues);
    TextPool pool;
    std::string_view id;
    auto next = game.rows.begin();
    const auto makeRow = [&](LobbyListMap::iterator hint) {
        const TString key = ToText(id);
        const auto made =
            game.rows.emplace_hint(hint, std::piecewise_construct, std::forward_as_tuple(key), std::forward_as_tuple());
        made->second.tableId = key;
        return made;
    };
    for (int i = 0; i < count; ++i) {
        if (!reader.Read(uint32_t(i)) || !RowTableId(reader, id))
            continue;
        RowStart start = RowStart::kStored;
        LobbyListMap::iterator stored;
        if (result.full) {
            stored = fullRows.Place(id, start, makeRow);
        } else {
            // Lists come in table order as a rule: a row past the last one is new without a
            // search, and an update's row is most often the one after the row before it.
            stored = game.rows.end();
            if (next != game.rows.end() && SameText(next->first, id))
                stored = next;
            else if (!game.rows.empty() && !TableIdLess::Less(TableIdLess::View(game.rows.rbegin()->first), id)) {
                stored = game.rows.find(id);
                ordered = false;
            }
            if (stored == game.rows.end()) {
                stored = makeRow(game.rows.end());
                start = RowStart::kNew;
            }
            result.listed.push_back(&stored->second);
            // Past the last row, std::next would climb the whole tree to find the end.
            next = stored == std::prev(game.rows.end()) ? game.rows.end() : std::next(stored);
        }
        // The stored row is read over in its place: each copy or move of a row costs an atomic
        // count per text.
        LobbyListRecord& row = stored->second;
        const bool moved = ReadTableRow(row, reader, pool, start);
        const bool play = row.playMoney != 0;
        ++(play ? result.playRowCount : result.realRowCount);
        // An update's stored row that keeps its game, stakes and money kind was met when it was
        // made: its tree value, code and group are there since (only a full list clears them).
        if (!result.full && !moved)
            continue;
        if (tree.Add(play ? kPlayMoneyPane : kRealMoneyPane, gameIndex, row.gameCode, row.stakes)) {
            (play ? game.playCodes : game.realCodes).insert(row.gameCode);
            game.groups[TString::CStrConcat(play ? "P_" : "R_", row.gameCode)].insert(row.stakes);
        }
    }
    if (result.full)
        fullRows.Finish();
    else if (!ordered)
        KeepFirstOfEach(result.listed);
    return result;
}
