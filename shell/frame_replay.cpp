// The frame's reading of recorded tables.
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/ui/message_box.h"
#include "protocol/replay_file.h"
#include "platform/sys/folders.h"
#include "shell/main_frame.h"
#include "shell/replay_file_type.h"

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

void CMainFrame::OpenReplay(const std::string& path)
{
    if (!m_lobby) {
        m_replayPath = path; // opened once the lobby exists
        return;
    }
    std::vector<CQZMessage> packets;
    std::vector<size_t> handIndex;
    if (!LoadReplayFile(path, packets, handIndex))
        return;
    // A replay of one packet describes no table: nothing opens.
    CQZMessage description;
    if (!DescribeReplayTable(packets, description))
        return;
    ZevozOettings settings;
    // A description short of its type still replays (as a real-money table): the game code decides.
    (void)ParseZevozOettings(description, settings);
    const TableWindowClass windowClass = TableWindowClassOf(ToStd(settings.gameCode), true);
    if (windowClass == TableWindowClass::kNone || !m_parts.makeTable) {
        ui::MessageBox(BoxOwner(), "Table was unable to load...", "Table Error", ui::Buttons::Ok,
                       ui::Icon::Exclamation);
        return;
    }
    std::unique_ptr<TableWindow> window = m_parts.makeTable(*this, windowClass, settings, true);
    if (!window) {
        ui::MessageBox(BoxOwner(), "Table was unable to load due to missing graphics!", "Table Error", ui::Buttons::Ok,
                       ui::Icon::Exclamation);
        return;
    }
    window->LoadReplay(std::move(packets), std::move(handIndex));
    CascadeTableWindow(*window);
    window->TopWindow().Show();
    window->TopWindow().BringToFront();
    // The frame owns it, but it is no table of the room: no name, no place in the count.
    m_tables.AddUnnamed(std::move(window));
}

void CMainFrame::RegisterReplayFileType(const std::string& extension)
{
    // The desktop files describe this one type.
    if (extension != "replay")
        return;
    auto parent = [](const std::string& folder) { return std::filesystem::path(folder).parent_path().string(); };
    const ReplayTypeFolders folders{parent(platform::AppDataFolder()), parent(platform::ConfigFolder()),
                                    platform::ProgramFolder()};
    if (WriteReplayFileType(folders))
        RefreshDesktopDatabases(folders);
}
