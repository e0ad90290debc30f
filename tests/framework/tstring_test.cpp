/*
 * Tests a string class whose copies share one counted block until one of them changes. Comparing
 * c_str() pointers is the main tool here: equal pointers mean a shared or reused block, different
 * ones a copy. MakeUnique gives a writable pointer and locks the block against sharing until
 * Unlock. Other tests cover capacities, searching, editing, range errors and formatting, and the
 * last one lets threads copy and release a shared block at the same time.
 */
#include "framework/tstring.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

TString Text(uint32_t n, char ch = 'x')
{
    return TString::FromFill(n, ch);
}

// True when the string holds its block alone: locking it in place keeps the pointer.
bool HoldsAlone(TString& s)
{
    // MakeUnique clones a shared block, so the pointer changes if anyone else holds it. Asking is
    // not free of effects: a string that did share has its own block afterwards. The lock has to
    // be released again, or later copies would not share.
    const char* before = s.c_str();
    char* p = s.MakeUnique();
    s.Unlock();
    return p == before;
}

TEST(TStringBlocks, CapacitiesFillWhole32ByteUnits)
{
    const struct {
        // Capacities are 17 plus a multiple of 32, so 50 characters need 17 + 64 = 81. The empty
        // string has none.
        uint32_t n, capacity;
    } rows[] = {{0, 0}, {1, 17}, {17, 17}, {18, 49}, {49, 49}, {50, 81}, {145, 145}, {146, 177}};
    for (const auto& r : rows)
        EXPECT_EQ(Text(r.n).capacity(), r.capacity) << r.n;

    const struct {
        // Sixteen-bit characters use the same byte units: 8 fit in the first and each further unit
        // adds 16.
        uint32_t n, capacity;
    } wide[] = {{1, 8}, {8, 8}, {9, 24}, {24, 24}, {25, 40}, {41, 56}};
    for (const auto& r : wide)
        EXPECT_EQ(TString16::FromFill(r.n, u'w').capacity(), r.capacity) << r.n;
}

TEST(TStringBlocks, EmptyStringsShareOneBlock)
{
    TString a;
    TString b("");
    // Starting exactly at the end is valid and gives an empty string, which uses the common empty
    // block and not one of its own.
    TString c = Text(5).Substr(5);
    TString d = TString::FromFill(0, 'x');
    EXPECT_EQ(a.length(), 0u);
    EXPECT_EQ(a.capacity(), 0u);
    EXPECT_STREQ(a.c_str(), "");
    EXPECT_EQ(a.c_str(), b.c_str());
    EXPECT_EQ(a.c_str(), c.c_str());
    EXPECT_EQ(a.c_str(), d.c_str());
    EXPECT_EQ(a.MakeUnique(), nullptr); // nothing to write into

    TString16 w;
    EXPECT_EQ(w.length(), 0u);
    EXPECT_EQ(w.c_str()[0], 0);
}

TEST(TStringBlocks, NullStringIsOneZeroCharacterSharedEverywhere)
{
    // Not the same as an empty string: its length is 1 and its only character is zero.
    const TString& n = TString::NullString();
    EXPECT_EQ(n.length(), 1u);
    EXPECT_EQ(n.c_str()[0], '\0');
    EXPECT_EQ(&n, &TString::NullString());
    TString copy = n;
    EXPECT_EQ(copy.c_str(), n.c_str());
    EXPECT_TRUE(copy == TString::FromFill(1, 0));
}

TEST(TStringSharing, CopyIsSharedUntilOneSideChanges)
{
    TString a = Text(40, 'a');
    TString b = a;
    EXPECT_EQ(a.c_str(), b.c_str());
    // The append moves b to a block of its own, which leaves a as the only holder of the old one.
    b.Append("!", 1);
    EXPECT_NE(a.c_str(), b.c_str());
    EXPECT_EQ(ToStd(a), std::string(40, 'a'));
    EXPECT_EQ(ToStd(b), std::string(40, 'a') + "!");
    EXPECT_TRUE(HoldsAlone(a));

    TString moved = std::move(b);
    // Moving hands the block over and leaves the source as an empty string.
    EXPECT_EQ(b.length(), 0u);
    EXPECT_EQ(moved.length(), 41u);
}

