#pragma once
// Dictionaries from text key to text value: CDict in key order, CDeck also in insertion order.
// Their stream forms (binary and header text) are in dict_stream.cpp.
#include <cstdint>
#include <iosfwd>
#include <utility>
#include <vector>

#include "framework/string_map.h"

namespace dict_detail {
// Lets one writer walk a map (entries) or an order vector (iterators to entries).
inline const TStringMap::value_type& EntryOf(const TStringMap::value_type& e)
{
    return e;
}
inline const TStringMap::value_type& EntryOf(const TStringMap::iterator& it)
{
    return *it;
}
} // namespace dict_detail

class CDict {
public:
    using iterator = TStringMap::iterator;
    using const_iterator = TStringMap::const_iterator;

    // Mode 2 allows several entries with one key; any other mode keeps keys unique.
    static constexpr int kUnique = 1;
    static constexpr int kDuplicates = 2;

    explicit CDict(int mode = kUnique);
    CDict(const CDict& other);
    CDict& operator=(const CDict& other);
    virtual ~CDict();

    // Key, `between`, value for each entry, `separator` between entries. A one-zero-byte value
    // (the absent text) writes nothing.
    virtual TString Join(const TString& between, const TString& separator) const;
    // As Join with single characters; a one-zero-byte value is written as 0x08, so that
    // JoinChars(0, 0) is the zero-separated pair list that AddNulPairs reads back.
    virtual TString JoinChars(char between, char separator) const;
    virtual void Reserve(uint32_t count);
    // Erases the entry; it then points at the next entry (in this dictionary's order). False for end().
    virtual bool Erase(iterator& it);
    virtual void Clear();
    virtual std::ostream& Write(std::ostream& out) const;
    virtual std::istream& Read(std::istream& in);
    virtual std::pair<iterator, bool> Insert(const TString& key, const TString& value);
    virtual bool Remove(iterator it);

    // The first entry of the key into out; false (out untouched) when there is none.
    bool Get(const TString& key, TString& out) const;
    // Replaces the value of an existing key (unique mode) or adds an entry.
    void Set(const TString& key, const TString& value);
    void Merge(const CDict& other);
    void AddNulPairs(const TString& buffer);

    bool AllowsDuplicates() const { return m_map.AllowsDuplicates(); }
    uint32_t size() const { return m_map.size(); }
    bool empty() const { return m_map.empty(); }
    iterator begin() { return m_map.begin(); }
    iterator end() { return m_map.end(); }
    const_iterator begin() const { return m_map.begin(); }
    const_iterator end() const { return m_map.end(); }
    iterator Find(const TString& key) { return m_map.Find(key); }
    const_iterator Find(const TString& key) const { return m_map.Find(key); }
    const TStringMap& Map() const { return m_map; }

protected:
    // Inserts this dictionary's entries, in its order, into target (through target's Insert).
    virtual void CopyEntriesTo(CDict& target) const;

    TStringMap m_map;
};

class CDeck : public CDict {
public:
    explicit CDeck(int mode = kUnique);
    CDeck(const CDeck& other);
    CDeck& operator=(const CDeck& other);
    ~CDeck() override;

    TString Join(const TString& between, const TString& separator) const override;
    TString JoinChars(char between, char separator) const override;
    void Reserve(uint32_t count) override;
    // The iterator then points at the entry that took the erased one's place in insertion order.
    bool Erase(iterator& it) override;
    void Clear() override;
    std::ostream& Write(std::ostream& out) const override;
    std::pair<iterator, bool> Insert(const TString& key, const TString& value) override;
    bool Remove(iterator it) override;

    // The entries in insertion order.
    const std::vector<iterator>& Order() const { return m_order; }

protected:
    void CopyEntriesTo(CDict& target) const override;

private:
    std::vector<iterator> m_order;
};
