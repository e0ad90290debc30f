// A waiting-list status into the window's rows: at most a hundred, each named.
#include "fuzz/fuzz_check.h"
#include "fuzz/message_input.h"
#include "lobby/waiting/waiting_model.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 200000)
        return 0;
    const CQZMessage message = MessageFromFuzz(data, size, 0);
    const auto entries = ReadWaitingStatus(message);
    if (!entries)
        return 0;
    Check(entries->size() <= size_t(kMaxWaitingEntries));
    for (const WaitingEntry& e : *entries) {
        const WaitingRowTexts row = WaitingRow(e, nullptr);
        // An entry with no table id must fill the players text, one with an id the table text, so
        // neither kind gives a blank row.
        Check(e.tableId.empty() ? !row.players.empty() : !row.table.empty());
    }
    // An empty list isn't skipped here: it must yield a request too.
    Check(LeaveListsRequest(*entries) != nullptr);
    return 0;
}