TEST(TStringSharing, SmallSourcesAreCopiedInPlaceLargerOnesShared)
{
    // 145 characters is the largest source copied into a block the target already owns. From 146
    // on, the target drops its block and shares the source's.
    TString target = Text(145, 't');
    ASSERT_EQ(target.capacity(), 145u);
    const char* own = target.c_str();

    TString small = Text(145, 's');
    target = small;
    EXPECT_EQ(target.c_str(), own);
    EXPECT_NE(target.c_str(), small.c_str());
    EXPECT_EQ(ToStd(target), std::string(145, 's'));

    TString large = Text(146, 'l');
    target = large;
    EXPECT_EQ(target.c_str(), large.c_str());

    // A shared target is never written in place, whatever its capacity.
    TString shared = Text(20);
    // The block has room for "abc", but writing there would change this second holder too.
    TString other = shared;
    shared = TString("abc");
    EXPECT_EQ(ToStd(other), std::string(20, 'x'));
    EXPECT_EQ(ToStd(shared), "abc");

    const TString& same = shared;
    shared = same; // self-assignment leaves the text
    EXPECT_EQ(ToStd(shared), "abc");
}

TEST(TStringWriteLock, LockedBlocksAreNeverShared)
{
    TString a = Text(30, 'a');
    // The string is the only holder, so it is locked where it is and the pointer stays the same.
    char* p = a.MakeUnique();
    ASSERT_EQ(p, a.c_str());
    EXPECT_TRUE(a.IsLocked());
    EXPECT_EQ(a.PtrIfUnlocked(), nullptr);
    p[0] = 'Z';

    // A copy of a locked string must be a real copy, since p could otherwise still write into it.
    TString copy = a;
    EXPECT_NE(copy.c_str(), a.c_str());
    EXPECT_EQ(ToStd(copy), "Z" + std::string(29, 'a'));

    TString assigned = Text(20);
    TString holder = assigned; // shared, so the assignment needs a new block
    assigned = a;
    EXPECT_NE(assigned.c_str(), a.c_str());
    // The new block takes the capacity of the source, 49 for 30 characters, and not just the
    // length needed.
    EXPECT_EQ(assigned.capacity(), a.capacity());

    a.Unlock();
    EXPECT_FALSE(a.IsLocked());
    // Once unlocked, the block can be handed out and shared again.
    EXPECT_EQ(a.PtrIfUnlocked(), a.c_str());
}

TEST(TStringWriteLock, MakeUniqueOnSharedBlockClonesAndReleasingLockedBlockFreesIt)
{
    TString a = Text(60, 'a');
    TString b = a;
    char* p = b.MakeUnique();
    EXPECT_NE(p, a.c_str());
    // The clone keeps the full capacity of 81, so text that fitted before still fits.
    EXPECT_EQ(b.capacity(), a.capacity());
    p[0] = 'B';
    EXPECT_EQ(a.c_str()[0], 'a');
    // b is destroyed while locked; the leak checker reports the block if it is not freed.
    {
        TString locked = Text(70);
        locked.MakeUnique();
        // 74 characters fit in the capacity of 81 that 70 characters were given.
        locked.Append("tail", 4); // a change keeps working on a locked block
        EXPECT_EQ(locked.length(), 74u);
    }
}

