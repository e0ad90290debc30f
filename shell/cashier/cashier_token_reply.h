#pragma once
// What a game-server reply means to a cashier token request: the error box's text, the
// session token, or nothing for the request. Texts are Windows-1252 as the server sent them.
#include <string>

#include "protocol/message.h"

namespace cashier {

struct TokenReply {
    enum Kind {
        kNotForUs, // not a token reply: the request goes on waiting
        kError, // "E": the request fails with the box below, whatever the message's type
        kOtherCommand, // a 253 reply to another command
        kToken, // the session token; empty when the server sent none
    };
    Kind kind = kNotForUs;
    std::string text; // the box's text, or the token as received
};

TokenReply ReadTokenReply(const CQZMessage& message);

} // namespace cashier
