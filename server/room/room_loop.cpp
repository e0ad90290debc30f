/*
 * Keeps the tables on one thread. Open, Take and Drop just queue an event; RunDue empties the
 * queue in order, and Handle passes an event to its table and sets that table's due time to 0, so
 * the same pass advances it. Advance returns when the table next wants to run, and Run sleeps
 * until the earliest such time or a new event. Rows of advanced tables are copied out under a
 * separate lock for LiveRows.
 */
#include "server/room/room_loop.h"

#include <algorithm>
#include <cstdlib>

#include "platform/sys/clock.h"
#include "protocol/message_types.h"

namespace room {
RoomLoop::RoomLoop(const TableSettings& settings, Bank& bank, Deliver deliver, LogLine log)
    : m_settings(settings), m_bank(bank), m_deliver(std::move(deliver)), m_log(std::move(log))
{}

RoomLoop::~RoomLoop()
{
    Stop();
}

void RoomLoop::Open(PersonId person, const std::string& account, uint32_t tableId)
{
    Push({Event::kOpen, person, account, tableId, CQZMessage()});
}

void RoomLoop::Take(PersonId person, const CQZMessage& message, const std::string& account)
{
    Push({Event::kTake, person, account, 0, message});
}

void RoomLoop::Drop(PersonId person)
{
    Push({Event::kDrop, person, std::string(), 0, CQZMessage()});
}

void RoomLoop::Push(Event event)
{
    {
        std::lock_guard<std::mutex> hold(m_lock);
        m_events.push_back(std::move(event));
    }
    m_wake.notify_one();
}

// Makes the table on first use and keeps it. The id must be in the catalogue, because entry is
// used unchecked; Handle looks it up first.
Table& RoomLoop::TableFor(uint32_t tableId)
{
    std::unique_ptr<Table>& table = m_tables[tableId];
    if (!table) {
        const CatalogTable* entry = FindTable(std::to_string(tableId));
        table = std::make_unique<Table>(*entry, m_settings, static_cast<TableOutbox&>(*this), m_bank);
        m_log("table " + std::to_string(tableId) + " wakes: " + entry->name);
    }
    return *table;
}

const Table* RoomLoop::Find(uint32_t tableId) const
{
    const auto it = m_tables.find(tableId);
    return it == m_tables.end() ? nullptr : it->second.get();
}

void RoomLoop::Send(PersonId person, const CQZMessage& message)
{
    constexpr int32_t kReset = msgtype::kResetForNewHand;
    // The hook runs before the reset is delivered, so a recorder has opened the hand when later
    // messages reach it.
    if (m_handStart && message.Type() == kReset) {
        const Table* table = Find(uint32_t(std::strtoul(message.Name().c_str(), nullptr, 10)));
        if (table) {
            CQZMessage state = table->StateNow(person);
            const CatalogTable& entry = table->Catalog();
            state.Set("N", TString(entry.name));
            state.Set("S", TString(entry.stakes));
            state.Set("T", TString(entry.gameCode));
            state.Set("X", TString(std::to_string(entry.seats)));
            state.Set("Y", entry.playMoney ? "PLAY" : "REAL");
            m_handStart(person, message, state);
        }
    }
    m_deliver(person, message);
}

void RoomLoop::Handle(const Event& event)
{
    switch (event.kind) {
    case Event::kOpen:
        if (!FindTable(std::to_string(event.tableId)))
            return;
        m_at[event.person].insert(event.tableId);
        TableFor(event.tableId).Watch(event.person, event.account);
        m_due[event.tableId] = 0;
        return;
    case Event::kTake: {
        const CatalogTable* entry = FindTable(ToStd(event.message.Name()));
        const auto at = m_at.find(event.person);
        // A message counts for a table the person has open. Two exceptions follow, both needing an
        // account: a rejoin and a buy-in open the table themselves.
        const bool open = at != m_at.end() && entry && at->second.count(entry->id);
        if (entry && !open && event.message.Type() == msgtype::kRejoin && !event.account.empty()) {
            // The player's table from before this room started: he watches it as it is now.
            m_log("rejoin " + event.account + "@" + std::to_string(entry->id) + ": open again");
            m_at[event.person].insert(entry->id);
            TableFor(entry->id).Rejoin(event.person, event.account);
            m_due[entry->id] = 0;
            return;
        }
        // A seat a waiting list offered is bought before the client asks for its table: the
        // account watches it from the buy-in on, so the window opened after finds it seated.
        if (entry && !open && event.message.Type() == msgtype::kBuyIn && !event.account.empty()) {
            m_log("buy-in " + event.account + "@" + std::to_string(entry->id) + " before the table is open");
            m_at[event.person].insert(entry->id);
            Table& table = TableFor(entry->id);
            table.Watch(event.person, event.account);
            table.Take(event.person, event.message);
            m_due[entry->id] = 0;
            return;
        }
        if (!open) {
            m_log("message " + std::to_string(event.message.Type()) + " for a table not open: '" +
                  ToStd(event.message.Name()) + "'");
            return;
        }
        TableFor(entry->id).Take(event.person, event.message);
        // Done after the table has taken the leave; from here on the person's messages to it are
        // logged as not open.
        if (event.message.Type() == msgtype::kLeaveTable)
            at->second.erase(entry->id);
        m_due[entry->id] = 0;
        return;
    }
    case Event::kDrop: {
        const auto at = m_at.find(event.person);
        if (at == m_at.end())
            return;
        for (uint32_t id : at->second) {
            TableFor(id).Disconnect(event.person);
            m_due[id] = 0;
        }
        m_at.erase(at);
        return;
    }
    }
}

uint64_t RoomLoop::RunDue(uint64_t nowMs)
{
    std::deque<Event> events;
    {
        // Swapped out so that pushing threads do not wait while events are handled. What is pushed
        // meanwhile keeps for the next pass.
        std::lock_guard<std::mutex> hold(m_lock);
        events.swap(m_events);
    }
    for (const Event& event : events)
        Handle(event);
    uint64_t next = kNever;
    std::map<uint32_t, TableRow> rows;
    for (auto& [id, due] : m_due) {
        // At 1000, tables due at 0 and 900 advance and one due at 5000 is left alone; if the two
        // give back 1400 and kNever, the pass returns 1400.
        if (due <= nowMs) {
            due = m_tables.at(id)->Advance(nowMs);
            rows[id] = m_tables.at(id)->Row();
        }
        next = std::min(next, due);
    }
    if (!rows.empty()) {
        std::lock_guard<std::mutex> hold(m_rowsLock);
        for (auto& [id, row] : rows)
            m_rows[id] = std::move(row);
    }
    return next;
}

std::map<uint32_t, TableRow> RoomLoop::LiveRows() const
{
    std::lock_guard<std::mutex> hold(m_rowsLock);
    return m_rows;
}

void RoomLoop::Start()
{
    m_thread = std::thread([this] { Run(); });
}

// m_stopping is set under m_lock, so Run cannot miss it between its test and its wait. Events
// queued after the last pass are not handled. The loop's own thread must not call this, as it
// would join itself.
void RoomLoop::Stop()
{
    {
        std::lock_guard<std::mutex> hold(m_lock);
        if (m_stopping)
            return;
        m_stopping = true;
    }
    m_wake.notify_one();
    if (m_thread.joinable())
        m_thread.join();
}

void RoomLoop::Run()
{
    for (;;) {
        const uint64_t next = RunDue(platform::MonotonicMs());
        std::unique_lock<std::mutex> hold(m_lock);
        // Covers an event pushed while RunDue ran: its notify found nobody waiting, but the queue
        // is no longer empty, so there is no wait.
        const auto ready = [this] { return m_stopping || !m_events.empty(); };
        if (next == kNever) {
            m_wake.wait(hold, ready);
        } else {
            // Read again because the pass took time. With next at 5000 and now at 4700 the wait is
            // at most 300; a time already past needs no wait.
            const uint64_t now = platform::MonotonicMs();
            if (next > now)
                m_wake.wait_for(hold, std::chrono::milliseconds(next - now), ready);
        }
        if (m_stopping)
            return;
    }
}

} // namespace room
