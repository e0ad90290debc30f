/*
 * Tests an ordered map built as a red-black tree, in its unique and duplicate-allowing forms.
 * Small cases pin down bounds, erase results and copying, and a random run compares the map with
 * std::multimap. CheckInvariants reads the nodes behind the iterators, finds the head and the
 * shared leaf node from them, and lets TreeCheck walk the whole tree.
 */
#include "framework/tmap.h"

#include "framework/string_map.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

using IntMap = TMap<int, int>;

// Head and root are each other's parent, so both are their own grandparent. Colour tells them
// apart: the head is red and the root black.
bool IsHeadNode(const TMapNodeBase* n)
{
    return n->color == kMapRed && n->parent != nullptr && n->parent->parent == n;
}

// Walks the tree from its nodes and checks every red-black and bookkeeping property.
struct TreeCheck {
    // The one node that stands for every missing child. It must be set before the walk, which uses
    // it to know where to stop.
    const TMapNodeBase* nil = nullptr;
    int nodes = 0;

    // Returns the number of black nodes on the way down to a leaf, the leaf included, and expects
    // both sides to agree. A black node with two red leaf children gets 1 from each side and
    // returns 2. A mismatch is reported and the walk goes on with the left count.
    int BlackHeight(const TMapNodeBase* x)
    {
        if (x == nil)
            return 1;
        ++nodes;
        // The shared leaf node is left out, as a single parent link cannot match all the nodes
        // that point to it.
        if (x->left != nil) {
            EXPECT_EQ(x->left->parent, x);
        }
        if (x->right != nil) {
            EXPECT_EQ(x->right->parent, x);
        }
        // A red node may have no red child. The children can be read without a check for nil
        // because the leaf node is a real node and black.
        if (x->color == kMapRed) {
            EXPECT_EQ(x->left->color, kMapBlack);
            EXPECT_EQ(x->right->color, kMapBlack);
        }
        int l = BlackHeight(x->left);
        int r = BlackHeight(x->right);
        EXPECT_EQ(l, r);
        return l + (x->color == kMapBlack ? 1 : 0);
    }
};

template <class M>
void CheckInvariants(M& map)
{
    // An empty map has no first node from which the leaf and the root could be found.
    if (map.size() == 0) {
        EXPECT_TRUE(map.begin() == map.end());
        return;
    }
    const TMapNodeBase* first = map.begin().NodePtr();
    const TMapNodeBase* head = map.end().NodePtr();
    EXPECT_TRUE(IsHeadNode(head));
    const TMapNodeBase* root = head->parent;
    EXPECT_EQ(root->parent, head);
    EXPECT_EQ(root->color, kMapBlack);
    // The head caches both ends of the order: its left link is the smallest entry and its right
    // link the largest.
    EXPECT_EQ(head->left, first);
    EXPECT_EQ(head->right, std::prev(map.end()).NodePtr());

    TreeCheck check;
    // Nothing is smaller than the first entry, so its left child is certain to be the leaf node.
    check.nil = first->left;
    EXPECT_EQ(check.nil->color, kMapBlack);
    check.BlackHeight(root);
    // Catches an entry that was unlinked without being counted, or counted without being linked.
    EXPECT_EQ(static_cast<uint32_t>(check.nodes), map.size());
}

template <class M>
std::vector<std::pair<int, int>> Entries(const M& map)
{
    std::vector<std::pair<int, int>> out;
    for (const auto& e : map)
        out.emplace_back(e.first, e.second);
    return out;
}

TEST(TMap, UniqueInsertOfExistingKeyKeepsOldValue)
{
    IntMap map(false);
    auto [first, inserted] = map.Insert({5, 50});
    EXPECT_TRUE(inserted);
    auto [again, insertedAgain] = map.Insert({5, 99});
    EXPECT_FALSE(insertedAgain);
    // A refused insert returns the position of the entry already there, with its old value.
    EXPECT_TRUE(again == first);
    EXPECT_EQ(again->second, 50);
    EXPECT_EQ(map.size(), 1u);
}

