// The lobby's small readers of the game server's messages, all over one message: a chat line
// (49) and the message of the day (146), the registered tourneys (205), the avatar (149), the
// server clock and players online (144) and the list poll interval (203).
#include <cstdint>
#include <optional>
#include <string>

#include "fuzz/fuzz_check.h"
#include "fuzz/message_input.h"
#include "lobby/background/server_clock.h"
#include "lobby/core/lobby_chat_rules.h"
#include "lobby/core/registered.h"
#include "lobby/window/avatar_index.h"
#include "lobby/window/poll_state.h"
#include "protocol/message_field.h"

namespace {

// Tourneys 1 to 3 are in the first multi-table list, so ids the message names may be found.
void AddTourneys(LobbyRowMaps& maps)
{
    for (int32_t id = 1; id <= 3; ++id) {
        CLobbyRow row;
        row.tourneyId = id;
        maps.mtt[0].emplace(id, row);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const CQZMessage message = MessageFromFuzz(data, size, 205);

    LobbyChatFields fields;
    fields.text = FindField(message, "M");
    fields.name = FindField(message, "N");
    fields.announce = FindField(message, "A").has_value();
    fields.markup = FindField(message, "H").has_value();
    bool clearOnNextLine = true;
    const LobbyChatLine line = ReadLobbyChatLine(
        fields, "Demo", [](std::string_view name) { return name == "Ignored"; },
        [](std::string_view text) { return std::string(text); }, clearOnNextLine);
    Check(line.drop || (line.text.size() >= 2 && line.text.compare(line.text.size() - 2, 2, "\r\n") == 0));
    Check(line.clearFirst != clearOnNextLine);
    Check(MessageOfTheDayText(fields.text.value_or("")).find('\t') == std::string::npos);

    const std::vector<int32_t> ids = RegisteredTourneyIds(message);
    LobbyRowMaps maps;
    AddTourneys(maps);
    const std::vector<CLobbyRow> rows = MergeRegisteredTourneys(ids, maps);
    Check(rows.size() <= ids.size() && rows.size() <= 3);
    for (size_t i = 1; i < rows.size(); ++i)
        Check(rows[i - 1].tourneyId < rows[i].tourneyId);

    for (int frames : {0, 300, 1000}) {
        const AvatarChoice choice = ReadAvatarIndex(message, frames);
        Check(choice.frame >= -1 && choice.frame < frames && choice.frame <= 906);
        Check(choice.pickerItem >= -1 && choice.pickerItem < kAvatarPickerItems);
    }

    lobby::ServerClock clock;
    clock.OnPlayersOnline(message, 5000);
    Check(clock.PlayersOnline() >= 0);
    clock.ServerTime(5000);
    clock.ServerTime(UINT64_MAX);
    clock.OnPlayersOnline(message, 0);

    PollState poll([] { return uint64_t(1000); });
    poll.OnListPollInterval(message);
    Check(poll.PollInterval() >= PollState::kShortestInterval);
    Check(poll.DefaultRefreshDelay() >= PollState::kShortestInterval);
    return 0;
}
