/*
 * Sorts one message into a reply kind: a filled "E" wins over the message type, the type over the
 * command, and only then is "ST" read as the token.
 */
#include "shell/cashier/cashier_token_reply.h"

#include "protocol/message_field.h"
#include "protocol/message_types.h"

namespace cashier {

TokenReply ReadTokenReply(const CQZMessage& message)
{
    const std::string error = FindField(message, "E").value_or("");
    // An "E" that is present but empty is no error.
    if (!error.empty())
        return {TokenReply::kError, "Failed to submit your request.  Error message:\r\n\r\n" + error +
                                        "\r\n\r\nIf you have any questions, please click 'Manager' for live chat."};
    if (message.Type() != msgtype::kCashierToken)
        return {};
    if (FindField(message, "CMDTYPE").value_or("") != "GETSESSIONTOKEN")
        return {TokenReply::kOtherCommand, {}};
    return {TokenReply::kToken, FindField(message, "ST").value_or("")};
}

} // namespace cashier
