#pragma once
// The open table windows by table name, and what else holds a place towards the table limit:
// table requests in flight and the two waiting-list counts. An entry may hold no window while
// the window is being built; it still takes a place. GUI thread only.
#include <functional>
#include <map>
#include <string>

#include "framework/tstring.h"

class TableView;

// Places taken besides the open windows.
struct TablePlaces {
    int requestsInFlight = 0;
    int waitingListCount = 0;
    int waitingListCount2 = 0;
};

// The table-limit answer for a table the player wants to open or join.
enum class TableJoin {
    kAlreadyOpen, // bring the open window forward
    kRequest, // a place is free: ask for the table
    kWaitingListFull, // the windows leave room, the waiting lists and requests do not
    kTooManyTables, // every window place is taken
};

class TableWindowMap {
public:
    static constexpr int kMaxTables = 4;

    bool Contains(const TString& name) const;
    // Null when there is no entry or the entry holds no window.
    TableView* Find(const TString& name) const;
    void Set(const TString& name, TableView* window);
    // Removes the entry only while it holds this window, so that a window of the same name
    // (a replay) cannot drop a live table's entry.
    bool Remove(const TString& name, const TableView* window);
    // The name of the entry that holds this window; false when none does.
    bool NameOf(const TableView* window, TString& name) const;
    void Clear() { m_entries.clear(); }
    int Count() const { return int(m_entries.size()); }
    // Every entry that holds a window, in name order.
    void ForEach(const std::function<void(const TString& name, TableView& window)>& visit) const;
    // Another open table whose player has a query to answer, or null.
    TableView* FindTableAwaitingAction(const TableView* except) const;
    // Marks the table of that name and clears the mark of every other.
    void MarkTableByName(const TString& name) const;

    TablePlaces& Places() { return m_places; }
    const TablePlaces& Places() const { return m_places; }
    TableJoin CheckJoin(const TString& name) const;
    // A table request was answered (opened or refused): its place is free again.
    void DropRequestInFlight();
    // The server's waiting-list count, kept within the limit so that no count wraps the sum.
    void SetWaitingListCount(long count);

private:
    std::map<std::string, TableView*> m_entries;
    TablePlaces m_places;
};
