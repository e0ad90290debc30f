/*
 * Maps table names to windows it does not own and decides whether another table still fits. Find
 * gives null both for a missing entry and for one without a window, while Contains and Count
 * include the latter. The search for a pending action and the marking both run through ForEach, so
 * they share its protection against changes in mid-walk.
 */
#include "shell/table_windows.h"

#include <algorithm>

#include "shared/table_view.h"

bool TableWindowMap::Contains(const TString& name) const
{
    return m_entries.count(ToStd(name)) != 0;
}

TableView* TableWindowMap::Find(const TString& name) const
{
    const auto it = m_entries.find(ToStd(name));
    return it == m_entries.end() ? nullptr : it->second;
}

void TableWindowMap::Set(const TString& name, TableView* window)
{
    m_entries[ToStd(name)] = window;
}

bool TableWindowMap::Remove(const TString& name, const TableView* window)
{
    const auto it = m_entries.find(ToStd(name));
    if (it == m_entries.end() || it->second != window)
        return false;
    m_entries.erase(it);
    return true;
}

bool TableWindowMap::NameOf(const TableView* window, TString& name) const
{
    if (!window)
        return false;
    for (const auto& [key, entry] : m_entries) {
        if (entry == window) {
            name = TString(key);
            return true;
        }
    }
    return false;
}

void TableWindowMap::ForEach(const std::function<void(const TString& name, TableView& window)>& visit) const
{
    // A visit may open or close windows: walk a copy.
    const auto entries = m_entries;
    for (const auto& [key, window] : entries) {
        // The copy may hold a pointer whose window an earlier visit closed, so it is used only if
        // the live map still gives the same one.
        if (window && Find(TString(key)) == window)
            visit(TString(key), *window);
    }
}

TableJoin TableWindowMap::CheckJoin(const TString& name) const
{
    if (Contains(name))
        return TableJoin::kAlreadyOpen;
    const int open = Count();
    if (open >= kMaxTables)
        return TableJoin::kTooManyTables;
    // All four kinds share the same places: 2 windows, 1 request and 1 waiting make 4, so the
    // answer is kWaitingListFull; without the request the sum is 3 and the table may be asked for.
    const int taken = open + m_places.requestsInFlight + m_places.waitingListCount + m_places.waitingListCount2;
    return taken < kMaxTables ? TableJoin::kRequest : TableJoin::kWaitingListFull;
}

void TableWindowMap::DropRequestInFlight()
{
    if (m_places.requestsInFlight > 0)
        --m_places.requestsInFlight;
}

void TableWindowMap::SetWaitingListCount(long count)
{
    // Clamped while still a long, so narrowing to int loses nothing: -3 becomes 0 and 9 becomes 4.
    m_places.waitingListCount = int(std::clamp<long>(count, 0, kMaxTables));
}

TableView* TableWindowMap::FindTableAwaitingAction(const TableView* except) const
{
    TableView* found = nullptr;
    ForEach([&](const TString&, TableView& table) {
        // ForEach cannot stop early; testing found first keeps the earliest match in name order.
        if (!found && &table != except && table.PendingActionCount() > 0)
            found = &table;
    });
    return found;
}

void TableWindowMap::MarkTableByName(const TString& name) const
{
    ForEach([&](const TString& entry, TableView& table) { table.SetMark(entry == name); });
}
