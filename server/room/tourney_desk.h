#pragma once
// The room's tourney and waiting-list counter, shared by every link: a multi-table tourney's
// status (198) and a single-table tourney's players (196, 211, 218) for the list link, and on
// the game link the registrations (101, 102, 205) and each account's waiting lists (79, 84,
// 82, 83) with the seat a table's list offers a few seconds after a join (38, withdrawn by 80).
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "protocol/message.h"
#include "server/room/game_desk.h"

namespace room {

class TourneyDesk {
public:
    static constexpr uint64_t kOfferDelayMs = 5000;
    static constexpr const char* kOfferSeconds = "30";

    // featured: the screen name that sits among every tourney's players. moves: each further
    // information on a tourney finds the featured player moved on to its next table.
    explicit TourneyDesk(std::string featured = "demo", bool moves = false)
        : m_featured(std::move(featured)), m_moves(moves)
    {}

    // The body of a list reply to a request of that type and body; nothing for other types.
    std::optional<std::string> ListReply(uint32_t type, const std::string& requestBody) const;
    // The tourney a list request's body names (its first four bytes, big-endian); 0 when short.
    static uint32_t RequestedTourney(const std::string& requestBody);
    std::string InfoBody(uint32_t tourneyId) const;
    std::string SttPlayersBody(uint32_t tourneyId) const;

    // A game-link message this desk answers; false leaves it to the others.
    bool Answer(const CQZMessage& request, const std::string& account, uint64_t nowMs, DeskAnswer& answer);
    // Offers that fell due for the account, and when the next one falls due (0: none).
    std::vector<CQZMessage> DueOffers(const std::string& account, uint64_t nowMs);
    uint64_t NextOfferMs(const std::string& account) const;

    // Players registered for a tourney: the catalogue's and the accounts registered here.
    int Registered(uint32_t tourneyId, int catalogued) const;

private:
    struct Entry {
        std::string tableId, code, stakes, players;
        bool operator==(const Entry&) const = default;
    };
    struct Offer {
        uint64_t dueMs;
        std::string tableId;
    };

    CQZMessage Status(const std::string& account) const;
    CQZMessage RegisteredList(const std::string& account) const;

    const std::string m_featured;
    const bool m_moves;
    mutable std::mutex m_lock;
    mutable std::map<uint32_t, uint32_t> m_infosSent; // tourney id -> information given so far
    std::map<std::string, std::set<uint32_t>> m_registered; // account -> tourney ids
    std::map<std::string, std::vector<Entry>> m_lists; // account -> waiting lists
    std::map<std::string, std::vector<Offer>> m_offers; // account -> offers to make
};

} // namespace room
