// A window's menu bar: drop-downs built as they open, after the owner's hook, and entries
// that reach the owner's OnCommand unless greyed.
#include "platform/ui/menu_bar.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <vector>

#include "platform/ui/window.h"

namespace {

struct Owner : ui::Window {
    std::vector<uint32_t> commands;
    void OnCommand(uint32_t id) override { commands.push_back(id); }
};

QAction* ActionOf(QMenu* popup, uint32_t id)
{
    for (QAction* action : popup->actions())
        if (action->data().value<uint32_t>() == id)
            return action;
    return nullptr;
}

TEST(MenuBarTest, DropDownsFollowTheHookAndRunTheOwnersCommands)
{
    Owner owner;
    ui::Menu menu;
    ui::Menu& lobby = menu.AppendSubmenu("&Lobby");
    lobby.AppendItem(10, "&Log Out");
    lobby.AppendItem(11, "E&xit");
    ui::Menu& options = menu.AppendSubmenu("&Options");
    options.AppendItem(20, "Sounds");
    ui::MenuBar bar(owner, menu);
    std::vector<int> opened;
    bar.SetOpenHook([&](int index, ui::Menu& popup) {
        opened.push_back(index);
        popup.CheckCommand(20, true);
        popup.EnableCommand(10, false);
    });
    EXPECT_GT(bar.Height(), 10);

    const QList<QAction*> tops = bar.Widget()->actions();
    ASSERT_EQ(tops.size(), 2);
    QMenu* second = tops[1]->menu();
    ASSERT_NE(second, nullptr);
    emit second->aboutToShow();
    EXPECT_EQ(opened, std::vector<int>{1});
    QAction* sounds = ActionOf(second, 20);
    ASSERT_NE(sounds, nullptr);
    EXPECT_TRUE(sounds->isChecked());
    sounds->trigger();
    EXPECT_EQ(owner.commands, std::vector<uint32_t>{20});

    // The hook greyed "Log Out": neither the bar nor a direct choice runs it.
    emit tops[0]->menu()->aboutToShow();
    EXPECT_FALSE(ActionOf(tops[0]->menu(), 10)->isEnabled());
    EXPECT_FALSE(bar.Choose(10));
    EXPECT_FALSE(bar.Choose(99));
    EXPECT_TRUE(bar.Choose(11));
    EXPECT_EQ(owner.commands, (std::vector<uint32_t>{20, 11}));
}

} // namespace
