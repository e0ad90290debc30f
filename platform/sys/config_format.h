#pragma once
// The text form of a config store file:
//   ; ferrowpoker config 1
//   ["SOFTWARE\\FerrowPoker"]
//   "Username"="joe"
//   ; end
// Names and values are quoted with \\ \" \n \r \t and \xHH escapes (every byte outside
// printable ASCII is escaped), so any byte string survives and the file stays plain text.
// The end line tells a complete file from a cut one.
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct ConfigValue {
    std::string name;
    std::string data;
};

struct ConfigKeyData {
    std::string path; // as first written, components separated by '\'
    std::vector<ConfigValue> values;
};

struct ConfigParse {
    std::vector<ConfigKeyData> keys; // everything that could be read
    std::string damage; // empty when the text was whole and well formed
};

std::string SerializeConfig(const std::vector<ConfigKeyData>& keys);
ConfigParse ParseConfig(std::string_view text);

} // namespace platform
