// The player's own tools against the room: notes and statistics kept past the client's exit,
// a damaged notes file opened read-only, the hand history page and its archive, a past hand shown
// from the table, and the lobby's and a table's chat with players ignored and allowed again.
#include <QApplication>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "community/core/note_file.h"
#include "community/core/stats_file.h"
#include "community/community_paths.h"
#include "community/history/hand_history_dlg.h"
#include "community/history/hand_summary_dlg.h"
#include "community/ignore/ignore_dialog.h"
#include "community/notes/note_list.h"
#include "community/notes/player_note_dlg.h"
#include "community/stats/player_stats_dlg.h"
#include "framework/tstring.h"
#include "gfx/lobby_chat_ctrl.h"
#include "gfx/qz_button.h"
#include "lobby/lobby_dlg.h"
#include "platform/sys/folders.h"
#include "platform/ui/button.h"
#include "platform/ui/edit_box.h"
#include "platform/ui/list_box.h"
#include "platform/ui/multi_line_edit.h"
#include "platform/ui/rich_history.h"
#include "table/dialog_table.h"
#include "table/model/seat_model.h"
#include "table/side_panel/control_chat.h"
#include "table/side_panel/control_dlg.h"
#include "tests/live/live_scene.h"

namespace live {
namespace {

constexpr uint32_t kDemoTable = 10001;

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// The players seated at the table other than the demo, by the window's seats.
std::vector<std::string> OthersSeated(CDialogTable& table)
{
    std::vector<std::string> names;
    const CTable* seats = table.Seats();
    for (int32_t s = 0; seats && s < seats->SeatCount(); ++s) {
        const ZevozOeat* seat = seats->Seat(s);
        if (s != table.OwnSeat() && seat && !seat->name.empty())
            names.push_back(ToStd(seat->name));
    }
    return names;
}

// The player's ignore list from the lobby's Options menu: steps run while it is open, then
// its Close.
void WithIgnoreList(ui::Window& lobby, const std::function<void(CChatBan&)>& steps)
{
    InWindow(
        "Ignore List", [&] { ChooseMenu(lobby, CLobbyDlg::kCmdIgnoreList); },
        [&](ui::Window& window) {
            auto* dialog = dynamic_cast<CChatBan*>(&window);
            if (!dialog)
                throw SceneFailure("the ignore list is no ignore list dialog");
            steps(*dialog);
            dialog->close();
        });
}

void Ignore(CChatBan& dialog, const std::string& name)
{
    TypeInto(*dialog.NameEdit(), name);
    Click(*dialog.Button(CChatBan::kIgnore));
}

class SeatedScene : public Scene {
protected:
    RoomSetup Seating() override
    {
        RoomSetup setup;
        setup.open = {"demo:" + std::to_string(kDemoTable)};
        return setup;
    }

