/*
 * Implements a reference-counted, copy-on-write string for 8-bit and 16-bit characters. Edits by
 * position go through one splice, Change, which writes in place when the block is unshared and
 * large enough and otherwise fills a new block. SwapIn then publishes that block by
 * compare-and-swap and releases whichever one lost. Strings share a block through its count: above
 * 1 a writer must copy first, and at -1 its holder is writing, so copying the string clones the
 * text. Strings of capacity 0 point at one static block, which takes references like the others
 * but is not freed.
 */
#include "framework/tstring.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {

template <class Ch>
uint32_t CLength(const Ch* s)
{
    // Null reads as empty text, so constructing or assigning from a null pointer gives length 0.
    if (!s)
        return 0;
    const size_t n = std::char_traits<Ch>::length(s);
    // Checked before the cast, which would cut a length above 32 bits to a small wrong one.
    if (n > TBasicString<Ch>::kMaxLength)
        throw std::length_error("TString: string too long");
    return static_cast<uint32_t>(n);
}

template <class Ch>
uint32_t ToPos(size_t r)
{
    // Only npos needs mapping: string lengths stay below 2^31, so a real position fits the cast.
    return r == std::basic_string_view<Ch>::npos ? TBasicString<Ch>::npos : static_cast<uint32_t>(r);
}

[[noreturn]] void ThrowRange()
{
    throw std::out_of_range("TString: position out of range");
}

[[noreturn]] void ThrowLength()
{
    throw std::length_error("TString: string too long");
}

} // namespace

// Fills whole 32-byte units. For char, n = 1 needs 14 + 2 = 16 bytes, one unit, so the capacity is
// 32 - 14 - 1 = 17; n = 18 needs 33 bytes, two units, capacity 49. Rounding a rounded capacity
// gives it back unchanged.
template <class Ch>
uint32_t TBasicString<Ch>::RoundCapacity(uint32_t n)
{
    if (n == 0)
        return 0;
    const uint64_t bytes = offsetof(Block, chars) + (uint64_t(n) + 1) * sizeof(Ch);
    const uint64_t units = (bytes + 31) / 32;
    return static_cast<uint32_t>((units * 32 - offsetof(Block, chars)) / sizeof(Ch) - 1);
}

// The result carries one reference that the caller must store or release. Chars may be null when n
// is 0.
template <class Ch>
Ch* TBasicString<Ch>::NewBlock(uint32_t capacity, const Ch* chars, uint32_t n)
{
    const uint32_t cap = RoundCapacity(std::max(capacity, n));
    if (cap == 0) {
        AddRef(&s_empty);
        return s_empty.chars;
    }
    void* mem = ::operator new(offsetof(Block, chars) + (size_t(cap) + 1) * sizeof(Ch));
    Block* b = new (mem) Block;
    b->count = 1;
    b->capacity = cap;
    b->length = n;
    b->reserved = 0;
    b->allocator = s_empty.allocator;
    if (n)
        std::memcpy(b->chars, chars, size_t(n) * sizeof(Ch));
    // Characters past the terminator stay unset, so code that raises length must fill them itself.
    b->chars[n] = 0;
    return b->chars;
}

template <class Ch>
Ch* TBasicString<Ch>::ShareOrClone(Ch* p)
{
    Block* b = BlockOf(p);
    // The empty block is not freed, so a plain add is enough and there is no exchange that could
    // fail.
    if (b == &s_empty) {
        AddRef(b);
        return p;
    }
    if (TryAddRef(b))
        return p;
    // Write-locked, or a concurrent release/lock won the race: take a private copy.
    return NewBlock(b->length, p, b->length);
}

// Takes over the caller's reference to fresh. Expected must be the pointer the new text was built
// from; if m_p has changed since, fresh is dropped. Either way exactly one reference is released.
template <class Ch>
void TBasicString<Ch>::SwapIn(Ch* expected, Ch* fresh)
{
    if (std::atomic_ref<Ch*>(m_p).compare_exchange_strong(expected, fresh))
        ReleaseChars(expected);
    else
        ReleaseChars(fresh); // another writer's value stands
}

template <class Ch>
TBasicString<Ch>::TBasicString(const Ch* s) : TBasicString(s, CLength(s))
{}

template <class Ch>
TBasicString<Ch>::TBasicString(const Ch* s, uint32_t n)
{
    if (n > kMaxLength)
        ThrowLength();
    m_p = NewBlock(n, s, n);
}

