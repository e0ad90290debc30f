/*
 * Turns the collected draw input into one message, or null without a query id.
 */
#include "games/badugi/draw_answer.h"

#include <string>

#include "table/model/query_state.h"

namespace badugi {

std::unique_ptr<CQZMessage> BuildDrawAnswer(const DrawAnswerInput& in)
{
    if (in.queryId.empty())
        return nullptr;
    auto message = std::make_unique<CQZMessage>(tablemsg::kAnswer, in.table);
    message->Set("Q", in.queryId);
    message->Set("T", in.source);
    message->Set("RT", TString(std::to_string(in.responseMs)));
    message->Set("IT", in.echo);
    // The index is the card's place in the hand: with cards 0 and 2 chosen, C0 and C2 are set.
    for (int32_t i = 0; i < kHandCards; ++i)
        if (in.selected[size_t(i)])
            message->Set(TString(("C" + std::to_string(i)).c_str()), "1");
    return message;
}

} // namespace badugi
