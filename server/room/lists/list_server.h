#pragma once
// Answers the requests of one list link: the ring lists of the six families (a full list
// first, then updates of what moves, and a full list again every tenth answer; closed tables
// are left out of both, and a family with no open table gets a full list of no rows), a table's
// players and waiting list, and the single- and multi-table tourney lists of the first three
// families, in full. Bodies over a few kilobytes go compressed.
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "server/room/lists/ring_lists.h"

namespace room::lists {

inline constexpr size_t kCompressAbove = 4096;
inline constexpr int kFullListEvery = 10;

struct ListAnswer {
    std::string frame; // empty: not a list this server answers; may hold more than one frame
    std::string note; // for the room's log
};

class ListServer {
public:
    // The players a tourney lists as registered, given the catalogue's count.
    using Registered = std::function<int(uint32_t tourneyId, int catalogued)>;
    // The ids of the tables closed now (asked once per ring list).
    using Closed = std::function<std::set<uint32_t>()>;

    // bigHoldemList: the Holdem ring list holds kBigListRows rows.
    explicit ListServer(bool bigHoldemList = false, Registered registered = {}, Closed closed = {})
        : m_bigHoldemList(bigHoldemList), m_registered(std::move(registered)), m_closed(std::move(closed))
    {}

    // live: the values of the tables that play, by table id. request: the request's body,
    // which names the table (big-endian id) in a request for its players.
    ListAnswer Answer(uint32_t type, const RingStates& live, std::string_view request = {});

private:
    bool m_bigHoldemList;
    Registered m_registered;
    Closed m_closed;
    std::map<uint32_t, int> m_answers; // ring lists answered so far, by type
};

} // namespace room::lists
