/*
 * Merges arriving lists away from the calling thread, with at most one worker per family, so a
 * family's lists merge in the order they came while families can run side by side. Start queues a
 * request and launches a detached worker when none is active. The worker merges under the family's
 * lock, hands the result to the sink and ends once its queue is empty. The count lock guards the
 * queues, the worker flags and the number of unfinished requests. BeginShutdown stops deliveries
 * and empties the queues; WaitForMerges then waits for merges still under way.
 */
#include "lobby/core/merge_runner.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <system_error>
#include <thread>

#include "lobby/core/merge_ring.h"
#include "lobby/core/merge_tourney.h"
#include "platform/sys/thread_name.h"
#include "protocol/message.h"

namespace {

struct MergeRequest {
    std::unique_ptr<CQZMessage> message;
    int list = 0;
    int view = 0;
};

constexpr int kFamilies = 3;

} // namespace

// Shared by the runner and its detached workers, so the maps and locks outlive the runner while a
// worker still needs them.
struct MergeRunner::State {
    State(std::shared_ptr<LobbyRowMaps> m, MergeResultSink& s) : maps(std::move(m)), sink(s) {}

    std::shared_ptr<LobbyRowMaps> maps;
    // Held by reference: the sink must live until BeginShutdown has returned.
    MergeResultSink& sink;
    std::function<void(MergeFamily)> beginHook;

    // Guards the sink: a result is handed over only while shutdown has not begun.
    std::mutex deliverLock;
    std::atomic<bool> shuttingDown{false};

    // Under maps->locks.count.
    std::condition_variable idle;
    // Requests queued or being merged, not threads: three lists waiting for one worker count as
    // three.
    int running = 0;
    struct Family {
        std::deque<MergeRequest> queue;
        bool workerActive = false;
    };
    Family families[kFamilies];

    std::mutex& CountLock() { return maps->locks.count; }

    MergeResult Merge(MergeFamily family, const MergeRequest& r)
    {
        LobbyRowMaps& m = *maps;
        switch (family) {
        case MergeFamily::kRing: {
            // Held for the merge alone: it is released on return, before the result goes to the
            // sink.
            CListSync sync(m.locks.ring);
            return MergeRingList(*r.message, m.ring[static_cast<size_t>(r.list)], r.list, r.view);
        }
        case MergeFamily::kStt: {
            CListSync sync(m.locks.stt);
            return MergeSttList(*r.message, m.stt[static_cast<size_t>(r.list)], r.list, r.view);
        }
        case MergeFamily::kMtt: break;
        }
        CListSync sync(m.locks.mtt);
        return MergeMttList(*r.message, m.mtt[static_cast<size_t>(r.list)], r.list, r.view);
    }

    void Deliver(std::shared_ptr<const MergeResult> result)
    {
        const std::lock_guard<std::mutex> lock(deliverLock);
        // Tested under the lock that BeginShutdown takes to set the flag, so shutdown waits for a
        // handover in progress and none follows it. The sink must not begin shutdown from within
        // this call, as the lock is not recursive.
        if (!shuttingDown.load())
            sink.OnMergeResult(std::move(result));
    }

    void Finished(int count)
    {
        const std::lock_guard<std::mutex> lock(CountLock());
        running -= count;
        if (running == 0)
            idle.notify_all();
    }

    // The family's worker: merges until its queue is empty.
    static void Work(std::shared_ptr<State> self, MergeFamily family)
    {
        platform::NameThisThread("list merge");
        Family& f = self->families[static_cast<int>(family)];
        for (;;) {
            MergeRequest request;
            {
                const std::lock_guard<std::mutex> lock(self->CountLock());
                if (f.queue.empty()) {
                    // Cleared under the same lock that found the queue empty. Otherwise Start
                    // could queue a request, see a worker still active and launch none, leaving
                    // the request stranded.
                    f.workerActive = false;
                    return;
                }
                request = std::move(f.queue.front());
                f.queue.pop_front();
            }
            // After shutdown a request is still taken and counted off, just not merged, so that
            // waiters see the count reach zero.
            if (!self->shuttingDown.load()) {
                if (self->beginHook)
                    self->beginHook(family);
                try {
                    self->Deliver(std::make_shared<const MergeResult>(self->Merge(family, request)));
                } catch (const std::exception&) {
                    // Out of memory on a huge list: that list is lost, the next one merges.
                }
            }
            // The message is freed before the request is counted off, so none is still held by a
            // worker when WaitForMerges reports success.
            request.message.reset();
            self->Finished(1);
        }
    }
};

MergeRunner::MergeRunner(std::shared_ptr<LobbyRowMaps> maps, MergeResultSink& sink)
    : m_state(std::make_shared<State>(std::move(maps), sink))
{}

MergeRunner::~MergeRunner()
{
    // Does not wait for workers: a merge under way finishes on the shared state and its result is
    // discarded.
    BeginShutdown();
}

bool MergeRunner::Start(MergeFamily family, std::unique_ptr<CQZMessage> message, int list, int view)
{
    const int lists = family == MergeFamily::kRing ? kRingGames : kTourneyLists;
    // Merge picks the map by list without a check of its own, so the range is settled here.
    if (!message || list < 0 || list >= lists || m_state->shuttingDown.load())
        return false;
    State::Family& f = m_state->families[static_cast<int>(family)];
    bool startWorker = false;
    {
        const std::lock_guard<std::mutex> lock(m_state->CountLock());
        // Queue, count and flag change together: a worker can neither finish the request before it
        // is counted nor leave while it is being added.
        f.queue.push_back({std::move(message), list, view});
        ++m_state->running;
        startWorker = !f.workerActive;
        f.workerActive = true;
    }
    if (!startWorker)
        return true;
    try {
        std::thread(State::Work, m_state, family).detach();
    } catch (const std::system_error&) {
        // No thread: this family's queue is dropped; the next list tries again.
        int dropped = 0;
        {
            const std::lock_guard<std::mutex> lock(m_state->CountLock());
            dropped = static_cast<int>(f.queue.size());
            f.queue.clear();
            f.workerActive = false;
        }
        // Counts off the whole queue, since other calls may have added requests while the flag
        // promised a worker.
        m_state->Finished(dropped);
        return false;
    }
    return true;
}

void MergeRunner::BeginShutdown()
{
    {
        const std::lock_guard<std::mutex> lock(m_state->deliverLock);
        m_state->shuttingDown.store(true);
    }
    // Declared outside the lock's scope, so the dropped messages are freed after the count lock is
    // released.
    std::deque<MergeRequest> dropped;
    {
        const std::lock_guard<std::mutex> lock(m_state->CountLock());
        for (State::Family& f : m_state->families) {
            for (MergeRequest& r : f.queue)
                dropped.push_back(std::move(r));
            f.queue.clear();
        }
    }
    if (!dropped.empty())
        m_state->Finished(static_cast<int>(dropped.size()));
}

bool MergeRunner::WaitForMerges(std::chrono::milliseconds bound)
{
    std::unique_lock<std::mutex> lock(m_state->CountLock());
    // False when the bound passes with requests unfinished; queued ones count too.
    return m_state->idle.wait_for(lock, bound, [this] { return m_state->running == 0; });
}

int MergeRunner::RunningMerges() const
{
    const std::lock_guard<std::mutex> lock(m_state->CountLock());
    return m_state->running;
}

void MergeRunner::SetMergeBeginHook(std::function<void(MergeFamily)> hook)
{
    // Workers read the hook without a lock, so it must be set before the first Start.
    m_state->beginHook = std::move(hook);
}