    // One hand played to its end with the demo in it, checking or calling, from the room's line
    // from on; returns its id. With rest, no hand starts after it: the table keeps showing it.
    std::string PlayHand(bool rest = false, size_t from = 0)
    {
        const TableRef table = RoomTable(kDemoTable);
        AwaitTable(table);
        const std::string hand = "table " + std::to_string(kDemoTable) + " hand ";
        bool acted = false;
        const size_t end = PlayUntil(
            table, "the end of a hand the demo played",
            [&](const std::string& line) { return acted && IsHandEndLine(line, kDemoTable); }, from,
            [&](const std::string& kind) {
                if (rest && !acted && kind.rfind("ACTION", 0) == 0)
                    Room().HoldNewHands();
                acted = acted || kind.rfind("ACTION", 0) == 0;
                CheckOrCall(table, kind);
            });
        const std::string& line = Room().RoomLines()[end];
        return line.substr(hand.size(), line.size() - hand.size() - 4);
    }
};

class NotesScene : public SeatedScene {};

TEST_F(NotesScene, WrittenAndReadBackAfterExit)
{
    StartClient();
    LogIn();
    PlayHand();
    const std::vector<std::string> others = OthersSeated(*FindTable(RoomTable(kDemoTable)));
    ASSERT_FALSE(others.empty()) << "nobody else is seated at the demo table";
    const std::string player = others.front();
    const std::string text = "Raises from the button with any two cards.";

    ChooseMenu(Lobby(), CLobbyDlg::kCmdPlayerNotes);
    auto* editor = dynamic_cast<CPlayerNote*>(&AwaitWindow("Player Note.*"));
    ASSERT_NE(editor, nullptr);
    TypeInto(editor->NewNameEdit(), player);
    Click(editor->Button(CPlayerNote::kAddNote));
    TypeInto(editor->TextEdit(), text);
    Click(editor->Button(CPlayerNote::kSave));
    EXPECT_GE(editor->List().Count(), 1);
    EXPECT_EQ(editor->List().ItemText(editor->List().CurSel()), player);
    Shot(*editor, "notes");
    Click(ById(*editor, CPlayerNote::kClose));
    AwaitWindowGone("Player Note.*");

    // At the table the noted player's plate carries the note's marker once his seat is drawn again.
    const TableRef demoTable = RoomTable(kDemoTable);
    PlayUntilShown(
        demoTable, "the note's marker beside " + player + "'s plate",
        [&] {
            CDialogTable* window = FindTable(demoTable);
            for (int32_t s = 0; window && window->Seats() && s < window->Seats()->SeatCount(); ++s) {
                const ZevozOeat& seat = *window->Seats()->Seat(s);
                if (ToStd(seat.name) == player)
                    return seat.noteIcon && seat.noteIcon->IsVisible() && Drawn(*window);
            }
            return false;
        },
        RoomLineCount(), [&](const std::string& kind) { CheckOrCall(demoTable, kind); });
    Shot(*FindTable(demoTable), "table-note");

    ChooseMenu(Lobby(), CLobbyDlg::kCmdPlayerStats);
    auto* stats = dynamic_cast<CPlayerStatsDlg*>(&AwaitWindow("Player Statistics For demo"));
    ASSERT_NE(stats, nullptr);
    Shot(*stats, "stats");
    Click(ById(*stats, CPlayerStatsDlg::kClose));
    AwaitWindowGone("Player Statistics For demo");

    ExitClient();
    // Read back as the client reads them at its next start.
    std::string notesPath, statsPath;
    ASSERT_TRUE(PlayerNotesPath(TString("demo"), notesPath));
    ASSERT_TRUE(PlayerStatsPath(TString("demo"), statsPath));
    CPlayerNoteFile notes;
    ASSERT_TRUE(notes.Open(notesPath));
    EXPECT_FALSE(notes.IsReadOnly());
    int64_t offset = 0;
    PlayerNoteRecord note;
    ASSERT_TRUE(notes.FindRecord(player, offset, note)) << "no note about " << player << " in " << notesPath;
    EXPECT_EQ(note.text, text);
    EXPECT_EQ(notes.ListNames().size(), 1u);

    CGameStatsFile counts;
    ASSERT_TRUE(counts.Load("demo", statsPath));
    uint32_t hands = 0;
    for (const auto& [code, record] : counts.Records())
        hands += record[kHandsPlayed];
    EXPECT_GE(hands, 1u) << "no hand counted in " << statsPath;
}

class DamagedNotesScene : public Scene {};

TEST_F(DamagedNotesScene, OpenedReadOnly)
{
    StartClient();
    // The player's notes, then a header the client cannot trust (version 2).
    std::string path;
    ASSERT_TRUE(PlayerNotesPath(TString("demo"), path));
    {
        CPlayerNoteFile file;
        ASSERT_TRUE(file.Open(path));
        PlayerNoteRecord note = file.AddRecord("Marlowe");
        note.text = "Calls down light.";
        ASSERT_TRUE(file.WriteRecord(note, CPlayerNoteFile::kAppend));
    }
    std::string bytes = ReadAll(path);
    ASSERT_FALSE(bytes.empty());
    bytes[0] = '\x02';
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;

    LogIn();
    ChooseMenu(Lobby(), CLobbyDlg::kCmdPlayerNotes);
    auto* editor = dynamic_cast<CPlayerNote*>(&AwaitWindow("Player Note.*"));
    ASSERT_NE(editor, nullptr);
    // Said once, on opening; the notes are shown, and nothing offers to change them.
    EXPECT_EQ(
        std::count_if(Boxes().begin(), Boxes().end(), [](const Box& b) { return b.caption == "Player note error"; }),
        1);
    ASSERT_EQ(editor->List().Count(), 1);
    EXPECT_EQ(editor->List().ItemText(0), "Marlowe");
    for (uint32_t id : {CPlayerNote::kSave, CPlayerNote::kAddNote, CPlayerNote::kRemoveNote}) {
        const CQZButton& button = editor->Button(id);
        EXPECT_FALSE(button.isVisible() && button.isEnabled()) << "button " << id << " offered";
    }
    Shot(*editor, "notes-readonly");
    Click(ById(*editor, CPlayerNote::kClose));
    AwaitWindowGone("Player Note.*");
    ExitClient();
    EXPECT_EQ(ReadAll(path), bytes) << "the damaged file was rewritten";
}

class HistoryScene : public SeatedScene {};

TEST_F(HistoryScene, PageAndArchive)
{
    StartClient();
    LogIn();
    // The page names each hand it holds; the one the demo played is on it by now.
    const std::string firstHand = PlayHand();
    const std::string folder = platform::AppDataFolder() + "/demo";
    const std::string page = folder + "/CurrentHandHistory.html";
    WaitFor("the hand " + firstHand + " on " + page, [&] { return Contains(ReadAll(page), firstHand); });

    ChooseMenu(Lobby(), CLobbyDlg::kCmdHandHistory);
    auto* history = dynamic_cast<CHandHistoryDlg*>(&AwaitWindow("Hand History"));
    ASSERT_NE(history, nullptr);
    Shot(*history, "hand-history");

    // Archived on Clear: the hands move to a page of their own beside the current one, which
    // starts afresh.
    Click(*history->ArchiveBox());
    ASSERT_EQ(history->ArchiveBox()->GetCheck(), 1);
    Click(ById(*history, CHandHistoryDlg::kClear));
    std::string archive;
    WaitFor("an archive page holding hand " + firstHand + " in " + folder, [&] {
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (entry.path() != page && entry.path().extension() == ".html" &&
                Contains(ReadAll(entry.path().string()), firstHand)) {
                archive = entry.path().string();
                return true;
            }
        }
        return false;
    });
    EXPECT_FALSE(Contains(ReadAll(page), firstHand));
    AwaitWindow("Hand History \\(Archived\\)");
    Shot(*history, "hand-history-archived");
    Click(ById(*history, CHandHistoryDlg::kClose));
    AwaitWindowGone("Hand History.*");
}

// The small or big blind the demo posts by its button brings the advice to let the client post
// them. The table's "Show previous hand" once the hand is over: the page holds hands only once the
// next one began, so the room is asked and its summary of the hand shows beside the table.
class PastHandScene : public SeatedScene {
protected:
    RoomSetup Seating() override
    {
        RoomSetup setup = SeatedScene::Seating();
        setup.botDelay = "20-60"; // the blinds come round to the demo sooner
        return setup;
    }
};

TEST_F(PastHandScene, AutoPostAdviceThenTheSummaryFromTheTable)
{
    StartClient();
    LogIn();
    const TableRef ref = RoomTable(kDemoTable);
    CDialogTable& table = AwaitTable(ref);
    // A newcomer's blind is no turn's blind: hands go on until the demo posts one in turn.
    bool blind = false;
    const size_t posted = PlayUntil(
        ref, "a small or big blind the demo posts",
        [&](const std::string& line) { return blind && line.find("answer demo@") != std::string::npos; }, 0,
        [&](const std::string& kind) {
            blind = blind || kind == "POSTBLIND_B" || kind == "POSTBLIND_S";
            CheckOrCall(ref, kind);
        },
        6 * kBoundMs);
    WaitFor("the advice to let the client post the blinds", [&] {
        return HasBox("Please consider checking 'Auto-post blinds' on the bottom left, it speeds up play for "
                      "everyone");
    });
    EXPECT_EQ(Boxes().back().caption, "Auto-post blinds...");

    const std::string hand = PlayHand(true, posted + 1);
    ASSERT_EQ(ToStd(table.HandId()), hand);
    QWidget& previous = Named(table, "previousHandLabel");
    EXPECT_EQ(TextOf(previous), "Show previous hand");
    Click(previous);
    CHandSummaryDlg* summary = nullptr;
    WaitFor("the summary of hand " + hand + " beside the table", [&] {
        summary = CHandSummaryDlg::Of(&table);
        return summary && summary->isVisible();
    });
    QTextEdit* text = summary->findChild<QTextEdit*>("summary");
    ASSERT_NE(text, nullptr);
    const std::string shown = text->toPlainText().toStdString();
    EXPECT_EQ(shown.rfind("Hand " + hand + "\n", 0), 0u) << shown;
    EXPECT_NE(shown.find(" wins "), std::string::npos) << shown;
    EXPECT_NE(shown.find("demo: "), std::string::npos) << "the demo's own play is not in it: " << shown;
    // It sits over the table, within the screen.
    const QRect over = table.frameGeometry(), at = summary->frameGeometry();
    EXPECT_TRUE(over.intersects(at)) << "the summary is away from its table";
    Shot(*summary, "previous-hand-summary");
    Click(ById(*summary, CHandSummaryDlg::kClose));
    WaitFor("the summary put away", [&] { return !summary->isVisible(); });
}

// The lobby's chat page, once the Chat tab shows it.
CLobbyChatCtrl& LobbyChat(ui::Window& lobby)
{
    CLobbyChatCtrl* found = nullptr;
    WaitFor("the lobby's chat page", [&] {
        for (QWidget* child : lobby.findChildren<QWidget*>())
            if (auto* history = dynamic_cast<CLobbyChatCtrl*>(child); history && history->isVisible())
                found = history;
        return found != nullptr;
    });
    return *found;
}

// The history shows the text's last line where the player reads it: the pane is shown and
// scrolled so that the line stands inside its view.
bool InView(ui::RichHistory& history, const std::string& text)
{
    QTextEdit* edit = history.Edit();
    if (!edit || !history.isVisible() || !edit->isVisible())
        return false;
    const QTextCursor found = edit->document()->find(QString::fromStdString(text), edit->document()->characterCount(),
                                                     QTextDocument::FindBackward);
    return !found.isNull() && edit->viewport()->rect().contains(edit->cursorRect(found));
}

class ChatScene : public Scene {
protected:
    // Says the line into the input and waits for it back from the room into the history.
    void Say(ui::EditBox& input, const std::string& line, const std::function<std::string()>& history)
    {
        TypeInto(input, line);
        PressKey(input, Qt::Key_Return);
        WaitFor("the demo's line \"" + line + "\" in the chat", [&] { return Contains(history(), line); });
    }
    // The history between two of the demo's lines.
    static std::string Between(const std::string& text, const std::string& from, const std::string& to)
    {
        const size_t a = text.rfind(from);
        const size_t b = text.rfind(to);
        return a == std::string::npos || b == std::string::npos || b < a ? std::string() : text.substr(a, b - a);
    }
};

TEST_F(ChatScene, LobbyChatIgnoreAndAllow)
{
    StartClient();
    LogIn();
    ui::Window& lobby = Lobby();
    Click(Named(lobby, "lobbytab1")); // Chat
    CLobbyChatCtrl& history = LobbyChat(lobby);
    const auto text = [&] { return history.Text(); };
    ui::EditBox* input = nullptr;
    for (QWidget* child : history.parentWidget()->findChildren<QWidget*>())
        if (auto* edit = dynamic_cast<ui::EditBox*>(child); edit && !input)
            input = edit;
    ASSERT_NE(input, nullptr);
    AwaitRoomLine("lobby chat subscribed");
    // The room's house players talk while anyone listens; Bert is one of them.
    const std::string bert = "lobby chat from house player Bert: ";
    const size_t said = AwaitRoomLine(bert, 0, 3 * kBoundMs);
    const std::string bertLine = Room().RoomLines()[said].substr(Room().RoomLines()[said].find(bert) + bert.size());
    WaitFor("Bert's line in the lobby chat", [&] { return Contains(text(), "Bert: " + bertLine); });
    // A word the filter masks, on the way out.
    TypeInto(*input, "what the shit was that river");
    PressKey(*input, Qt::Key_Return);
    AwaitRoomLine("lobby chat from demo: what the ***** was that river");
    Shot(lobby, "lobby-chat");

    WithIgnoreList(lobby, [&](CChatBan& dialog) {
        Ignore(dialog, "Bert");
        EXPECT_EQ(dialog.List()->Count(), 1);
        Shot(dialog, "ignore-list");
    });
    // Bert speaks between two of the demo's lines: the history leaves him out.
    Say(*input, "ignoring Bert now", text);
    AwaitRoomLine(bert, RoomLineCount(), 3 * kBoundMs);
    Say(*input, "Bert has spoken", text);
    EXPECT_FALSE(Contains(Between(text(), "ignoring Bert now", "Bert has spoken"), "Bert: "));
    Shot(lobby, "lobby-chat-ignored");

    WithIgnoreList(lobby, [&](CChatBan& dialog) {
        ASSERT_EQ(dialog.List()->Count(), 1);
        ClickRow(*dialog.List(), 0);
        Click(*dialog.Button(CChatBan::kAllowPlayer));
        EXPECT_EQ(dialog.List()->Count(), 0);
    });
    Say(*input, "Bert is allowed again", text);
    AwaitRoomLine(bert, RoomLineCount(), 3 * kBoundMs);
    Say(*input, "and Bert spoke", text);
    EXPECT_TRUE(Contains(Between(text(), "Bert is allowed again", "and Bert spoke"), "Bert: "));
    Shot(lobby, "lobby-chat-allowed");
}

class TableChatScene : public ChatScene {
protected:
    RoomSetup Seating() override
    {
        // A watcher: the computer players deal on without him and say a line at each flop.
        RoomSetup setup;
        setup.open = {"demo:" + std::to_string(kDemoTable)};
        setup.seatDemo = false;
        return setup;
    }
};

TEST_F(TableChatScene, IgnoreAndAllow)
{
    StartClient();
    LogIn();
    const TableRef table = RoomTable(kDemoTable);
    CDialogTable& window = AwaitTable(table);
    ASSERT_NE(window.SidePanel(), nullptr);
    CControlChat* pane = nullptr;
    WaitFor("the table's chat pane", [&] { return (pane = window.SidePanel()->CurrentPane()) != nullptr; });
    const auto text = [&] { return pane->History(pane->Filter())->Text(); };
    const std::string spoke = "chat ";
    const std::string at = "@" + std::to_string(kDemoTable) + ": ";
    const auto botLine = [&](size_t from) {
        WaitFor(
            "a computer player's line at table " + table.name,
            [&] {
                for (size_t i = from; i < RoomLineCount(); ++i) {
                    const std::string& line = Room().RoomLines()[i];
                    if (line.rfind(spoke, 0) == 0 && Contains(line, at) && !Contains(line, "chat demo@"))
                        return true;
                }
                return false;
            },
            3 * kBoundMs);
    };
    botLine(0);
    // The pane is the side panel beside the table: the shots hold both, as the player sees them.
    CControlDlg& panel = *window.SidePanel();
    WaitFor("the side panel shown beside the table", [&] { return panel.isVisible(); });
    ui::RichHistory& shown = *pane->History(pane->Filter());
    Say(*pane->InputLine(), "hello table", text);
    WaitFor("the demo's line in the chat box's view", [&] { return InView(shown, "demo: hello table"); });
    ShotWithPopups(window, {&panel}, "table-chat");

    // Everyone else at the table ignored: whoever speaks next is left out.
    const std::vector<std::string> others = OthersSeated(window);
    ASSERT_FALSE(others.empty());
    WithIgnoreList(Lobby(), [&](CChatBan& dialog) {
        for (const std::string& name : others)
            Ignore(dialog, name);
        EXPECT_EQ(dialog.List()->Count(), int(others.size()));
    });
    Say(*pane->InputLine(), "quiet please", text);
    botLine(RoomLineCount());
    Say(*pane->InputLine(), "thank you", text);
    const std::string quiet = Between(text(), "quiet please", "thank you");
    for (const std::string& name : others)
        EXPECT_FALSE(Contains(quiet, name + ": ")) << name << " is ignored but shown";
    // Both of the demo's lines in view, nothing of the ignored between them.
    WaitFor("the demo's two lines in the chat box's view",
            [&] { return InView(shown, "demo: quiet please") && InView(shown, "demo: thank you"); });
    ShotWithPopups(window, {&panel}, "table-chat-ignored");

    WithIgnoreList(Lobby(), [&](CChatBan& dialog) {
        Click(*dialog.Button(CChatBan::kAllowAll));
        EXPECT_EQ(dialog.List()->Count(), 0);
    });
    Say(*pane->InputLine(), "talk again", text);
    botLine(RoomLineCount());
    Say(*pane->InputLine(), "welcome back", text);
    const std::string again = Between(text(), "talk again", "welcome back");
    EXPECT_TRUE(std::any_of(others.begin(), others.end(), [&](const std::string& n) {
        return Contains(again, n + ": ");
    })) << again;
}

} // namespace
} // namespace live
