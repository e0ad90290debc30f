// The disk full while the client writes the player's files: every file the client writes grows
// past nothing (the process's file size limit set to 0, which fails a write as a full disk does,
// even for root). For each file (a note, the hand history and its archive, the statistics, the
// settings): one clear box, the old file byte for byte as it was, what memory holds offered again,
// and saved once the disk is back.
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>

#include "community/community_paths.h"
#include "shared/history_key.h"
#include "shared/history_page_writer.h"
#include "community/core/note_file.h"
#include "community/core/stats_file.h"
#include "community/notes/note_list.h"
#include "community/notes/player_note_dlg.h"
#include "framework/tstring.h"
#include "gfx/qz_button.h"
#include "lobby/lobby_dlg.h"
#include "platform/ui/edit_box.h"
#include "platform/sys/folders.h"
#include "platform/ui/multi_line_edit.h"
#include "tests/live/live_scene.h"

namespace live {
namespace {

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// While it lives, no file of this process grows: writes fail with EFBIG, as on a full disk.
class FullDisk {
public:
    FullDisk()
    {
        std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        struct rlimit full = m_old;
        full.rlim_cur = 0;
        if (::setrlimit(RLIMIT_FSIZE, &full) != 0)
            throw SceneFailure("the file size limit could not be set");
    }
    ~FullDisk() { ::setrlimit(RLIMIT_FSIZE, &m_old); }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    struct rlimit m_old {};
};

class DiskFullScene : public Scene {};

TEST_F(DiskFullScene, NoteKeptInTheEditorAndSavedOnceTheDiskIsBack)
{
    StartClient();
    LogIn();
    ChooseMenu(Lobby(), CLobbyDlg::kCmdPlayerNotes);
    auto* editor = dynamic_cast<CPlayerNote*>(&AwaitWindow("Player Note.*"));
    ASSERT_NE(editor, nullptr);
    TypeInto(editor->NewNameEdit(), "Marlowe");
    Click(editor->Button(CPlayerNote::kAddNote));
    TypeInto(editor->TextEdit(), "Calls down light.");
    Click(editor->Button(CPlayerNote::kSave));
    std::string path;
    ASSERT_TRUE(PlayerNotesPath(TString("demo"), path));
    const std::string before = ReadAll(path);
    ASSERT_FALSE(before.empty());

    const std::string changed = "Calls down light; folds to a raise on the river.";
    // Another evening: the editor opened again, the note picked from its list and changed.
    Click(ById(*editor, CPlayerNote::kClose));
    AwaitWindowGone("Player Note.*");
    ChooseMenu(Lobby(), CLobbyDlg::kCmdPlayerNotes);
    editor = dynamic_cast<CPlayerNote*>(&AwaitWindow("Player Note.*"));
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(editor->List().Count(), 1);
    ClickRow(editor->List(), 0);
    TypeInto(editor->TextEdit(), changed);
    ASSERT_TRUE(editor->TextEdit().isEnabled());
    const size_t boxes = Boxes().size();
    std::unique_ptr<FullDisk> full;
    {
        full = std::make_unique<FullDisk>();
        // The disk comes back as the box shows: its shot is written by this process too.
        AnswerBoxes([&](const ui::MessageBoxRequest&) {
            full.reset();
            return ui::Answer::Ok;
        });
        ShootBox("Player note error", "disk-full-note", editor);
        Click(editor->Button(CPlayerNote::kSave));
        // The click is handled from the window's queue: the disk stays full until it was.
        WaitFor("the failed save's box", [&] { return Boxes().size() > boxes; });
    }
    ASSERT_EQ(Boxes().size(), boxes + 1) << "one box for the failed save";
    EXPECT_EQ(Boxes().back().caption, "Player note error");
    EXPECT_EQ(Boxes().back().text, "This note could not be saved. Your notes are as they were before.");
    const std::string afterFailure = ReadAll(path);
    EXPECT_EQ(afterFailure, before) << "the notes file changed on a failed save";
    EXPECT_EQ(editor->TextEdit().Text(), changed) << "the text typed is gone from the editor";

    AnswerBoxes(
        [](const ui::MessageBoxRequest& r) { return r.buttons == ui::Buttons::Ok ? ui::Answer::Ok : ui::Answer::Yes; });
    // The disk is back: closing the editor offers the changed note again, and Yes keeps it.
    Click(ById(*editor, CPlayerNote::kClose));
    WaitFor("the note saved once the disk is back",
            [&] { return ReadAll(path).find("folds to a raise") != std::string::npos; });
    ASSERT_EQ(Boxes().size(), boxes + 2);
    EXPECT_EQ(Boxes().back().caption, "Save Note?");
    CPlayerNoteFile notes;
    ASSERT_TRUE(notes.Open(path));
    int64_t offset = 0;
    PlayerNoteRecord note;
    ASSERT_TRUE(notes.FindRecord("Marlowe", offset, note));
    EXPECT_EQ(note.text, changed);
    std::printf("live: notes file %zu bytes before the full disk, %zu after the failed save, %zu once saved\n",
                before.size(), afterFailure.size(), ReadAll(path).size());
}

constexpr uint32_t kDemoTable = 10001;

bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// A scene with the demo seated at a Hold'em table, whose hands he plays by checking or calling.
class SeatedDiskScene : public Scene {
protected:
    RoomSetup Seating() override
    {
        RoomSetup setup;
        setup.open = {"demo:" + std::to_string(kDemoTable)};
        return setup;
    }

