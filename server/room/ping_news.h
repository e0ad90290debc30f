#pragma once
// The game link's ping time (message 172), shown in the lobby's caption: it comes with the
// log-in's answer and again every minute while the person stays logged in, so the caption
// never goes on showing a figure from the start of the session.
#include <cstdint>
#include <optional>

#include "protocol/message.h"

namespace room {

CQZMessage PingTimeMessage();

class PingNews {
public:
    static constexpr uint64_t kEveryMs = 60000;
    static constexpr uint64_t kNever = UINT64_MAX;

    // The log-in's answer carries one; the next is due a minute later.
    void OnLogIn(uint64_t nowMs) { m_next = nowMs + kEveryMs; }
    void OnLogOut() { m_next = kNever; }
    uint64_t NextMs() const { return m_next; }
    // The message when one is due; the one after is a minute on.
    std::optional<CQZMessage> TakeDue(uint64_t nowMs);

private:
    uint64_t m_next = kNever;
};

} // namespace room
