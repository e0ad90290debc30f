#pragma once
// The draw answer (type 75): the pending query's id, how it was given, the player's time, the
// echo of the query, and "C%d" = "1" for each card thrown away; standing pat names no card.
// Pure: everything comes in, the message goes out.
#include <array>
#include <cstdint>
#include <memory>

#include "framework/tstring.h"
#include "games/badugi/badugi_layout.h"
#include "protocol/message.h"

namespace badugi {

struct DrawAnswerInput {
    TString table;
    TString queryId;
    TString source; // "BUTTON" or "CHECKBOX"
    int64_t responseMs = 0;
    TString echo; // "IT"
    std::array<bool, kHandCards> selected = {};
};

// Null for an empty query id: such an answer never leaves.
std::unique_ptr<CQZMessage> BuildDrawAnswer(const DrawAnswerInput& in);

} // namespace badugi
