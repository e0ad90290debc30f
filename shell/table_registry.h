#pragma once
// The table windows the frame owns. A window that closes leaves the name map at once, so no
// message reaches it any more, but its object lives on until DestroyClosed: it may be the
// window whose own box or dialog is still running a nested loop. GUI thread only.
#include <map>
#include <memory>
#include <vector>

#include "shell/table_windows.h"

class TableRegistry {
public:
    struct Closed {
        bool owned = false; // false: not a window of this registry, nothing was done
        bool named = false; // it held a name entry, now removed
        TString name;
    };

    TableRegistry();
    ~TableRegistry();

    // The name map and the places towards the table limit; the dispatcher routes by it.
    TableWindowMap& Map() { return m_map; }
    const TableWindowMap& Map() const { return m_map; }

    void Add(const TString& name, std::unique_ptr<TableView> window);
    // A window kept out of the name map and the table count: a replay.
    void AddUnnamed(std::unique_ptr<TableView> window);
    Closed Close(const TableView* window);
    // Only from the top-level loop.
    void DestroyClosed();
    // Every window, open or closed, at teardown.
    void Clear();

private:
    TableWindowMap m_map;
    std::map<const TableView*, std::unique_ptr<TableView>> m_open;
    std::vector<std::unique_ptr<TableView>> m_closed;
};
