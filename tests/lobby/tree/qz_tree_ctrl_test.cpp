// The game tree as a control: what the merges' values become on screen, the selection path
// and what the parent is told.
#include "lobby/tree/qz_tree_ctrl.h"

#include "lobby/lists/list_look.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QTreeWidget>
#include <thread>

namespace {

class Parent : public ui::Window {
public:
    std::vector<std::pair<uint32_t, uintptr_t>> received;

protected:
    intptr_t OnMessage(ui::Message& m) override
    {
        received.emplace_back(m.id, m.wparam);
        return 0;
    }
};

class TreeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        parent.resize(300, 400);
        tree.BuildTree(ui::Rect{0, 0, 200, 380}, nullptr);
        parent.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
    }
    // Each item as its path of texts, depth by indent, in screen order.
    std::vector<std::string> Outline() const
    {
        std::vector<std::string> out;
        std::function<void(ui::TreeItem, const std::string&)> walk = [&](ui::TreeItem parentItem,
                                                                         const std::string& prefix) {
            for (ui::TreeItem i = tree.ChildItem(parentItem); i; i = tree.NextSiblingItem(i)) {
                out.push_back(prefix + tree.ItemText(i));
                walk(i, prefix + "  ");
            }
        };
        walk(ui::kTreeRoot, "");
        return out;
    }
    Parent parent;
    CQZTreeCtrl tree{&parent, 1200};
};

TEST_F(TreeTest, ValuesBecomeItemsSortedUnderGameAndStructure)
{
    tree.ClassifyNode(1, "ONL", "$1/$2");
    tree.ClassifyNode(0, "HST", "$2/$4");
    tree.ClassifyNode(0, "HPL", "$0.50/$1");
    tree.ClassifyNode(0, "HPL", "$10/$20");
    tree.ClassifyNode(0, "HNL", "$1/$2");
    tree.ClassifyNode(0, "HPL", "$1/$2");
    tree.UpdateNodes();
    EXPECT_EQ(Outline(),
              (std::vector<std::string>{"Holdem", "  NL", "    $1/$2", "  PL", "    $10/$20", "    $1/$2",
                                        "    $0.50/$1", "  Lim", "    $2/$4", "Omaha", "  NL", "    $1/$2"}));
    EXPECT_TRUE(tree.IsExpanded(tree.FindChildByText("Holdem")));
    EXPECT_TRUE(tree.IsExpanded(tree.FindChildByText("Omaha")));
    EXPECT_EQ(tree.FindChildByText("holdem"), 0u);
    // The first update selects the first game.
    EXPECT_EQ(tree.SelectedItem(), tree.FindChildByText("Holdem"));
    EXPECT_EQ(tree.FormatNodeLabel(), "Holdem");
    EXPECT_TRUE(tree.Redraws());
    // Built with indent 0, the levels still show: raised to the least indent.
    EXPECT_EQ(tree.Tree()->indentation(), ui::TreeCtrl::kMinIndent);

    // Met again: nothing changes on screen; a new one joins its place.
    tree.ClassifyNode(0, "HPL", "$1/$2");
    tree.UpdateNodes();
    EXPECT_EQ(Outline().size(), 12u);
    tree.ClassifyNode(0, "HPL", "$5/$10");
    tree.ClassifyNode(2, "XYZ", "$5/$10"); // no structure
    tree.UpdateNodes();
    const std::vector<std::string> outline = Outline();
    EXPECT_EQ(outline.size(), 13u);
    EXPECT_EQ(outline[5], "    $5/$10");
    EXPECT_EQ(tree.FindChildByText("Omaha H/L"), 0u);
}

