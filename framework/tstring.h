#pragma once
// The framework's copy-on-write string. Blocks are shared between threads; their counts, the
// write lock and a string's block pointer change only through atomic operations (no lock
// objects), so strings built on one thread may be copied and released on another.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <string_view>

namespace tstring_detail {

// One heap allocation: this header, the characters and a terminating zero, in whole 32-byte
// units. The characters start 14 bytes in, so the header is found by a fixed step back.
template <class Ch>
struct Block {
    int32_t count; // > 0 holders; -1 write-locked by its single holder; 0 not yet owned
    uint32_t capacity; // characters, the terminator not counted
    uint32_t length; // characters in use; chars[length] is always 0
    uint8_t reserved;
    uint8_t allocator;
    Ch chars[1]; // the first character; the rest follow in the same allocation
};
static_assert(offsetof(Block<char>, chars) == 14);
static_assert(offsetof(Block<char16_t>, chars) == 14);

} // namespace tstring_detail

// Positions and counts are 32-bit; a position beyond the length throws std::out_of_range and
// a result longer than kMaxLength throws std::length_error. Counts are cut to what is left.
template <class Ch>
class TBasicString {
public:
    using Block = tstring_detail::Block<Ch>;
    static constexpr uint32_t npos = 0xFFFFFFFFu;
    // Longest string: keeps every block size below 2^31 bytes.
    static constexpr uint32_t kMaxLength = (0x7FFFFFFFu - 64) / sizeof(Ch);

    TBasicString() noexcept : m_p(s_empty.chars) { AddRef(&s_empty); }
    TBasicString(const Ch* s);
    TBasicString(const Ch* s, uint32_t n);
    // The characters as they stand, zeros too; longer than kMaxLength throws.
    explicit TBasicString(std::basic_string_view<Ch> s);
    TBasicString(const TBasicString& other) : m_p(ShareOrClone(other.m_p)) {}
    TBasicString(TBasicString&& other) noexcept : m_p(other.m_p)
    {
        AddRef(&s_empty);
        other.m_p = s_empty.chars;
    }
    ~TBasicString()
    {
        ReleaseChars(m_p);
        m_p = nullptr;
    }

    static TBasicString FromFill(uint32_t n, Ch ch);
    TBasicString Copy() const { return *this; }
    static TBasicString* ConstructAt(void* place, const TBasicString& src) { return new (place) TBasicString(src); }
    void CopyInto(void* place) const { new (place) TBasicString(*this); }

    TBasicString& operator=(const TBasicString& other);
    TBasicString& operator=(TBasicString&& other) noexcept;
    TBasicString& operator=(const Ch* s);

    void Assign(const Ch* chars, uint32_t n) { Change(0, npos, chars, n, 0, 0, true); }
    void AssignReserve(const Ch* chars, uint32_t n, uint32_t capacityHint)
    {
        Change(0, npos, chars, n, 0, capacityHint, true);
    }
    void AssignSub(const TBasicString& s, uint32_t pos, uint32_t count);
    void Clear();

    void Append(const Ch* chars, uint32_t n)
    {
        // Fast path: a count of 1 means this string alone holds the block, and a string is
        // changed by one thread at a time, so nobody can start sharing the block meanwhile
        // and the write lock would guard nothing.
        Block* b = BlockOf(m_p);
        const uint32_t len = b->length;
        if (n <= b->capacity - len && CountOf(b).load(std::memory_order_acquire) == 1) {
            if (n)
                __builtin_memmove(m_p + len, chars, size_t(n) * sizeof(Ch));
            m_p[len + n] = 0;
            b->length = len + n;
            return;
        }
        Change(len, 0, chars, n, 0, 0, false);
    }
    void Append(const TBasicString& s) { Append(s.m_p, s.length()); }
    void AppendSub(const TBasicString& s, uint32_t pos, uint32_t count);
    void AppendFill(uint32_t n, Ch ch) { Change(length(), 0, nullptr, n, ch, 0, false); }
    void InsertFill(uint32_t pos, uint32_t n, Ch ch) { Change(pos, 0, nullptr, n, ch, 0, false); }
    void PadLeft(uint32_t width, Ch ch);
    void Erase(uint32_t pos, uint32_t count = npos);
    void Replace(uint32_t pos, uint32_t count, const Ch* chars, uint32_t n)
    {
        Change(pos, count, chars, n, 0, 0, false);
    }
    TBasicString EraseRange(uint32_t pos, uint32_t count);
    void Resize(uint32_t n);
    void Reserve(uint32_t n);
    uint32_t EnsureCapacity(uint32_t n);
    bool Detach();

