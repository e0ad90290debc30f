// The frame's reading of recorded tables.
#include <fstream>
#include <iterator>

#include "platform/ui/message_box.h"
#include "protocol/replay_file.h"
#include "shell/main_frame.h"

bool CMainFrame::LoadReplayFile(const std::string& path, std::vector<CQZMessage>& packets,
                                std::vector<size_t>& handIndex)
{
    packets.clear();
    handIndex.clear();
    if (!IsReplayPath(path))
        return false;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    // One byte past the limit is enough to tell a file that is too large.
    std::string bytes(kReplayMaxFileBytes + 1, '\0');
    in.read(bytes.data(), std::streamsize(bytes.size()));
    bytes.resize(size_t(in.gcount()));
    ReplayData replay;
    const ReplayError error = DecodeReplay(bytes, replay);
    if (error != ReplayError::kNone) {
        if (const char* text = ReplayErrorText(error))
            ui::MessageBox(nullptr, text, "Replay Error", ui::Buttons::Ok, ui::Icon::Exclamation);
        return false;
    }
    packets = std::move(replay.packets);
    handIndex = std::move(replay.handIndex);
    return true;
}
