/*
 * Checks the in-memory behaviour of the sorted dictionary and of the deck, which adds an insertion
 * order on top of the same map. The deck keeps that order as a vector of iterators into its map,
 * so each change has to update both, and a copy needs iterators into its own map. The tests cover
 * setting and looking up, joining to text, the flat form with zero bytes as separators, erasing
 * while iterating, and copying, assigning and merging.
 */
#include "framework/dict.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stream_text.h"

namespace {

// Order() holds map iterators, so the keys are read through them in insertion order. A stale
// iterator left by an erase or a copy would show up here.
std::vector<std::string> Keys(const CDeck& deck)
{
    std::vector<std::string> keys;
    for (const auto& it : deck.Order())
        keys.push_back(ToStd(it->first));
    return keys;
}

TEST(CDict, SetReplacesAndGetLeavesOutAloneWhenMissing)
{
    CDict dict;
    dict.Set("M", "1");
    dict.Set("M", "2");
    EXPECT_EQ(dict.size(), 1u);
    TString out = "untouched";
    EXPECT_TRUE(dict.Get("M", out));
    EXPECT_EQ(ToStd(out), "2");
    // A miss leaves the output alone, so callers can preload a default value.
    EXPECT_FALSE(dict.Get("N", out));
    EXPECT_EQ(ToStd(out), "2");
    EXPECT_FALSE(dict.Get("", out));
}

TEST(CDict, DuplicateModeAddsOnEverySetAndGetsTheFirst)
{
    CDict dict(CDict::kDuplicates);
    dict.Set("K", "first");
    dict.Set("K", "second");
    dict.Set("A", "x");
    EXPECT_EQ(dict.size(), 3u);
    TString out;
    ASSERT_TRUE(dict.Get("K", out));
    EXPECT_EQ(ToStd(out), "first");
    // Join sorts by key, and equal keys keep the order in which they were set.
    EXPECT_EQ(ToStd(dict.Join("=", ",")), "A=x,K=first,K=second");
}

TEST(CDict, JoinInKeyOrderAndDeckInInsertionOrder)
{
    CDict dict;
    CDeck deck;
    for (const char* k : {"C", "A", "B"}) {
        dict.Set(k, "v");
        deck.Set(k, "v");
    }
    EXPECT_EQ(ToStd(dict.Join(": ", "\r\n")), "A: v\r\nB: v\r\nC: v");
    EXPECT_EQ(ToStd(deck.Join(": ", "\r\n")), "C: v\r\nA: v\r\nB: v");
    EXPECT_EQ(ToStd(CDict().Join(": ", "\r\n")), "");
    EXPECT_EQ(ToStd(deck.JoinChars('=', ';')), "C=v;A=v;B=v");

    deck.Set("A", "new"); // keeps its first place
    EXPECT_EQ(Keys(deck), (std::vector<std::string>{"C", "A", "B"}));

    CDict pair;
    pair.Set("A", "1");
    // A null value joins as empty text, and the separator after its key is still written.
    pair.Set("B", TString::NullString());
    EXPECT_EQ(ToStd(pair.Join(": ", "\r\n")), "A: 1\r\nB: ");
}

TEST(CDict, NulPairsRoundTripTheAbsentValue)
{
    CDict dict;
    dict.Set("A", "1");
    dict.Set("N", TString::NullString());
    dict.Set("E", "");
    // Zero bytes separate key from value and pair from pair, with none after the last pair. The
    // empty value of E leaves two zero bytes in a row, and the absent value of N is written as
    // 0x08 to tell the two apart.
    const TString flat = dict.JoinChars(0, 0);
    EXPECT_EQ(ToStd(flat), std::string("A\0"
                                       "1\0E\0\0N\0\x08",
                                       10));

    CDict back;
    back.AddNulPairs(flat);
    EXPECT_EQ(ToStd(back.JoinChars(0, 0)), ToStd(flat));
    TString value;
    ASSERT_TRUE(back.Get("N", value));
    // The absent value does not come back as a null string but as a single zero byte, which joins
    // to 0x08 again. That is why the flat text above is the same after the round trip.
    EXPECT_EQ(ToStd(value), std::string(1, '\0'));

    // Input may stop at any point of a pair. A key that was begun still becomes an entry, with an
    // empty value if none follows.
    struct Case {
        std::string buffer;
        std::string key;
        std::string value;
    } cases[] = {
        {std::string("K\0\x08", 3), "K", std::string(1, '\0')}, // a real 0x08 value reads as absent too
        {std::string("K\0", 2), "K", ""}, // ends right after the key
        {std::string("K", 1), "K", ""}, // key without its terminator
        {std::string("K\0v\0\0junk", 9), "K", "v"}, // an empty key ends the list
    };
    for (const auto& c : cases) {
        CDict d;
        d.AddNulPairs(TString(c.buffer));
        ASSERT_EQ(d.size(), 1u) << c.buffer;
        EXPECT_EQ(ToStd(d.begin()->first), c.key);
        EXPECT_EQ(ToStd(d.begin()->second), c.value);
    }
}

TEST(CDeck, EraseMovesToTheNextInInsertionOrder)
{
    CDeck deck;
    for (const char* k : {"C", "A", "B", "D"})
        deck.Set(k, k);
    CDict::iterator it = deck.Find("A");
    // Erase moves the caller's iterator to the following entry, so a loop can go on without using
    // the erased one. At the end it returns false and changes nothing.
    EXPECT_TRUE(deck.Erase(it));
    ASSERT_TRUE(it != deck.end());
    EXPECT_EQ(ToStd(it->first), "B");
    EXPECT_EQ(Keys(deck), (std::vector<std::string>{"C", "B", "D"}));

    it = deck.Find("D");
    EXPECT_TRUE(deck.Erase(it));
    EXPECT_TRUE(it == deck.end());
    EXPECT_FALSE(deck.Erase(it));

    // Remove takes a temporary iterator here, so unlike Erase it reports no next position.
    EXPECT_TRUE(deck.Remove(deck.Find("C")));
    EXPECT_EQ(Keys(deck), (std::vector<std::string>{"B"}));
    deck.Clear();
    EXPECT_TRUE(deck.Order().empty());
    EXPECT_EQ(deck.size(), 0u);

    CDict dict;
    dict.Set("A", "1");
    dict.Set("B", "2");
    // In a plain dictionary the next entry follows key order.
    it = dict.begin();
    EXPECT_TRUE(dict.Erase(it));
    EXPECT_EQ(ToStd(it->first), "B");
}

// Copies and assignment through the base keep a deck's order vector in step with its map.
TEST(CDeck, CopiesKeepOrderAndStayIndependent)
{
    CDeck deck;
    for (const char* k : {"Z", "M", "A"})
        deck.Set(k, k);
    CDeck copy(deck);
    copy.Set("B", "b");
    EXPECT_EQ(Keys(copy), (std::vector<std::string>{"Z", "M", "A", "B"}));
    EXPECT_EQ(deck.size(), 3u);

    CDeck target;
    target.Set("old", "x");
    // The assignment goes through a base reference, yet it has to rebuild the deck's order as well
    // and drop the "old" entry.
    CDict& asDict = target;
    asDict = deck;
    EXPECT_EQ(Keys(target), (std::vector<std::string>{"Z", "M", "A"}));
    // This would go wrong if the order vector still held iterators into the source deck's map.
    EXPECT_TRUE(target.Remove(target.Find("M")));
    EXPECT_EQ(Keys(target), (std::vector<std::string>{"Z", "A"}));

    CDict merged;
    merged.Set("A", "mine");
    merged.Merge(deck);
    // Merge overwrites a key that is already there: "mine" becomes "A".
    EXPECT_EQ(ToStd(merged.Join("=", ",")), "A=A,M=M,Z=Z");
}

} // namespace
