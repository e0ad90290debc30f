#pragma once
// What the room's game server says to a client, message by message: the log-in reply and,
// after an accepted log-in, the balances, the welcome and the news. Sockets are elsewhere.
#include <cstdint>
#include <string>
#include <vector>

#include "protocol/message.h"
#include "protocol/message_types.h"
#include "server/room/accounts.h"

namespace room {

// "R" of the reply; anything but "O" is a refusal.
inline constexpr char kLoginAccepted[] = "O";
inline constexpr char kLoginRefused[] = "F";
inline constexpr char kLoginRefusedText[] = "Invalid screen name or password.";

struct DeskAnswer {
    std::vector<CQZMessage> messages; // in the order they go out
    std::string note; // for the room's log; empty when nothing is worth one
};

// The answer to one message. A log-in ("R" = "1" marks the client's repeat after it
// reconnected) is accepted when the screen name and password match an account; the repeat
// gets the reply and the balances, a first log-in also the welcome and the news.
DeskAnswer AnswerGameMessage(const CQZMessage& request, const Accounts& accounts, int64_t nowSeconds);

} // namespace room
