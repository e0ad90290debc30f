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
    bool Read(uint32_t index);
    // The slot's text in the current row; false when the row lacks it. The view holds until
    // the next Read.
    bool Text(int slot, std::string_view& out);

private:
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

// Text of a view, as the maps store it.
inline TString ToText(std::string_view v)
{
    return TString(v.data(), static_cast<uint32_t>(v.size()));
}
