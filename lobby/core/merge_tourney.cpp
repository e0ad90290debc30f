#include "lobby/core/merge_tourney.h"

#include "lobby/core/full_list_rows.h"
#include "lobby/core/merge_ring.h"
#include "lobby/core/text_pool.h"
#include "protocol/message.h"

namespace {

constexpr int kSttPane = 1;
constexpr int kMttPane = 2;

MergeResult MergeTourneyList(const CQZMessage& msg, TourneyRowMap& rows, TourneyListKind kind, int list, int view,
                             int cap)
{
    MergeResult result;
    result.family = kind == TourneyListKind::kStt ? MergeFamily::kStt : MergeFamily::kMtt;
    result.list = list;
    result.view = view;
    result.full = IsFullList(msg);

    const int count = ListRowCount(msg, cap);
    if (count >= 0) {
        // A full list replaces the rows. The tourneys it names again are read over in their
        // place as new ones: equal texts keep their storage, and no row is freed and made
        // again. What it does not name goes.
        FullListRows<TourneyRowMap> fullRows(rows);
        result.emptyCache = kind == TourneyListKind::kStt;
        ListRowReader reader = TourneyRowReader(msg);
        TreeValueCollector tree(result.treeValues);
        TextPool pool;
        int32_t entryId = 0, tourneyId = 0;
        const auto makeRow = [&](TourneyRowMap::iterator hint) {
            return rows.emplace_hint(hint, tourneyId, CLobbyRow());
        };
        for (int i = 0; i < count; ++i) {
            if (!reader.Read(uint32_t(i)) || !RowTourneyIds(reader, entryId, tourneyId))
                continue;
            // Read over the stored row in its place: each copy or move of a row costs an
            // atomic count per text. Rows come in id order as a rule: past the last, no search.
            RowStart start = RowStart::kStored;
            TourneyRowMap::iterator stored;
            if (result.full) {
                stored = fullRows.Place(tourneyId, start, makeRow);
            } else {
                stored = rows.end();
                if (!rows.empty() && rows.rbegin()->first >= tourneyId)
                    stored = rows.find(tourneyId);
                if (stored == rows.end()) {
                    stored = makeRow(rows.end());
                    start = RowStart::kNew;
                }
            }
            CLobbyRow& row = stored->second;
            row.entryId = entryId;
            row.tourneyId = tourneyId;
            ReadTourneyRow(row, reader, kind, start, pool);
            tree.Add(kind == TourneyListKind::kStt ? kSttPane : kMttPane, list, row.typeText, row.buyIn);
        }
        if (result.full)
            fullRows.Finish();
    }
    return result;
}

} // namespace

MergeResult MergeSttList(const CQZMessage& msg, TourneyRowMap& rows, int list, int view, int cap)
{
    return MergeTourneyList(msg, rows, TourneyListKind::kStt, list, view, cap);
}

MergeResult MergeMttList(const CQZMessage& msg, TourneyRowMap& rows, int list, int view, int cap)
{
    return MergeTourneyList(msg, rows, TourneyListKind::kMtt, list, view, cap);
}
