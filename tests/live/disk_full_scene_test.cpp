// The disk full while the player saves: every file the client writes grows past nothing (the
// process's file size limit set to 0, which fails a write as a full disk does, even for root).
// One clear box, the old file byte for byte as it was, the text still in the editor; once the
// disk is back, closing the editor offers the changed note again and keeps it.
#include <sys/resource.h>

#include <csignal>
#include <fstream>
#include <iterator>
#include <memory>

#include "community/community_paths.h"
#include "community/core/note_file.h"
#include "community/notes/note_list.h"
#include "community/notes/player_note_dlg.h"
#include "framework/tstring.h"
#include "gfx/qz_button.h"
#include "lobby/lobby_dlg.h"
#include "platform/ui/edit_box.h"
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

} // namespace
} // namespace live
