#pragma once
// A Badugi draw answer: "C0" to "C3" = "1" for each card thrown away; no key at all stands pat.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace room {

// The places thrown away, ascending; nothing when any card key is not one of "C0" to "C3"
// holding "1". Keys that are not card keys ("Q", "T", "RT", "IT") are not read here.
std::optional<std::vector<int>> ReadDraw(const std::vector<std::pair<std::string, std::string>>& fields);

} // namespace room
