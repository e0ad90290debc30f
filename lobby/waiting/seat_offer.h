#pragma once
// A seat offered from a waiting list (message 38): what the offer says, its countdown, and the
// answers. Qt-free; the dialog runs the countdown on its one-second timer.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "protocol/message.h"

struct SeatOffer {
    std::string tableId; // the offer's name; also the name of the answer
    std::string tableName; // "N"
    std::string description; // "S": game and stakes as the server words them
    int32_t firstCents = 0; // "A", or "NS" without it
    int32_t secondCents = 0; // "XS"
    int seconds = 0; // "T"; 0 when absent

    // Nothing for a message that names no table.
    static std::optional<SeatOffer> FromMessage(const CQZMessage& message);
};

class SeatOfferCountdown {
public:
    enum class Tick { kNothing, kShow, kDecline };

    explicit SeatOfferCountdown(int seconds) : m_left(seconds) {}
    // The first question; the count then runs from one below.
    std::string Open(const SeatOffer& offer);
    // One second passed: kShow with the new Question, or kDecline once the time is up. An
    // offer without a time (or a negative one) never declines by itself.
    Tick OnTick(const SeatOffer& offer);
    const std::string& Question() const { return m_question; }
    int Left() const { return m_left; }

private:
    int m_left;
    std::string m_question;
};

std::string SeatOfferQuestion(const SeatOffer& offer, int seconds);

inline constexpr const char* kFailedToSitText = "Failed to sitdown.";

// Type 80 named by the table.
std::unique_ptr<CQZMessage> SeatDeclineRequest(const std::string& tableId);
