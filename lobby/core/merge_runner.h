#pragma once
// Runs the lobby's list merges off the GUI thread. Each family (ring, STT, MTT) has a worker
// that merges its lists one after the other in arrival order, under the family lock, and hands
// every result to the sink. From BeginShutdown on, lists are dropped unmerged and nothing more
// reaches the sink.
#include <chrono>
#include <functional>
#include <memory>

#include "lobby/core/merge_result.h"
#include "lobby/core/row_maps.h"

class CQZMessage;

// Called on a merge thread; the lobby posts the result to its window.
class MergeResultSink {
public:
    virtual ~MergeResultSink() = default;
    virtual void OnMergeResult(std::shared_ptr<const MergeResult> result) = 0;
};

class MergeRunner {
public:
    // The maps stay alive while a merge still runs, even past the runner.
    MergeRunner(std::shared_ptr<LobbyRowMaps> maps, MergeResultSink& sink);
    MergeRunner(const MergeRunner&) = delete;
    MergeRunner& operator=(const MergeRunner&) = delete;
    // Shuts down; it does not wait for the merges.
    ~MergeRunner();

    // Queues a list for merging: game 0-5 for rings, list 0-2 for STT and MTT. False, with the
    // message deleted, while shutting down or for a list out of range.
    bool Start(MergeFamily family, std::unique_ptr<CQZMessage> message, int list, int view);

    // Drops the lists not yet merged; once it returns, the sink is never called again.
    void BeginShutdown();
    // True when every merge has ended within the bound.
    bool WaitForMerges(std::chrono::milliseconds bound);
    // Lists queued or being merged.
    int RunningMerges() const;
    // Called on the merge thread as a merge begins, before it waits for its family lock; lets
    // tests and diagnostics see a merge under way. Set it before the first Start.
    void SetMergeBeginHook(std::function<void(MergeFamily)> hook);

    struct State;

private:
    std::shared_ptr<State> m_state;
};
