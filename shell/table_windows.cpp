#include "shell/table_windows.h"

namespace {
std::string Key(const TString& name) { return std::string(name.c_str(), name.length()); }
}  // namespace

bool TableWindowMap::Contains(const TString& name) const {
  return m_entries.count(Key(name)) != 0;
}

TableView* TableWindowMap::Find(const TString& name) const {
  const auto it = m_entries.find(Key(name));
  return it == m_entries.end() ? nullptr : it->second;
}

void TableWindowMap::Set(const TString& name, TableView* window) { m_entries[Key(name)] = window; }

bool TableWindowMap::Remove(const TString& name, const TableView* window) {
  const auto it = m_entries.find(Key(name));
  if (it == m_entries.end() || it->second != window) return false;
  m_entries.erase(it);
  return true;
}

void TableWindowMap::ForEach(
    const std::function<void(const TString& name, TableView& window)>& visit) const {
  // A visit may open or close windows: walk a copy.
  const auto entries = m_entries;
  for (const auto& [key, window] : entries) {
    if (window && Find(TString(key.c_str(), uint32_t(key.size()))) == window)
      visit(TString(key.c_str(), uint32_t(key.size())), *window);
  }
}
