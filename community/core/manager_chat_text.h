#pragma once
// The manager chat's rules apart from its window: what a manager line (168) adds to the
// history, and when a conversation is open.
#include <optional>
#include <string>
#include <string_view>

#include "platform/sys/system_time.h"

// What one 168 adds: nothing, a name line and its text, or a notice.
struct ManagerChatEntry {
    enum class Kind { kNothing, kNamed, kNotice };
    enum class NameFormat { kStaff, kOwn };

    Kind kind = Kind::kNothing;
    NameFormat nameFormat = NameFormat::kStaff;
    std::string name; // "<name> (<time>): "
    std::string text; // the message (or the whole notice) and CR LF
};

// adminName and message as the 168 carried them (absent: nullopt); the time is local.
ManagerChatEntry MakeManagerChatEntry(const std::optional<std::string>& adminName,
                                      const std::optional<std::string>& message, std::string_view ownName,
                                      const platform::SystemTime& now);

inline constexpr const char* kManagerSessionClosed = "Chat session has been closed...";

// Whether a conversation is open; what to send follows from the changes.
class ManagerChatSession {
public:
    // The player asks for a conversation: true when 91 is to go (none was open).
    bool Request();
    // A manager line arrived: the conversation is open whatever the client thought.
    void OnLine() { m_open = true; }
    void Close() { m_open = false; }
    bool IsOpen() const { return m_open; }

private:
    bool m_open = false;
};
