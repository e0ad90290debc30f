#pragma once
// List messages for the merge tests, built key by key as the decoders leave them.
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "protocol/message.h"

namespace lobbytest {

using Keys = std::initializer_list<std::pair<std::string, std::string>>;

inline std::unique_ptr<CQZMessage> ListMessage(int32_t type, Keys keys)
{
    auto m = std::make_unique<CQZMessage>(type);
    for (const auto& [k, v] : keys)
        m->Set(TString(k), TString(v));
    return m;
}

inline void Set(CQZMessage& m, const std::string& key, const std::string& value)
{
    m.Set(TString(key), TString(value));
}

// A full ring row: table id, name, game code, stakes, seated, seats.
inline void RingRow(CQZMessage& m, int row, const std::string& id, const std::string& code, const std::string& stakes,
                    int seated = 2, int seats = 9)
{
    const std::string p = std::to_string(row) + "_";
    Set(m, p + "1", id);
    Set(m, p + "2", code);
    Set(m, p + "3", "Table " + id);
    Set(m, p + "4", stakes);
    Set(m, p + "5", std::to_string(seated));
    Set(m, p + "6", "$3");
    Set(m, p + "7", "16.40");
    Set(m, p + "11", std::to_string(seats));
}

// A tourney row with its two required keys and a name.
inline void TourneyRow(CQZMessage& m, int row, int id, const std::string& name)
{
    const std::string p = std::to_string(row);
    Set(m, p + "D", std::to_string(id + 1000));
    Set(m, p + "I", std::to_string(id));
    Set(m, p + "N", name);
    Set(m, p + "E", "HNL");
    Set(m, p + "B", "$5+$0.50");
}

} // namespace lobbytest