TEST(TMap, DuplicatesKeepInsertionOrderBetweenBounds)
{
    IntMap map; // the plain constructor allows duplicates
    map.Insert({1, 0});
    map.Insert({7, 1});
    map.Insert({9, 0});
    map.Insert({7, 2});
    map.Insert({7, 3});
    // The range is half open: lo is the first 7 that was inserted and hi is the entry after the
    // last one, here 9. Find must return the first of the equals, not just one of them.
    auto [lo, hi] = map.EqualRange(7);
    std::vector<int> order;
    for (auto it = lo; it != hi; ++it)
        order.push_back(it->second);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(map.Find(7) == lo);
    EXPECT_EQ(map.UpperBound(7)->first, 9);

    // Five entries were inserted above, so the sixth shows that the subscript did not reuse one of
    // the existing 7s.
    map[7] = 4; // with duplicates operator[] adds
    EXPECT_EQ(map.size(), 6u);
}

TEST(TMap, UniqueMapAssignsThroughSubscriptOnce)
{
    TUniqueMap<TString, int> tables;
    tables["Table 1"] = 1;
    tables["Table 1"] = 2;
    EXPECT_EQ(tables.size(), 1u);
    EXPECT_EQ(tables.Find("Table 1")->second, 2);
    EXPECT_FALSE(tables.AllowsDuplicates());
}

TEST(TMap, StringKeysOrderByUnsignedBytesShorterFirst)
{
    // "\x80" must sort last. Compared as signed characters it would be negative and land before
    // "a".
    TStringMap map(false);
    for (const char* k : {"ab", "\x80", "a", "b", "abc", ""})
        map[k] = "v";
    std::vector<std::string> order;
    for (const auto& e : map)
        order.push_back(ToStd(e.first));
    EXPECT_EQ(order, (std::vector<std::string>{"", "a", "ab", "abc", "b", "\x80"}));

    // The raw text need not be a key: "aa" finds "ab", the first key not below it, and "abd"
    // passes "abc" and finds "b".
    EXPECT_EQ(std::string(map.LowerBoundKey("aa", 2)->first.c_str()), "ab");
    EXPECT_EQ(std::string(map.LowerBoundKey("ab", 2)->first.c_str()), "ab");
    EXPECT_EQ(std::string(map.LowerBoundKey("abd", 3)->first.c_str()), "b");
    EXPECT_TRUE(map.LowerBoundKey("\x81", 1) == map.end());
}

TEST(TMap, BoundariesOfEmptyAndSingleMaps)
{
    IntMap map(false);
    EXPECT_TRUE(map.Find(3) == map.end());
    EXPECT_TRUE(map.LowerBound(3) == map.end());
    // Erasing the end position is allowed and changes nothing.
    EXPECT_TRUE(map.Erase(map.end()) == map.end());

    map.Insert({3, 30});
    auto next = map.Erase(map.begin());
    EXPECT_TRUE(next == map.end());
    EXPECT_EQ(map.size(), 0u);
    EXPECT_TRUE(map.begin() == map.end());
    CheckInvariants(map);

    for (int k : {4, 2, 6})
        map.Insert({k, k});
    // Removes 2, the smallest of the three, so the cached first node has to move to 4, which is
    // also the entry returned.
    next = map.Erase(map.begin());
    EXPECT_TRUE(next == map.begin());
    EXPECT_EQ(next->first, 4);
    EXPECT_EQ(std::prev(map.end())->first, 6);
    EXPECT_TRUE(map.Find(5) == map.end());
    EXPECT_EQ(map.LowerBound(5)->first, 6);
    EXPECT_TRUE(map.UpperBound(6) == map.end());
    map.Clear();
    EXPECT_TRUE(map.begin() == map.end());
    // A cleared map must be ready for new entries, with its end links reset.
    map.Insert({1, 1});
    EXPECT_EQ(map.begin()->first, 1);
}

