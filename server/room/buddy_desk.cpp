/*
 * Log-ins, log-outs and requests change the desk's maps under one mutex. What the asking link
 * should get goes into its DeskAnswer; what other links should hear is collected in an Outbox and
 * handed to the deliver callback once the lock is released. The functions whose names end in
 * Locked expect m_lock to be held already and must not take it, as the mutex is not recursive. A
 * link has to pass through LogIn before Answer serves it. LogIn may also queue a seeded arrival,
 * which NextMs announces and Due carries out.
 */
#include "server/room/buddy_desk.h"

#include <algorithm>
#include <cctype>
#include <limits>

#include "server/room/catalog.h"

namespace room {
namespace {

constexpr int32_t kProfileRequest = 71;
constexpr int32_t kProfileSave = 72;
constexpr int32_t kPasswordChange = 81;
constexpr int32_t kBuddyAdd = 184;
constexpr int32_t kBuddyRemove = 185;
constexpr int32_t kBuddyPrivacy = 186;
constexpr int32_t kBuddyStatus = 187;
constexpr int32_t kProfileResult = 174;
constexpr int32_t kProfileItems = 175;

// The profile's keys in the order of "ITEM0" to "ITEM11".
constexpr const char* kProfileKeys[] = {"LOCATION", "BOOK", "MOVIE", "QUOTE", "HOBBY",  "NEWS",
                                        "WEBSITE",  "KIDS", "PETS",  "POKER", "GENDER", "AGE"};

// Accounts and buddies are looked up by this form, so "Ann" and "ANN" are one entry. The cast to
// unsigned char is needed because std::tolower is undefined for the negative values a plain char
// can hold.
std::string Key(std::string_view name)
{
    std::string key(name);
    for (char& c : key)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return key;
}

std::string Text(const CQZMessage& m, const char* key)
{
    TString value;
    m.Get(key, value);
    return ToStd(value);
}

CQZMessage Notice(const char* text)
{
    CQZMessage notice(msgtype::kServerNotice);
    notice.Set("C", "Change password");
    notice.Set("T", text);
    return notice;
}

} // namespace

BuddyDesk::BuddyDesk(const Accounts& accounts, BuddyDeskOptions options, Deliver deliver)
    : m_accounts(accounts), m_options(options), m_deliver(std::move(deliver))
{
    // Without the seeds m_seeded stays empty, so the later searches for "bert" find nothing and no
    // arrival is ever queued.
    if (!m_options.demoSeeds)
        return;
    Book& demo = m_books["demo"];
    for (const char* name : {"Ann", "Bert", "Cleo"}) {
        demo.buddies[Key(name)] = name;
        // An empty Presence is offline and sits nowhere. Ann's is filled in below, Bert's is
        // switched on by Due, and Cleo's stays as it is.
        m_seeded[Key(name)] = {};
    }
    Presence& ann = m_seeded["ann"];
    ann.online = true;
    ann.tables.push_back({kDemoTableName, kDemoTableId});
    // The first multi-table tourney still registering is enough; when the catalog has none, Ann is
    // shown at her table only.
    for (const CatalogTourney& tourney : Tourneys()) {
        if (tourney.multiTable && tourney.status == "Registering") {
            ann.tourneys.push_back({tourney.name, tourney.id});
            break;
        }
    }
    if (m_options.busyBuddy) {
        demo.buddies["dot"] = "Dot";
        Presence& dot = m_seeded["dot"];
        dot.online = true;
        // The size check caps the list at seven; a catalog with fewer tables simply gives a
        // shorter one.
        for (const CatalogTable* table : RingTablesOf(Family::kHoldem))
            if (dot.tables.size() < kBusyBuddyTables)
                dot.tables.push_back({table->name, table->id});
        for (const CatalogTourney* tourney : TourneysOf(Family::kHoldem, true))
            if (dot.tourneys.size() < kBusyBuddyTourneys)
                dot.tourneys.push_back({tourney->name, tourney->id});
    }
    // These keys must match kProfileKeys letter for letter, since a profile request looks the
    // values up by them.
    demo.profile = {{"LOCATION", "Leeds"},
                    {"BOOK", "The Gambler"},
                    {"MOVIE", "The Sting"},
                    {"QUOTE", "Fold and live to fold again."},
                    {"HOBBY", "Chess, hill walking"},
                    {"NEWS", "Won my first tourney last week!"},
                    {"WEBSITE", "http://localhost/demo"},
                    {"KIDS", "Two, both better at cards than me."},
                    {"PETS", "A cat called Ace."},
                    {"POKER", "Turned a set of sevens into a full house on the river."},
                    {"GENDER", "Female"},
                    {"AGE", "30-39"}};
}

// One account may be logged in on several links, and any one of them makes it online. Only when no
// link plays the name does the seeded state decide, and a name unknown to both is offline.
bool BuddyDesk::OnlineLocked(const std::string& key) const
{
    for (const auto& [person, account] : m_links)
        if (Key(account) == key)
            return true;
    const auto seeded = m_seeded.find(key);
    return seeded != m_seeded.end() && seeded->second.online;
}

CQZMessage BuddyDesk::StatusLocked(const std::string& name, const std::string& viewer) const
{
    CQZMessage status(kBuddyStatus);
    status.Set("N", TString(name));
    const std::string key = Key(name);
    // A name without a book has made no privacy choice and is visible to everyone, as a seeded
    // buddy is until an account of that name gets a book.
    bool visible = true;
    const auto book = m_books.find(key);
    // With the "LIST" choice the owner is visible only to viewers in the owner's own buddy list.
    // If Ann lists Bert alone, Bert sees her online and Dot gets "S" as "0", the same answer as
    // for someone really offline.
    if (book != m_books.end() && !book->second.privacyAll)
        visible = book->second.buddies.count(Key(viewer)) != 0;
    const bool online = visible && OnlineLocked(key);
    status.Set("S", online ? "1" : "0");
    const auto seeded = m_seeded.find(key);
    // Returning here keeps the places of a hidden or offline buddy out of the message. Accounts
    // without a seeded entry have no places to send.
    if (!online || seeded == m_seeded.end())
        return status;
    // Places are numbered from 0, name and id under the same number: the first table goes out as
    // "T0" and "I0", the second as "T1" and "I1", and the first tourney as "O0" and "Y0".
    const auto put = [&](const auto& places, const char* nameKey, const char* idKey) {
        for (size_t i = 0; i < places.size(); ++i) {
            status.Set(TString((nameKey + std::to_string(i)).c_str()), TString(places[i].first));
            status.Set(TString((idKey + std::to_string(i)).c_str()), TString(std::to_string(places[i].second)));
        }
    };
    put(seeded->second.tables, "T", "I");
    put(seeded->second.tourneys, "O", "Y");
    return status;
}

void BuddyDesk::TellListersLocked(const std::string& name, Outbox& out) const
{
    const std::string key = Key(name);
    for (const auto& [person, account] : m_links) {
        if (Key(account) == key)
            continue;
        const auto book = m_books.find(Key(account));
        // The status is built anew for each lister because privacy may hide the name from some of
        // them. It carries the spelling that lister added, so an account logged in as "ANN" still
        // reaches a lister of "Ann" as "Ann".
        if (book != m_books.end() && book->second.buddies.count(key))
            out.emplace_back(person, StatusLocked(book->second.buddies.at(key), account));
    }
}

// Call this after the lock is released: a callback that came back into the desk would otherwise
// wait for a mutex its own thread holds.
void BuddyDesk::Send(Outbox& out)
{
    for (const auto& [person, message] : out)
        m_deliver(person, message);
}

void BuddyDesk::LogIn(PersonId person, const std::string& account, uint64_t nowMs, DeskAnswer& answer)
{
    Outbox out;
    {
        std::lock_guard<std::mutex> hold(m_lock);
        const std::string key = Key(account);
        // This must be read before the link is entered below, or the account would always seem to
        // have been online.
        const bool wasOnline = OnlineLocked(key);
        m_links[person] = account;
        Book& book = m_books[key];
        // The log-in reply has to be in the answer already when LogIn is called. A first log-in
        // creates the book with privacyAll set, so it gets "ALL".
        for (CQZMessage& reply : answer.messages)
            if (reply.Type() == msgtype::kLogin)
                reply.Set("BA", book.privacyAll ? "ALL" : "LIST");
        for (const auto& [buddyKey, name] : book.buddies)
            answer.messages.push_back(StatusLocked(name, account));
        answer.notes.push_back("game link: " + std::to_string(book.buddies.size()) + " buddy statuses for '" + account +
                               "'");
        const auto bert = m_seeded.find("bert");
        // With the default delay, a log-in at 5000 makes Bert due at 15000. Two demo links may
        // each queue him; Due drops the later one.
        if (m_options.demoSeeds && key == "demo" && bert != m_seeded.end() && !bert->second.online)
            m_arrivals[person].push_back({nowMs + m_options.arrivalDelayMs, "Bert"});
        // A further link of an account already online changes nothing for its listers, so they are
        // not told again.
        if (!wasOnline)
            TellListersLocked(account, out);
    }
    Send(out);
}

void BuddyDesk::LogOut(PersonId person)
{
    Outbox out;
    {
        std::lock_guard<std::mutex> hold(m_lock);
        // Dropped even for a link that never logged in, so nothing stays due for a link that has
        // gone.
        m_arrivals.erase(person);
        const auto it = m_links.find(person);
        if (it == m_links.end())
            return;
        // Copied because the erase below destroys the string that the iterator points to.
        const std::string account = it->second;
        m_links.erase(it);
        // Another link of the same account keeps it online, and then nobody is told.
        if (OnlineLocked(Key(account)))
            return;
        // The link is already out of m_links here, so the statuses built now say "0".
        TellListersLocked(account, out);
        // Bert keeps the demo company: he leaves with it, to come again after its next log-in.
        const auto bert = m_seeded.find("bert");
        if (m_options.demoSeeds && Key(account) == "demo" && bert != m_seeded.end())
            bert->second.online = false;
    }
    Send(out);
}

void BuddyDesk::Due(PersonId person, uint64_t nowMs, DeskAnswer& answer)
{
    Outbox out;
    {
        std::lock_guard<std::mutex> hold(m_lock);
        const auto pending = m_arrivals.find(person);
        if (pending == m_arrivals.end())
            return;
        std::vector<Arrival>& list = pending->second;
        for (auto it = list.begin(); it != list.end();) {
            // An arrival due exactly at nowMs counts as due.
            if (it->dueMs > nowMs) {
                ++it;
                continue;
            }
            const std::string name = it->name;
            it = list.erase(it);
            Presence& presence = m_seeded[Key(name)];
            // He may have come online through another demo link's arrival; this one is then used
            // up without a second round of messages.
            if (presence.online)
                continue;
            // Set before the listers are told, since their statuses read this flag.
            presence.online = true;
            answer.notes.push_back("game link: '" + name + "' comes online");
            TellListersLocked(name, out);
        }
        if (list.empty())
            m_arrivals.erase(pending);
    }
    // This link is among the listers; its own status goes out with its answer.
    for (auto it = out.begin(); it != out.end();) {
        if (it->first == person) {
            answer.messages.push_back(it->second);
            it = out.erase(it);
        } else {
            ++it;
        }
    }
    Send(out);
}

uint64_t BuddyDesk::NextMs(PersonId person) const
{
    std::lock_guard<std::mutex> hold(m_lock);
    // The largest value stands for no arrival, and any real time is smaller, so min needs no
    // special first case.
    uint64_t next = std::numeric_limits<uint64_t>::max();
    const auto pending = m_arrivals.find(person);
    if (pending != m_arrivals.end())
        for (const Arrival& arrival : pending->second)
            next = std::min(next, arrival.dueMs);
    return next;
}

void BuddyDesk::SignedUp(const std::string& account, const std::string& location)
{
    std::lock_guard<std::mutex> hold(m_lock);
    // A location over 255 bytes is cut here, whereas a profile save with such an entry is refused.
    // The book is created if the account has none yet.
    m_books[Key(account)].profile["LOCATION"] = location.substr(0, kProfileValueMax);
}

bool BuddyDesk::Answer(PersonId person, const CQZMessage& request, DeskAnswer& answer)
{
    const int32_t type = request.Type();
    if (type != kProfileRequest && type != kProfileSave && type != kPasswordChange && type != kBuddyAdd &&
        type != kBuddyRemove && type != kBuddyPrivacy)
        return false;
    std::lock_guard<std::mutex> hold(m_lock);
    const auto link = m_links.find(person);
    if (link == m_links.end())
        return false;
    const std::string account = link->second;
    Book& book = m_books[Key(account)];
    switch (type) {
    case kBuddyAdd: {
        const std::string name = Text(request, "N");
        // An empty name or the account's own is ignored without a message or note, yet the request
        // still counts as handled.
        if (name.empty() || Key(name) == Key(account))
            break;
        // emplace keeps an existing entry: adding "ann" after "Ann" leaves "Ann", and the status
        // below is sent with that older spelling.
        book.buddies.emplace(Key(name), name);
        answer.messages.push_back(StatusLocked(book.buddies.at(Key(name)), account));
        answer.notes.push_back("game link: 184 '" + name + "' added to the buddies of '" + account + "'");
        break;
    }
    case kBuddyRemove: {
        const std::string name = Text(request, "N");
        if (book.buddies.erase(Key(name)))
            answer.notes.push_back("game link: 185 '" + name + "' removed from the buddies of '" + account + "'");
        break;
    }
    case kBuddyPrivacy: {
        const std::string choice = Text(request, "BA");
        // Any other value leaves the choice as it was. A new choice shows in the statuses built
        // after it.
        if (choice == "ALL" || choice == "LIST") {
            book.privacyAll = choice == "ALL";
            answer.notes.push_back("game link: 186 privacy of '" + account + "': " + choice);
        }
        break;
    }
    case kProfileRequest: {
        CQZMessage items(kProfileItems);
        // All twelve items are sent, with an empty value for an entry never saved, so "AGE" is
        // "ITEM11" whatever else is filled in.
        for (size_t i = 0; i < std::size(kProfileKeys); ++i) {
            const auto value = book.profile.find(kProfileKeys[i]);
            items.Set(TString(("ITEM" + std::to_string(i)).c_str()),
                      value == book.profile.end() ? TString() : TString(value->second));
        }
        answer.messages.push_back(items);
        break;
    }
    case kProfileSave: {
        CQZMessage result(kProfileResult);
        // Every entry is checked before the first is stored, so a refused save leaves the old
        // profile whole. A value of 255 bytes passes and one of 256 refuses them all.
        bool fits = true;
        for (const char* key : kProfileKeys)
            fits = fits && Text(request, key).size() <= kProfileValueMax;
        if (fits) {
            for (const char* key : kProfileKeys)
                book.profile[key] = Text(request, key);
            result.Set("RESULT", "OK");
        } else {
            result.Set("RESULT", "ERROR");
            result.Set("ERROR", "A profile entry is longer than 255 characters.");
        }
        answer.messages.push_back(result);
        answer.notes.push_back(std::string("game link: profile of '") + account + (fits ? "' saved" : "' refused"));
        break;
    }
    case kPasswordChange: {
        // This runs with m_lock held, so other calls to the desk wait until it returns.
        const bool changed = m_accounts.ChangePassword(account, Text(request, "P"), Text(request, "N"));
        answer.messages.push_back(changed ? Notice("Your password has been changed.")
                                          : Notice("Your password has not been changed: the current password "
                                                   "you entered is not correct."));
        answer.notes.push_back("game link: password of '" + account + (changed ? "' changed" : "' not changed"));
        break;
    }
    default: break;
    }
    return true;
}

} // namespace room