    // The next hand played to its end, the demo in it; returns its id.
    std::string PlayHand()
    {
        const TableRef table = RoomTable(kDemoTable);
        AwaitTable(table);
        const std::string hand = "table " + std::to_string(kDemoTable) + " hand ";
        bool acted = false;
        const size_t end = PlayUntil(
            table, "the end of a hand the demo played",
            [&](const std::string& line) { return acted && IsHandEndLine(line, kDemoTable); }, m_played,
            [&](const std::string& kind) {
                acted = acted || kind.rfind("ACTION", 0) == 0;
                CheckOrCall(table, kind);
            });
        // The next hand's queries may come before the scene looks again: they are played from here.
        m_played = end + 1;
        const std::string& line = Room().RoomLines()[end];
        return line.substr(hand.size(), line.size() - hand.size() - 4);
    }

    size_t m_played = 0;

    std::string HistoryFolder() const { return platform::AppDataFolder() + "/demo"; }
    std::string HistoryPage() const { return HistoryFolder() + "/CurrentHandHistory.html"; }

    // The boxes of this caption since box from.
    size_t BoxesOf(const std::string& caption, size_t from) const
    {
        size_t n = 0;
        for (size_t i = from; i < Boxes().size(); ++i)
            n += Boxes()[i].caption == caption;
        return n;
    }
};

class HistoryDiskFullScene : public SeatedDiskScene {};

TEST_F(HistoryDiskFullScene, HandsKeptAndWrittenOnceTheDiskIsBack)
{
    StartClient();
    LogIn();
    const std::string first = PlayHand();
    WaitFor("hand " + first + " on the page", [&] { return Contains(ReadAll(HistoryPage()), first); });
    const std::string before = ReadAll(HistoryPage());

    const size_t boxes = Boxes().size();
    std::string atBox;
    auto full = std::make_unique<FullDisk>();
    // The disk comes back as the box shows.
    AnswerBoxes([&](const ui::MessageBoxRequest& r) {
        if (r.caption == "Log error" && full) {
            atBox = ReadAll(HistoryPage());
            full.reset();
        }
        return ui::Answer::Ok;
    });
    const std::string second = PlayHand();
    WaitFor("the box of the page not written", [&] { return BoxesOf("Log error", boxes) > 0; });
    full.reset();
    EXPECT_EQ(BoxesOf("Log error", boxes), 1u);
    for (size_t i = boxes; i < Boxes().size(); ++i) {
        if (Boxes()[i].caption == "Log error") {
            EXPECT_TRUE(Contains(Boxes()[i].text, "Your hands are kept until it can be written.")) << Boxes()[i].text;
        }
    }
    EXPECT_EQ(atBox, before) << "the page changed on a failed write";

    const std::string third = PlayHand();
    WaitFor("hands " + second + " and " + third + " on the page once the disk is back", [&] {
        const std::string page = ReadAll(HistoryPage());
        return Contains(page, first) && Contains(page, second) && Contains(page, third);
    });
    EXPECT_EQ(BoxesOf("Log error", boxes), 1u);
    std::printf("live: hand history page %zu bytes before the full disk, %zu at its box, %zu once written\n",
                before.size(), atBox.size(), ReadAll(HistoryPage()).size());
}

class ArchiveDiskFullScene : public SeatedDiskScene {
protected:
    std::string UserSettings() override
    {
        return "; ferrowpoker config 1\n"
               "[\"SOFTWARE\\\\FerrowPoker\"]\n"
               "\"networklog\"=\"1\"\n"
               "\"ArchiveHandHistory\"=\"1\"\n"
               "; end\n";
    }
};

TEST_F(ArchiveDiskFullScene, RollOverKeptAndArchivedOnceTheDiskIsBack)
{
    StartClient();
    // An evening's hundred hands on the page: the next hand rolls it over into an archive.
    const HistoryLayout layout = HistoryLayout::Standard();
    std::vector<std::string> keys;
    std::vector<std::string> sections;
    for (int i = 1; i <= 100; ++i) {
        keys.push_back(HistoryKey("Dec 13 21:00:00", "Alder", "9" + std::to_string(1000 + i), "$1/$2"));
        sections.push_back(RenderHistorySection(layout, keys.back(), {"Hand #" + std::to_string(i), "Ann\tfolds"}));
    }
    std::filesystem::create_directories(HistoryFolder());
    {
        std::ofstream page(HistoryPage(), std::ios::binary);
        page << WriteHistoryPage(layout, keys, [&](const std::string& key) -> std::optional<std::string_view> {
            for (size_t i = 0; i < keys.size(); ++i)
                if (keys[i] == key)
                    return sections[i];
            return std::nullopt;
        });
    }
    const std::string before = ReadAll(HistoryPage());
    LogIn();

    const size_t boxes = Boxes().size();
    std::string atBox;
    size_t pagesAtBox = 0;
    const auto pages = [&] {
        size_t n = 0;
        for (const auto& entry : std::filesystem::directory_iterator(HistoryFolder()))
            n += entry.path().extension() == ".html";
        return n;
    };
    auto full = std::make_unique<FullDisk>();
    AnswerBoxes([&](const ui::MessageBoxRequest& r) {
        if (r.caption == "Log error" && full) {
            atBox = ReadAll(HistoryPage());
            pagesAtBox = pages();
            full.reset();
        }
        return ui::Answer::Ok;
    });
    const std::string first = PlayHand();
    WaitFor("the box of the archive not written", [&] { return BoxesOf("Log error", boxes) > 0; });
    full.reset();
    EXPECT_EQ(BoxesOf("Log error", boxes), 1u) << "the archive and the page failing on one disk told once";
    EXPECT_EQ(atBox, before) << "the page changed on a failed roll-over";
    EXPECT_EQ(pagesAtBox, 1u) << "an archive page was left by the failed roll-over";

    // The disk is back: the next hand rolls every hand kept over into an archive page.
    const std::string second = PlayHand();
    std::string archive;
    WaitFor("an archive page holding the hundred hands and hand " + first, [&] {
        for (const auto& entry : std::filesystem::directory_iterator(HistoryFolder())) {
            const std::string text = ReadAll(entry.path().string());
            if (entry.path() != HistoryPage() && Contains(text, first) && Contains(text, "91001") &&
                Contains(text, "91100")) {
                archive = entry.path().string();
                return true;
            }
        }
        return false;
    });
    const std::string page = ReadAll(HistoryPage());
    EXPECT_TRUE(Contains(page, second));
    EXPECT_FALSE(Contains(page, first));
    std::printf("live: hand history page %zu bytes before the full disk, %zu at its box; archive %zu bytes, page "
                "%zu once the disk is back\n",
                before.size(), atBox.size(), ReadAll(archive).size(), page.size());
}

class StatsDiskFullScene : public SeatedDiskScene {};

TEST_F(StatsDiskFullScene, CountsKeptAndSavedOnRetry)
{
    StartClient();
    // The statistics of an earlier evening at Omaha.
    std::string path;
    ASSERT_TRUE(PlayerStatsPath(TString("demo"), path));
    {
        CGameStatsFile earlier;
        earlier.Load("demo", path);
        earlier.Count(GameStat::Hand, "PON6N");
        ASSERT_TRUE(earlier.Save());
    }
    const std::string before = ReadAll(path);
    LogIn();
    PlayHand();

    const size_t boxes = Boxes().size();
    std::string atBox;
    auto full = std::make_unique<FullDisk>();
    // Logged out on a full disk: the box offers the save again; the disk comes back meanwhile.
    AnswerBoxes([&](const ui::MessageBoxRequest& r) {
        if (r.caption == "Stats file error") {
            atBox = ReadAll(path);
            full.reset();
            return ui::Answer::Retry;
        }
        return r.buttons == ui::Buttons::YesNo ? ui::Answer::Yes : ui::Answer::Ok;
    });
    ShootBox("Stats file error", "disk-full-stats");
    ChooseMenu(Lobby(), CLobbyDlg::kCmdLogOut);
    WaitFor("the statistics saved once the disk is back", [&] { return ReadAll(path) != before; });
    full.reset();
    EXPECT_EQ(BoxesOf("Stats file error", boxes), 1u);
    EXPECT_EQ(atBox, before) << "the statistics file changed on a failed save";
    const std::map<std::string, CGameStatsRecord> saved = CGameStatsFile::ReadRecords(ReadAll(path));
    ASSERT_EQ(saved.size(), 2u) << "the evening's game and this one";
    for (const auto& [code, record] : saved)
        EXPECT_EQ(record[kHandsPlayed], 1u) << code;
    std::printf("live: statistics file %zu bytes before the full disk, %zu at its box, %zu once saved\n", before.size(),
                atBox.size(), ReadAll(path).size());
}

class SettingsDiskFullScene : public SeatedDiskScene {};

TEST_F(SettingsDiskFullScene, ChangesKeptAndSavedOnRetry)
{
    StartClient();
    LogIn();
    const std::string path = Folder() + "/config/ferrowpoker/user.conf";
    const std::string before = ReadAll(path);
    ASSERT_FALSE(Contains(before, "\"ShowBetAmounts\"=\"0\""));
    // Bets off the tables: kept in memory until the settings are saved at exit.
    constexpr uint32_t kShowBetAmounts = 0x8036;
    ChooseMenu(Lobby(), kShowBetAmounts);

    const size_t boxes = Boxes().size();
    std::string atBox;
    auto full = std::make_unique<FullDisk>();
    AnswerBoxes([&](const ui::MessageBoxRequest& r) {
        if (r.caption == "Settings error") {
            atBox = ReadAll(path);
            full.reset();
            return ui::Answer::Retry;
        }
        return r.buttons == ui::Buttons::YesNo ? ui::Answer::Yes : ui::Answer::Ok;
    });
    // Shot alone: the lobby has closed by the time the settings are saved at exit.
    ShootBox("Settings error", "disk-full-settings");
    ExitClient();
    full.reset();
    EXPECT_EQ(BoxesOf("Settings error", boxes), 1u);
    EXPECT_EQ(atBox, before) << "the settings file changed on a failed save";
    EXPECT_TRUE(Contains(ReadAll(path), "\"ShowBetAmounts\"=\"0\"")) << "the change was not saved on Retry";
    std::printf("live: settings file %zu bytes before the full disk, %zu at its box, %zu once saved\n", before.size(),
                atBox.size(), ReadAll(path).size());
}

} // namespace
} // namespace live