TEST(TStringCompare, UnsignedBytesThenLength)
{
    const struct {
        const char* a;
        const char* b;
        int sign;
    } rows[] = {
        {"abc", "abcd", -1}, {"abcd", "abc", 1}, {"b", "abcd", 1},       {"\x80", "zzz", 1},
        {"abc", "abc", 0},   {"", "a", -1},      {"a\x7f", "a\x80", -1},
    };
    for (const auto& r : rows) {
        const int c = TString(r.a).Compare(TString(r.b));
        // Only the sign counts here, so results of any size are reduced to -1, 0 or 1.
        EXPECT_EQ((c > 0) - (c < 0), r.sign) << r.a << " vs " << r.b;
    }
    // When one text begins the other, the result is the difference in length, 3 - 5.
    EXPECT_EQ(TString("abc").Compare(TString("abcde")), -2);
    EXPECT_LT(TString("xabcz").CompareAt(1, 3, "abd", 3), 0);
    // The count of 99 is cut to the 4 characters left after position 1. A position past the end
    // throws instead, as the next line shows.
    EXPECT_EQ(TString("xabcz").CompareAt(1, 99, "abcz", 4), 0);
    EXPECT_THROW(TString("ab").CompareAt(3, 1, "a", 1), std::out_of_range);
    // The lengths are given explicitly, so the zero byte is ordinary content and the characters
    // after it count.
    EXPECT_TRUE(TString("a\0b", 3) == TString("a\0b", 3));
    EXPECT_FALSE(TString("a\0b", 3) == TString("a\0c", 3));
    EXPECT_TRUE(TString("abc").StartsWith("ab", 2));
    EXPECT_FALSE(TString("ab").StartsWith("abc", 3));
}

TEST(TStringFind, BoundariesAndTrimming)
{
    const TString s("abcabc");
    const uint32_t npos = TString::npos;
    EXPECT_EQ(s.Find("", 0, 0), 0u);
    // An empty search text is found at any position up to and including the length, 6 here, but
    // not beyond it.
    EXPECT_EQ(s.Find("", 6, 0), 6u);
    EXPECT_EQ(s.Find("", 7, 0), npos);
    EXPECT_EQ(s.Find("bc", 2, 2), 4u);
    EXPECT_EQ(s.Find("bcd", 0, 3), npos);
    EXPECT_EQ(s.Find("c", 6, 1), npos);
    EXPECT_EQ(s.FindChar('c', 3), 5u);
    EXPECT_EQ(s.FindChar('z'), npos);
    EXPECT_EQ(s.FindFirstNotOf("ab", 0), 2u);
    EXPECT_EQ(s.FindFirstNotOf("abc", 0), npos);
    // A start of npos means the last character. That is a 'c', so the search steps back to the 'b'
    // at 4.
    EXPECT_EQ(s.FindLastNotOf("c", npos), 4u);
    EXPECT_EQ(s.FindLastNotOf("x", 2), 2u);
    EXPECT_EQ(TString().FindLastNotOf(" ", npos), npos);

    const char* blanks = " \t\r\n";
    const TString padded(" \t ab c\r\n");
    const uint32_t first = padded.FindFirstNotOf(blanks);
    const uint32_t last = padded.FindLastNotOf(blanks);
    // The first and last characters that are not blank are at 3 and 6, so 4 characters remain and
    // the space between them is kept.
    EXPECT_EQ(ToStd(padded.Substr(first, last - first + 1)), "ab c");
    EXPECT_EQ(TString(" \r\n").FindFirstNotOf(blanks), npos);
}

