// Decoders of the list server's replies. Rows stay in the body (list_rows.h) and answer to the
// row-numbered keys of the text form; the few other values are fields of the message.
#include <algorithm>
#include <cstring>

#include "protocol/binary_form.h"
#include "protocol/list_rows.h"
#include "protocol/message.h"
#include "protocol/message_types.h"

namespace {

using F = BinaryField;

// Taking the array by reference lets N be deduced, so a table and its count cannot drift apart.
// The result points into the table, which therefore has to outlive the layout.
template <size_t N>
constexpr BinaryRowLayout Layout(const BinaryFieldEntry (&fields)[N])
{
    // A row's field places are kept in arrays of this size.
    static_assert(N > 0 && N <= kMaxRowFields);
    // Found at compile time; AddBlock keeps per-row flags just for layouts where this is true.
    bool skins = false;
    for (const BinaryFieldEntry& f : fields)
        skins = skins || f.kind == F::kSkins;
    return {fields, static_cast<uint32_t>(N), skins};
}

// Entries stand in wire order, each with its kind, key prefix and key suffix. A key is prefix, row
// number, suffix, so the second field of row 3 answers to "3_2". The kZero entry takes no bytes
// and reads as "0". A row needs at least 26 bytes here: 4 for the kU32, 2 for the two kU8 and 20
// for the lengths of ten strings. A count of 10 with fewer than 260 bytes left is thus refused.
constexpr BinaryFieldEntry kRingFull[] = {
    {F::kU32, "", "_1"}, {F::kStr, "", "_2"},  {F::kStr, "", "_3"},  {F::kStr, "", "_4"},   {F::kU8, "", "_5"},
    {F::kStr, "", "_6"}, {F::kStr, "", "_7"},  {F::kStr, "", "_8"},  {F::kStr, "", "_9"},   {F::kStr, "", "_10"},
    {F::kU8, "", "_11"}, {F::kStr, "", "_12"}, {F::kStr, "", "_13"}, {F::kZero, "", "_14"},
};
// Suffixes match those of the same fields in kRingFull, so a reader uses the same keys for both
// forms.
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
// kStrNoStar drops one leading '*' from the text. A kSkins list that is not empty and lacks this
// build's code hides its row, yet the row keeps its number, so the keys can run from 0 to 2 with
// no 1.
constexpr BinaryFieldEntry kMttFull[] = {
    {F::kStr, "", "T"}, {F::kStr, "", "E"}, {F::kStr, "", "B"}, {F::kU16, "", "U"},    {F::kU32, "", "I"},
    {F::kU32, "", "D"}, {F::kStr, "", "Z"}, {F::kU8, "", "V"},  {F::kU16, "", "R"},    {F::kStrNoStar, "", "N"},
    {F::kStr, "", "A"}, {F::kStr, "", "C"}, {F::kU32, "", "O"}, {F::kSkins, "", "Sk"},
};
// The null suffix makes the skin list a filter only: it can hide a row, but WalkRow sets no
// skin-key flag for it and FieldIndex passes over it.
constexpr BinaryFieldEntry kMttUpdate[] = {
    {F::kU32, "", "I"}, {F::kU32, "", "D"}, {F::kU16, "", "U"},       {F::kStr, "", "Z"},
    {F::kStr, "", "A"}, {F::kU32, "", "O"}, {F::kSkins, "", nullptr},
};
// The three info blocks lie in one message, and their prefixes keep equal suffixes apart: "T0I" is
// from the first table row, "P0I" from the first player row.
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

TString SignedText(int32_t value)
{
    // The longest result, "-2147483648", has 11 characters.
    char buf[12];
    return TString(FormatSigned(value, buf));
}

} // namespace