template <class Ch>
TBasicString<Ch>::TBasicString(std::basic_string_view<Ch> s)
{
    if (s.size() > kMaxLength)
        ThrowLength();
    m_p = NewBlock(static_cast<uint32_t>(s.size()), s.data(), static_cast<uint32_t>(s.size()));
}

template <class Ch>
TBasicString<Ch> TBasicString<Ch>::FromFill(uint32_t n, Ch ch)
{
    TBasicString r;
    r.AppendFill(n, ch);
    return r;
}

template <class Ch>
TBasicString<Ch>& TBasicString<Ch>::operator=(const TBasicString& other)
{
    if (this == &other)
        return *this;
    Ch* mine = m_p;
    Ch* theirs = other.m_p;
    if (mine == theirs)
        return *this;
    Block* a = BlockOf(mine);
    Block* b = BlockOf(theirs);
    // A locked source is being written through its pointer, so it is copied, with its capacity,
    // instead of shared.
    if (CountOf(b).load() < 0) {
        AssignReserve(theirs, b->length, b->capacity);
        return *this;
    }
    // Short texts are copied into an unshared small block rather than shared, so keys and
    // values that are assigned over and over keep their own blocks.
    if (CountOf(a).load() < 2 && a->capacity >= b->length && b->length < 146 && a->capacity < 168) {
        Assign(theirs, b->length);
        return *this;
    }
    if (b == &s_empty) {
        AddRef(b);
        SwapIn(mine, theirs);
    } else if (TryAddRef(b)) {
        SwapIn(mine, theirs);
    } else {
        SwapIn(mine, NewBlock(b->length, theirs, b->length));
    }
    return *this;
}

// The reference moves over without touching the block's count, so a locked block arrives still
// locked. The source is left as a valid empty string holding its own reference to the empty block.
template <class Ch>
TBasicString<Ch>& TBasicString<Ch>::operator=(TBasicString&& other) noexcept
{
    if (this != &other) {
        Ch* taken = other.m_p;
        AddRef(&s_empty);
        other.m_p = s_empty.chars;
        SwapIn(m_p, taken);
    }
    return *this;
}

template <class Ch>
TBasicString<Ch>& TBasicString<Ch>::operator=(const Ch* s)
{
    Assign(s, CLength(s));
    return *this;
}

// Replaces erase characters at pos with n characters from src, or with n copies of fill when src
// is null. On "abcde" with pos 1, erase 2 and "XYZ", the tail is 5 - 1 - 2 = 2 long, "de" moves
// from 3 to 4 and the new length is 6. The hint raises the capacity only when assign is set.
template <class Ch>
void TBasicString<Ch>::Change(uint32_t pos, uint32_t erase, const Ch* src, uint32_t n, Ch fill, uint32_t hint,
                              bool assign)
{
    Ch* p = std::atomic_ref<Ch*>(m_p).load();
    Block* b = BlockOf(p);
    int32_t old = 1;
    // On failure old receives the real count. Above 1 the block is shared; -1 means the lock was
    // taken earlier, as by MakeUnique, so the edit may go in place and that lock is left standing.
    const bool locked = CountOf(b).compare_exchange_strong(old, -1);
    auto unlock = [&] {
        if (locked)
            CountOf(b).store(1, std::memory_order_release); // only the locker touches a count of -1
    };

    const uint32_t len = b->length;
    if (pos > len) {
        unlock();
        ThrowRange();
    }
    // An erase of npos thus means up to the end. This must follow the check of pos, or len - pos
    // would wrap.
    erase = std::min(erase, len - pos);
    const uint64_t newLen64 = uint64_t(len) - erase + n;
    if (newLen64 > kMaxLength || hint > kMaxLength) {
        unlock();
        ThrowLength();
    }
    const uint32_t newLen = static_cast<uint32_t>(newLen64);
    const uint32_t need = assign ? RoundCapacity(std::max(newLen, hint)) : newLen;
    // A source inside our own block would be overwritten by moving the tail.
    const std::less<const Ch*> before;
    const bool aliased = src && n && !before(src, p) && before(src, p + b->capacity + 1);

    if (old <= 1 && b != &s_empty && b->capacity >= need && !aliased) {
        const uint32_t tail = len - pos - erase;
        // The tail moves first, since inserting more than was erased would overwrite its start.
        if (n != erase && tail)
            std::memmove(p + pos + n, p + pos + erase, size_t(tail) * sizeof(Ch));
        if (src)
            std::memcpy(p + pos, src, size_t(n) * sizeof(Ch));
        else
            std::fill_n(p + pos, n, fill);
        p[newLen] = 0;
        b->length = newLen;
        unlock();
        return;
    }

    // Appending to a grown string reserves half as much again, so that building a text
    // piece by piece costs a new block only now and then rather than every few units.
    uint32_t room = need;
    // A full char block of capacity 49 asks for 49 + 24 = 73, which NewBlock rounds up to 81.
    if (!assign && pos == len && erase == 0 && len > 0)
        room = static_cast<uint32_t>(
            std::min<uint64_t>(std::max<uint64_t>(need, b->capacity + uint64_t(b->capacity) / 2), kMaxLength));
    Ch* fresh;
    try {
        fresh = NewBlock(room, nullptr, 0);
    } catch (...) {
        // The string keeps its old text when allocation fails, so its block must not stay at -1.
        unlock();
        throw;
    }
    // At length 0 fresh may be the static empty block, which must not be written; otherwise room
    // is at least newLen and the block is private. The old block lives until SwapIn, so a src
    // inside it can still be read here.
    if (newLen) {
        Block* nb = BlockOf(fresh);
        std::memcpy(fresh, p, size_t(pos) * sizeof(Ch));
        if (src)
            std::memcpy(fresh + pos, src, size_t(n) * sizeof(Ch));
        else
            std::fill_n(fresh + pos, n, fill);
        std::memcpy(fresh + pos + n, p + pos + erase, size_t(len - pos - erase) * sizeof(Ch));
        fresh[newLen] = 0;
        nb->length = newLen;
    }
    // Releasing a block that we locked (count -1) frees it.
    SwapIn(p, fresh);
}

