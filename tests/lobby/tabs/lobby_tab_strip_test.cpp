// The lobby's tab row on the generated skin: log-in gates, tabs that open a window instead of
// switching, pages shown and hidden with their windows, and the press and release of a button.
#include "lobby/tabs/lobby_tab_strip.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <memory>
#include <vector>

#include "gfx/main_images.h"
#include "gfx/sheet_table.h"
#include "lobby/background/lobby_background.h"
#include "lobby/tabs/lobby_btn_tab.h"
#include "lobby/tabs/lobby_tab.h"
#include "platform/sys/folders.h"

namespace {

// Page windows are made hidden; their page shows them.
ui::Window* Hidden(ui::Window* parent)
{
    auto* window = new ui::Window(parent, ui::WindowKind::Child);
    window->setVisible(false);
    return window;
}

// One entry for each tab button. SetUp takes the picture at the entry, the one after it and the
// one before it: tab 0 uses 0x63, 0x64 and 0x62.
constexpr int kFrames[8] = {0x63, 0x53, 0x60, 0x50, 0x5B, 0x4D, 0x4A, 0x58};

// Stands in for the lobby and records what the strip asks of it. The strip pointer must be set
// before the first successful SelectTab, because OnTabSelected reads through it.
struct Host : LobbyTabHost {
    bool loggedIn = false;
    std::vector<int> loginAsked;
    std::vector<int> selected; // OnTabSelected, with the tab current at the time
    int repaints = 0;
    LobbyTabStrip* strip = nullptr;

    bool IsLoggedIn() const override { return loggedIn; }
    void AskLoginForTab(int tab) override { loginAsked.push_back(tab); }
    // Tabs 5 and 7 answer false, and these are the two that TabsThatOpenAWindowNeverSwitch expects
    // to leave the current tab alone.
    bool ShowContactingHost(int tab) override { return tab != 5 && tab != 7; }
    bool OnTabSelected(int tab) override
    {
        // Packs the old and new tab into one number: going from 0 to 6 gives 6, and from no tab
        // (-1) to 0 gives -100. The old tab shows up here only if the strip calls this before it
        // updates Current().
        selected.push_back(strip->Current() * 100 + tab);
        return true;
    }
    void RepaintBackground() override { ++repaints; }
};

// A page that picks its own background, as the tables page does.
struct PickingPage : CLobbyTab {
    bool PickBackground(LobbyBackgroundSet& set) override
    {
        // 7 differs from this page's own tab number, 2, so a test can tell the page's choice from
        // the default.
        set.SetCurrent(7);
        return true;
    }
};

class TabStripTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Set before Load, which is given only the skin's name and no path.
        platform::SetProgramFolder(FP_SKIN_DIR);
        std::string failures;
        ASSERT_EQ(images.Load(failures, "CageVosk", g_gfxSheetTable, kGfxSheetCount), 0) << failures;
        SetGfxMainImages(&images);
        // Nine backgrounds, 0 to 8, cover each tab's own number as well as the 7 that PickingPage
        // chooses.
        for (int n = 0; n < 9; ++n)
            backgrounds.AddEntry(MakeImageId(kSheetBackgrounds, n));
        host.strip = &strip;
        lobby.resize(790, 554);
        int x = 87;
        for (int n = 0; n < 8; ++n) {
            pages.push_back(n == 2 ? std::make_unique<PickingPage>() : std::make_unique<CLobbyTab>());
            auto* button = new CLobbyBtnTab(&lobby, strip, n, MakeImageId(kSheetButtons, kFrames[n] + 0),
                                            MakeImageId(kSheetButtons, kFrames[n] + 1),
                                            MakeImageId(kSheetButtons, kFrames[n] - 1), ui::Point{x, 95});
            // Each button starts where the previous one ends, so a button without a picture width
            // would put the next one on top of it.
            x += button->width();
            buttons.push_back(button);
            auto* child = Hidden(&lobby);
            // One window for each page, so windows[n] being visible tells whether page n is shown.
            pages.back()->AddCommon(child);
            windows.push_back(child);
            ASSERT_TRUE(strip.AddTab(pages.back().get(), button));
        }
        // Qt reports a child as not visible while its parent is hidden, so the visibility checks
        // need the lobby on screen.
        lobby.show();
    }
    // The global pointer refers to this fixture's images, which are destroyed soon after, so it is
    // dropped first.
    void TearDown() override { SetGfxMainImages(nullptr); }

    void Mouse(CLobbyBtnTab* button, QEvent::Type type, QPoint at, Qt::MouseButtons held)
    {
        // In Qt a move event names no button of its own; what is down travels in held. A release
        // is the reverse: it names the left button, while held no longer contains it. sendEvent
        // delivers at once, so callers can check the phase on the next line.
        const Qt::MouseButton which = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, QPointF(at), QPointF(button->mapToGlobal(at)), which, held, Qt::NoModifier);
        QApplication::sendEvent(button, &event);
    }

    // The order of these members matters. The backgrounds point to images, and the strip refers to
    // host and backgrounds, so each is built after what it uses and destroyed before it. The
    // lobby, parent of the buttons, also goes before the strip they were given.
    GfxImageSet images;
    LobbyBackgroundSet backgrounds{&images};
    Host host;
    LobbyTabStrip strip{host, &backgrounds};
    ui::Window lobby;
    std::vector<std::unique_ptr<CLobbyTab>> pages;
    std::vector<CLobbyBtnTab*> buttons;
    std::vector<ui::Window*> windows;
};

