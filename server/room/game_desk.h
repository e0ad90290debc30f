#pragma once
// What the room's game server says to a client, message by message: the log-in reply and,
// after an accepted log-in, the balances, the welcome and the news. Sockets are elsewhere.
#include <cstdint>
#include <string>
#include <vector>

#include "protocol/message.h"
#include "server/room/accounts.h"

namespace room {

inline constexpr int32_t kKeepAliveType = 11;   // server to client
inline constexpr int32_t kLoginType = 63;       // request and reply
inline constexpr int32_t kClientKeepAliveType = 74;
inline constexpr int32_t kWelcomeType = 146;
inline constexpr int32_t kPlayChipsType = 173;
inline constexpr int32_t kCashierBalanceType = 176;
inline constexpr int32_t kNewsType = 189;

// "R" of the reply; anything but "O" is a refusal.
inline constexpr char kLoginAccepted[] = "O";
inline constexpr char kLoginRefused[] = "F";
inline constexpr char kLoginRefusedText[] = "Invalid screen name or password.";

struct DeskAnswer {
    std::vector<CQZMessage> messages; // in the order they go out
    std::string note;                 // for the room's log; empty when nothing is worth one
};

// The answer to one message. A log-in ("R" = "1" marks the client's repeat after it
// reconnected) is accepted when the screen name and password match an account; the repeat
// gets the reply and the balances, a first log-in also the welcome and the news.
DeskAnswer AnswerGameMessage(const CQZMessage& request, const Accounts& accounts, int64_t nowSeconds);

} // namespace room