    TBasicString Substr(uint32_t pos, uint32_t count = npos) const;
    static TBasicString Concat(const TBasicString& a, const TBasicString& b);
    static TBasicString ConcatCStr(const TBasicString& a, const Ch* b);
    static TBasicString CStrConcat(const Ch* a, const TBasicString& b);

    uint32_t Find(const Ch* chars, uint32_t pos, uint32_t n) const;
    uint32_t FindChar(Ch ch, uint32_t pos = 0) const;
    uint32_t FindFirstNotOf(const Ch* set, uint32_t pos = 0) const;
    uint32_t FindLastNotOf(const Ch* set, uint32_t pos = npos) const;
    bool StartsWith(const Ch* bytes, uint32_t n) const;
    int Compare(const TBasicString& other) const;
    int CompareAt(uint32_t pos, uint32_t count, const Ch* chars, uint32_t n) const;
    bool operator==(const TBasicString& other) const;

    // Byte strings only (defined for TString).
    static TBasicString ToLower(const TBasicString& s);
    TBasicString LowerCopy() const;
    // Radix 2..36 (others read as 10); only radix 10 shows a sign, other radixes show the
    // 32-bit pattern. Padded on the left to minWidth with fill.
    static TBasicString FromInt(int32_t value, uint32_t radix = 10, uint32_t minWidth = 0, char fill = ' ');
    // printf-style, at most 1024 characters of output (longer output is cut).
    __attribute__((format(printf, 2, 3))) void Format(const char* format, ...);
    // Removes every occurrence of text at or after start; false when there was none.
    bool RemoveAll(const char* text, uint32_t start = 0);
    // One zero character: the framework's "absent text" value, shared process-wide.
    static const TBasicString& NullString();

    const Ch* c_str() const { return m_p; }
    uint32_t length() const { return BlockOf(m_p)->length; }
    uint32_t capacity() const { return BlockOf(m_p)->capacity; }
    bool empty() const { return length() == 0; }
    Ch operator[](uint32_t i) const { return m_p[i]; }
    bool IsLocked() const { return CountOf(BlockOf(m_p)).load() < 0; }
    const Ch* PtrIfUnlocked() const { return IsLocked() ? nullptr : m_p; }

    // Write lock for writing through the character pointer: returns the writable characters
    // (null for a string of capacity 0). Unlock gives the lock back.
    Ch* MakeUnique();
    void Unlock();

    // Capacity the block would get for n characters (0 for 0).
    static uint32_t RoundCapacity(uint32_t n);

private:
    static Block* BlockOf(const Ch* p)
    {
        return reinterpret_cast<Block*>(const_cast<char*>(reinterpret_cast<const char*>(p)) - offsetof(Block, chars));
    }
    static std::atomic_ref<int32_t> CountOf(Block* b) { return std::atomic_ref<int32_t>(b->count); }
    static void AddRef(Block* b) { CountOf(b).fetch_add(1); }
    static bool TryAddRef(Block* b)
    {
        int32_t c = CountOf(b).load();
        return c >= 1 && CountOf(b).compare_exchange_strong(c, c + 1);
    }
    static void ReleaseChars(Ch* p)
    {
        Block* b = BlockOf(p);
        const int32_t left = CountOf(b).fetch_sub(1) - 1;
        if ((left == 0 || left == -2) && b != &s_empty)
            ::operator delete(b);
    }
    static Ch* ShareOrClone(Ch* p);
    static Ch* NewBlock(uint32_t capacity, const Ch* chars, uint32_t n);
    void SwapIn(Ch* expected, Ch* fresh);
    void Change(uint32_t pos, uint32_t erase, const Ch* src, uint32_t n, Ch fill, uint32_t hint, bool assign);

    inline static Block s_empty{1, 0, 0, 0, 0, {0}};
    Ch* m_p;
};

template <>
TBasicString<char> TBasicString<char>::ToLower(const TBasicString& s);
template <>
TBasicString<char> TBasicString<char>::LowerCopy() const;
template <>
TBasicString<char> TBasicString<char>::FromInt(int32_t value, uint32_t radix, uint32_t minWidth, char fill);
template <>
__attribute__((format(printf, 2, 3))) void TBasicString<char>::Format(const char* format, ...);
template <>
bool TBasicString<char>::RemoveAll(const char* text, uint32_t start);
template <>
const TBasicString<char>& TBasicString<char>::NullString();

extern template class TBasicString<char>;
extern template class TBasicString<char16_t>;

using TString = TBasicString<char>;
// 16-bit characters; the wide step of event names.
using TString16 = TBasicString<char16_t>;

// The bytes as they stand, for code that works in std::string.
inline std::string ToStd(const TString& s)
{
    return std::string(s.c_str(), s.length());
}
