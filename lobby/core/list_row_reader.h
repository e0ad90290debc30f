#pragma once
// Reads a list message row by row, whichever form it holds: the rows of a binary list as the
// body carries them, or keys set one by one (row index, then the field's name: "3_4", "12D").
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string_view>

#include "framework/tstring.h"
#include "protocol/list_rows.h"

class CQZMessage;

class ListRowReader {
public:
    static constexpr int kMaxNames = 16;

    // The field names read, by slot.
    ListRowReader(const CQZMessage& msg, std::initializer_list<const char*> names);
    ListRowReader(const ListRowReader&) = delete;
    ListRowReader& operator=(const ListRowReader&) = delete;

    // Moves to row `index`; false when the message holds no row there (a row for other skins).
    [[nodiscard]] bool Read(uint32_t index);
    // The slot's text in the current row; false when the row lacks it. The view holds until
    // the next Read.
    [[nodiscard]] bool Text(int slot, std::string_view& out)
    {
        if (m_rows) {
            const int field = m_fields[slot];
            return m_row && field >= 0 && m_row->Text(field, out);
        }
        return KeyText(slot, out);
    }

private:
    [[nodiscard]] bool KeyText(int slot, std::string_view& out);

    const CQZMessage& m_msg;
    const ListRows* m_rows;
    const char* m_names[kMaxNames] = {};
    int m_fields[kMaxNames] = {}; // the layout's field per slot, -1 when it has none
    std::optional<ListRow> m_row;
    TString m_prefix;
    TString m_values[kMaxNames];
};

// What a row is read over: its stored row (an update), a new row, or the row of the same id
// that the map held before a full list (read as a new one, but equal texts keep their storage).
enum class RowStart { kStored, kNew, kReused };

// Whether a stored text holds the view's characters. The texts of list rows are short: a loop
// beats a call to memcmp, which merges would make for every field of every row.
inline bool SameText(const TString& field, std::string_view v)
{
    if (field.length() != v.size())
        return false;
    const char* a = field.c_str();
    for (size_t i = 0; i < v.size(); ++i)
        if (a[i] != v[i])
            return false;
    return true;
}

inline std::string_view ViewOf(const TString& s)
{
    return std::string_view(s.c_str(), s.length());
}

// Text of a view, as the maps store it.
inline TString ToText(std::string_view v)
{
    return TString(v.data(), static_cast<uint32_t>(v.size()));
}
