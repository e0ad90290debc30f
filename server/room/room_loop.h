#pragma once
// The one thread that owns the room's tables. Link threads hand it what people send and
// take back what the tables say; it sleeps until the next deadline of its clock or until
// something comes in. Tests drive it without the thread, on a clock of their own.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include "protocol/message.h"
#include "server/room/engine/bank.h"
#include "server/room/engine/table.h"

namespace room {

class RoomLoop : private TableOutbox {
public:
    using Deliver = std::function<void(PersonId, const CQZMessage&)>;
    using LogLine = std::function<void(const std::string&)>;

    // deliver and log are called on the loop's thread (or the caller's, without a thread).
    RoomLoop(const TableSettings& settings, Bank& bank, Deliver deliver, LogLine log);
    ~RoomLoop();
    RoomLoop(const RoomLoop&) = delete;
    RoomLoop& operator=(const RoomLoop&) = delete;

    // From any thread.
    void Open(PersonId person, const std::string& account, uint32_t tableId);
    // account: who sends it; a rejoin of a table this room never opened for him (it started
    // again while he was away) opens it for him again.
    void Take(PersonId person, const CQZMessage& message, const std::string& account = std::string());
    void Drop(PersonId person);

    // The thread, on the monotonic clock; Stop is idempotent.
    void Start();
    void Stop();

    // Without the thread: handles what came in and runs the tables due at nowMs; returns the
    // next deadline (kNever when none).
    uint64_t RunDue(uint64_t nowMs);

    // What the lists show of the tables that woke, by table id: seated count, average pot and
    // players, as of the loop's last round. From any thread; tables still asleep are absent
    // and show their catalogue row.
    std::map<uint32_t, TableRow> LiveRows() const;

    // Tables by id; only while no thread runs, or from the loop's thread.
    const Table* Find(uint32_t tableId) const;

    // Called on the loop's thread as a hand begins for a person at a table: the table's reset
    // and its state then, with the game code "T", the seats "X" and the type "Y". Set before
    // Start.
    using HandStart = std::function<void(PersonId, const CQZMessage& reset, const CQZMessage& state)>;
    void SetHandStartHook(HandStart hook) { m_handStart = std::move(hook); }

private:
    struct Event {
        enum Kind { kOpen, kTake, kDrop } kind;
        PersonId person;
        std::string account;
        uint32_t tableId;
        CQZMessage message;
    };

    void Send(PersonId person, const CQZMessage& message) override;
    void Log(const std::string& line) override { m_log(line); }
    void Push(Event event);
    void Handle(const Event& event);
    Table& TableFor(uint32_t tableId);
    void Run();

    const TableSettings m_settings;
    Bank& m_bank;
    Deliver m_deliver;
    LogLine m_log;
    HandStart m_handStart;

    std::mutex m_lock;
    std::condition_variable m_wake;
    std::deque<Event> m_events;
    bool m_stopping = false;
    std::thread m_thread;

    // The loop's own.
    std::map<uint32_t, std::unique_ptr<Table>> m_tables;
    std::map<PersonId, std::set<uint32_t>> m_at; // the tables each person opened
    std::map<uint32_t, uint64_t> m_due;

    mutable std::mutex m_rowsLock;
    std::map<uint32_t, TableRow> m_rows;
};

} // namespace room
