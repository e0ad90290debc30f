#pragma once
// The room's tables and tourneys: one fixed catalogue that the list server lists and the game
// server opens. Plain records; the same every run, so scripts and tests may name rows.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace room {

// The lobby's six ring families, in the order of its lists.
enum class Family { kHoldem, kOmaha, kOmahaHiLo, kBadugi, kStud, kStudHiLo };
inline constexpr int kFamilies = 6;

struct CatalogSeat {
    int seat = 0; // 0 .. seats - 1
    std::string name;
    int32_t chipsCents = 0; // in front of the seat
};

struct CatalogTable {
    uint32_t id = 0; // the name of every message about the table; list field 1
    std::string name; // display name: list field 3, "N" of the opening
    std::string gameCode; // three letters, "HNL"; list field 2, "ET" of the opening
    Family family = Family::kHoldem;
    int seats = 9; // 9, 6 or 2; 8, 6 or 2 in the 7 Card families
    bool playMoney = false;
    // The stakes text: "$0.50/$1" with real money, "100/200" with play chips. Blinds in the
    // pot and half-pot and no-limit games; the small and big bet in fixed limit.
    std::string stakes;
    int32_t lowCents = 0;
    int32_t highCents = 0;
    // Buy-in limits: sitting down, and the most a seat may hold after adding chips.
    int32_t minBuyInCents = 0;
    int32_t maxBuyInCents = 0;
    // The computer players seated while nobody plays, in seat order; the row's seated count.
    std::vector<CatalogSeat> players;
    std::vector<std::string> waiting; // names on the waiting list
    int32_t averagePotCents = 0;
    int handsPerHour = 0;
    int flopPercent = 0; // players who see the flop (the next card in stud and Badugi)
    bool privateTable = false; // for VIP accounts only: "VIP" of the opening, list field 14

    bool Full() const { return int(players.size()) >= seats; }
};

// Single- and multi-table tourneys of the first three families (Hold'em, Omaha, Omaha Hi/Lo).
// Texts are as the lists carry them.
struct CatalogTourney {
    uint32_t id = 0; // "I"
    uint32_t entryId = 0; // "D"
    bool multiTable = false;
    Family family = Family::kHoldem;
    std::string kind; // "T": "SINGLETOURNEY" or "MULTITOURNEY"
    std::string gameCode; // "E"
    std::string name; // "N"
    std::string buyIn; // "B": "$10+$1", "Free", "500+50"
    std::string status; // "A": "Registering", "In progress", ...
    int registered = 0; // "U"
    int maxPlayers = 0; // "R"; an STT fills its one table
    std::string prize; // "Z"
    // Multi-table only.
    std::string start; // "C": "Jan 5, 14:30"
    std::string guarantee; // "V"
    std::string note; // "F"
    int order = 0; // "O"
    std::string skins; // "Sk": skin codes the tourney is for; empty for every skin
};

// Every ring table, grouped by family, ids ascending.
const std::vector<CatalogTable>& RingTables();
// The ring tables of one family, in catalogue order.
std::vector<const CatalogTable*> RingTablesOf(Family family);
// Every tourney, ids ascending.
const std::vector<CatalogTourney>& Tourneys();
std::vector<const CatalogTourney*> TourneysOf(Family family, bool multiTable);

// The table a message or an option names: its id as decimal text, or its display name
// (compared without regard to ASCII case). Null when none.
const CatalogTable* FindTable(std::string_view idOrName);

// The demo table a new player is shown: "Local Hold'em".
inline constexpr uint32_t kDemoTableId = 10001;
inline constexpr char kDemoTableName[] = "Local Hold'em";
// The private (VIP) table: listed and opened like the others, offered to VIP accounts only.
inline constexpr uint32_t kPrivateTableId = 10090;
inline constexpr char kPrivateTableName[] = "Velvet Room";

} // namespace room