TEST_F(TabStripTest, ButtonsFollowEachOtherByTheirPictures)
{
    EXPECT_GT(buttons[0]->width(), 0);
    EXPECT_EQ(buttons[1]->x(), 87 + buttons[0]->width());
    EXPECT_EQ(buttons[0]->y(), 95);
}

TEST_F(TabStripTest, ATabThatNeedsALogInAsksForItAndLandsThereAfterward)
{
    strip.SelectTab(0);
    // Each refusal leaves tab 0 current, the button normal and the page's window hidden.
    for (int tab : {3, 4, 6}) {
        strip.SelectTab(tab);
        EXPECT_EQ(strip.Current(), 0);
        EXPECT_EQ(buttons[size_t(tab)]->Phase(), CLobbyBtnTab::kNormal);
        EXPECT_FALSE(windows[size_t(tab)]->isVisible());
    }
    EXPECT_EQ(host.loginAsked, (std::vector<int>{3, 4, 6}));
    // Setting the flag moves nothing by itself; the switch comes from calling SelectTab(6) again.
    host.loggedIn = true;
    strip.SelectTab(6);
    EXPECT_EQ(strip.Current(), 6);
    EXPECT_TRUE(windows[6]->isVisible());
    EXPECT_FALSE(windows[0]->isVisible());
    EXPECT_EQ(buttons[6]->Phase(), CLobbyBtnTab::kSelected);
    EXPECT_EQ(buttons[0]->Phase(), CLobbyBtnTab::kNormal);
    // Unless a page picks its own, the background has the same number as the tab.
    EXPECT_EQ(backgrounds.Current(), 6);
    // The three refused tabs are missing here: a tab stopped by the log-in gate never reaches
    // OnTabSelected.
    EXPECT_EQ(host.selected, (std::vector<int>{-100, 6})); // -1 before the first, then 0 -> 6
}

TEST_F(TabStripTest, TabsThatOpenAWindowNeverSwitch)
{
    host.loggedIn = true;
    strip.SelectTab(1);
    // Taken after the real switch to tab 1, so any repaint counted later would come from tabs 5 or
    // 7.
    const int repaints = host.repaints;
    for (int tab : {5, 7}) {
        strip.SelectTab(tab);
        EXPECT_EQ(strip.Current(), 1);
        EXPECT_EQ(buttons[1]->Phase(), CLobbyBtnTab::kSelected);
        EXPECT_FALSE(buttons[size_t(tab)]->IsSelected());
    }
    EXPECT_TRUE(windows[1]->isVisible());
    EXPECT_EQ(host.repaints, repaints);
    strip.SelectTab(8); // beyond the tabs
    EXPECT_EQ(strip.Current(), 1);
}

TEST_F(TabStripTest, APageCanPickItsOwnBackground)
{
    strip.SelectTab(2);
    EXPECT_EQ(backgrounds.Current(), 7);
    strip.SelectTab(1);
    EXPECT_EQ(backgrounds.Current(), 1);
}

TEST_F(TabStripTest, AnEleventhTabIsIgnored)
{
    CLobbyTab extra;
    EXPECT_TRUE(strip.AddTab(&extra, nullptr));
    EXPECT_TRUE(strip.AddTab(&extra, nullptr));
    // The fixture already added eight tabs and the two calls above make ten, so this is the
    // eleventh. A missing button or a repeated page is no reason for refusal.
    EXPECT_FALSE(strip.AddTab(&extra, nullptr));
    EXPECT_EQ(strip.Count(), 10);
}

