/*
 * Moves table windows through two stages of ownership: adding puts them in the open map, Close
 * shifts one to a list, and a later call frees that list. The name map holds plain pointers, so a
 * window's entry has to go before the window is destroyed.
 */
#include "shell/table_registry.h"

#include "shared/table_view.h"

TableRegistry::TableRegistry() = default;
TableRegistry::~TableRegistry()
{
    Clear();
}

void TableRegistry::Add(const TString& name, std::unique_ptr<TableView> window)
{
    TableView* view = window.get();
    if (!view)
        return;
    m_open[view] = std::move(window);
    m_map.Set(name, view);
}

void TableRegistry::AddUnnamed(std::unique_ptr<TableView> window)
{
    if (TableView* view = window.get())
        m_open[view] = std::move(window);
}

TableRegistry::Closed TableRegistry::Close(const TableView* window)
{
    Closed closed;
    const auto owned = m_open.find(window);
    if (owned == m_open.end())
        return closed;
    closed.owned = true;
    closed.named = m_map.NameOf(window, closed.name) && m_map.Remove(closed.name, window);
    m_closed.push_back(std::move(owned->second));
    m_open.erase(owned);
    return closed;
}

void TableRegistry::DestroyClosed()
{
    // A window's destructor may close another: take the list first.
    std::vector<std::unique_ptr<TableView>> closed;
    closed.swap(m_closed);
}

void TableRegistry::Clear()
{
    m_map.Clear();
    m_map.Places() = {};
    // Held in a local so that a destructor calling Close finds the map empty and changes nothing.
    // These windows die when the function ends, after the closed ones.
    auto open = std::move(m_open);
    m_open.clear();
    DestroyClosed();
}
