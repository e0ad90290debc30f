/*
 * Looks the field names up once per message, then steps over its rows: a binary list through a row
 * view, a keyed one by joining row index and field name.
 */
#include "lobby/core/list_row_reader.h"

#include "protocol/message.h"

ListRowReader::ListRowReader(const CQZMessage& msg, std::initializer_list<const char*> names)
    : m_msg(msg), m_rows(msg.Rows())
{
    int slot = 0;
    for (const char* name : names) {
        if (slot == kMaxNames)
            break;
        m_names[slot] = name;
        m_fields[slot] = m_rows ? m_rows->Layout(0).FieldIndex(name) : -1;
        ++slot;
    }
}

bool ListRowReader::Read(uint32_t index)
{
    if (!m_rows) {
        // True even past the last keyed row: a row that is missing shows only when Text fails.
        m_prefix = TString::FromInt(static_cast<int>(index));
        return true;
    }
    // Dropped first, so that after a failed Read Text finds no row.
    m_row.reset();
    if (index >= m_rows->RowCount(0) || !m_rows->Stored(0, index))
        return false;
    m_row.emplace(*m_rows, 0, index);
    return true;
}

bool ListRowReader::KeyText(int slot, std::string_view& out)
{
    TString& value = m_values[slot];
    if (!m_msg.Get(TString::ConcatCStr(m_prefix, m_names[slot]), value))
        return false;
    out = std::string_view(value.c_str(), value.length());
    return true;
}