// s may be this very string: Change notices a source inside its own block and builds a new one.
template <class Ch>
void TBasicString<Ch>::AssignSub(const TBasicString& s, uint32_t pos, uint32_t count)
{
    const uint32_t len = s.length();
    if (pos > len)
        ThrowRange();
    Assign(s.m_p + pos, std::min(count, len - pos));
}

template <class Ch>
void TBasicString<Ch>::AppendSub(const TBasicString& s, uint32_t pos, uint32_t count)
{
    const uint32_t len = s.length();
    if (pos > len)
        ThrowRange();
    Append(s.m_p + pos, std::min(count, len - pos));
}

// An unshared block is kept with its capacity for refilling, whereas Erase(0) gives the block up.
// A shared one is left to its other holders.
template <class Ch>
void TBasicString<Ch>::Clear()
{
    Ch* p = m_p;
    Block* b = BlockOf(p);
    if (b->length == 0)
        return;
    int32_t old = 1;
    const bool locked = CountOf(b).compare_exchange_strong(old, -1);
    if (old <= 1) {
        b->length = 0;
        p[0] = 0;
        if (locked) {
            int32_t expect = -1;
            CountOf(b).compare_exchange_strong(expect, 1);
        }
        return;
    }
    AddRef(&s_empty);
    SwapIn(p, s_empty.chars);
}

template <class Ch>
void TBasicString<Ch>::PadLeft(uint32_t width, Ch ch)
{
    const uint32_t len = length();
    if (len < width)
        InsertFill(0, width - len, ch);
}

template <class Ch>
void TBasicString<Ch>::Erase(uint32_t pos, uint32_t count)
{
    const uint32_t len = length();
    if (pos == 0 && count >= len) {
        AddRef(&s_empty);
        SwapIn(m_p, s_empty.chars);
        return;
    }
    Change(pos, count, nullptr, 0, 0, 0, false);
}

template <class Ch>
TBasicString<Ch> TBasicString<Ch>::EraseRange(uint32_t pos, uint32_t count)
{
    Ch* p = m_p;
    const uint32_t len = BlockOf(p)->length;
    if (pos > len)
        ThrowRange();
    count = std::min(count, len - pos);
    if (pos == 0 && count == len) {
        TBasicString r;
        // A locked block stays behind, because the pointer given out for writing belongs to this
        // string; its text is copied instead.
        if (CountOf(BlockOf(p)).load() < 0) {
            r.Assign(p, len);
            Erase(0);
        } else {
            // Hand the block over: the receive buffers cut whole frames this way.
            std::swap(r.m_p, m_p);
        }
        return r;
    }
    // The piece is copied out before Erase, which may overwrite or free the characters at p.
    TBasicString r(p + pos, count);
    Erase(pos, count);
    return r;
}

// Growing appends zero characters that count as text; shrinking cuts the end.
template <class Ch>
void TBasicString<Ch>::Resize(uint32_t n)
{
    const uint32_t len = length();
    if (n > len)
        Change(len, 0, nullptr, n - len, 0, 0, false);
    else if (n < len)
        Change(n, len - n, nullptr, 0, 0, 0, false);
}

