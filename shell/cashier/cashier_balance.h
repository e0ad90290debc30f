#pragma once
// What the lobby's cashier page shows of the room's balance replies: the play chips (173) and
// the real money with the action points (176). Texts are Windows-1252 as the server sent them.
#include <optional>
#include <string>

#include "protocol/message.h"

namespace cashier {

// The page's display modes (its sub-views).
inline constexpr int kModeBaseCurrency = 0; // dollar rows, points, the cashier buttons
inline constexpr int kModeEverything = 1;
inline constexpr int kModeNoAccount = 2; // the heading and the account link button
inline constexpr int kModeAccountCurrency = 3; // mode 0 and the account-currency rows

struct PlayChips {
    std::string available, inPlay, total;
};
// Null without "AVAIL": nothing changes.
std::optional<PlayChips> ReadPlayChips(const CQZMessage& message);

struct RealMoney {
    std::string error; // "ERRORDESC"; when set nothing else counts
    int mode = kModeBaseCurrency;
    // "$" and the value as received, each only when the reply has it.
    std::optional<std::string> available, inPlay, total;
    std::string points; // "PCPGLOBAL" read as below
    std::optional<std::string> promoPoints; // "PCPPROMO" when the reply has a value
    // The account-currency rows, filled in mode 3 only.
    std::string currencyName, nativeBalance, exchangeRate;
};
RealMoney ReadRealMoney(const CQZMessage& message);

// The points as shown: "-1", "0" and anything but a positive decimal number read "0".
std::string PointsText(const std::string& value);

} // namespace cashier
