/*
 * Answers list requests about tourneys with bodies built from the catalogue and invented players,
 * and keeps each account's registrations, waiting lists and pending seat offers in memory. Answer
 * changes those records as game-link messages come in; a join to a known table also queues an
 * offer, which DueOffers later turns into a message and drops, while NextOfferMs tells when to ask
 * again. One mutex guards the maps. Status and RegisteredList take no lock, because Answer calls
 * them while holding it, and the mutex can't be locked twice by one thread.
 */
#include "server/room/tourney_desk.h"

#include <algorithm>

#include "framework/amount.h"
#include "framework/number_text.h"
#include "protocol/message_types.h"
#include "server/room/catalog.h"
#include "server/room/lists/list_body.h"
#include "server/room/lists/tourney_lists.h"

namespace room {
namespace {

// InfoBody takes its player count from this list: 19 names and the featured player make 20. A
// change in length moves the places given to the knocked-out rows, which must still agree with the
// 17 paid places.
constexpr const char* kNames[] = {"Ace_High",   "BluffKing", "RiverRat",   "ChipStack", "NutsOrBust",
                                  "Maverick",   "FoldEm",    "CardShark",  "LuckyLou",  "TiltProof",
                                  "AllInAnna",  "Grinder",   "SlowRoll",   "ShortyB",   "BigBlind",
                                  "PocketPair", "Cooler",    "DonkSlayer", "SetMiner"};
// Indexed by the table's family in DueOffers, so the order must follow that enum. A family added
// without a name here would leave a null pointer, which must not reach the string concatenation
// there.
constexpr const char* kFamilyNames[kFamilies] = {"Hold'em", "Omaha",       "Omaha Hi/Lo",
                                                 "Badugi",  "7 Card Stud", "7 Card Stud Hi/Lo"};
constexpr const char* kCities[] = {"Lisbon", "Oslo", "Austin", "Perth", "Quebec", "Kyoto", "Dublin"};

const CatalogTourney* FindTourney(uint32_t id)
{
    // Null when the catalogue has no such id; the list bodies are still built then, with default
    // text or no rows.
    for (const CatalogTourney& t : Tourneys())
        if (t.id == id)
            return &t;
    return nullptr;
}

// Registration is for multi-table tourneys.
const CatalogTourney* FindMttByEntry(uint32_t entryId)
{
    // Messages name a tourney by its entry id, while the registrations are kept under the tourney
    // id, so Answer stores the id of what is found here.
    for (const CatalogTourney& t : Tourneys())
        if (t.multiTable && t.entryId == entryId)
            return &t;
    return nullptr;
}

uint32_t Number(const TString& text)
{
    return StrToULong(text.c_str(), 10);
}

std::string Value(const CQZMessage& m, const std::string& key)
{
    // A missing key reads as an empty string, so callers can't tell it from a key sent empty.
    TString v;
    return m.Get(TString(key.c_str()), v) ? ToStd(v) : std::string();
}

// Chips of the n-th player still in, spread so the ranking has a clear order.
std::string Chips(uint32_t seed, int n)
{
    // The remainder keeps the count between 1,500 and 91,490 chips in steps of 10, so a
    // hundredfold still fits 32 bits. Tourney 1 gives player 0 the remainder 7919, so 80,690
    // chips, and player 1 the remainder 4648, so 47,980. The same tourney and player get the same
    // chips in each reply.
    const int32_t chips = 1500 + int32_t((seed * 7919u + uint32_t(n) * 104729u) % 9000u) * 10;
    return ToStd(FormatCents(chips * 100, true));
}

} // namespace

uint32_t TourneyDesk::RequestedTourney(const std::string& requestBody)
{
    if (requestBody.size() < 4)
        return 0;
    // Read as unsigned bytes, since a plain char may be negative and would spoil the upper bits.
    // The bytes 0, 0, 1, 2 give 258.
    const auto* b = reinterpret_cast<const uint8_t*>(requestBody.data());
    return uint32_t(b[0]) << 24 | uint32_t(b[1]) << 16 | uint32_t(b[2]) << 8 | b[3];
}

std::optional<std::string> TourneyDesk::ListReply(uint32_t type, const std::string& requestBody) const
{
    // Tested here as well, because RequestedTourney gives 0 for a short body and the reply would
    // then describe tourney 0.
    if (requestBody.size() < 4)
        return std::nullopt;
    const uint32_t id = RequestedTourney(requestBody);
    if (type == uint32_t(ListTypeOf(ListKind::kTourneyDetails, 0)))
        return InfoBody(id);
    // The three single-table player lists differ in request type only and share one body.
    for (int member = 0; member < 3; ++member)
        if (type == uint32_t(ListTypeOf(ListKind::kSttPlayers, member)))
            return SttPlayersBody(id);
    return std::nullopt;
}

std::string TourneyDesk::InfoBody(uint32_t tourneyId) const
{
    // An unknown id still gets a full body, with the default note in place of the tourney's own.
    const CatalogTourney* t = FindTourney(tourneyId);
    constexpr int kPlayers = int(std::size(kNames)) + 1;
    constexpr int kTables = 3;
    constexpr int kPlaced = 4; // the last four are out
    lists::ListBody body;
    body.U32(tourneyId).Str(t ? t->note : "Blinds up every 10 minutes");
    for (int i = 0; i < 4; ++i)
        body.Str("");
    // The featured player's row. It lies below the first knocked-out row, 16, so this player is
    // still in and has a table to move between.
    constexpr int kFeatured = 3;
    uint32_t moved = 0;
    if (m_moves) {
        std::lock_guard<std::mutex> hold(m_lock);
        // The first reply for a tourney uses 0 and leaves 1 for the next, so the player starts at
        // the usual table. The lock covers the counter alone; the rest of the body uses no shared
        // changing state.
        moved = m_infosSent[tourneyId]++;
    }
    int tableOf[kPlayers];
    int seated[kTables + 1] = {};
    for (int n = 0; n < kPlayers; ++n) {
        // Rows 16 to 19 are out and have no table; the others are dealt to tables 1, 2, 3 in turn.
        // The seats are counted before anything is written about tables, because the table list
        // goes out ahead of the players.
        tableOf[n] = n >= kPlayers - kPlaced ? -1 : n % kTables + 1;
        // Row 3 starts at table 1 and goes to 2, 3 and back to 1 as the count grows. Its seat is
        // counted after the move, so the table totals agree with the player rows.
        if (n == kFeatured)
            tableOf[n] = int((uint32_t(n % kTables) + moved) % kTables) + 1;
        if (tableOf[n] > 0)
            ++seated[tableOf[n]];
    }
    body.U32(0);
    body.U32(kTables);
    for (int table = 1; table <= kTables; ++table)
        body.U32(uint32_t(table)).Str("Table " + std::to_string(table)).U8(uint8_t(seated[table]));
    body.U32(kPlayers);
    for (int n = 0; n < kPlayers; ++n) {
        const bool out = n >= kPlayers - kPlaced;
        // Rows after the featured one take the name one index back, so no name is skipped or used
        // twice.
        const std::string name = n == kFeatured ? m_featured : kNames[n < kFeatured ? n : n - 1];
        body.U32(uint32_t(1000 + n * 37)).Str(name).Str(kCities[n % std::size(kCities)]);
        body.U32(out ? 0xFFFFFFFFu : uint32_t(tableOf[n]));
        body.Str(out ? "0" : Chips(tourneyId, n));
        // Row 16 finished 20th and row 19 finished 17th, the place counting down as rows go on.
        // 0xFFFF marks a player who has no place yet.
        body.U16(out ? uint16_t(kPlayers - (n - (kPlayers - kPlaced))) : 0xFFFF);
        // Only the last row, in 17th place, has reached the paid places. Its prize must match the
        // last band below, and the closing text names the same 17 places.
        body.Str(out && n == kPlayers - 1 ? "$15" : "-1");
    }
    struct Band {
        uint32_t start, end;
        const char* amount;
    } bands[] = {{1, 1, "$500"}, {2, 2, "$300"}, {3, 3, "$200"}, {4, 6, "$100"}, {7, 15, "$40"}, {16, 17, "$15"}};
    body.U32(uint32_t(std::size(bands)));
    for (const Band& band : bands)
        body.U32(band.start).U32(band.end).Str(band.amount);
    body.Str("The top 17 places are paid. Prizes are paid to the cashier as soon as the tourney ends.");
    return body.Bytes();
}

std::string TourneyDesk::SttPlayersBody(uint32_t tourneyId) const
{
    const CatalogTourney* t = FindTourney(tourneyId);
    const bool running = t && t->status == "In progress";
    const bool finished = t && t->status == "Finished";
    // An unknown tourney has no seats, and its status flags are false, so its list is empty.
    const int seats = t ? t->maxPlayers : 0;
    lists::ListBody body;
    body.U32(tourneyId);
    std::vector<int> rows; // the player numbers listed
    if (running || finished)
        for (int n = 0; n < seats; ++n)
            rows.push_back(n);
    body.U32(uint32_t(rows.size()));
    // With nine seats, rows 6, 7 and 8 are out. The lower bound of 1 keeps the featured player,
    // row 0, in play at a very small table.
    const int outFrom = running ? std::max(1, seats - 3) : 0; // a running table has lost three
    const char* prizes[] = {"$27", "$16.20", "$10.80"};
    for (const int n : rows) {
        const bool out = finished || n >= outFrom;
        // A finished tourney ranks rows in order, row 0 first. In a running one with nine seats,
        // row 6 is 9th, row 7 is 8th and row 8 is 7th.
        const int place = finished ? n + 1 : seats - (n - outFrom);
        // The tourney id shifts where the names start, so different tourneys show different
        // line-ups.
        const std::string name = n == 0 ? m_featured : kNames[(n + tourneyId) % std::size(kNames)];
        body.U32(uint32_t(2000 + n)).Str(name).Str(kCities[n % std::size(kCities)]).U32(1);
        body.Str(out ? "0" : Chips(tourneyId, n));
        body.U8(out ? uint8_t(place) : 0xFF);
        // The place test comes after the test for being out, so the prize index stays between 0
        // and 2.
        body.Str(out && place <= 3 ? prizes[place - 1] : "-1");
    }
    std::string panel;
    if (t && t->status == "Open")
        panel = std::to_string(t->registered) + " of " + std::to_string(t->maxPlayers) +
                " seats taken. The tourney starts as soon as every seat is taken.";
    else if (t && t->status == "Cancelled")
        panel = "This tourney was cancelled. Buy-ins were returned to the cashier.";
    body.Str(panel);
    return body.Bytes();
}

int TourneyDesk::Registered(uint32_t tourneyId, int catalogued) const
{
    std::lock_guard<std::mutex> hold(m_lock);
    int n = catalogued;
    // Each account holds a set of ids, so it adds one at most, however often it registered.
    for (const auto& [account, ids] : m_registered)
        n += int(ids.count(tourneyId));
    return n;
}

bool TourneyDesk::Answer(const CQZMessage& request, const std::string& account, uint64_t nowMs, DeskAnswer& answer)
{
    const int32_t type = request.Type();
    // Held for the whole message, so a record and the reply built from it can't be parted by
    // another link's change.
    std::lock_guard<std::mutex> hold(m_lock);
    switch (type) {
    case msgtype::kTourneyRegister:
    case msgtype::kTourneyUnregister: {
        const CatalogTourney* t = FindMttByEntry(Number(request.Name()));
        // An unknown entry or a nameless account changes nothing, yet counts as answered, so the
        // message isn't passed on to other desks.
        if (!t || account.empty()) {
            answer.notes.push_back("game link: " + std::to_string(type) + " for no tourney: " + ToStd(request.Name()));
            return true;
        }
        if (type == msgtype::kTourneyRegister)
            m_registered[account].insert(t->id);
        else
            m_registered[account].erase(t->id);
        answer.notes.push_back("game link: " + account +
                               (type == msgtype::kTourneyRegister ? " registered for " : " left ") + t->name);
        return true;
    }
    case msgtype::kRegisteredTourneys:
        answer.messages.push_back(RegisteredList(account));
        answer.notes.push_back("game link: 205 answered: registered tourneys");
        return true;
    case msgtype::kJoinWaitingList: {
        Entry e;
        e.tableId = ToStd(request.Name());
        e.players = Value(request, "M");
        // Without a table id the entry stands for a kind of game, told by code and stakes, and no
        // offer is queued for it.
        if (e.tableId.empty()) {
            e.code = Value(request, "T");
            e.stakes = Value(request, "S");
        } else if (const CatalogTable* table = FindTable(e.tableId)) {
            e.code = table->gameCode;
            e.stakes = table->stakes;
            // A join at 10,000 ms falls due at 15,000. A table missing from the catalogue is
            // listed by its id alone and gets no offer.
            m_offers[account].push_back({nowMs + kOfferDelayMs, e.tableId});
        }
        auto& list = m_lists[account];
        // Compared by all four fields, so repeating the same join doesn't list it twice.
        if (std::find(list.begin(), list.end(), e) == list.end())
            list.push_back(e);
        answer.notes.push_back("game link: " + account + " joins a waiting list " +
                               (e.tableId.empty() ? e.code + " " + e.stakes : "of table " + e.tableId));
        return true;
    }
    case msgtype::kLeaveWaitingLists: {
        auto& list = m_lists[account];
        // The count comes from the client, so it is capped at 100 to bound the loop whatever
        // number is sent.
        const uint32_t count = std::min<uint32_t>(Number(TString(Value(request, "R").c_str())), 100);
        for (uint32_t k = 0; k < count; ++k) {
            const std::string p = "W" + std::to_string(k) + "_";
            const std::string id = Value(request, p + "I");
            const std::string code = Value(request, p + "T");
            const std::string stakes = Value(request, p + "S");
            std::erase_if(list, [&](const Entry& e) {
                // An entry without a table id is matched by code and stakes, and only against
                // other entries without one; a table's entry is matched by its id alone.
                return id.empty() ? e.tableId.empty() && e.code == code && e.stakes == stakes : e.tableId == id;
            });
            // Off the table's list, off its seat: a pending offer would still reach the player.
            if (!id.empty())
                std::erase_if(m_offers[account], [&](const Offer& o) { return o.tableId == id; });
        }
        answer.notes.push_back("game link: " + account + " leaves " + std::to_string(count) + " waiting lists");
        return true;
    }
    case msgtype::kLeaveAllWaitingLists:
        m_lists.erase(account);
        m_offers.erase(account);
        answer.notes.push_back("game link: " + account + " leaves every waiting list");
        return true;
    case msgtype::kWaitingListStatus: answer.messages.push_back(Status(account)); return true;
    case msgtype::kSeatDecline:
        // Takes away offers not yet sent; the account's waiting-list entry stays.
        std::erase_if(m_offers[account], [&](const Offer& o) { return o.tableId == ToStd(request.Name()); });
        answer.notes.push_back("game link: " + account + " declines the seat at " + ToStd(request.Name()));
        return true;
    default: return false;
    }
}

CQZMessage TourneyDesk::Status(const std::string& account) const
{
    CQZMessage m(msgtype::kWaitingListStatus);
    // Looked up with find, so asking for the status adds no empty record. The numbered keys are
    // the ones a leave request sends back, such as W0_I for the first entry's table.
    const auto it = m_lists.find(account);
    const size_t n = it == m_lists.end() ? 0 : it->second.size();
    m.Set("R", TString(std::to_string(n).c_str()));
    for (size_t i = 0; i < n; ++i) {
        const Entry& e = it->second[i];
        const std::string p = "W" + std::to_string(i) + "_";
        m.Set(TString((p + "I").c_str()), TString(e.tableId.c_str()));
        m.Set(TString((p + "T").c_str()), TString(e.code.c_str()));
        m.Set(TString((p + "S").c_str()), TString(e.stakes.c_str()));
        m.Set(TString((p + "P").c_str()), TString(e.players.c_str()));
    }
    return m;
}

CQZMessage TourneyDesk::RegisteredList(const std::string& account) const
{
    CQZMessage m = lists::RegisteredTourneysMessage();
    int i = 0;
    TString taken;
    // Finds the first free number, so the account's ids follow those the message already holds:
    // after I0 and I1 the next is I2.
    while (m.Get(TString(("I" + std::to_string(i)).c_str()), taken))
        ++i;
    if (const auto it = m_registered.find(account); it != m_registered.end())
        for (const uint32_t id : it->second)
            m.Set(TString(("I" + std::to_string(i++)).c_str()), TString(std::to_string(id).c_str()));
    return m;
}

std::vector<CQZMessage> TourneyDesk::DueOffers(const std::string& account, uint64_t nowMs)
{
    std::vector<CQZMessage> out;
    std::lock_guard<std::mutex> hold(m_lock);
    const auto it = m_offers.find(account);
    if (it == m_offers.end())
        return out;
    // The predicate also builds the messages. Returning true drops the offer, so each due offer
    // goes out once, and one whose table is gone is dropped unsent.
    std::erase_if(it->second, [&](const Offer& o) {
        // An offer due at 15,000 is kept at 14,999 and sent at 15,000.
        if (o.dueMs > nowMs)
            return false;
        const CatalogTable* table = FindTable(o.tableId);
        if (!table)
            return true;
        CQZMessage m(msgtype::kSeatOffer, TString(o.tableId.c_str()));
        m.Set("N", TString(table->name.c_str()));
        m.Set("S", TString((table->stakes + " " + kFamilyNames[int(table->family)]).c_str()));
        m.Set("A", FormatCents(table->minBuyInCents));
        m.Set("XS", FormatCents(table->maxBuyInCents));
        m.Set("T", kOfferSeconds);
        out.push_back(m);
        return true;
    });
    return out;
}

uint64_t TourneyDesk::NextOfferMs(const std::string& account) const
{
    std::lock_guard<std::mutex> hold(m_lock);
    const auto it = m_offers.find(account);
    uint64_t next = 0;
    // Zero means that no offer has been seen yet, so the first due time replaces it and later ones
    // only lower it: 9,000 then 7,000 gives 7,000.
    if (it != m_offers.end())
        for (const Offer& o : it->second)
            next = next == 0 ? o.dueMs : std::min(next, o.dueMs);
    return next;
}

} // namespace room