TEST_F(TabStripTest, PressDraggedToTheEdgeShowsNormalAndReleaseThereStillSelects)
{
    CLobbyBtnTab* button = buttons[1];
    const int w = button->width();
    const int h = button->height();
    Mouse(button, QEvent::MouseButtonPress, QPoint(w / 2, h / 2), Qt::LeftButton);
    EXPECT_EQ(button->Phase(), CLobbyBtnTab::kPressed);
    // The outer 8 columns on the right count as outside for the drawn phase. With a width of 100,
    // x = 92 shows normal and x = 91, tried next, shows pressed again.
    Mouse(button, QEvent::MouseMove, QPoint(w - 8, h / 2), Qt::LeftButton);
    EXPECT_EQ(button->Phase(), CLobbyBtnTab::kNormal);
    Mouse(button, QEvent::MouseMove, QPoint(w - 9, h / 2), Qt::LeftButton);
    EXPECT_EQ(button->Phase(), CLobbyBtnTab::kPressed);
    Mouse(button, QEvent::MouseMove, QPoint(w - 3, 3), Qt::LeftButton);
    // The point lies in that edge strip but still inside the button, so the release selects the
    // tab although the button was not drawn as pressed.
    Mouse(button, QEvent::MouseButtonRelease, QPoint(w - 3, 3), Qt::NoButton);
    EXPECT_EQ(strip.Current(), 1);
    EXPECT_EQ(button->Phase(), CLobbyBtnTab::kSelected);
    // A selected button ignores the mouse.
    Mouse(button, QEvent::MouseButtonPress, QPoint(w / 2, h / 2), Qt::LeftButton);
    EXPECT_EQ(button->Phase(), CLobbyBtnTab::kSelected);
}

TEST(LobbyTab, AWindowThatStaysHiddenNeverShowsAndSubViewsSwap)
{
    ui::Window lobby;
    lobby.resize(400, 300);
    auto* common = Hidden(&lobby);
    auto* hidden = Hidden(&lobby);
    auto* first = Hidden(&lobby);
    auto* second = Hidden(&lobby);
    hidden->SetStaysHidden(true);
    CLobbyTab page;
    page.AddCommon(common);
    page.AddCommon(hidden);
    page.AddToSubView(0, first);
    page.AddToSubView(1, second);
    // Sub-view 20 is out of range and refused; SetSubView(25) further down is ignored in the same
    // way.
    EXPECT_FALSE(page.AddToSubView(20, second));
    lobby.show();
    // Repeated because a page that restored windows without regard to the flag could bring the
    // hidden one back on a later round.
    for (int round = 0; round < 3; ++round) {
        page.Show();
        EXPECT_TRUE(common->isVisible());
        EXPECT_FALSE(hidden->isVisible());
        page.Hide();
        EXPECT_FALSE(common->isVisible());
    }
    page.SetSubView(1); // not shown: only remembered
    EXPECT_FALSE(second->isVisible());
    page.Show();
    EXPECT_TRUE(second->isVisible());
    EXPECT_FALSE(first->isVisible());
    // On a shown page the swap happens at once, and the common windows are left alone.
    page.SetSubView(0, true, &lobby);
    EXPECT_TRUE(first->isVisible());
    EXPECT_FALSE(second->isVisible());
    EXPECT_TRUE(common->isVisible());
    EXPECT_FALSE(hidden->isVisible());
    page.SetSubView(25);
    EXPECT_EQ(page.SubView(), 0);
    // A window that went away is skipped.
    delete first;
    // The deleted window belonged to sub-view 0, the current one, so both calls would reach it. A
    // plain stored pointer would dangle here.
    page.Hide();
    page.Show();
    EXPECT_TRUE(common->isVisible());
}

TEST(LobbyTab, AGroupHoldsAHundredWindows)
{
    ui::Window lobby;
    CLobbyTab page;
    for (int n = 0; n < 100; ++n)
        ASSERT_TRUE(page.AddCommon(new ui::Window(&lobby, ui::WindowKind::Child)));
    // The hundred and first window is refused, and the caller learns it from the result.
    EXPECT_FALSE(page.AddCommon(new ui::Window(&lobby, ui::WindowKind::Child)));
}

} // namespace

// A page with edits may keep itself (the profile asks first): the strip stays on it.
TEST(TabStripLeave, APageThatWillNotLeaveKeepsTheSelection)
{
    struct KeepingPage : CLobbyTab {
        bool leave = false;
        int asked = 0;
        bool CanLeave() override
        {
            ++asked;
            return leave;
        }
    };
    Host host;
    host.loggedIn = true;
    // The strip also works with no backgrounds and, below, with tabs that have no button.
    LobbyTabStrip strip(host, nullptr);
    host.strip = &strip;
    KeepingPage first;
    CLobbyTab second;
    strip.AddTab(&first, nullptr);
    strip.AddTab(&second, nullptr);
    strip.SelectTab(0);
    strip.SelectTab(0); // the same tab again is no leave
    strip.SelectTab(1);
    EXPECT_EQ(strip.Current(), 0);
    // Only the third SelectTab asked: the first had no page to leave and the second named the
    // current tab. The refusal is not final, since the page is asked again below and then lets go.
    EXPECT_EQ(first.asked, 1);
    first.leave = true;
    strip.SelectTab(1);
    EXPECT_EQ(strip.Current(), 1);
}
