// A single-table tourney's players into the side panel: nine rows of each group at most.
#include <cstdlib>

#include "fuzz/fuzz_check.h"
#include "fuzz/message_input.h"
#include "lobby/tourney/stt_details.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 200000)
        return 0;
    const CQZMessage message = MessageFromFuzz(data, size, 196);
    // A count of thousands only repeats the lookups of the first rows: the reader's own cap is
    // covered by its tests, and such inputs cost milliseconds each.
    TString count;
    if (message.Get("R", count) && std::strtol(count.c_str(), nullptr, 10) > 256)
        return 0;
    const std::optional<SttPlayers> players = ReadSttPlayers(message);
    if (!players)
        return 0;
    Check(players->seated.size() <= size_t(SttPlayers::kRows));
    Check(!players->placed[0]);
    SttPanelTexts texts;
    texts.Show(*players);
    return 0;
}