TEST(TStringEdit, InsertEraseReplaceResize)
{
    TString s("hello world");
    s.Replace(0, 5, "goodbye", 7);
    EXPECT_EQ(ToStd(s), "goodbye world");
    // A count reaching past the end is cut to what is there.
    s.Erase(7, 100);
    EXPECT_EQ(ToStd(s), "goodbye");
    s.InsertFill(4, 2, '-');
    EXPECT_EQ(ToStd(s), "good--bye");
    // The number is the total width, so 9 characters gain 3 stars. A width below the present
    // length, as in the next call, changes nothing.
    s.PadLeft(12, '*');
    EXPECT_EQ(ToStd(s), "***good--bye");
    s.PadLeft(3, '*');
    EXPECT_EQ(s.length(), 12u);
    s.Resize(4);
    EXPECT_EQ(ToStd(s), "***g");
    // Growing fills the new characters with zeros, and they count towards the length.
    s.Resize(6);
    EXPECT_EQ(ToStd(s), std::string("***g\0\0", 6));
    s.AssignSub(TString("0123456789"), 7, 50);
    EXPECT_EQ(ToStd(s), "789");
    s.AppendSub(TString("abc"), 1, 1);
    EXPECT_EQ(ToStd(s), "789b");

    // Sources inside the string itself survive the move of the tail.
    TString self("abcdef");
    // Replaces 'a' with "cde" taken from the string itself. The tail "bcdef" has to move two
    // places to the right, over the characters being copied, so the source needs care.
    self.Replace(0, 1, self.c_str() + 2, 3);
    EXPECT_EQ(ToStd(self), "cdebcdef");
    self.Append(self.c_str(), 3);
    EXPECT_EQ(ToStd(self), "cdebcdefcde");

    s.Erase(0);
    EXPECT_EQ(s.c_str(), TString().c_str()); // erasing all from 0 returns to the empty block
}

TEST(TStringEdit, AppendingPieceByPieceReallocatesRarely)
{
    TString s;
    std::string expected;
    int blocks = 0;
    for (int i = 0; i < 20000; ++i) {
        const char* before = s.c_str();
        s.Append("abc", 3);
        expected += "abc";
        // Counts how often the text moved to another block. The 60000 characters arrive in steps
        // of 3, so staying under 40 moves needs growth in proportion to the size.
        blocks += s.c_str() != before;
    }
    EXPECT_EQ(ToStd(s), expected);
    EXPECT_LT(blocks, 40); // growth by a fixed step would need about 1900 blocks
    // Growth must still land on a capacity that fills whole units.
    EXPECT_EQ(s.capacity(), TString::RoundCapacity(s.capacity()));
}

TEST(TStringEdit, RangeAndLengthErrors)
{
    TString s("abc");
    EXPECT_THROW(s.Erase(4, 1), std::out_of_range);
    EXPECT_THROW(s.InsertFill(4, 1, 'x'), std::out_of_range);
    EXPECT_THROW(s.Substr(4), std::out_of_range);
    EXPECT_THROW(s.EraseRange(4, 1), std::out_of_range);
    EXPECT_THROW(s.AssignSub(TString("ab"), 3, 1), std::out_of_range);
    // In 32 bits, 3 + 0xFFFFFFFF wraps to 2, so a check on the wrapped sum would let this through.
    EXPECT_THROW(s.AppendFill(0xFFFFFFFFu, 'x'), std::length_error);
    EXPECT_THROW(s.Reserve(0x80000000u), std::length_error);
    EXPECT_EQ(ToStd(s), "abc"); // failed changes leave the text and the lock as they were
    EXPECT_FALSE(s.IsLocked());
    // A position equal to the length is still valid; there is just nothing to erase.
    EXPECT_NO_THROW(s.Erase(3, 5));
}

TEST(TStringText, StandardStringsRoundTripEveryByte)
{
    using namespace std::string_literals;
    // The s suffix keeps zero bytes that a plain literal conversion would stop at.
    for (const std::string& bytes : {""s, "plain"s, "a\0b\0"s, "\xFF\x80\x01 high"s, std::string(5000, '\0')}) {
        const TString t(bytes);
        EXPECT_EQ(t.length(), bytes.size());
        EXPECT_EQ(ToStd(t), bytes);
    }
    EXPECT_EQ(ToStd(TString(std::string_view("cut here", 3))), "cut");
    // A count past 32 bits must not wrap to a short string: nothing is read before the check.
    const char one = 'x';
    EXPECT_THROW(TString(std::string_view(&one, size_t(TString::kMaxLength) + 1)), std::length_error);
    // Cut to 32 bits this count would be 1, and the single character could be read without any
    // error, so only an exception shows that the full count was checked.
    EXPECT_THROW(TString(std::string_view(&one, (size_t(1) << 32) + 1)), std::length_error);
}

