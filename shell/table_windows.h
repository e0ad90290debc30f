#pragma once
// The open table windows by table name. An entry may hold no window while the window is being
// built; it still takes a place towards the table limit. GUI thread only.
#include <functional>
#include <map>
#include <string>

#include "framework/tstring.h"

class TableView;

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
  void Clear() { m_entries.clear(); }
  int Count() const { return int(m_entries.size()); }
  // Every entry that holds a window, in name order.
  void ForEach(const std::function<void(const TString& name, TableView& window)>& visit) const;

 private:
  std::map<std::string, TableView*> m_entries;
};
