/*
 * Builds the ring tables and the tourneys once, on first use, and serves them read-only from then
 * on. BuildTables walks the families, money kinds, codes and seat counts, and MakeTable derives a
 * table's texts, limits and computer players from its id and stakes. BuildTourneys lays out fixed
 * rows per family and sorts them. Ids, names, stakes and seatings come from running counters and
 * array positions, so inserting or reordering an entry changes rows after it. The lookups hand out
 * pointers into the stored lists, which live as long as the program.
 */
#include "server/room/catalog.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace room {
namespace {

struct FamilyKind {
    Family family;
    std::vector<const char*> codes;
    int fullRing; // seats at a full ring table
};

// Kept in the order of Family: BuildTables takes ids from the enum value but appends in this
// order, and the two must agree for ids to ascend. The position of a code also sets its tables'
// stakes.
const std::array<FamilyKind, kFamilies> kKinds = {{
    {Family::kHoldem, {"HNL", "HPL", "HST"}, 9},
    {Family::kOmaha, {"OPL", "ONL", "OST"}, 9},
    {Family::kOmahaHiLo, {"LPL", "LST", "LNL"}, 9},
    {Family::kBadugi, {"BST", "BHL", "BPL", "BNL"}, 9},
    {Family::kStud, {"SST", "SHL", "SPL", "SNL"}, 8},
    {Family::kStudHiLo, {"TST", "THL", "TPL", "TNL"}, 8},
}};

struct Stakes {
    int32_t low, high;
};
// Both stake lists are in cents, play chips too: {5, 10} here reads "$0.05/$0.10", while {100,
// 200} below reads "1/2".
constexpr Stakes kRealStakes[] = {{5, 10},    {10, 25},   {25, 50},    {50, 100},
                                  {100, 200}, {200, 400}, {500, 1000}, {1000, 2000}};
constexpr Stakes kPlayStakes[] = {{100, 200}, {500, 1000}, {2500, 5000}, {10000, 20000}, {50000, 100000}};

// Dealt out in this order across the families; when the words run out the list starts over with a
// number, so the 51st name is "Aster 2".
constexpr const char* kTableWords[] = {
    "Aster",   "Birch",   "Cedar",   "Dover",  "Elm",    "Fjord",  "Garnet", "Harbor", "Indigo", "Juniper",
    "Kestrel", "Linden",  "Maple",   "Nimbus", "Onyx",   "Pine",   "Quartz", "Raven",  "Sierra", "Tundra",
    "Umber",   "Vega",    "Willow",  "Yarrow", "Zephyr", "Alder",  "Basalt", "Coral",  "Delta",  "Ember",
    "Falcon",  "Glacier", "Heron",   "Iris",   "Jasper", "Lagoon", "Meadow", "Nova",   "Orchid", "Prairie",
    "Reef",    "Summit",  "Thistle", "Valley", "Wren",   "Beacon", "Cobalt", "Dune",   "Fern",   "Granite",
};

// 48 different names, more than a table has seats; Populate relies on both to seat nobody twice.
constexpr const char* kPlayerNames[] = {
    "Ada_K",    "BigSlick", "Cornelius", "DeltaRay",  "Emberly",   "FoldEm",   "Gus77",   "Hattie",
    "IronMike", "Jolene",   "KingKong",  "Lucky_Lu",  "Marlowe",   "NutFlush", "Otto",    "Penny",
    "Quinn",    "RiverRat", "Sable",     "TiltProof", "Ursula",    "Vance",    "Wendell", "Xavi",
    "Yuki",     "Zelda",    "AceHigh",   "Bluffalo",  "ChipChase", "Dara",     "Edsel",   "Fenna",
    "Gideon",   "Hollis",   "Imogen",    "Jasper_J",  "Kit",       "Lorcan",   "Mabel",   "Nestor",
    "Orla",     "Pike",     "Rosalind",  "Silas",     "Tamsin",    "Ulric",    "Vesna",   "Wilhelmina",
};

constexpr const char* kWaitingNames[] = {"Newcomer", "PatientPat", "NextUp", "SeatSeeker", "Benchwarmer"};

// Play chips drop the cents and whole dollars drop the decimals: 200 gives "2" or "$2", and 250 in
// real money gives "$2.50".
std::string Money(int32_t cents, bool playMoney)
{
    char text[32];
    if (playMoney)
        std::snprintf(text, sizeof text, "%d", cents / 100);
    else if (cents % 100 == 0)
        std::snprintf(text, sizeof text, "$%d", cents / 100);
    else
        std::snprintf(text, sizeof text, "$%d.%02d", cents / 100, cents % 100);
    return text;
}

// A deterministic spread of small numbers from a table id and a salt.
uint32_t Mix(uint32_t id, uint32_t salt)
{
    // Unsigned arithmetic wraps at 32 bits by rule, so the spread is the same in every build; a
    // signed type would overflow here.
    uint32_t x = id * 2654435761u ^ salt * 40503u;
    x ^= x >> 15;
    x *= 2246822519u;
    x ^= x >> 13;
    return x;
}

// Cycles through five fillings: 9 seats give 9, 0, 4, 8 and 1, and 2 seats give 2, 0, 1, 1 and 1.
int SeatedFor(int pattern, int seats)
{
    switch (pattern % 5) {
    case 0: return seats; // full
    case 1: return 0; // empty
    case 2: return std::max(1, seats / 2);
    case 3: return seats - 1;
    default: return 1;
    }
}

// Reads the id, seats, stakes and buy-in limits, so MakeTable must set them first.
void Populate(CatalogTable& t, int seated)
{
    t.players.clear();
    for (int seat = 0; seat < seated; ++seat) {
        const size_t n = std::size(kPlayerNames);
        // 40 to 100 big blinds. In fixed limit the clamp cuts the larger draws to 50 big bets:
        // with a high stake of 200 cents, 80 bets make 16000 and become 10000.
        const int32_t bigBlinds = int32_t(40 + Mix(t.id, uint32_t(seat) + 1) % 61);
        const int32_t chips = std::clamp(t.highCents * bigBlinds, t.minBuyInCents, t.maxBuyInCents);
        // Names run on from a point of the table's own, so a table never seats one twice.
        t.players.push_back({seat, kPlayerNames[(Mix(t.id, 0) + uint32_t(seat)) % n], chips});
    }
    // Only a full table gets a queue, of one to three names; consecutive picks out of five can't
    // repeat.
    t.waiting.clear();
    if (t.Full())
        for (uint32_t i = 0; i < 1 + Mix(t.id, 99) % 3; ++i)
            t.waiting.push_back(kWaitingNames[(t.id + i) % std::size(kWaitingNames)]);
    // With fewer than two players there is no play, so the figures stay at zero. At stakes of
    // 100/200 cents the pot lands between 600 and 3100.
    if (seated >= 2) {
        t.averagePotCents = t.highCents * int32_t(3 + Mix(t.id, 7) % 12) + int32_t(Mix(t.id, 8) % 4) * t.lowCents;
        t.handsPerHour = int(40 + Mix(t.id, 9) % 50) + (t.seats == 2 ? 60 : 0);
        t.flopPercent = int(18 + Mix(t.id, 10) % 40);
    }
}

CatalogTable MakeTable(uint32_t id, const std::string& name, const char* code, Family family, int seats, bool playMoney,
                       Stakes stakes, int seated)
{
    CatalogTable t;
    t.id = id;
    t.name = name;
    t.gameCode = code;
    t.family = family;
    t.seats = seats;
    t.playMoney = playMoney;
    t.lowCents = stakes.low;
    t.highCents = stakes.high;
    t.stakes = Money(stakes.low, playMoney) + "/" + Money(stakes.high, playMoney);
    // The letters after the first mark the betting: "HST" is fixed limit, "HNL" is not. An empty
    // code would make substr throw.
    const bool fixed = std::string_view(code).substr(1) == "ST";
    // Fixed limit counts in big bets, the others in big blinds.
    t.minBuyInCents = stakes.high * (fixed ? 10 : 20);
    t.maxBuyInCents = stakes.high * (fixed ? 50 : 100);
    Populate(t, seated);
    return t;
}

std::vector<CatalogTable> BuildTables()
{
    std::vector<CatalogTable> tables;
    int word = 0;
    // The counter lives outside the family loop, so no two of these names are equal and FindTable
    // can tell the tables apart by name.
    const auto nextName = [&word] {
        const size_t n = std::size(kTableWords);
        const size_t round = size_t(word) / n;
        std::string name = kTableWords[size_t(word) % n];
        if (round > 0)
            name += " " + std::to_string(round + 1);
        ++word;
        return name;
    };
    for (const FamilyKind& kind : kKinds) {
        const int familyIndex = int(kind.family);
        // Each family has its own block: Hold'em from 10001, Omaha from 20001. The demo table must
        // take the first Hold'em id, since kDemoTableId is fixed at 10001.
        uint32_t id = 10000u * uint32_t(familyIndex + 1) + 1;
        if (kind.family == Family::kHoldem) {
            // The demo table: play chips, room to sit down beside four computer players.
            tables.push_back(MakeTable(id++, kDemoTableName, "HNL", Family::kHoldem, 9, true, kPlayStakes[0], 4));
        }
        // Runs on through the whole family. Four tables per code against five fillings shift the
        // cycle, so Hold'em's first code starts with a full table and its second with a single
        // player.
        int pattern = familyIndex;
        for (bool playMoney : {false, true}) {
            for (size_t c = 0; c < kind.codes.size(); ++c) {
                const char* code = kind.codes[c];
                // A full ring at two stakes, a six-seat and a heads-up table.
                const int seatKinds[] = {kind.fullRing, kind.fullRing, 6, 2};
                for (size_t s = 0; s < std::size(seatKinds); ++s) {
                    // Steps of 3 share no factor with the 8 real or 5 play stakes, so a code's
                    // four tables differ in stakes. The second Hold'em code's six-seat table has
                    // level 1 + 2 * 3 + 0 = 7, which gives "$10/$20" in real money and, as 7 % 5 =
                    // 2, "25/50" in play chips.
                    const size_t level = c + s * 3 + size_t(familyIndex);
                    const Stakes stakes = playMoney ? kPlayStakes[level % std::size(kPlayStakes)]
                                                    : kRealStakes[level % std::size(kRealStakes)];
                    const int seats = seatKinds[s];
                    tables.push_back(MakeTable(id++, nextName(), code, kind.family, seats, playMoney, stakes,
                                               SeatedFor(pattern++, seats)));
                }
            }
        }
        // Comes after the family's numbered tables, which end at 10025, so that 10090 is free and
        // the ids still ascend. There is room for 64 more before the two collide.
        if (kind.family == Family::kHoldem) {
            // A private table, apart from the numbered ones so that their ids stay.
            CatalogTable vip =
                MakeTable(kPrivateTableId, kPrivateTableName, "HNL", Family::kHoldem, 9, true, kPlayStakes[1], 5);
            vip.privateTable = true;
            tables.push_back(vip);
        }
    }
    return tables;
}

CatalogTourney Stt(uint32_t id, Family family, const char* code, const char* name, const char* buyIn,
                   const char* status, int registered, int maxPlayers, const char* prize)
{
    CatalogTourney t;
    t.id = id;
    // Entry ids are unique across both kinds: a registration or an opening names one tourney.
    t.entryId = 400000 + id;
    t.family = family;
    t.kind = "SINGLETOURNEY";
    t.gameCode = code;
    t.name = name;
    t.buyIn = buyIn;
    t.status = status;
    t.registered = registered;
    t.maxPlayers = maxPlayers;
    t.prize = prize;
    return t;
}

// Starts from a single-table record and overrides what differs. The guarantee doubles as the
// prize, and the order is the row's place in its family: id 601003 gives 3.
CatalogTourney Mtt(uint32_t id, Family family, const char* code, const char* name, const char* buyIn,
                   const char* status, int registered, int maxPlayers, const char* start, const char* guarantee,
                   const char* skins)
{
    CatalogTourney t = Stt(id, family, code, name, buyIn, status, registered, maxPlayers, "");
    t.multiTable = true;
    t.kind = "MULTITOURNEY";
    t.start = start;
    t.guarantee = guarantee;
    t.prize = guarantee;
    t.note = std::string("Blinds up every ") +
             (std::string_view(name).find("Turbo") != std::string_view::npos ? "5 minutes" : "10 minutes");
    t.order = int(id % 1000);
    t.skins = skins;
    return t;
}

std::vector<CatalogTourney> BuildTourneys()
{
    std::vector<CatalogTourney> all;
    const Family families[] = {Family::kHoldem, Family::kOmaha, Family::kOmahaHiLo};
    const char* nlCodes[] = {"HNL", "OPL", "LPL"};
    const char* limitCodes[] = {"HST", "OST", "LST"};
    const char* games[] = {"Hold'em", "Omaha", "Omaha Hi/Lo"};
    for (int f = 0; f < 3; ++f) {
        const Family family = families[f];
        const std::string g = games[f];
        uint32_t id = 500000u + 1000u * uint32_t(f) + 1;
        const auto stt = [&](const std::string& name, const char* code, const char* buyIn, const char* status,
                             int registered, int maxPlayers, const char* prize) {
            all.push_back(Stt(id++, family, code, name.c_str(), buyIn, status, registered, maxPlayers, prize));
        };
        // The prizes of these rows are the full field times the buy-in without the fee: 9 * $10 =
        // $90 here, and 9 * $5.50 = $49.50 for "Sit & Go 2".
        stt(g + " Sit & Go", nlCodes[f], "$10+$1", "Open", 4, 9, "$90");
        stt(g + " Turbo", nlCodes[f], "$20+$2", "Open", 1, 6, "$120");
        stt(g + " Speed Duel", nlCodes[f], "$5+$0.50", "Open", 0, 2, "$10");
        stt(g + " Feeder", limitCodes[f], "$3+$0.30", "In progress", 9, 9, "$27");
        stt(g + " Heads-Up", nlCodes[f], "$50+$2.50", "In progress", 2, 2, "$100");
        stt(g + " Sit & Go 2", limitCodes[f], "$5.50+$0.50", "Finished", 9, 9, "$49.50");
        stt(g + " Play Chip Sit & Go", nlCodes[f], "500+50", "Open", 7, 10, "5000");
        stt(g + " Speed Feeder", nlCodes[f], "$1+$0.10", "Cancelled", 0, 6, "$6");

        // Both lambdas count on this one variable, so it may move to the multi-table block only
        // after the single-table rows are in.
        id = 600000u + 1000u * uint32_t(f) + 1;
        const auto mtt = [&](const std::string& name, const char* code, const char* buyIn, const char* status,
                             int registered, int maxPlayers, const char* start, const char* guarantee,
                             const char* skins) {
            all.push_back(
                Mtt(id++, family, code, name.c_str(), buyIn, status, registered, maxPlayers, start, guarantee, skins));
        };
        mtt(g + " Freeroll", nlCodes[f], "Free", "Registering", 312, 1000, "Jan 5, 14:30", "$100", "");
        mtt("Sunday " + g + " Rebuy", nlCodes[f], "$20+$2", "Starts in 25 min", 148, 500, "Jan 5, 18:00", "$5,000",
            "XYZ:ZKT");
        mtt(g + " Turbo", nlCodes[f], "$10+$1", "Starting", 87, 200, "Jan 5, 13:45", "$1,000", "");
        mtt(g + " Deepstack", limitCodes[f], "$50+$5", "Starting now", 64, 180, "Jan 5, 13:40", "$3,000", "ABC");
        mtt(g + " Full House", nlCodes[f], "$5+$0.50", "Registering", 90, 90, "Jan 5, 16:15", "$400", "");
        mtt(g + " Rebuy Freeroll", nlCodes[f], "Free", "In progress", 850, 1000, "Jan 5, 12:00", "$250", "ZKT");
        mtt(g + " Nightly", limitCodes[f], "$30+$3", "Finished", 212, 300, "Jan 4, 21:00", "$6,000", "");
        mtt(g + " Midday", nlCodes[f], "$3+$0.30", "Canceled", 4, 100, "Jan 5, 12:30", "$0", "");
        mtt(g + " Play Chip Classic", nlCodes[f], "1000+100", "Cancelled", 2, 500, "Jan 5, 11:00", "50000", "");
        mtt(g + " Weekly Main Event", nlCodes[f], "$100+$9", "Registering", 41, 2000, "Jan 11, 19:00", "$25,000", "");
    }
    // Rows were added family by family, from 500001, then 600001, then 501001; sorting puts the
    // single-table ids ahead of the multi-table ones.
    std::sort(all.begin(), all.end(), [](const CatalogTourney& a, const CatalogTourney& b) { return a.id < b.id; });
    return all;
}

bool SameIgnoringCase(std::string_view a, std::string_view b)
{
    // The sizes go first because std::equal reads as many characters of b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
               return lower(x) == lower(y);
           });
}

} // namespace

