#pragma once
// The room's cashier counter: one-time session tokens for the cashier's web pages (type 253,
// "GETSESSIONTOKEN"). Each token is appended with the account and its kind to a file that the
// room's web server reads, which accepts each token once. Safe to call from every client
// thread.
#include <cstdint>
#include <mutex>
#include <string>

#include "server/room/game_desk.h"

namespace room {

inline constexpr char kNoPromotionsText[] = "There are no promotions at the local room.";

struct CashierDeskOptions {
    std::string tokenFile; // empty: no cashier, every request gets an error
    uint32_t replyDelayMs = 0; // holds each reply back, so a person sees the wait
};

class CashierDesk {
public:
    explicit CashierDesk(CashierDeskOptions options) : m_options(std::move(options)) {}

    // False for other types than 253; the caller answers those.
    bool Answer(const CQZMessage& request, const std::string& account, DeskAnswer& answer);

private:
    bool Record(const std::string& token, const std::string& account, const std::string& kind);

    const CashierDeskOptions m_options;
    std::mutex m_fileLock;
};

// 32 hex characters from the system's random source; empty when it fails.
std::string NewSessionToken();

} // namespace room
