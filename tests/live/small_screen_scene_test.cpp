// A screen of 800 x 600 leaves a table no room for its side panel's chat: the chat window comes
// with the table, and a line said there goes to the table and comes back into it. This program
// runs on a screen of that size (its CTest environment); the other scenes run on a larger one.
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>

#include <string>

#include "community/chat/chat_window.h"
#include "platform/ui/edit_box.h"
#include "gfx/lobby_chat_ctrl.h"
#include "table/side_panel/control_chat.h"
#include "tests/live/live_scene.h"

namespace live {
namespace {

constexpr uint32_t kDemoTable = 10001;

class SmallScreenScene : public Scene {
protected:
    RoomSetup Seating() override
    {
        RoomSetup setup;
        setup.open = {"demo:" + std::to_string(kDemoTable)};
        return setup;
    }
};

C86ChatDlg* ShownChatWindow()
{
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* chat = dynamic_cast<C86ChatDlg*>(top); chat && chat->isVisible())
            return chat;
    return nullptr;
}

TEST_F(SmallScreenScene, ChatWindowComesWithTheTable)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    ASSERT_LE(screen.width(), 800) << "this scene needs a small screen";
    ASSERT_LE(screen.height(), 600) << "this scene needs a small screen";
    StartClient();
    LogIn();
    const TableRef table = RoomTable(kDemoTable);
    AwaitTable(table);
    C86ChatDlg* chat = nullptr;
    WaitFor(
        "the chat window with the conversation of " + table.name,
        [&] {
            chat = ShownChatWindow();
            return chat && chat->CurrentPane() && chat->Conversations().Count() == 1;
        },
        kBoundMs,
        [&] {
            return chat ? std::string(chat->CurrentPane() ? "a" : "no") + " conversation shown"
                        : std::string("no chat window");
        });

    CControlChat& pane = *chat->CurrentPane();
    TypeInto(*pane.InputLine(), "Good luck, all");
    PressKey(*pane.InputLine(), Qt::Key_Return);
    WaitFor(
        "the line back from the room in the chat window",
        [&] { return pane.History(pane.Filter())->Text().find("demo: Good luck, all") != std::string::npos; }, kBoundMs,
        [&] { return pane.History(pane.Filter())->Text(); });
    Shot(*chat, "chat-window");
}

} // namespace
} // namespace live
