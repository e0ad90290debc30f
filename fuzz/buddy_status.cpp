// Buddy statuses from arbitrary bytes: text-form bodies, each behind a two-byte big-endian
// length, go to the buddy book as type 187. Nothing crashes, and every entry holds only
// table and tourney pairs that its last status carried.
#include <cstdint>
#include <string>

#include "community/core/buddy_book.h"
#include "framework/leading_number.h"
#include "fuzz/fuzz_check.h"
#include "protocol/message.h"

namespace {

// Feeds a run of length-prefixed status messages to one buddy book and checks each entry it
// returns against the message just applied. The book and a clock live through the whole input, so
// later messages meet the state left by earlier ones.
bool Has(const CQZMessage& m, const std::string& key, const std::string& value)
{
    TString got;
    return m.Get(TString(key.c_str()), got) && ToStd(got) == value;
}

bool PairsPresent(const CQZMessage& m, const std::vector<BuddyPlace>& places, const char* nameKey, const char* idKey)
{
    // Pairs are numbered from 0 without gaps, so the first table must match keys T0 and I0.
    for (size_t i = 0; i < places.size(); ++i) {
        TString id;
        if (!Has(m, nameKey + std::to_string(i), places[i].name) ||
            !m.Get(TString((idKey + std::to_string(i)).c_str()), id) || LeadingInt(id) != places[i].id)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    BuddyBook book;
    uint64_t now = 0;
    size_t pos = 0;
    while (pos + 2 <= size) {
        // Bytes 01 02 give 258; a length beyond the remaining input ends the run.
        const size_t length = (size_t(data[pos]) << 8) | data[pos + 1];
        pos += 2;
        if (length > size - pos)
            break;
        CQZMessage status;
        status.ParseText(TString(reinterpret_cast<const char*>(data + pos), uint32_t(length)));
        pos += length;
        status.SetType(187);
        if (length % 3 == 0)
            book.MuteAfterLogin(now);
        // The length also drives the clock, so an empty body leaves the time unchanged.
        now += length * 7;
        const BuddyBook::Update update = book.Apply(status, now);
        if (!update.entry)
            continue;
        const BuddyEntry& e = *update.entry;
        Check(PairsPresent(status, e.tables, "T", "I") && PairsPresent(status, e.tourneys, "O", "Y"));
        Check(e.hasTables == !e.tables.empty() && e.hasTourneys == !e.tourneys.empty());
        Check(update.alert.empty() || e.online);
        // The entry must be the book's own object, not a copy.
        Check(book.Find(e.name) == &e);
    }
    Check(book.Rows().size() == book.Entries().size() + 2);
    return 0;
}