bool CQZMessage::DecodeBody(uint32_t type, BinaryBodyReader& in)
{
    if (type == msgtype::kServerKeepAlive)
        return DecodeEmpty(in);
    if (type == msgtype::kPlayersOnline)
        return DecodePair(in);
    // A type above 0x7FFFFFFF would turn negative in the cast, so it is treated as unknown without
    // a lookup.
    const std::optional<ListKind> kind = type <= 0x7FFFFFFFu ? ListKindOf(static_cast<int32_t>(type)) : std::nullopt;
    if (!kind)
        return false;
    // Set before the body is decoded. When a decoder then fails, the type and the fields stored so
    // far stay, so only a true result means a complete message.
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
    // Both numbers are read before anything is stored, so a short body leaves the message as it
    // was. They are shown as signed: 0xFFFFFFFF becomes "-1".
    uint32_t l, t;
    if (!in.ReadU32(l) || !in.ReadU32(t))
        return false;
    m_type = msgtype::kPlayersOnline;
    m_fields.Set(TString("L"), SignedText(static_cast<int32_t>(l)));
    m_fields.Set(TString("T"), SignedText(static_cast<int32_t>(t)));
    return true;
}

// AddBlock reads the row count, checks it against the bytes left and moves the reader behind the
// last row, which lets callers read on from there. The stored "R" counts hidden rows too: with 5
// rows, 2 of them for other skins, it is "5". Readers can thus use it as the bound of the row
// numbers, but must expect gaps.
bool CQZMessage::DecodeRows(BinaryBodyReader& in, const BinaryRowLayout& layout, bool storeCount)
{
    uint32_t count;
    if (!m_rows->AddBlock(in, layout, count))
        return false;
    if (storeCount)
        m_fields.Set(TString("R"), SignedText(static_cast<int32_t>(count)));
    return true;
}

bool CQZMessage::DecodeRingGameList(BinaryBodyReader& in)
{
    uint8_t flag;
    if (!in.ReadU8(flag))
        return false;
    if (flag == 0)
        return DecodeRingGameListFull(in);
    // Present for an update only, so a missing "U" marks a full list. The flag is taken as a
    // signed byte: 1 gives "1", 0xFF gives "-1".
    m_fields.Set(TString("U"), SignedText(static_cast<int8_t>(flag)));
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
    // The table id goes into the name rather than a field; the rows that follow do not repeat it.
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
    // As with ring games, zero selects the full row layout and any other value the update layout.
    // The two differ in field order, so a wrong choice would misread every row.
    m_fields.Set(TString("U"), SignedText(static_cast<int8_t>(flag)));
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
    m_fields.Set(TString("T"), SignedText(static_cast<int32_t>(tourney)));
    // The rows must be taken first, as the string below starts where the last row ends.
    if (!DecodeRows(in, kSttPlayersLayout, true))
        return false;
    const char* chars;
    uint16_t n;
    if (!in.ReadString(chars, n))
        return false;
    // No clash with the rows' "I" suffix: row keys begin with a digit, as in "0I".
    m_fields.Set(TString("I"), TString(chars, n));
    return true;
}

bool CQZMessage::DecodeMTTList(BinaryBodyReader& in)
{
    uint8_t flag;
    if (!in.ReadU8(flag))
        return false;
    if (flag == 0)
        return DecodeMTTListFull(in);
    // Kept apart from the row field "U", whose keys carry a row number, as in "0U".
    m_fields.Set(TString("U"), SignedText(static_cast<int8_t>(flag)));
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
    m_fields.Set(TString("T"), SignedText(static_cast<int32_t>(tourney)));
    m_fields.Set(TString("F"), TString(chars, n));
    // These four strings and the number after them are not kept, but have to be consumed so that
    // the reader stands at the first block's count.
    for (int i = 0; i < 4; ++i)
        if (!in.SkipString())
            return false;
    if (!in.ReadU32(skipped))
        return false;
    // Blocks are read in wire order, and the first failure stops the rest. No count is stored,
    // since all three would write the same "R" and only the last would remain.
    if (!DecodeRows(in, kInfoTablesLayout, false) || !DecodeRows(in, kInfoPlayersLayout, false) ||
        !DecodeRows(in, kInfoPrizesLayout, false))
        return false;
    if (!in.ReadString(chars, n))
        return false;
    m_fields.Set(TString("PI"), TString(chars, n));
    return true;
}
