#pragma once
// The rows of a decoded binary list, kept as the list server sent them: the (inflated) body and
// where each row and its fields start. A list of thousands of rows then costs one walk over its
// body, and a reader takes its fields straight from the bytes. The keys of the text form ("3_4"
// is row 3's field "_4") still answer, and every key is built only when someone lists them all.
#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/tstring.h"
#include "protocol/binary_form.h"

class BinaryBodyReader;

enum class BinaryField : uint8_t {
    kU8,
    kU16,
    kU32,
    kStr,
    kStrNoStar, // a leading '*' is not part of the value
    kSkins, // skin codes separated by ':'; decides whether the row is stored
    kZero, // not on the wire: the key gets "0"
};

struct BinaryFieldEntry {
    BinaryField kind;
    const char* prefix; // key = prefix, row index, suffix
    const char* suffix; // for kSkins: the key that gets the build's skin code on a match, or null
};

struct BinaryRowLayout {
    const BinaryFieldEntry* fields;
    uint32_t count;
    bool hasSkins;

    // Bytes of the smallest row.
    uint32_t MinBytes() const;
    // The field stored under this key suffix, or -1. A skin list counts when it names a key.
    int FieldIndex(std::string_view suffix) const;
};

inline constexpr uint32_t kMaxRowFields = 16;

// Decimal text of a signed number in buf, without printf.
std::string_view FormatSigned(int32_t value, char (&buf)[12]);

class ListRows {
public:
    explicit ListRows(ListBody body) : m_body(std::move(body)) {}
    ListRows(const ListRows&) = delete;
    ListRows& operator=(const ListRows&) = delete;

    const uint8_t* Data() const { return m_body.data(); }
    size_t Size() const { return m_body.size(); }

    // Reads a row count and that many rows of the layout through `in`, which must read this
    // body. False, with nothing added, when the body does not hold them.
    [[nodiscard]] bool AddBlock(BinaryBodyReader& in, const BinaryRowLayout& layout, uint32_t& count);

    uint32_t BlockCount() const { return static_cast<uint32_t>(m_blocks.size()); }
    const BinaryRowLayout& Layout(uint32_t block) const { return *m_blocks[block].layout; }
    // Rows on the wire, those for other skins included.
    uint32_t RowCount(uint32_t block) const { return static_cast<uint32_t>(m_blocks[block].starts.size()); }
    // False for a row marked for other skins: no key holds any of its fields.
    bool Stored(uint32_t block, uint32_t row) const;

    // The value of a key of the text form, as the text form would hold it.
    bool Get(const TString& key, TString& out) const;
    // Every key and value, row by row in wire order.
    void AppendEntries(std::vector<std::pair<TString, TString>>& out) const;

private:
    friend class ListRow;
    enum RowFlag : uint8_t { kStoredRow = 1, kSkinKey = 2 };
    struct Block {
        const BinaryRowLayout* layout;
        std::vector<uint32_t> starts; // offset of each row in the body
        std::vector<uint8_t> flags; // RowFlag bits per row; empty for layouts without skins
        // Offset of each field from its row's start, row by row; null when a row is too long.
        std::unique_ptr<uint16_t[]> offsets;
    };

    ListBody m_body;
    std::vector<Block> m_blocks;
};

// One row's fields, located in one walk over the row.
class ListRow {
public:
    ListRow(const ListRows& rows, uint32_t block, uint32_t row);

    // The field's value as its key holds it: numbers in signed decimal, "0" for a field the
    // wire does not carry, the build's skin code for a matching skin list. False when no key
    // holds the field. The view lives as long as this row and the rows.
    [[nodiscard]] bool Text(int field, std::string_view& out)
    {
        // Texts, the most read, inline: a merge reads every field of thousands of rows.
        if (m_layout->fields[field].kind == BinaryField::kStr) {
            const uint8_t* p = m_base + m_at[field];
            out = std::string_view(reinterpret_cast<const char*>(p + 2), size_t(p[0]) << 8 | p[1]);
            return true;
        }
        return OtherText(field, out);
    }
    TString Value(int field);

private:
    [[nodiscard]] bool OtherText(int field, std::string_view& out);

    const uint8_t* m_base;
    const BinaryRowLayout* m_layout;
    uint8_t m_flags;
    uint32_t m_at[kMaxRowFields];
    char m_number[kMaxRowFields][12]; // the text of each number field read
};
