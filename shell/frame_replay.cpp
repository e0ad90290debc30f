/*
 * Reads a recording into memory, decodes it and hands over packets and hand index together, and
 * separately sets up the desktop's file type for recordings.
 */
#include "shell/frame_replay.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/ui/message_box.h"
#include "protocol/replay_file.h"
#include "platform/sys/folders.h"
#include "shell/replay_file_type.h"

bool LoadReplayFile(const std::string& path, std::vector<CQZMessage>& packets, std::vector<size_t>& handIndex)
{
    // Emptied before the first check, so a failed load never leaves an earlier recording in the
    // caller's vectors.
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
    // A file shorter than the buffer ends the read early; gcount tells how much came, and the
    // padding zeros are cut off before decoding.
    bytes.resize(size_t(in.gcount()));
    ReplayData replay;
    const ReplayError error = DecodeReplay(bytes, replay);
    if (error != ReplayError::kNone) {
        // Only a decoding error that has a text shows a box; a wrong path or a file that does not
        // open fails silently.
        if (const char* text = ReplayErrorText(error))
            ui::MessageBox(nullptr, text, "Replay Error", ui::Buttons::Ok, ui::Icon::Exclamation);
        return false;
    }
    packets = std::move(replay.packets);
    handIndex = std::move(replay.handIndex);
    return true;
}

void RegisterReplayFileType(const std::string& extension)
{
    // The desktop files describe this one type.
    if (extension != "replay")
        return;
    // Goes one folder up, so "/a/b" becomes "/a".
    auto parent = [](const std::string& folder) { return std::filesystem::path(folder).parent_path().string(); };
    const ReplayTypeFolders folders{parent(platform::AppDataFolder()), parent(platform::ConfigFolder()),
                                    platform::ProgramFolder()};
    if (WriteReplayFileType(folders))
        RefreshDesktopDatabases(folders);
}