TEST_F(TreeTest, SelectionPathLabelAndParentNotice)
{
    tree.ClassifyNode(0, "HPL", "$1/$2");
    tree.UpdateNodes();
    std::string name;
    const ui::TreeItem holdem = tree.FindChildByText("Holdem");
    const ui::TreeItem pl = tree.ChildItem(holdem);
    const ui::TreeItem value = tree.ChildItem(pl);

    // The person clicks the value.
    const QRect r = tree.Tree()->visualItemRect(tree.Tree()->topLevelItem(0)->child(0)->child(0));
    ASSERT_FALSE(r.isEmpty());
    QTest::mouseClick(tree.Tree()->viewport(), Qt::LeftButton, {}, r.center());
    ASSERT_EQ(tree.SelectedItem(), value);
    ASSERT_FALSE(parent.received.empty());
    EXPECT_EQ(parent.received.back().first, 0x8047u);
    EXPECT_EQ(parent.received.back().second, reinterpret_cast<uintptr_t>(&tree));
    EXPECT_EQ(tree.FormatNodeLabel(), "Holdem PL : $1/$2 ");
    EXPECT_TRUE(tree.GetNodeGameName(0, name));
    EXPECT_EQ(name, "Holdem");
    EXPECT_TRUE(tree.GetNodeGameName(2, name));
    EXPECT_EQ(name, "$1/$2");
    EXPECT_FALSE(tree.GetNodeGameName(3, name));

    // The lobby undoes it: back to the game.
    tree.SelectNode();
    EXPECT_EQ(tree.SelectedItem(), holdem);
    EXPECT_EQ(tree.FormatNodeLabel(), "Holdem");
    tree.GetItemPath(pl);
    EXPECT_EQ(tree.FormatNodeLabel(), "Holdem PL");
}

// The registered list can be filled before any tourney list: "My Tourneys" alone is not selected
// (the lists show a game's tourneys), so a click on it later is a change the lobby hears of.
TEST_F(TreeTest, TheFirstUpdateSelectsAGameNotMyTourneysAlone)
{
    tree.EnsureRoot(lobby::CTreeDescriptors::kMyTourneys);
    tree.UpdateNodes();
    const ui::TreeItem mine = tree.FindChildByText("My Tourneys");
    ASSERT_NE(mine, 0u);
    EXPECT_EQ(tree.SelectedItem(), 0u);

    tree.ClassifyNode(0, "HNL", "$10");
    tree.UpdateNodes();
    EXPECT_EQ(tree.SelectedItem(), tree.FindChildByText("Holdem"));
    parent.received.clear();
    tree.Tree()->scrollToItem(tree.Tree()->topLevelItem(1));
    ASSERT_EQ(tree.Tree()->topLevelItem(1)->text(0), "My Tourneys");
    QTest::mouseClick(tree.Tree()->viewport(), Qt::LeftButton, {},
                      tree.Tree()->visualItemRect(tree.Tree()->topLevelItem(1)).center());
    EXPECT_EQ(tree.SelectedItem(), mine);
    ASSERT_EQ(parent.received.size(), 1u);
    EXPECT_EQ(tree.FormatNodeLabel(), "My Tourneys");
}

TEST_F(TreeTest, NothingSelectedReadsHoldemAndOtherThreadsFileNothing)
{
    std::string name;
    EXPECT_FALSE(tree.GetNodeGameName(0, name));
    EXPECT_EQ(name, "Holdem");
    EXPECT_EQ(tree.FormatNodeLabel(), "");
    std::thread merge([&] { tree.ClassifyNode(0, "HNL", "$1/$2"); });
    merge.join();
    EXPECT_FALSE(tree.Descriptors().HasNew());
    tree.UpdateNodes();
    EXPECT_EQ(tree.ChildCount(ui::kTreeRoot), 0);

    // A merge result's values for this pane only.
    tree.ClassifyValues(
        {TreeValue{0, 0, TString("HNL"), TString("$1/$2")}, TreeValue{3, 0, TString("HNL"), TString("100/200")}}, 0);
    tree.UpdateNodes();
    EXPECT_EQ(tree.ItemText(tree.ChildItem(tree.ChildItem(tree.FindChildByText("Holdem")))), "$1/$2");
    EXPECT_EQ(tree.ChildCount(tree.ChildItem(tree.FindChildByText("Holdem"))), 1);
}

TEST_F(TreeTest, DrawsOnTheListsGroundWithTheirSelection)
{
    tree.ClassifyNode(0, "HNL", "$1/$2");
    tree.UpdateNodes();
    const ui::Bitmap shot = tree.Grab();
    EXPECT_EQ(shot.Pixel(100, 300), lobby::kListGround);
    // The first game is selected at the first update: its row shows the lists' selection
    // (the style may shade it by a step).
    const QRect root = tree.Tree()->visualItemRect(tree.Tree()->topLevelItem(0));
    const ui::ColorRef selected = shot.Pixel(root.right() - 5, root.center().y() + 1);
    for (int shift : {0, 8, 16})
        EXPECT_NEAR(int((selected >> shift) & 0xFF), int((lobby::kListSelection >> shift) & 0xFF), 3)
            << std::hex << selected;
}

} // namespace
