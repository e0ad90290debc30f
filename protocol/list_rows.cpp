#include "protocol/list_rows.h"

#include <algorithm>
#include <cstring>

#include "protocol/binary_form.h"

namespace {

uint32_t Read16(const uint8_t* p)
{
    return (uint32_t(p[0]) << 8) | p[1];
}

uint32_t Read32(const uint8_t* p)
{
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

bool SkinListMatches(const char* chars, size_t length)
{
    const size_t codeLength = std::strlen(kBuildSkinCode);
    const char* end = chars + length;
    // Every ':'-separated code, the last one included.
    for (const char* start = chars; start <= end;) {
        const char* colon = static_cast<const char*>(std::memchr(start, ':', size_t(end - start)));
        const char* stop = colon ? colon : end;
        if (size_t(stop - start) == codeLength && std::memcmp(start, kBuildSkinCode, codeLength) == 0)
            return true;
        start = stop + 1;
    }
    return false;
}

// Where each field of the row at `pos` starts (when at is given) and where the row ends; false
// when the body ends first. Sets the row's flags for a layout with skins.
bool WalkRow(const uint8_t* data, size_t size, size_t& pos, const BinaryRowLayout& layout, uint32_t* at, uint8_t& flags,
             uint8_t storedFlag, uint8_t skinKeyFlag)
{
    flags = storedFlag;
    for (uint32_t i = 0; i < layout.count; ++i) {
        const BinaryFieldEntry& f = layout.fields[i];
        if (at)
            at[i] = static_cast<uint32_t>(pos);
        size_t n = 0;
        switch (f.kind) {
        case BinaryField::kU8: n = 1; break;
        case BinaryField::kU16: n = 2; break;
        case BinaryField::kU32: n = 4; break;
        case BinaryField::kZero: break;
        case BinaryField::kStr:
        case BinaryField::kStrNoStar:
        case BinaryField::kSkins:
            if (size - pos < 2)
                return false;
            n = 2 + Read16(data + pos);
            if (f.kind == BinaryField::kSkins && n > 2 && size - pos >= n) {
                // A row for other skins leaves a gap in the numbering.
                if (!SkinListMatches(reinterpret_cast<const char*>(data + pos + 2), n - 2))
                    flags = 0;
                else if (f.suffix)
                    flags |= skinKeyFlag;
            }
            break;
        }
        if (size - pos < n)
            return false;
        pos += n;
    }
    return true;
}

// Row number and key suffix of a key that starts with prefix; false when the rest is not
// decimal digits (no leading zero) followed by a suffix.
bool SplitKey(std::string_view key, const char* prefix, uint32_t& row, std::string_view& suffix)
{
    const size_t p = std::strlen(prefix);
    if (key.size() <= p || key.compare(0, p, prefix) != 0)
        return false;
    size_t i = p;
    uint64_t value = 0;
    while (i < key.size() && key[i] >= '0' && key[i] <= '9' && i - p < 10)
        value = value * 10 + uint64_t(key[i++] - '0');
    const size_t digits = i - p;
    if (digits == 0 || (digits > 1 && key[p] == '0') || value > UINT32_MAX)
        return false;
    if (i < key.size() && key[i] >= '0' && key[i] <= '9')
        return false;
    row = static_cast<uint32_t>(value);
    suffix = key.substr(i);
    return true;
}

TString ToText(std::string_view v)
{
    return TString(v.data(), static_cast<uint32_t>(v.size()));
}

} // namespace

std::string_view FormatSigned(int32_t value, char (&buf)[12])
{
    // Two digits a step: lists carry a number or two in every row, table ids of six digits.
    static constexpr char kPairs[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                                     "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                                     "8081828384858687888990919293949596979899";
    char* end = buf + sizeof buf;
    char* p = end;
    uint32_t magnitude = value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
    while (magnitude >= 100) {
        const uint32_t pair = magnitude % 100 * 2;
        magnitude /= 100;
        *--p = kPairs[pair + 1];
        *--p = kPairs[pair];
    }
    if (magnitude >= 10) {
        *--p = kPairs[magnitude * 2 + 1];
        *--p = kPairs[magnitude * 2];
    } else {
        *--p = char('0' + magnitude);
    }
    if (value < 0)
        *--p = '-';
    return std::string_view(p, size_t(end - p));
}

uint32_t BinaryRowLayout::MinBytes() const
{
    uint32_t n = 0;
    for (uint32_t i = 0; i < count; ++i) {
        switch (fields[i].kind) {
        case BinaryField::kU8: n += 1; break;
        case BinaryField::kU16:
        case BinaryField::kStr:
        case BinaryField::kStrNoStar:
        case BinaryField::kSkins: n += 2; break;
        case BinaryField::kU32: n += 4; break;
        case BinaryField::kZero: break;
        }
    }
    return n;
}

int BinaryRowLayout::FieldIndex(std::string_view suffix) const
{
    for (uint32_t i = 0; i < count; ++i)
        if (fields[i].suffix && suffix == fields[i].suffix)
            return static_cast<int>(i);
    return -1;
}

bool ListRows::AddBlock(BinaryBodyReader& in, const BinaryRowLayout& layout, uint32_t& count)
{
    if (!in.ReadU32(count))
        return false;
    // A count that the bytes left cannot hold is a lie: the frame is refused before any loop
    // runs on it. Counts of 2^31 and more (negative when read as signed) are always such lies.
    if (uint64_t(count) * layout.MinBytes() > in.Remaining())
        return false;
    Block block{&layout, {}, {}, {}};
    block.starts.resize(count);
    if (layout.hasSkins)
        block.flags.resize(count);
    // Each field's place in its row is kept from this walk, so that a reader need not walk the
    // row again; in 16 bits, as rows are short. No zero-fill: every slot is written below.
    const uint32_t fields = layout.count;
    if (fields > 0)
        block.offsets = std::make_unique_for_overwrite<uint16_t[]>(size_t(count) * fields);
    const size_t size = m_body.size();
    size_t pos = static_cast<size_t>(in.Position() - m_body.data());
    const size_t first = pos;
    uint32_t at[kMaxRowFields];
    for (uint32_t row = 0; row < count; ++row) {
        const uint32_t start = static_cast<uint32_t>(pos);
        block.starts[row] = start;
        uint8_t flags;
        if (!WalkRow(m_body.data(), size, pos, layout, at, flags, kStoredRow, kSkinKey))
            return false;
        if (layout.hasSkins)
            block.flags[row] = flags;
        if (block.offsets) {
            uint16_t* out = block.offsets.get() + size_t(row) * fields;
            for (uint32_t i = 0; i < fields; ++i)
                out[i] = static_cast<uint16_t>(at[i] - start);
            // A row of over 64 KiB: its block's readers walk their rows instead.
            if (at[fields - 1] - start > 0xFFFF)
                block.offsets.reset();
        }
    }
    if (!in.Skip(pos - first))
        return false;
    m_blocks.push_back(std::move(block));
    return true;
}

bool ListRows::Stored(uint32_t block, uint32_t row) const
{
    const Block& b = m_blocks[block];
    return b.flags.empty() || (b.flags[row] & kStoredRow);
}

bool ListRows::Get(const TString& key, TString& out) const
{
    const std::string_view k(key.c_str(), key.length());
    for (uint32_t b = 0; b < m_blocks.size(); ++b) {
        const BinaryRowLayout& layout = *m_blocks[b].layout;
        uint32_t row;
        std::string_view suffix;
        // Every field of a layout has the same prefix.
        if (!SplitKey(k, layout.fields[0].prefix, row, suffix) || row >= RowCount(b) || !Stored(b, row))
            continue;
        const int field = layout.FieldIndex(suffix);
        if (field < 0)
            continue;
        ListRow r(*this, b, row);
        std::string_view v;
        if (r.Text(field, v)) {
            out = ToText(v);
            return true;
        }
    }
    return false;
}

void ListRows::AppendEntries(std::vector<std::pair<TString, TString>>& out) const
{
    for (uint32_t b = 0; b < m_blocks.size(); ++b) {
        const BinaryRowLayout& layout = *m_blocks[b].layout;
        const uint32_t rows = RowCount(b);
        for (uint32_t row = 0; row < rows; ++row) {
            if (!Stored(b, row))
                continue;
            char digits[12];
            const std::string_view number = FormatSigned(static_cast<int32_t>(row), digits);
            ListRow r(*this, b, row);
            for (uint32_t i = 0; i < layout.count; ++i) {
                std::string_view v;
                if (!r.Text(static_cast<int>(i), v))
                    continue;
                TString key(layout.fields[i].prefix);
                key.Append(number.data(), static_cast<uint32_t>(number.size()));
                key.Append(TString(layout.fields[i].suffix));
                out.emplace_back(std::move(key), ToText(v));
            }
        }
    }
}

ListRow::ListRow(const ListRows& rows, uint32_t block, uint32_t row)
    : m_base(rows.m_body.data()), m_layout(rows.m_blocks[block].layout)
{
    const ListRows::Block& b = rows.m_blocks[block];
    const uint32_t start = b.starts[row];
    if (b.offsets) {
        const uint32_t fields = m_layout->count;
        const uint16_t* offsets = b.offsets.get() + size_t(row) * fields;
        for (uint32_t i = 0; i < fields; ++i)
            m_at[i] = start + offsets[i];
        m_flags = b.flags.empty() ? uint8_t(ListRows::kStoredRow) : b.flags[row];
        return;
    }
    size_t pos = start;
    uint8_t flags;
    // The walk succeeded when the block was added.
    WalkRow(m_base, rows.m_body.size(), pos, *m_layout, m_at, flags, ListRows::kStoredRow, ListRows::kSkinKey);
    m_flags = flags;
}

bool ListRow::OtherText(int field, std::string_view& out)
{
    const BinaryFieldEntry& f = m_layout->fields[field];
    const uint8_t* p = m_base + m_at[field];
    switch (f.kind) {
    case BinaryField::kU8: out = FormatSigned(static_cast<int8_t>(p[0]), m_number[field]); return true;
    case BinaryField::kU16: out = FormatSigned(static_cast<int16_t>(Read16(p)), m_number[field]); return true;
    case BinaryField::kU32: out = FormatSigned(static_cast<int32_t>(Read32(p)), m_number[field]); return true;
    case BinaryField::kZero: out = "0"; return true;
    case BinaryField::kStr:
    case BinaryField::kStrNoStar: {
        out = std::string_view(reinterpret_cast<const char*>(p + 2), Read16(p));
        if (f.kind == BinaryField::kStrNoStar && !out.empty() && out[0] == '*')
            out.remove_prefix(1);
        return true;
    }
    case BinaryField::kSkins:
        if (!(m_flags & ListRows::kSkinKey))
            return false;
        out = kBuildSkinCode;
        return true;
    }
    return false;
}

TString ListRow::Value(int field)
{
    std::string_view v;
    return Text(field, v) ? ToText(v) : TString();
}
