// A table's description from the game server's table message (type 6), and the road a replay
// file takes to a table window: its frames, the description they give, the window class of
// its game code. The first byte picks the road.
#include <cstdint>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "fuzz/message_input.h"
#include "protocol/replay_file.h"
#include "shared/table_settings.h"
#include "shell/table_factory_rules.h"

namespace {

void CheckSettings(const CQZMessage& message, bool replay)
{
    ZevozOettings settings;
    const bool ok = ParseZevozOettings(message, settings);
    Check(settings.tableType >= 0 && settings.tableType <= 3);
    Check(settings.kind >= 0 && settings.kind <= 18);
    const TableWindowClass windowClass = TableWindowClassOf(ToStd(settings.gameCode), replay);
    Check(TableWindowClassName(windowClass) != nullptr);
    // A description cut short is never taken for a tourney table.
    Check(ok || settings.tableType == 0 || settings.tableType == 1);
    TString name;
    Check(!ok || (message.Get("N", name) && name == settings.name));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    if ((data[0] & 2) == 0) {
        CheckSettings(MessageFromFuzz(data, size, 6), false);
        return 0;
    }
    ReplayData replay;
    if (DecodeReplay(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1), replay) != ReplayError::kNone)
        return 0;
    CQZMessage description;
    if (!DescribeReplayTable(replay.packets, description)) {
        Check(replay.packets.size() < 2);
        return 0;
    }
    CheckSettings(description, true);
    return 0;
}
