#pragma once
// What an action query offers the seat to act, and what its answer asks for. The captions go
// out as keys "a" to "c"; outside fixed limit the raise-to bounds go as "MIN" and "MAX", and an
// answer "d" with an amount "A" between them raises to that amount, while "c" raises to MIN.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "server/room/rules/structure.h"
#include "server/room/table/betting_round.h"

namespace room {

struct ActionOffer {
    std::vector<std::pair<std::string, std::string>> captions; // key, caption
    bool amounts = false; // "MIN" and "MAX" go with the query
    std::string min, max;
    Choices choices;
};

ActionOffer OfferFor(Limit limit, const Round& round, const Choices& choices);

struct Answered {
    Action action = Action::kFold;
    int64_t to = 0;
};

// The action an answer's "R" and "A" ask for; nothing when the letter was not offered or the
// amount is not a plain amount within the bounds.
std::optional<Answered> ReadAnswer(const ActionOffer& offer, std::string_view letter, std::string_view amount);

// Raise-to amounts as the amount box takes them: "12.50", "4.00".
std::string PlainAmount(int64_t cents);
// Only digits, then at most "." and one or two digits: no blanks, signs or separators.
std::optional<int64_t> ParsePlainAmount(std::string_view text);

} // namespace room