TEST(TStringEdit, EraseRangeCutsFramesFromABuffer)
{
    TString buf("0123456789abcdefghij");
    // Returns the characters it cuts out and closes the gap, so what follows moves to the front.
    TString frame = buf.EraseRange(0, 13);
    EXPECT_EQ(ToStd(frame), "0123456789abc");
    EXPECT_EQ(ToStd(buf), "defghij");

    const char* block = buf.c_str();
    TString rest = buf.EraseRange(0, 100);
    EXPECT_EQ(rest.c_str(), block); // the whole text hands its block over
    EXPECT_EQ(ToStd(rest), "defghij");
    EXPECT_EQ(buf.length(), 0u);

    TString mid("abcdef");
    EXPECT_EQ(ToStd(mid.EraseRange(2, 2)), "cd");
    EXPECT_EQ(ToStd(mid), "abef");

    TString locked("locked text");
    locked.MakeUnique();
    const char* lockedBlock = locked.c_str();
    TString taken = locked.EraseRange(0, 11);
    // The pointer from MakeUnique may still be in use, so a locked block is not handed over; the
    // caller gets a copy.
    EXPECT_NE(taken.c_str(), lockedBlock);
    EXPECT_EQ(ToStd(taken), "locked text");
    EXPECT_EQ(locked.length(), 0u);
}

TEST(TStringEdit, ClearDetachReserve)
{
    TString a = Text(40);
    a.Clear();
    EXPECT_EQ(a.length(), 0u);
    EXPECT_EQ(a.capacity(), 49u); // unshared: keeps its block

    TString b = Text(40);
    TString c = b;
    b.Clear();
    EXPECT_EQ(b.capacity(), 0u); // shared: gives it up
    EXPECT_EQ(c.length(), 40u);

    TString d = c;
    // Detach gives a shared string its own block. The second call finds nothing to do and still
    // returns true.
    EXPECT_TRUE(d.Detach());
    EXPECT_NE(d.c_str(), c.c_str());
    EXPECT_EQ(d.capacity(), c.capacity());
    EXPECT_TRUE(d.Detach());

    TString e("abc");
    e.Reserve(100);
    // 17 + 3 * 32 = 113 is the first capacity that holds 100, and 17 + 4 * 32 = 145 the first that
    // holds 120.
    EXPECT_EQ(e.capacity(), 113u);
    EXPECT_EQ(ToStd(e), "abc");
    // Asking for less than is there does not shrink the block.
    EXPECT_EQ(e.EnsureCapacity(10), 113u);
    EXPECT_EQ(e.EnsureCapacity(120), 145u);
}

TEST(TStringText, ConcatLowerRemoveAll)
{
    EXPECT_EQ(ToStd(TString::Concat(TString("ab"), TString("cd"))), "abcd");
    EXPECT_EQ(ToStd(TString::ConcatCStr(TString("ab"), "cd")), "abcd");
    EXPECT_EQ(ToStd(TString::CStrConcat("ab", TString("cd"))), "abcd");

    const TString mixed("MiXed \xC4Z");
    // Only the letters A to Z are changed; the byte 0xC4 stays as it is.
    EXPECT_EQ(ToStd(mixed.LowerCopy()), "mixed \xC4z");
    EXPECT_EQ(ToStd(TString::ToLower(mixed)), "mixed \xC4z");
    EXPECT_EQ(ToStd(mixed), "MiXed \xC4Z");

    TString amount("1,234,567.89");
    EXPECT_TRUE(amount.RemoveAll(","));
    EXPECT_EQ(ToStd(amount), "1234567.89");
    // The result tells whether anything was removed, so a second pass returns false.
    EXPECT_FALSE(amount.RemoveAll(","));
    TString from("a,b,c");
    // The search starts at index 2, so the comma at 1 survives and the one at 3 goes.
    EXPECT_TRUE(from.RemoveAll(",", 2));
    EXPECT_EQ(ToStd(from), "a,bc");
}