// A local static is initialised once even when several threads arrive together, and the list is
// const afterwards, so they can read it without a lock.
const std::vector<CatalogTable>& RingTables()
{
    static const std::vector<CatalogTable> tables = BuildTables();
    return tables;
}

std::vector<const CatalogTable*> RingTablesOf(Family family)
{
    std::vector<const CatalogTable*> out;
    for (const CatalogTable& t : RingTables())
        if (t.family == family)
            out.push_back(&t);
    return out;
}

const std::vector<CatalogTourney>& Tourneys()
{
    static const std::vector<CatalogTourney> tourneys = BuildTourneys();
    return tourneys;
}

std::vector<const CatalogTourney*> TourneysOf(Family family, bool multiTable)
{
    std::vector<const CatalogTourney*> out;
    for (const CatalogTourney& t : Tourneys())
        if (t.family == family && t.multiTable == multiTable)
            out.push_back(&t);
    return out;
}

// Returns the first match in catalogue order. An id must match digit for digit, so "010001" finds
// nothing, while "velvet room" finds the private table.
const CatalogTable* FindTable(std::string_view idOrName)
{
    for (const CatalogTable& t : RingTables())
        if (std::to_string(t.id) == idOrName || SameIgnoringCase(t.name, idOrName))
            return &t;
    return nullptr;
}

} // namespace room
