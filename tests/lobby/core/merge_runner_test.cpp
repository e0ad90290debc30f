#include "lobby/core/merge_runner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

#include "tests/lobby/core/list_messages.h"

namespace {

using namespace lobbytest;
using namespace std::chrono_literals;

constexpr auto kBound = 30s; // only a broken runner waits this long

// Collects results as the lobby's window would: one waiting result per list, and a queue of
// lists to redraw.
class QueueSink : public MergeResultSink {
public:
    void OnMergeResult(std::shared_ptr<const MergeResult> result) override
    {
        const std::lock_guard<std::mutex> lock(m_lock);
        const std::pair<MergeFamily, int> list{result->family, result->list};
        m_all.push_back(result);
        if (m_pending.Put(std::move(result)))
            m_redraws.push_back(list);
        m_changed.notify_all();
    }

    // Waits for the next redraw and takes the list's waiting result.
    std::shared_ptr<const MergeResult> TakeNext()
    {
        std::unique_lock<std::mutex> lock(m_lock);
        if (!m_changed.wait_for(lock, kBound, [this] { return !m_redraws.empty(); }))
            return nullptr;
        const auto [family, list] = m_redraws.front();
        m_redraws.pop_front();
        lock.unlock();
        return m_pending.Take(family, list);
    }

    std::vector<std::shared_ptr<const MergeResult>> All()
    {
        const std::lock_guard<std::mutex> lock(m_lock);
        return m_all;
    }

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    PendingMergeResults m_pending;
    std::deque<std::pair<MergeFamily, int>> m_redraws;
    std::vector<std::shared_ptr<const MergeResult>> m_all;
};

std::unique_ptr<CQZMessage> RingUpdate(int pot)
{
    return ListMessage(147, {{"U", "1"}, {"R", "1"}, {"0_1", "1"}, {"0_6", std::to_string(pot)}});
}

TEST(MergeRunner, FullListWithoutRowsPostsAnEmptyList)
{
    auto maps = std::make_shared<LobbyRowMaps>();
    QueueSink sink;
    MergeRunner runner(maps, sink);
    auto full = ListMessage(147, {{"R", "1"}});
    RingRow(*full, 0, "1", "HNL", "$1/$2");
    ASSERT_TRUE(runner.Start(MergeFamily::kRing, std::move(full), 0, 0));
    ASSERT_TRUE(runner.Start(MergeFamily::kRing, ListMessage(147, {{"R", "0"}}), 0, 0));
    ASSERT_TRUE(runner.WaitForMerges(kBound));
    const auto all = sink.All();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->realRowCount, 1);
    EXPECT_TRUE(all[1]->hasRows);
    EXPECT_TRUE(all[1]->full);
    EXPECT_EQ(all[1]->realRowCount + all[1]->playRowCount, 0);
    EXPECT_TRUE(maps->ring[0].rows.empty());
}

TEST(MergeRunner, RefusesListsOutOfRange)
{
    auto maps = std::make_shared<LobbyRowMaps>();
    QueueSink sink;
    MergeRunner runner(maps, sink);
    EXPECT_FALSE(runner.Start(MergeFamily::kRing, ListMessage(147, {}), 6, 0));
    EXPECT_FALSE(runner.Start(MergeFamily::kStt, ListMessage(195, {}), 3, 0));
    EXPECT_FALSE(runner.Start(MergeFamily::kMtt, ListMessage(197, {}), -1, 0));
    EXPECT_FALSE(runner.Start(MergeFamily::kMtt, nullptr, 0, 0));
    EXPECT_EQ(runner.RunningMerges(), 0);
}

TEST(MergeRunner, OneFamilyMergesInArrivalOrder)
{
    auto maps = std::make_shared<LobbyRowMaps>();
    QueueSink sink;
    MergeRunner runner(maps, sink);
    {
        // Held, so that the lists pile up behind the first.
        CListSync reader(maps->locks.ring);
        auto full = ListMessage(147, {{"R", "1"}});
        RingRow(*full, 0, "1", "HNL", "$1/$2");
        runner.Start(MergeFamily::kRing, std::move(full), 0, 0);
        for (int pot = 1; pot <= 50; ++pot)
            runner.Start(MergeFamily::kRing, RingUpdate(pot), 0, 0);
    }
    ASSERT_TRUE(runner.WaitForMerges(kBound));
    const auto all = sink.All();
    ASSERT_EQ(all.size(), 51u);
    // Each update's tree value is its own merge's: the average pot is no tree value, so the
    // order shows in the map, which holds the last update.
    for (int pot = 1; pot <= 50; ++pot) {
        EXPECT_FALSE(all[size_t(pot)]->full);
        EXPECT_EQ(all[size_t(pot)]->realRowCount, 1);
    }
    EXPECT_EQ(ToStd(maps->ring[0].rows[TString("1")].text6), "50");
}

