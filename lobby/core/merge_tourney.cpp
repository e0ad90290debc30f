#include "lobby/core/merge_tourney.h"

#include <iterator>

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
        // A full list replaces the rows. The tourneys it names again are taken over from the
        // last list and read as new ones: equal texts keep their storage, and no row is freed
        // and made again. What it does not name goes with `last`.
        TourneyRowMap last;
        if (result.full)
            last.swap(rows);
        result.emptyCache = kind == TourneyListKind::kStt;
        ListRowReader reader = TourneyRowReader(msg);
        TreeValueCollector tree(result.treeValues);
        TextPool pool;
        auto lastNext = last.begin();
        for (int i = 0; i < count; ++i) {
            int32_t entryId = 0, tourneyId = 0;
            if (!reader.Read(uint32_t(i)) || !RowTourneyIds(reader, entryId, tourneyId))
                continue;
            // Read over the stored row in its place: each copy or move of a row costs an
            // atomic count per text. Rows come in id order as a rule: past the last, no search.
            auto stored = rows.end();
            if (!rows.empty() && rows.rbegin()->first >= tourneyId)
                stored = rows.find(tourneyId);
            RowStart start = RowStart::kStored;
            if (stored == rows.end()) {
                auto taken = last.end();
                if (lastNext != last.end() && lastNext->first == tourneyId)
                    taken = lastNext;
                else if (!last.empty())
                    taken = last.find(tourneyId);
                if (taken != last.end()) {
                    lastNext = std::next(taken);
                    stored = rows.insert(rows.end(), last.extract(taken));
                    start = RowStart::kReused;
                } else {
                    stored = rows.emplace_hint(rows.end(), tourneyId, CLobbyRow());
                    start = RowStart::kNew;
                }
            }
            CLobbyRow& row = stored->second;
            row.entryId = entryId;
            row.tourneyId = tourneyId;
            ReadTourneyRow(row, reader, kind, start, pool);
            tree.Add(kind == TourneyListKind::kStt ? kSttPane : kMttPane, list, row.typeText, row.buyIn);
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