// Allocates a new block even when the present one is large enough, so it can also shrink the
// capacity, though not below the length. EnsureCapacity avoids that when there is room.
template <class Ch>
void TBasicString<Ch>::Reserve(uint32_t n)
{
    if (n > kMaxLength)
        ThrowLength();
    Ch* p = m_p;
    SwapIn(p, NewBlock(n, p, BlockOf(p)->length));
}

template <class Ch>
uint32_t TBasicString<Ch>::EnsureCapacity(uint32_t n)
{
    if (capacity() < n)
        Reserve(n);
    return capacity();
}

template <class Ch>
bool TBasicString<Ch>::Detach()
{
    Ch* p = m_p;
    Block* b = BlockOf(p);
    if (b != &s_empty && CountOf(b).load() > 1)
        SwapIn(p, NewBlock(b->capacity, p, b->length));
    return true;
}

// The pointer holds until the string is given another block, and Unlock must follow the writing.
// Until then copies of this string clone the text. Writing through the pointer does not change the
// length.
template <class Ch>
Ch* TBasicString<Ch>::MakeUnique()
{
    Ch* p = m_p;
    Block* b = BlockOf(p);
    if (b->capacity == 0)
        return nullptr;
    int32_t old = 1;
    if (CountOf(b).compare_exchange_strong(old, -1) || old < 0)
        return p;
    Ch* fresh = NewBlock(b->capacity, p, b->length);
    // Locked before SwapIn publishes it, so nobody can share the fresh block in between.
    CountOf(BlockOf(fresh)).store(-1);
    SwapIn(p, fresh);
    return m_p;
}

template <class Ch>
void TBasicString<Ch>::Unlock()
{
    // Only -1 turns into 1, so calling this on an unlocked or shared string changes nothing.
    int32_t expect = -1;
    CountOf(BlockOf(m_p)).compare_exchange_strong(expect, 1);
}

template <class Ch>
TBasicString<Ch> TBasicString<Ch>::Substr(uint32_t pos, uint32_t count) const
{
    const uint32_t len = length();
    if (pos > len)
        ThrowRange();
    return TBasicString(m_p + pos, std::min(count, len - pos));
}

template <class Ch>
TBasicString<Ch> TBasicString<Ch>::Concat(const TBasicString& a, const TBasicString& b)
{
    const uint64_t total = uint64_t(a.length()) + b.length();
    if (total > kMaxLength)
        ThrowLength();
    TBasicString r;
    // Reserving the total up front lets both appends fit without a further block.
    r.Reserve(static_cast<uint32_t>(total));
    r.Append(a);
    r.Append(b);
    return r;
}

template <class Ch>
TBasicString<Ch> TBasicString<Ch>::ConcatCStr(const TBasicString& a, const Ch* b)
{
    TBasicString r(a.m_p, a.length());
    r.Append(b, CLength(b));
    return r;
}

template <class Ch>
TBasicString<Ch> TBasicString<Ch>::CStrConcat(const Ch* a, const TBasicString& b)
{
    TBasicString r(a);
    r.Append(b);
    return r;
}

// Unlike the editing methods, a pos beyond the length gives npos instead of throwing. With n = 0 a
// valid pos itself is returned.
template <class Ch>
uint32_t TBasicString<Ch>::Find(const Ch* chars, uint32_t pos, uint32_t n) const
{
    return ToPos<Ch>(std::basic_string_view<Ch>(m_p, length()).find(chars, pos, n));
}

template <class Ch>
uint32_t TBasicString<Ch>::FindChar(Ch ch, uint32_t pos) const
{
    return ToPos<Ch>(std::basic_string_view<Ch>(m_p, length()).find(ch, pos));
}

template <class Ch>
uint32_t TBasicString<Ch>::FindFirstNotOf(const Ch* set, uint32_t pos) const
{
    return ToPos<Ch>(std::basic_string_view<Ch>(m_p, length()).find_first_not_of(set, pos));
}

// Searches backwards from pos, or from the end for npos; npos comes back when the string is empty
// or holds only characters of set.
template <class Ch>
uint32_t TBasicString<Ch>::FindLastNotOf(const Ch* set, uint32_t pos) const
{
    const size_t from = pos == npos ? std::basic_string_view<Ch>::npos : pos;
    return ToPos<Ch>(std::basic_string_view<Ch>(m_p, length()).find_last_not_of(set, from));
}

