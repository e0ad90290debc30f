// The tree's descriptors without a control: what a merge's values file where, and what the
// next update gets to show.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lobby/tree/node_descriptor.h"

using namespace lobby;

namespace {

std::vector<std::string> Shown(CTreeDescriptors& d)
{
    std::vector<std::string> out;
    for (const NewTreeValue& v : d.TakeNew())
        out.push_back(std::to_string(v.root) + " " + v.structure + " " + v.value);
    return out;
}

TEST(TreeDescriptors, ClassifyFilesByStructure)
{
    struct Case {
        int root;
        const char* structure;
        const char* value;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {0, "HPL", "$1/$2", {"0 PL $1/$2"}},
        {1, "NL", "$10", {"1 NL $10"}},
        {0, "HST", "$2/$4", {"0 Lim $2/$4"}},
        {2, "Limit", "$1", {"2 Lim $1"}},
        {2, "ST", "$1", {"2 Lim $1"}},
        {3, "BHL", "$5/$10", {"3 HL $5/$10"}},
        {0, "HXX", "$1/$2", {}}, // no structure: nothing filed
        {0, "H", "$1/$2", {}},
        {0, "", "$1/$2", {}},
        {0, "Pl", "$1/$2", {}}, // case counts
        {16, "HNL", "$1/$2", {}}, // no such root
        {-1, "HNL", "$1/$2", {}},
        {15, "NL", "$20+$2", {"15 NL $20+$2"}},
    };
    for (const Case& c : cases) {
        CTreeDescriptors d;
        d.ClassifyNode(c.root, c.structure, c.value);
        EXPECT_EQ(Shown(d), c.expected) << c.root << " " << c.structure;
    }
}

TEST(TreeDescriptors, AValueIsShownOnceAndOnlyWhenNew)
{
    CTreeDescriptors d;
    d.ClassifyNode(0, "HPL", "$1/$2");
    d.ClassifyNode(0, "HNL", "$1/$2");
    d.ClassifyNode(0, "HPL", "$1/$2");
    EXPECT_TRUE(d.HasNew());
    EXPECT_EQ(Shown(d), (std::vector<std::string>{"0 PL $1/$2", "0 NL $1/$2"}));
    EXPECT_EQ(d.Root(0).Child("PL")->State("$1/$2"), CNodeDescriptor::kShown);
    // Met again after it is shown: nothing more to show.
    d.ClassifyNode(0, "HPL", "$1/$2");
    EXPECT_FALSE(d.HasNew());
    EXPECT_TRUE(Shown(d).empty());
    // A structure without a value makes the child but shows nothing yet.
    d.ClassifyNode(1, "OST", "");
    EXPECT_FALSE(d.HasNew());
    ASSERT_NE(d.Root(1).Slot(0), nullptr);
    EXPECT_EQ(d.Root(1).Slot(0)->Label(), "Lim");
}

TEST(TreeDescriptors, RootLabelsAndSlots)
{
    CTreeDescriptors d;
    EXPECT_EQ(d.Root(0).label, "Holdem");
    EXPECT_EQ(d.Root(5).label, "7 Card H/L");
    EXPECT_EQ(d.Root(7).label, "");
    EXPECT_EQ(d.Root(CTreeDescriptors::kMyTourneys).label, "My Tourneys");
    // Sixteen labels fill a root; a seventeenth is not filed.
    CRootDescriptor root;
    for (int i = 0; i < CRootDescriptor::kSlots; ++i)
        ASSERT_NE(root.Child("S" + std::to_string(i)), nullptr);
    EXPECT_EQ(root.Child("S16"), nullptr);
    EXPECT_NE(root.Child("S3"), nullptr);
}

TEST(TreeDescriptors, SortKeys)
{
    EXPECT_LT(StructureRank("NL"), StructureRank("PL"));
    EXPECT_LT(StructureRank("PL"), StructureRank("HL"));
    EXPECT_LT(StructureRank("HL"), StructureRank("Lim"));
    EXPECT_LT(StructureRank("Lim"), StructureRank("other"));
    EXPECT_DOUBLE_EQ(ValueNumber("$1/$2"), 1);
    EXPECT_DOUBLE_EQ(ValueNumber("$0.50/$1"), 0.5);
    EXPECT_DOUBLE_EQ(ValueNumber("$1,000"), 1);
    EXPECT_DOUBLE_EQ(ValueNumber("Freeroll"), 0);
}

} // namespace
