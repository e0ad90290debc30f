// The client starting with its settings file cut short (a crash while it was written by
// another program, a full disk): it starts, keeps every setting it could read (the name the
// log-in dialog offers), sets the damaged file aside beside the recovered one, logs in and
// tells the player once.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "community/community_paths.h"
#include "community/core/stats_choices.h"
#include "community/core/stats_file.h"
#include "community/stats/player_stats_dlg.h"
#include "shared/history_key.h"
#include "shared/history_page_writer.h"
#include "community/ignore/ignore_dialog.h"
#include "lobby/lobby_dlg.h"
#include "platform/sys/folders.h"
#include "platform/ui/edit_box.h"
#include "platform/ui/list_box.h"
#include "tests/live/live_scene.h"

namespace live {
namespace {

class DamagedSettingsScene : public Scene {
protected:
    std::string UserSettings() override
    {
        // No end line, and the last value cut in the middle.
        return "; ferrowpoker config 1\n"
               "[\"SOFTWARE\\\\FerrowPoker\"]\n"
               "\"networklog\"=\"1\"\n"
               "\"Username\"=\"Marlowe\"\n"
               "\"BanList\"=\"Otto,Penny\"\n"
               "\"Ticker Sp";
    }
};

TEST_F(DamagedSettingsScene, StartsWithWhatCouldBeRead)
{
    StartClient();
    ui::Window& login = AwaitWindow("Login");
    auto* name = dynamic_cast<ui::EditBox*>(&Named(login, "screenName"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->Text(), "Marlowe") << "the name the settings kept was not offered";
    Shot(login, "damaged-settings-login");
    bool setAside = false;
    for (const auto& entry : std::filesystem::directory_iterator(Folder() + "/config/ferrowpoker"))
        setAside = setAside || entry.path().filename().string().rfind("user.conf.damaged-", 0) == 0;
    EXPECT_TRUE(setAside) << "the damaged settings file was not kept aside";
    ShootBox("Settings error", "damaged-settings-box");
    LogIn();
    WaitFor("the word of the damaged settings", [&] { return HasBox("could not be read whole"); });
    size_t told = 0;
    for (const Box& box : Boxes())
        told += box.caption == "Settings error";
    EXPECT_EQ(told, 1u);
    // The ignore list the file still held stands.
    InWindow(
        "Ignore List", [&] { ChooseMenu(Lobby(), CLobbyDlg::kCmdIgnoreList); },
        [&](ui::Window& window) {
            auto* dialog = dynamic_cast<CChatBan*>(&window);
            ASSERT_NE(dialog, nullptr);
            std::vector<std::string> names;
            for (int i = 0; i < dialog->List()->Count(); ++i)
                names.push_back(dialog->List()->ItemText(i));
            EXPECT_EQ(names, (std::vector<std::string>{"Otto", "Penny"}));
            dialog->close();
        });
}

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const std::string& path, const std::string& bytes)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// The account's own files damaged when the client starts: the hand history page cut short in
// its contents, the statistics written by something else. Each is told once at the log-in and
// kept aside byte for byte, and the client goes on with fresh ones.
class DamagedAccountFilesScene : public Scene {};

TEST_F(DamagedAccountFilesScene, EachToldOnceAndKeptAside)
{
    StartClient();
    const std::string folder = platform::AppDataFolder() + "/demo";
    const std::string page = folder + "/CurrentHandHistory.html";
    const HistoryLayout layout = HistoryLayout::Standard();
    const std::string key = HistoryKey("Dec 13 21:00:00", "Alder", "91001", "$1/$2");
    const std::string section = RenderHistorySection(layout, key, {"Hand #1", "Ann\tfolds"});
    std::string pageBytes =
        WriteHistoryPage(layout, {key}, [&](const std::string&) -> std::optional<std::string_view> { return section; });
    pageBytes.resize(pageBytes.find(kHistoryTableTag) + kHistoryTableTag.size() + 40);
    WriteAll(page, pageBytes);
    std::string stats;
    ASSERT_TRUE(PlayerStatsPath(TString("demo"), stats));
    std::string statsBytes(12 + 116, 'Z');
    statsBytes[0] = 7;
    WriteAll(stats, statsBytes);

    LogIn();
    WaitFor("the words of the damaged hand history and statistics",
            [&] { return HasBox("There was a problem reading the hand history log file") && HasBox("Got version 7"); });
    size_t history = 0, statistics = 0;
    for (const Box& box : Boxes()) {
        history += box.caption == "Hand History Error";
        statistics += box.caption == "Stats file error";
    }
    EXPECT_EQ(history, 1u);
    EXPECT_EQ(statistics, 1u);

    bool pageKept = false;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        pageKept = pageKept || (entry.path() != page && ReadAll(entry.path().string()) == pageBytes);
    EXPECT_TRUE(pageKept) << "the damaged page is not kept aside byte for byte";
    EXPECT_EQ(ReadAll(page), EmptyHistoryPage()) << "no fresh page in its place";
    EXPECT_EQ(ReadAll(stats + ".v7"), statsBytes) << "the foreign statistics are not kept aside byte for byte";
    ExitClient();
}

// The statistics file cut short in its last record when the client starts: the player is told
// once at the log-in, the statistics window shows the counts the whole records still held, the
// damaged file is kept aside byte for byte, and the exit saves what was read in its place.
class CutStatisticsScene : public Scene {};

TEST_F(CutStatisticsScene, ToldAndWhatWasWholeKept)
{
    StartClient();
    std::string stats;
    ASSERT_TRUE(PlayerStatsPath(TString("demo"), stats));
    // The window opens on its lists' first entries: this record's game.
    const std::string shown = StatsChoices(false, false).SelectedCode();
    const auto record = [](const std::string& code, uint32_t hands) {
        CGameStatsRecord r;
        std::copy(code.begin(), code.end(), r.code.begin());
        r.counters[kHandsPlayed] = hands;
        const std::string since = "Dec 1, 2026  20:00:00";
        std::copy(since.begin(), since.end(), r.since.begin());
        const StatsRecordBytes image = EncodeStatsRecord(r);
        return std::string(reinterpret_cast<const char*>(image.data()), image.size());
    };
    std::string statsBytes = CGameStatsFile::Image({}, {});
    statsBytes += record(shown, 17) + std::string(kStatsRecordSize, '\0') + record("PON6N", 5).substr(0, 70);
    WriteAll(stats, statsBytes);

    LogIn();
    WaitFor("the word of the statistics cut short", [&] { return HasBox("statistics file could not be read whole"); });
    size_t told = 0;
    for (const Box& box : Boxes())
        told += box.caption == "Stats file error";
    EXPECT_EQ(told, 1u);

    ChooseMenu(Lobby(), CLobbyDlg::kCmdPlayerStats);
    auto* window = dynamic_cast<CPlayerStatsDlg*>(&AwaitWindow("Player Statistics For demo"));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->ValueText(CPlayerStatsDlg::kHands), "Stats for 17 hands.")
        << "the whole record's hands are not shown";
    Shot(*window, "damaged-stats-window");
    Click(ById(*window, CPlayerStatsDlg::kClose));
    AwaitWindowGone("Player Statistics For demo");
    ExitClient();

    bool kept = false;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(stats).parent_path()))
        kept = kept || (entry.path() != stats && ReadAll(entry.path().string()) == statsBytes);
    EXPECT_TRUE(kept) << "the damaged statistics are not kept aside byte for byte";
    const std::string after = ReadAll(stats);
    std::printf("statistics file: %zu bytes at the start, %zu after the exit\n", statsBytes.size(), after.size());
    const auto records = CGameStatsFile::ReadRecords(after);
    ASSERT_EQ(records.count(shown), 1u) << "the whole record was not saved at the exit";
    EXPECT_EQ(records.at(shown)[kHandsPlayed], 17u);
}

} // namespace
} // namespace live
