/*
 * Keeps a message's fields in a dictionary and, for a decoded binary list, the rows still in wire
 * form beside it. Get looks in both and moves nothing. Fields, Set and FieldsText first fold the
 * rows into the dictionary, which happens once, and Rows() is null from then on.
 */
#include "protocol/message.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "protocol/list_rows.h"

CQZMessage::CQZMessage() = default;

CQZMessage::CQZMessage(int32_t type, const TString& name) : m_type(type), m_name(name)
{}

CQZMessage::CQZMessage(const CQZMessage&) = default;
CQZMessage& CQZMessage::operator=(const CQZMessage&) = default;
CQZMessage::~CQZMessage() = default;

CDict& CQZMessage::Fields()
{
    TakeRowsIntoFields();
    return m_fields;
}

const CDict& CQZMessage::Fields() const
{
    TakeRowsIntoFields();
    return m_fields;
}

bool CQZMessage::Get(const TString& key, TString& out) const
{
    return m_fields.Get(key, out) || (m_rows && m_rows->Get(key, out));
}

void CQZMessage::Set(const TString& key, const TString& value)
{
    // Folding comes first, so the new value is written after the rows' values and no later fold
    // can overwrite it.
    TakeRowsIntoFields();
    m_fields.Set(key, value);
}

void CQZMessage::TakeRowsIntoFields() const
{
    if (!m_rows)
        return;
    std::vector<std::pair<TString, TString>> fields;
    fields.reserve(m_fields.size());
    for (const auto& [key, value] : m_fields)
        fields.emplace_back(key, value);
    m_rows->AppendEntries(fields);
    // With the rows gone, later calls return at once. A pointer taken earlier from Rows() must not
    // be used past this point, unless another copy of the message still shares the rows.
    m_rows.reset();
    // Stored in key order: a map filled in order skips its descent. Positions are sorted
    // rather than the strings, whose moves cost atomic counts.
    std::vector<uint32_t> order(fields.size());
    for (uint32_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](uint32_t a, uint32_t b) { return fields[a].first.Compare(fields[b].first) < 0; });
    m_fields.Clear();
    for (const uint32_t i : order)
        m_fields.Set(fields[i].first, fields[i].second);
}

bool CQZMessage::GetFlag(const TString& key) const
{
    TString value;
    // The length is tested before value[0] is read, so an empty value is simply false, and so is
    // "10".
    return Get(key, value) && value.length() == 1 && value[0] == '1';
}

TString CQZMessage::FieldsText() const
{
    TakeRowsIntoFields();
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
