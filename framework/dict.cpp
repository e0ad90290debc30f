/*
 * Implements two text dictionaries: CDict walks its entries in the map's order, CDeck in the order
 * they were inserted. CDeck keeps that order as a list of iterators into the inherited map, so an
 * entry must enter or leave both together. Copying, setting and reading a buffer go through the
 * virtual Insert and Clear, which lets the base class code serve a CDeck as well. The joining
 * templates take either the map or the order list.
 */
#include "framework/dict.h"

#include <algorithm>
#include <cstring>

using dict_detail::EntryOf;

namespace {

// A null text is one zero byte, which sets it apart from an empty text of length 0.
bool IsNullText(const TString& s)
{
    return s.length() == 1 && s[0] == '\0';
}

// A null value is written as nothing, so it looks like an empty one: a=1 and a null b, joined with
// "=" and ";", give "a=1;b=".
template <class Range>
TString JoinRange(const Range& entries, const TString& between, const TString& separator)
{
    TString out;
    if (entries.size() == 0)
        return out;
    // Summed in 64 bits so that many long entries can't wrap the total. It counts one separator
    // too many, which does no harm to a reservation.
    uint64_t total = 0;
    for (const auto& e : entries)
        total += EntryOf(e).first.length() + between.length() + EntryOf(e).second.length() + separator.length();
    if (total <= TString::kMaxLength)
        out.Reserve(static_cast<uint32_t>(total));
    bool first = true;
    for (const auto& e : entries) {
        const auto& [key, value] = EntryOf(e);
        if (!first)
            out.Append(separator);
        first = false;
        out.Append(key);
        out.Append(between);
        if (!IsNullText(value))
            out.Append(value);
    }
    return out;
}

// Unlike JoinRange, this keeps null and empty values apart by writing a backspace for null. With
// zero bytes as both characters, AddNulPairs can read the result back.
template <class Range>
TString JoinCharsRange(const Range& entries, char between, char separator)
{
    TString out;
    if (entries.size() == 0)
        return out;
    uint64_t total = 0;
    for (const auto& e : entries)
        total += EntryOf(e).first.length() + EntryOf(e).second.length() + 2;
    if (total <= TString::kMaxLength)
        out.Reserve(static_cast<uint32_t>(total));
    const char backspace = 0x08;
    bool first = true;
    for (const auto& e : entries) {
        const auto& [key, value] = EntryOf(e);
        if (!first)
            out.Append(&separator, 1);
        first = false;
        out.Append(key);
        out.Append(&between, 1);
        if (IsNullText(value))
            out.Append(&backspace, 1);
        else
            out.Append(value);
    }
    return out;
}

// Length of the zero-terminated text at p, bounded by the buffer's end.
uint32_t BoundedLength(const char* p, uint32_t left)
{
    // The last text in a buffer may lack its zero; it then runs to the buffer's end.
    const void* zero = std::memchr(p, 0, left);
    return zero ? static_cast<uint32_t>(static_cast<const char*>(zero) - p) : left;
}

} // namespace

// ---- CDict ----

CDict::CDict(int mode) : m_map(mode == kDuplicates)
{}

CDict::CDict(const CDict& other) : m_map(other.m_map)
{}

// Through the virtual slots, so assigning into a CDeck seen as a CDict keeps its order right.
CDict& CDict::operator=(const CDict& other)
{
    // Assigning to itself would clear the entries before they could be copied.
    if (this != &other) {
        // Clearing comes before the map is replaced, so a CDeck drops its iterators while they
        // still refer to a living map.
        Clear();
        m_map = TStringMap(other.AllowsDuplicates());
        other.CopyEntriesTo(*this);
    }
    return *this;
}

CDict::~CDict() = default;

TString CDict::Join(const TString& between, const TString& separator) const
{
    return JoinRange(m_map, between, separator);
}

TString CDict::JoinChars(char between, char separator) const
{
    return JoinCharsRange(m_map, between, separator);
}

void CDict::Reserve(uint32_t)
{}

// Moves the caller's iterator to the following entry, so a loop can erase and carry on. The end
// iterator is refused.
bool CDict::Erase(iterator& it)
{
    if (it == m_map.end())
        return false;
    it = m_map.Erase(it);
    return true;
}

void CDict::Clear()
{
    m_map.Clear();
}

std::pair<CDict::iterator, bool> CDict::Insert(const TString& key, const TString& value)
{
    return m_map.Emplace(key, value);
}

