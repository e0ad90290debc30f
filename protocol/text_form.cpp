// The game server's text form: five length-prefixed header fields (empty, type, name, empty,
// empty), then key 0 value 0 pairs.
#include <cstdio>
#include <cstring>

#include "protocol/diagnostics.h"
#include "protocol/message.h"

namespace {

constexpr int kHeaderFields = 5;
constexpr int kTypeField = 1;
constexpr int kNameField = 2;
constexpr char kNullValueByte = 0x08;

bool IsNullText(const TString& s)
{
    return s.length() == 1 && s[0] == '\0';
}

// A 0 byte inside a key or value would end the pair early on the other side and shift every
// pair after it, so 0 bytes are left out.
void AppendWithoutZeros(TString& out, const TString& text)
{
    const char* p = text.c_str();
    uint32_t left = text.length();
    while (left) {
        const void* zero = std::memchr(p, 0, left);
        const uint32_t n = zero ? static_cast<uint32_t>(static_cast<const char*>(zero) - p) : left;
        out.Append(p, n);
        if (!zero)
            break;
        p += n + 1;
        left -= n + 1;
    }
}

bool HasNonZero(const TString& text)
{
    for (uint32_t i = 0; i < text.length(); ++i)
        if (text[i] != 0)
            return true;
    return false;
}

// The decimal number at the start of the field; saturates rather than wrapping.
int32_t ParseTypeField(const char* p, uint32_t n)
{
    if (p[0] < '0' || p[0] > '9')
        return 0;
    int64_t value = 0;
    for (uint32_t i = 0; i < n && p[i] >= '0' && p[i] <= '9'; ++i) {
        value = value * 10 + (p[i] - '0');
        if (value > INT32_MAX)
            return INT32_MAX;
    }
    return static_cast<int32_t>(value);
}

} // namespace

TString CQZMessage::SerializeText() const
{
    if (m_name.length() > kMaxNameLength) {
        TString line;
        line.Format("Message type %d not sent: its name of %u bytes does not fit the text form", m_type,
                    m_name.length());
        NetworkLog(line);
        return TString();
    }
    TakeRowsIntoFields();
    char typeText[16];
    const int typeLength = std::snprintf(typeText, sizeof typeText, "%d", m_type);

    uint64_t size = kHeaderFields + uint64_t(typeLength) + m_name.length();
    for (const auto& [key, value] : m_fields)
        size += key.length() + value.length() + 2;
    TString out;
    if (size <= TString::kMaxLength)
        out.Reserve(static_cast<uint32_t>(size));

    const char zero = 0;
    const char typeLengthByte = static_cast<char>(typeLength);
    const char nameLengthByte = static_cast<char>(m_name.length());
    out.Append(&zero, 1);
    out.Append(&typeLengthByte, 1);
    out.Append(typeText, static_cast<uint32_t>(typeLength));
    out.Append(&nameLengthByte, 1);
    out.Append(m_name);
    out.Append(&zero, 1);
    out.Append(&zero, 1);

    for (const auto& [key, value] : m_fields) {
        // An empty key ends the list on reading: such a pair cannot travel.
        if (!HasNonZero(key))
            continue;
        AppendWithoutZeros(out, key);
        out.Append(&zero, 1);
        if (IsNullText(value))
            out.Append(&kNullValueByte, 1);
        else
            AppendWithoutZeros(out, value);
        out.Append(&zero, 1);
    }
    return out;
}

void CQZMessage::ParseText(TString buffer)
{
    const char* p = buffer.c_str();
    const uint32_t size = buffer.length();
    uint32_t pos = 0;
    for (int field = 0; field < kHeaderFields; ++field) {
        if (pos >= size)
            return;
        const uint32_t n = static_cast<uint8_t>(p[pos++]);
        if (n > size - pos)
            return;
        if (n != 0) {
            if (field == kTypeField)
                m_type = ParseTypeField(p + pos, n);
            else if (field == kNameField)
                m_name.Assign(p + pos, n);
        }
        pos += n;
    }
    if (pos >= size)
        return;
    buffer.Erase(0, pos);
    TakeRowsIntoFields();
    m_fields.AddNulPairs(buffer);
}
