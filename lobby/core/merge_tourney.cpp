#include "lobby/core/merge_tourney.h"

#include "lobby/core/merge_ring.h"
#include "lobby/core/text_pool.h"
#include "protocol/message.h"

namespace {

constexpr int kSttPane = 1;
constexpr int kMttPane = 2;

MergeResult MergeTourneyList(const CQZMessage& msg, TourneyRowMap& rows, TourneyListKind kind, int list, int view)
{
    MergeResult result;
    result.family = kind == TourneyListKind::kStt ? MergeFamily::kStt : MergeFamily::kMtt;
    result.list = list;
    result.view = view;
    result.full = IsFullList(msg);

    const int count = ListRowCount(msg, kMaxMergedRows);
    if (count >= 0) {
        if (result.full)
            rows.clear();
        result.emptyCache = kind == TourneyListKind::kStt;
        ListRowReader reader = TourneyRowReader(msg);
        TreeValueCollector tree(result.treeValues);
        TextPool pool;
        for (int i = 0; i < count; ++i) {
            CLobbyRow row;
            if (!reader.Read(uint32_t(i)) || !ParseTourneyRow(row, reader, kind, rows, pool))
                continue;
            tree.Add(kind == TourneyListKind::kStt ? kSttPane : kMttPane, list, row.typeText, row.buyIn);
            rows.insert_or_assign(rows.end(), row.tourneyId, std::move(row));
        }
    }
    result.tourneyRows.reserve(rows.size());
    for (const auto& [id, row] : rows)
        result.tourneyRows.push_back(row);
    return result;
}

} // namespace

MergeResult MergeSttList(const CQZMessage& msg, TourneyRowMap& rows, int list, int view)
{
    return MergeTourneyList(msg, rows, TourneyListKind::kStt, list, view);
}

MergeResult MergeMttList(const CQZMessage& msg, TourneyRowMap& rows, int list, int view)
{
    return MergeTourneyList(msg, rows, TourneyListKind::kMtt, list, view);
}
