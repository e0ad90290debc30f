#include "protocol/message.h"

CQZMessage::CQZMessage() = default;

CQZMessage::CQZMessage(int32_t type, const TString& name) : m_type(type), m_name(name)
{}

CQZMessage::~CQZMessage() = default;

bool CQZMessage::GetFlag(const TString& key) const
{
    const auto it = m_fields.Find(key);
    return it != m_fields.end() && it->second.length() == 1 && it->second[0] == '1';
}

TString CQZMessage::FieldsText() const
{
    if (m_fields.empty())
        return TString();
    TString text = m_fields.Join(TString(": "), TString("\r\n"));
    text.Append("\r\n", 2);
    return text;
}

TString& CQZMessage::Write(TString& out, bool binary)
{
    out = binary ? SerializeBinary() : SerializeText();
    return out;
}
