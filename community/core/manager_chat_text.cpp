/*
 * Turns one manager message into a history entry and tracks whether a conversation is open. A
 * missing message gives an entry of kind kNothing, while an empty one still gives a line. A
 * missing or empty admin name makes the line a notice.
 */
#include "community/core/manager_chat_text.h"

#include "community/core/ignore_list.h"
#include "framework/time_format.h"

ManagerChatEntry MakeManagerChatEntry(const std::optional<std::string>& adminName,
                                      const std::optional<std::string>& message, std::string_view ownName,
                                      const platform::SystemTime& now)
{
    ManagerChatEntry entry;
    if (!message)
        return entry;
    const std::string time = ToStd(FormatTimestamp(now, "%n"));
    if (adminName && !adminName->empty()) {
        entry.kind = ManagerChatEntry::Kind::kNamed;
        // ASCII case is ignored, so "Ann" and "ann" count as the player's own name.
        entry.nameFormat = LowerAscii(*adminName) == LowerAscii(ownName) ? ManagerChatEntry::NameFormat::kOwn
                                                                         : ManagerChatEntry::NameFormat::kStaff;
        entry.name = *adminName + " (" + time + "): ";
        entry.text = *message + "\r\n";
    } else {
        entry.kind = ManagerChatEntry::Kind::kNotice;
        entry.text = "(" + time + "): " + *message + "\r\n";
    }
    return entry;
}

bool ManagerChatSession::Request()
{
    if (m_open)
        return false;
    m_open = true;
    return true;
}