// Threaded: run under the tsan preset too.
TEST(MergeRunnerThreads, MergesOfThreeFamiliesWhileAReaderSortsAndReads)
{
    auto maps = std::make_shared<LobbyRowMaps>();
    QueueSink sink;
    MergeRunner runner(maps, sink);
    constexpr int kMerges = 200;

    std::thread reader([&] {
        // Every merge posts a result; a newer one may take a waiting one's place.
        size_t treeValues = 0;
        while (treeValues < size_t(kMerges) * 2) {
            const auto r = sink.TakeNext();
            if (!r)
                break;
            treeValues += r->treeValues.size();
            // As the lobby does: the rows to show are read from the family's map, under its
            // lock, into the view's store, which is sorted and read after.
            std::vector<LobbyListRecord> rows;
            std::vector<CLobbyRow> tourneys;
            if (r->family == MergeFamily::kRing) {
                CListSync sync(maps->locks.ring);
                for (const auto& [id, row] : maps->ring[size_t(r->list)].rows)
                    rows.push_back(row);
            } else {
                const bool stt = r->family == MergeFamily::kStt;
                CListSync sync(stt ? maps->locks.stt : maps->locks.mtt);
                for (const auto& [id, row] : (stt ? maps->stt : maps->mtt)[size_t(r->list)])
                    tourneys.push_back(row);
            }
            std::sort(rows.begin(), rows.end(), [](const LobbyListRecord& a, const LobbyListRecord& b) {
                return a.tableName.Compare(b.tableName) < 0;
            });
            std::sort(tourneys.begin(), tourneys.end(),
                      [](const CLobbyRow& a, const CLobbyRow& b) { return a.name.Compare(b.name) < 0; });
            size_t names = 0;
            for (const auto& row : rows)
                names += row.tableName.length();
            for (const auto& row : tourneys)
                names += row.name.length();
            EXPECT_GT(names, 0u);
        }
        EXPECT_EQ(treeValues, size_t(kMerges) * 2);
    });

    for (int i = 0; i < kMerges; ++i) {
        const std::string a = std::to_string(i % 7), b = std::to_string(i % 5 + 10);
        switch (i % 3) {
        case 0: {
            auto m = ListMessage(147, {{"R", "2"}});
            RingRow(*m, 0, a, "HNL", "$1/$2");
            RingRow(*m, 1, b, "HPL", "100/200");
            runner.Start(MergeFamily::kRing, std::move(m), i % 6, i % 19);
            break;
        }
        case 1: {
            auto m = ListMessage(195, {{"U", i % 2 ? "1" : ""}, {"R", "2"}});
            TourneyRow(*m, 0, i % 7, "Turbo " + a);
            TourneyRow(*m, 1, i % 5 + 10, "Sit " + b);
            Set(*m, "1B", "$10+$1"); // two tree values, as the ring lists have
            runner.Start(MergeFamily::kStt, std::move(m), i % 3, 6);
            break;
        }
        default: {
            auto m = ListMessage(197, {{"R", "2"}});
            TourneyRow(*m, 0, i % 7, "Rebuy " + a);
            TourneyRow(*m, 1, i % 5 + 10, "Freeroll " + b);
            Set(*m, "1B", "$10+$1");
            runner.Start(MergeFamily::kMtt, std::move(m), i % 3, 9);
            break;
        }
        }
    }
    reader.join();
    ASSERT_TRUE(runner.WaitForMerges(kBound));
    EXPECT_EQ(sink.All().size(), size_t(kMerges));
}

// Threaded: run under the tsan preset too.
TEST(MergeRunnerThreads, QuitDuringThreeMergesEndsItsWaitAndGetsNothingLate)
{
    auto maps = std::make_shared<LobbyRowMaps>();
    QueueSink sink;
    std::mutex lock;
    std::condition_variable begun;
    int merging = 0;
    {
        MergeRunner runner(maps, sink);
        runner.SetMergeBeginHook([&](MergeFamily) {
            const std::lock_guard<std::mutex> guard(lock);
            ++merging;
            begun.notify_all();
        });
        {
            // The merges stop at their family locks.
            CListSync ring(maps->locks.ring), stt(maps->locks.stt), mtt(maps->locks.mtt);
            auto full = ListMessage(147, {{"R", "1"}});
            RingRow(*full, 0, "1", "HNL", "$1/$2");
            ASSERT_TRUE(runner.Start(MergeFamily::kRing, std::move(full), 0, 0));
            auto stt1 = ListMessage(195, {{"R", "1"}});
            TourneyRow(*stt1, 0, 1, "Sit");
            ASSERT_TRUE(runner.Start(MergeFamily::kStt, std::move(stt1), 0, 6));
            ASSERT_TRUE(runner.Start(MergeFamily::kMtt, ListMessage(197, {{"R", "0"}}), 0, 9));
            // Queued behind the ring merge: dropped unmerged at quit.
            ASSERT_TRUE(runner.Start(MergeFamily::kRing, RingUpdate(5), 0, 0));
            {
                std::unique_lock<std::mutex> guard(lock);
                ASSERT_TRUE(begun.wait_for(guard, kBound, [&] { return merging == 3; }));
            }
            runner.BeginShutdown();
            EXPECT_EQ(runner.RunningMerges(), 3);
            EXPECT_FALSE(runner.WaitForMerges(10ms)); // the wait is bounded
            EXPECT_FALSE(runner.Start(MergeFamily::kRing, RingUpdate(6), 0, 0));
        }
        EXPECT_TRUE(runner.WaitForMerges(kBound));
        EXPECT_EQ(runner.RunningMerges(), 0);
    }
    EXPECT_TRUE(sink.All().empty());
    EXPECT_EQ(merging, 3);
    // The merges themselves ran: only their results were held back.
    EXPECT_EQ(maps->ring[0].rows.size(), 1u);
    EXPECT_EQ(maps->stt[0].size(), 1u);
}

} // namespace