template <class Ch>
bool TBasicString<Ch>::StartsWith(const Ch* bytes, uint32_t n) const
{
    return n <= length() && std::char_traits<Ch>::compare(m_p, bytes, n) == 0;
}

namespace {
template <class Ch>
int CompareChars(const Ch* a, uint32_t na, const Ch* b, uint32_t nb)
{
    // char_traits compares as unsigned, so 0x80 sorts after every ASCII byte.
    const int r = std::char_traits<Ch>::compare(a, b, std::min(na, nb));
    if (r != 0)
        return r;
    // With an equal common part the shorter text sorts first: "ab" against "abc" gives -1. Lengths
    // below 2^31 keep the difference within int.
    return static_cast<int>(int64_t(na) - int64_t(nb));
}
} // namespace

template <class Ch>
int TBasicString<Ch>::Compare(const TBasicString& other) const
{
    return CompareChars(m_p, length(), other.m_p, other.length());
}

// Only this string's part is cut to what is left; n is used in full, so a shorter rest compares as
// less than a longer text it begins.
template <class Ch>
int TBasicString<Ch>::CompareAt(uint32_t pos, uint32_t count, const Ch* chars, uint32_t n) const
{
    const uint32_t len = length();
    if (pos > len)
        ThrowRange();
    return CompareChars(m_p + pos, std::min(count, len - pos), chars, n);
}

template <class Ch>
bool TBasicString<Ch>::operator==(const TBasicString& other) const
{
    // Copies that share a block are equal without reading the characters.
    if (m_p == other.m_p)
        return true;
    const uint32_t len = length();
    return len == other.length() && std::char_traits<Ch>::compare(m_p, other.m_p, len) == 0;
}

template <>
TString TString::ToLower(const TString& s)
{
    return s.LowerCopy();
}

template <>
TString TString::LowerCopy() const
{
    // Built from the characters, not copy-constructed, so the block is not shared with this string
    // and can be written directly.
    TString r(m_p, length());
    // ASCII only: the result must not depend on the process locale.
    for (uint32_t i = 0, n = r.length(); i < n; ++i)
        if (r.m_p[i] >= 'A' && r.m_p[i] <= 'Z')
            r.m_p[i] = static_cast<char>(r.m_p[i] - 'A' + 'a');
    return r;
}

template <>
TString TString::FromInt(int32_t value, uint32_t radix, uint32_t minWidth, char fill)
{
    if (radix < 2 || radix > 36)
        radix = 10;
    // 32 binary digits, a sign and the terminator.
    char buf[34];
    char* end = buf + sizeof buf;
    char* p = end;
    const bool negative = radix == 10 && value < 0;
    // Negating as unsigned also handles the smallest value, whose magnitude 2147483648 does not
    // fit int32_t.
    uint32_t v = negative ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
    do {
        const uint32_t d = v % radix;
        *--p = static_cast<char>(d < 10 ? '0' + d : 'a' + d - 10);
        v /= radix;
    } while (v);
    if (negative)
        *--p = '-';
    TString r(p, static_cast<uint32_t>(end - p));
    // Padding goes before the sign: -5 at width 4 with fill '0' gives "00-5".
    r.PadLeft(minWidth, fill);
    return r;
}

template <>
__attribute__((format(printf, 2, 3))) void TString::Format(const char* format, ...)
{
    // Formatted into a local buffer first: arguments may point into this very string.
    char buf[1025];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(buf, sizeof buf, format, args);
    va_end(args);
    // vsnprintf returns the untruncated length, hence the cut to 1024; a negative result, an
    // error, leaves the string empty.
    Assign(buf, n < 0 ? 0 : std::min<uint32_t>(static_cast<uint32_t>(n), 1024));
}

template <>
bool TString::RemoveAll(const char* text, uint32_t start)
{
    const uint32_t n = CLength(text);
    if (n == 0)
        return false;
    uint32_t pos = Find(text, start, n);
    if (pos == npos)
        return false;
    while (pos != npos) {
        Erase(pos, n);
        // The search resumes at the cut, so a match formed across it is not found: removing "ab"
        // from "aabb" leaves "ab".
        pos = Find(text, pos, n);
    }
    return true;
}

// Its length is 1, so empty() is false although c_str() reads as "".
template <>
const TString& TString::NullString()
{
    static const TString s = FromFill(1, 0);
    return s;
}

// The header declares both instantiations extern, so the member bodies come from here. FromInt,
// Format and the other specialized members have no general body and exist for char only.
template class TBasicString<char>;
template class TBasicString<char16_t>;