TEST(TStringText, FromIntCoversEveryRadixWithoutOverrun)
{
    const struct {
        // A negative value gets a minus sign in radix 10, but in radix 2 and 16 its bits are read
        // as unsigned. Thus -1 in radix 2 needs 32 digits, the longest text a value can give.
        int32_t value;
        uint32_t radix, width;
        char fill;
        const char* text;
    } rows[] = {
        {static_cast<int32_t>(0xFFFFFFFFu), 2, 0, ' ', "11111111111111111111111111111111"},
        {-42, 10, 0, ' ', "-42"},
        {-1, 16, 0, ' ', "ffffffff"},
        {INT32_MIN, 10, 0, ' ', "-2147483648"},
        {255, 16, 4, '0', "00ff"},
        {0, 10, 0, ' ', "0"},
        {35, 36, 0, ' ', "z"},
        {3, 10, 3, ' ', "  3"},
    };
    for (const auto& r : rows)
        EXPECT_EQ(ToStd(TString::FromInt(r.value, r.radix, r.width, r.fill)), r.text);
}

TEST(TStringText, FormatIsCutAt1024AndNeverOverruns)
{
    TString s;
    const std::string six(600, 'a');
    s.Format("%s", six.c_str());
    EXPECT_EQ(ToStd(s), six);

    const std::string two(2000, 'b');
    s.Format("%s", two.c_str());
    // Longer output is cut to the first 1024 characters without an error.
    EXPECT_EQ(ToStd(s), std::string(1024, 'b'));

    s.Format("%d_%s / %d", 7, "W", -3);
    EXPECT_EQ(ToStd(s), "7_W / -3");
    // The argument points into the string being assigned, so the new text must be complete before
    // the old one is overwritten or released.
    s.Format("<%s>", s.c_str()); // its own text as an argument
    EXPECT_EQ(ToStd(s), "<7_W / -3>");
}

TEST(TStringWide, SameRulesForSixteenBitCharacters)
{
    TString16 a(u"Hello");
    TString16 b = a;
    EXPECT_EQ(a.c_str(), b.c_str());
    // The length counts characters, not bytes.
    b.Append(u" there", 6);
    EXPECT_EQ(std::u16string(b.c_str(), b.length()), u"Hello there");
    EXPECT_EQ(a.length(), 5u);
    EXPECT_LT(a.Compare(b), 0);
    EXPECT_EQ(b.FindChar(u't'), 6u);
}

// Many threads copy, assign, change and release strings that share one block.
TEST(TStringThreads, SharedBlockSurvivesConcurrentCopiesAndReleases)
{
    TString shared = Text(300, 's'); // large enough to be shared on assignment
    constexpr int kThreads = 6;
    constexpr int kRounds = 20000;
    std::atomic<int> bad{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // The thread number is captured by value because the loop variable changes while the
        // threads run. Everything else is shared by reference.
        threads.emplace_back([&, t] {
            TString kept;
            for (int i = 0; i < kRounds; ++i) {
                TString copy = shared;
                kept = copy;
                // Each thread changes its copy in about one round in seven, and each does so on
                // different rounds.
                if (i % 7 == t) {
                    copy.Append("!", 1);
                    if (copy.length() != 301 || copy.c_str()[300] != '!')
                        ++bad;
                }
                // kept shares its block with copy until the append, so it would show the added
                // character if that change had been made in place.
                if (kept.length() != 300 || kept.c_str()[299] != 's')
                    ++bad;
            }
        });
    }
    for (auto& th : threads)
        th.join();
    EXPECT_EQ(bad.load(), 0);
    EXPECT_EQ(ToStd(shared), std::string(300, 's'));
    TString last = shared;
    // Assigning an empty string gives this reference back. The threads have ended and their
    // strings are gone, so a count that was lost or left over would show up in the next check.
    last = TString();
    EXPECT_TRUE(HoldsAlone(shared)); // every reference was given back
}

} // namespace
