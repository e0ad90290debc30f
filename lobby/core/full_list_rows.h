#pragma once
// Where each row of a full list goes in a row map that still holds the last list's rows. The
// map is walked in step with the list rather than emptied and refilled: a list names mostly
// the same rows in the same order, and every row taken out of a tree and put back costs two
// rebalancings.
#include <iterator>

#include "lobby/core/list_row_reader.h"

template <class Map>
class FullListRows {
public:
    using Iterator = typename Map::iterator;

    explicit FullListRows(Map& rows) : m_rows(rows), m_next(rows.begin()) {}

    // The row of `id`, and how it is read: a row of the last list read as a new one (kReused),
    // one this list named already (kStored) or a new one made by make(hint), which places a
    // row of `id` at the hint and returns it. Rows before m_next are those the list named;
    // from m_next on, the last list's rows it has not named yet.
    template <class Key, class Make>
    Iterator Place(const Key& id, RowStart& start, Make make)
    {
        const auto less = m_rows.key_comp();
        const Iterator end = m_rows.end();
        Iterator row;
        if (m_next != end && !less(id, m_next->first) && !less(m_next->first, id)) {
            row = m_next;
            start = RowStart::kReused;
        } else if (m_next == end || less(id, m_next->first)) {
            // Every row at or past m_next sorts after id: a row found is one the list named.
            if (m_next == end && !m_rows.empty() && less(std::prev(end)->first, id))
                row = end;
            else
                row = m_rows.find(id);
            if (row != end) {
                start = RowStart::kStored;
                return row;
            }
            start = RowStart::kNew;
            return make(m_next);
        } else {
            // The last list's rows up to id are not named. A list out of order may name one
            // later: it is then read as new, which is how a reused row reads.
            const Iterator at = m_rows.lower_bound(id);
            m_rows.erase(m_next, at);
            if (at != end && !less(id, at->first)) {
                row = at;
                start = RowStart::kReused;
            } else {
                start = RowStart::kNew;
                row = make(at);
            }
        }
        // Past the last row, std::next would climb the whole tree to find the end.
        m_next = row == std::prev(end) ? end : std::next(row);
        return row;
    }

    // Drops the last list's rows the list did not name.
    void Finish() { m_rows.erase(m_next, m_rows.end()); }

private:
    Map& m_rows;
    Iterator m_next;
};