// Takes its iterator by value, so the caller's own copy is not moved on and must not be used after
// a removal.
bool CDict::Remove(iterator it)
{
    return Erase(it);
}

void CDict::CopyEntriesTo(CDict& target) const
{
    for (const auto& [key, value] : m_map)
        target.Insert(key, value);
}

// A missing key leaves out as it was.
bool CDict::Get(const TString& key, TString& out) const
{
    const_iterator it = m_map.Find(key);
    if (it == m_map.end())
        return false;
    if (&out != &it->second)
        out = it->second;
    return true;
}

// When Insert hands back an existing entry, only its value changes, so in a CDeck the key keeps
// its place.
void CDict::Set(const TString& key, const TString& value)
{
    auto [it, inserted] = Insert(key, value);
    if (!inserted)
        it->second = value;
}

void CDict::Merge(const CDict& other)
{
    // Merging with itself would insert into the map being walked.
    if (&other == this)
        return;
    // This walks the other's map, so entries from a CDeck arrive in map order, not in the order
    // they were inserted.
    for (const auto& [key, value] : other.m_map)
        Set(key, value);
}

// Reads key, zero, value, zero and so on, and stops at an empty key. The bytes a, 0, 1, 0, b give
// a=1 and an empty value for b, because the buffer ends before one is found. A lone backspace as
// the value stands for null.
void CDict::AddNulPairs(const TString& buffer)
{
    const char* data = buffer.c_str();
    const uint32_t size = buffer.length();
    uint32_t p = 0;
    while (p < size) {
        const uint32_t keyLength = BoundedLength(data + p, size - p);
        if (keyLength == 0)
            break;
        TString key(data + p, keyLength);
        p += keyLength + 1;
        TString value;
        if (p < size) {
            const uint32_t valueLength = BoundedLength(data + p, size - p);
            if (valueLength == 1 && data[p] == 0x08)
                value = TString::NullString();
            else
                value.Assign(data + p, valueLength);
            p += valueLength + 1;
        }
        Set(key, value);
    }
}

// ---- CDeck ----

CDeck::CDeck(int mode) : CDict(mode)
{}

// Only the duplicates mode goes to the base. Copying the map there would leave m_order empty, so
// the entries are inserted one by one, and each stored iterator belongs to this object's map.
CDeck::CDeck(const CDeck& other) : CDict(other.AllowsDuplicates() ? kDuplicates : kUnique)
{
    m_order.reserve(other.m_order.size());
    other.CopyEntriesTo(*this);
}

CDeck& CDeck::operator=(const CDeck& other)
{
    CDict::operator=(other);
    return *this;
}

CDeck::~CDeck() = default;

TString CDeck::Join(const TString& between, const TString& separator) const
{
    return JoinRange(m_order, between, separator);
}

TString CDeck::JoinChars(char between, char separator) const
{
    return JoinCharsRange(m_order, between, separator);
}

void CDeck::Reserve(uint32_t count)
{
    m_order.reserve(count);
}

bool CDeck::Erase(iterator& it)
{
    if (it == m_map.end())
        return false;
    // The place is looked up before the map erases the entry, while the iterator can still be
    // compared. The search is linear in the number of entries.
    auto place = std::find(m_order.begin(), m_order.end(), it);
    const size_t index = static_cast<size_t>(place - m_order.begin());
    if (place != m_order.end())
        m_order.erase(place);
    m_map.Erase(it);
    // The next entry in insertion order has moved into the freed index: erasing the second of
    // three yields the former third, and erasing the last yields the end.
    it = index < m_order.size() ? m_order[index] : m_map.end();
    return true;
}

void CDeck::Clear()
{
    CDict::Clear();
    // The stored iterators went stale when the map was cleared, so they must go too.
    m_order.clear();
}

std::pair<CDict::iterator, bool> CDeck::Insert(const TString& key, const TString& value)
{
    auto result = CDict::Insert(key, value);
    // A refused key already has its place in the order; adding it again would list the entry
    // twice.
    if (result.second) {
        try {
            m_order.push_back(result.first);
        } catch (...) {
            m_map.Erase(result.first); // keep map and order in step
            throw;
        }
    }
    return result;
}

bool CDeck::Remove(iterator it)
{
    return Erase(it);
}

// Inserts in this deck's own order, so a CDeck as the target ends up in the same order.
void CDeck::CopyEntriesTo(CDict& target) const
{
    for (const iterator& it : m_order)
        target.Insert(it->first, it->second);
}