TEST(TMap, EraseRangePartialAndWhole)
{
    IntMap map(false);
    for (int k = 0; k < 10; ++k)
        map.Insert({k, k});
    // Erases 3, 4, 5 and 6 but not the end of the range, leaving six entries, and returns that
    // end.
    auto it = map.EraseRange(map.Find(3), map.Find(7));
    EXPECT_EQ(it->first, 7);
    EXPECT_EQ(map.size(), 6u);
    CheckInvariants(map);
    EXPECT_TRUE(map.EraseRange(map.begin(), map.end()) == map.end());
    EXPECT_EQ(map.size(), 0u);
    CheckInvariants(map);
}

TEST(TMap, CopyIsDeepAndKeepsTheFlag)
{
    IntMap a(false);
    for (int k : {5, 1, 9, 3})
        a.Insert({k, k * 10});
    IntMap b(a);
    // In a unique map this overwrites the value in b; a still reads 10, so the nodes are not
    // shared.
    b[1] = -1;
    EXPECT_EQ(a.Find(1)->second, 10);
    EXPECT_FALSE(b.AllowsDuplicates());
    CheckInvariants(b);
    IntMap c;
    c = b;
    EXPECT_EQ(Entries(c), Entries(b));
    CheckInvariants(c);
}

// Random inserts and erases against the standard multimap, with the tree checked throughout.
TEST(TMap, RandomOperationsKeepTreeValid)
{
    for (bool dups : {false, true}) {
        SCOPED_TRACE(dups ? "duplicates" : "unique");
        // Fixed seeds make each run repeat the same operations, so a failure can be reproduced.
        std::mt19937 rng(dups ? 7 : 11);
        IntMap map(dups);
        std::multimap<int, int> ref;
        for (int step = 0; step < 4000; ++step) {
            int key = static_cast<int>(rng() % 200);
            // Two steps in three insert, so with 200 possible keys the map fills up while erases
            // still hit often.
            if (rng() % 3 != 0) {
                // The step number serves as the value and is different for each entry, so
                // comparing values also tells which of several equal keys was found.
                bool inserted = map.Insert({key, step}).second;
                if (dups || ref.find(key) == ref.end()) {
                    EXPECT_TRUE(inserted);
                    ref.emplace(key, step);
                } else {
                    EXPECT_FALSE(inserted);
                }
            } else {
                auto it = map.Find(key);
                auto rit = ref.find(key);
                // Has to stop the test on a mismatch, because the code below dereferences both
                // iterators.
                ASSERT_EQ(it == map.end(), rit == ref.end());
                if (rit != ref.end()) {
                    EXPECT_EQ(it->second, rit->second);
                    // The entry is gone after this call, so only the returned successor may be
                    // used. It is compared with the one from the reference map.
                    auto next = map.Erase(it);
                    auto rnext = ref.erase(rit);
                    EXPECT_EQ(next == map.end(), rnext == ref.end());
                    if (rnext != ref.end()) {
                        EXPECT_EQ(next->second, rnext->second);
                    }
                }
            }
            // The full walk is costly, so it runs on 42 of the 4000 steps and once more after the
            // loop.
            if (step % 97 == 0)
                CheckInvariants(map);
        }
        CheckInvariants(map);
        std::vector<std::pair<int, int>> expected(ref.begin(), ref.end());
        EXPECT_EQ(Entries(map), expected);

        std::vector<std::pair<int, int>> backwards;
        // Starts at end(), so the first decrement must step from the head node to the largest
        // entry.
        for (auto it = map.end(); it != map.begin();) {
            --it;
            backwards.emplace_back(it->first, it->second);
        }
        std::reverse(backwards.begin(), backwards.end());
        EXPECT_EQ(backwards, Entries(map));
    }
}

} // namespace
