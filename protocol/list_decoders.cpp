// Decoders of the list server's replies: each record becomes fields under row-numbered keys,
// so the lobby reads binary replies through the same dictionary as text messages.
#include <algorithm>
#include <cstring>

#include "protocol/binary_form.h"
#include "protocol/message.h"
#include "protocol/message_types.h"

enum class BinaryField : uint8_t {
    kU8,
    kU16,
    kU32,
    kStr,
    kStrNoStar, // a leading '*' is not stored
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
    uint32_t MinBytes() const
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
};

namespace {

using F = BinaryField;

template <size_t N>
constexpr BinaryRowLayout Layout(const BinaryFieldEntry (&fields)[N])
{
    bool skins = false;
    for (const BinaryFieldEntry& f : fields)
        skins = skins || f.kind == F::kSkins;
    return {fields, static_cast<uint32_t>(N), skins};
}

constexpr BinaryFieldEntry kRingFull[] = {
    {F::kU32, "", "_1"}, {F::kStr, "", "_2"},  {F::kStr, "", "_3"},  {F::kStr, "", "_4"},   {F::kU8, "", "_5"},
    {F::kStr, "", "_6"}, {F::kStr, "", "_7"},  {F::kStr, "", "_8"},  {F::kStr, "", "_9"},   {F::kStr, "", "_10"},
    {F::kU8, "", "_11"}, {F::kStr, "", "_12"}, {F::kStr, "", "_13"}, {F::kZero, "", "_14"},
};
constexpr BinaryFieldEntry kRingUpdate[] = {{F::kU32, "", "_1"}, {F::kU8, "", "_5"}, {F::kStr, "", "_6"}};
constexpr BinaryFieldEntry kTablePlayers[] = {
    {F::kU32, "U", "I"}, {F::kStr, "U", "B"}, {F::kStr, "U", "N"}, {F::kStr, "U", "L"}};
constexpr BinaryFieldEntry kTableWaiting[] = {{F::kU32, "W", "I"}, {F::kStr, "W", "N"}, {F::kStr, "W", "L"}};
constexpr BinaryFieldEntry kSttFull[] = {
    {F::kStr, "", "T"}, {F::kStr, "", "E"}, {F::kStr, "", "B"}, {F::kU16, "", "U"}, {F::kU32, "", "I"},
    {F::kU32, "", "D"}, {F::kStr, "", "Z"}, {F::kStr, "", "S"}, {F::kStr, "", "N"}, {F::kStr, "", "A"},
};
constexpr BinaryFieldEntry kSttUpdate[] = {
    {F::kU32, "", "I"}, {F::kU32, "", "D"}, {F::kU16, "", "U"}, {F::kStr, "", "Z"}, {F::kStr, "", "A"}};
constexpr BinaryFieldEntry kSttPlayers[] = {
    {F::kU32, "", "I"}, {F::kStr, "", "N"}, {F::kStr, "", "L"}, {F::kU32, "", "T"},
    {F::kStr, "", "B"}, {F::kU8, "", "P"},  {F::kStr, "", "Z"},
};
constexpr BinaryFieldEntry kMttFull[] = {
    {F::kStr, "", "T"}, {F::kStr, "", "E"}, {F::kStr, "", "B"}, {F::kU16, "", "U"},    {F::kU32, "", "I"},
    {F::kU32, "", "D"}, {F::kStr, "", "Z"}, {F::kU8, "", "V"},  {F::kU16, "", "R"},    {F::kStrNoStar, "", "N"},
    {F::kStr, "", "A"}, {F::kStr, "", "C"}, {F::kU32, "", "O"}, {F::kSkins, "", "Sk"},
};
constexpr BinaryFieldEntry kMttUpdate[] = {
    {F::kU32, "", "I"}, {F::kU32, "", "D"}, {F::kU16, "", "U"},       {F::kStr, "", "Z"},
    {F::kStr, "", "A"}, {F::kU32, "", "O"}, {F::kSkins, "", nullptr},
};
constexpr BinaryFieldEntry kInfoTables[] = {{F::kU32, "T", "I"}, {F::kStr, "T", "N"}, {F::kU8, "T", "C"}};
constexpr BinaryFieldEntry kInfoPlayers[] = {
    {F::kU32, "P", "I"}, {F::kStr, "P", "N"}, {F::kStr, "P", "L"}, {F::kU32, "P", "T"},
    {F::kStr, "P", "B"}, {F::kU16, "P", "P"}, {F::kStr, "P", "Z"},
};
constexpr BinaryFieldEntry kInfoPrizes[] = {{F::kU32, "O", "S"}, {F::kU32, "O", "E"}, {F::kStr, "O", "A"}};

constexpr BinaryRowLayout kRingFullLayout = Layout(kRingFull);
constexpr BinaryRowLayout kRingUpdateLayout = Layout(kRingUpdate);
constexpr BinaryRowLayout kTablePlayersLayout = Layout(kTablePlayers);
constexpr BinaryRowLayout kTableWaitingLayout = Layout(kTableWaiting);
constexpr BinaryRowLayout kSttFullLayout = Layout(kSttFull);
constexpr BinaryRowLayout kSttUpdateLayout = Layout(kSttUpdate);
constexpr BinaryRowLayout kSttPlayersLayout = Layout(kSttPlayers);
constexpr BinaryRowLayout kMttFullLayout = Layout(kMttFull);
constexpr BinaryRowLayout kMttUpdateLayout = Layout(kMttUpdate);
constexpr BinaryRowLayout kInfoTablesLayout = Layout(kInfoTables);
constexpr BinaryRowLayout kInfoPlayersLayout = Layout(kInfoPlayers);
constexpr BinaryRowLayout kInfoPrizesLayout = Layout(kInfoPrizes);

// Decimal text of a signed number, without printf.
TString SignedText(int32_t value)
{
    char buf[12];
    char* end = buf + sizeof buf;
    char* p = end;
    uint32_t magnitude = value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
    do {
        *--p = char('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude);
    if (value < 0)
        *--p = '-';
    return TString(p, static_cast<uint32_t>(end - p));
}

// Builds prefix + row index + suffix without formatting per key.
class RowKey {
public:
    explicit RowKey(uint32_t row)
    {
        char* end = m_digits + sizeof m_digits;
        char* p = end;
        do {
            *--p = char('0' + row % 10);
            row /= 10;
        } while (row);
        m_digitsStart = p;
        m_digitsLength = static_cast<uint32_t>(end - p);
    }

    TString Make(const char* prefix, const char* suffix) const
    {
        char buf[40];
        uint32_t n = 0;
        for (const char* s = prefix; *s; ++s)
            buf[n++] = *s;
        std::memcpy(buf + n, m_digitsStart, m_digitsLength);
        n += m_digitsLength;
        for (const char* s = suffix; *s; ++s)
            buf[n++] = *s;
        return TString(buf, n);
    }

private:
    char m_digits[10];
    const char* m_digitsStart;
    uint32_t m_digitsLength;
};

bool SkinListMatches(const char* chars, uint16_t length)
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

} // namespace

bool CQZMessage::DecodeBody(uint32_t type, BinaryBodyReader& in)
{
    if (type == msgtype::kServerKeepAlive)
        return DecodeEmpty(in);
    if (type == msgtype::kPlayersOnline)
        return DecodePair(in);
    const std::optional<ListKind> kind = type <= 0x7FFFFFFFu ? ListKindOf(static_cast<int32_t>(type)) : std::nullopt;
    if (!kind)
        return false;
    m_type = static_cast<int32_t>(type);
    bool ok = false;
    switch (*kind) {
    case ListKind::kRingList: ok = DecodeRingGameList(in); break;
    case ListKind::kTablePlayers: ok = DecodeTablePlayerList(in); break;
    case ListKind::kTableWaiting: ok = DecodeTableWaitingList(in); break;
    case ListKind::kSttList: ok = DecodeSTTList(in); break;
    case ListKind::kSttPlayers: ok = DecodeSTTPlayerList(in); break;
    case ListKind::kMttList: ok = DecodeMTTList(in); break;
    case ListKind::kTourneyDetails: ok = DecodeMTTInfo(in); break;
    }
    return ok;
}

bool CQZMessage::DecodeEmpty(BinaryBodyReader&)
{
    m_type = msgtype::kServerKeepAlive;
    return true;
}

bool CQZMessage::DecodePair(BinaryBodyReader& in)
{
    uint32_t l, t;
    if (!in.ReadU32(l) || !in.ReadU32(t))
        return false;
    m_type = msgtype::kPlayersOnline;
    Set("L", SignedText(static_cast<int32_t>(l)));
    Set("T", SignedText(static_cast<int32_t>(t)));
    return true;
}

bool CQZMessage::DecodeRows(BinaryBodyReader& in, const BinaryRowLayout& layout, bool storeCount)
{
    uint32_t count;
    if (!in.ReadU32(count))
        return false;
    // A count that the bytes left cannot hold is a lie: the frame is refused before any loop
    // runs on it. Counts of 2^31 and more (negative when read as signed) are always such lies.
    if (uint64_t(count) * layout.MinBytes() > in.Remaining())
        return false;

    // Fields are gathered and stored in key order at the end: a map filled in order skips
    // its descent, which matters for lists of thousands of rows. What the message holds
    // already ("U") and the count "R" sort in with them: stored first, they would sort after
    // the rows and no row would take the shortcut.
    std::vector<std::pair<TString, TString>> fields;
    fields.reserve(std::min<size_t>(size_t(count) * layout.count + m_fields.size() + 1, 65536));
    for (const auto& [key, value] : m_fields)
        fields.emplace_back(key, value);
    if (storeCount)
        fields.emplace_back(TString("R"), SignedText(static_cast<int32_t>(count)));
    // Rows with a skin list are held back until the list says whether they are stored.
    std::vector<std::pair<TString, TString>> held;
    for (uint32_t row = 0; row < count; ++row) {
        const RowKey key(row);
        bool keep = true;
        const char* skinKeySuffix = nullptr;
        auto put = [&](const BinaryFieldEntry& f, TString value) {
            (layout.hasSkins ? held : fields).emplace_back(key.Make(f.prefix, f.suffix), std::move(value));
        };
        for (uint32_t i = 0; i < layout.count; ++i) {
            const BinaryFieldEntry& f = layout.fields[i];
            switch (f.kind) {
            case F::kU8: {
                uint8_t v;
                if (!in.ReadU8(v))
                    return false;
                put(f, SignedText(static_cast<int8_t>(v)));
                break;
            }
            case F::kU16: {
                uint16_t v;
                if (!in.ReadU16(v))
                    return false;
                put(f, SignedText(static_cast<int16_t>(v)));
                break;
            }
            case F::kU32: {
                uint32_t v;
                if (!in.ReadU32(v))
                    return false;
                put(f, SignedText(static_cast<int32_t>(v)));
                break;
            }
            case F::kStr:
            case F::kStrNoStar: {
                const char* chars;
                uint16_t n;
                if (!in.ReadString(chars, n))
                    return false;
                if (f.kind == F::kStrNoStar && n > 0 && chars[0] == '*') {
                    ++chars;
                    --n;
                }
                put(f, TString(chars, n));
                break;
            }
            case F::kSkins: {
                const char* chars;
                uint16_t n;
                if (!in.ReadString(chars, n))
                    return false;
                if (n > 0) {
                    keep = SkinListMatches(chars, n);
                    skinKeySuffix = f.suffix;
                }
                break;
            }
            case F::kZero: put(f, TString("0")); break;
            }
        }
        if (!layout.hasSkins)
            continue;
        // A row for other skins leaves a gap in the numbering; "R" still counts it.
        if (keep) {
            for (auto& field : held)
                fields.push_back(std::move(field));
            if (skinKeySuffix)
                fields.emplace_back(key.Make("", skinKeySuffix), TString(kBuildSkinCode));
        }
        held.clear();
    }
    // Positions are sorted rather than the strings, whose moves cost atomic counts. Stable, so
    // a key that a lying list repeats keeps its last value, as one Set after another would.
    std::vector<uint32_t> order(fields.size());
    for (uint32_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](uint32_t a, uint32_t b) { return fields[a].first.Compare(fields[b].first) < 0; });
    m_fields.Clear();
    for (const uint32_t i : order)
        Set(fields[i].first, fields[i].second);
    return true;
}

bool CQZMessage::DecodeRingGameList(BinaryBodyReader& in)
{
    uint8_t flag;
    if (!in.ReadU8(flag))
        return false;
    if (flag == 0)
        return DecodeRingGameListFull(in);
    Set("U", SignedText(static_cast<int8_t>(flag)));
    return DecodeRingGameListUpdate(in);
}

bool CQZMessage::DecodeRingGameListFull(BinaryBodyReader& in)
{
    return DecodeRows(in, kRingFullLayout, true);
}

bool CQZMessage::DecodeRingGameListUpdate(BinaryBodyReader& in)
{
    return DecodeRows(in, kRingUpdateLayout, true);
}

bool CQZMessage::DecodeTablePlayerList(BinaryBodyReader& in)
{
    uint32_t table;
    if (!in.ReadU32(table))
        return false;
    m_name = SignedText(static_cast<int32_t>(table));
    return DecodeRows(in, kTablePlayersLayout, true);
}

bool CQZMessage::DecodeTableWaitingList(BinaryBodyReader& in)
{
    uint32_t table;
    if (!in.ReadU32(table))
        return false;
    m_name = SignedText(static_cast<int32_t>(table));
    return DecodeRows(in, kTableWaitingLayout, true);
}

bool CQZMessage::DecodeSTTList(BinaryBodyReader& in)
{
    uint8_t flag;
    if (!in.ReadU8(flag))
        return false;
    if (flag == 0)
        return DecodeSTTListFull(in);
    Set("U", SignedText(static_cast<int8_t>(flag)));
    return DecodeSTTListUpdate(in);
}

bool CQZMessage::DecodeSTTListFull(BinaryBodyReader& in)
{
    return DecodeRows(in, kSttFullLayout, true);
}

bool CQZMessage::DecodeSTTListUpdate(BinaryBodyReader& in)
{
    return DecodeRows(in, kSttUpdateLayout, true);
}

bool CQZMessage::DecodeSTTPlayerList(BinaryBodyReader& in)
{
    uint32_t tourney;
    if (!in.ReadU32(tourney))
        return false;
    Set("T", SignedText(static_cast<int32_t>(tourney)));
    if (!DecodeRows(in, kSttPlayersLayout, true))
        return false;
    const char* chars;
    uint16_t n;
    if (!in.ReadString(chars, n))
        return false;
    Set("I", TString(chars, n));
    return true;
}

bool CQZMessage::DecodeMTTList(BinaryBodyReader& in)
{
    uint8_t flag;
    if (!in.ReadU8(flag))
        return false;
    if (flag == 0)
        return DecodeMTTListFull(in);
    Set("U", SignedText(static_cast<int8_t>(flag)));
    return DecodeMTTListUpdate(in);
}

bool CQZMessage::DecodeMTTListFull(BinaryBodyReader& in)
{
    return DecodeRows(in, kMttFullLayout, true);
}

bool CQZMessage::DecodeMTTListUpdate(BinaryBodyReader& in)
{
    return DecodeRows(in, kMttUpdateLayout, true);
}

bool CQZMessage::DecodeMTTInfo(BinaryBodyReader& in)
{
    uint32_t tourney, skipped;
    const char* chars;
    uint16_t n;
    if (!in.ReadU32(tourney) || !in.ReadString(chars, n))
        return false;
    Set("T", SignedText(static_cast<int32_t>(tourney)));
    Set("F", TString(chars, n));
    for (int i = 0; i < 4; ++i)
        if (!in.SkipString())
            return false;
    if (!in.ReadU32(skipped))
        return false;
    if (!DecodeRows(in, kInfoTablesLayout, false) || !DecodeRows(in, kInfoPlayersLayout, false) ||
        !DecodeRows(in, kInfoPrizesLayout, false))
        return false;
    if (!in.ReadString(chars, n))
        return false;
    Set("PI", TString(chars, n));
    return true;
}
