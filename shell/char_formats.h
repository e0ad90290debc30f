#pragma once
// The seven text formats of the chat panes and profile views (tables, lobby, community tools).
#include <cstdint>

#include "platform/ui/color.h"

struct ChatCharFormat {
    bool bold = false;
    bool italic = false;
    ui::ColorRef color = 0;
    const char* face = nullptr; // null: the pane's own
    int points = 0; // 0: the pane's own
    bool fixedPitch = false;
};

inline constexpr int kChatCharFormatCount = 7;
// Format n, 0 to 6; format 0 for any other n.
const ChatCharFormat& GetChatCharFormat(int n);

#include "platform/ui/rich_history.h"

// The same format as a chat history takes it.
inline ui::CharFormat ToCharFormat(const ChatCharFormat& f)
{
    return ui::CharFormat{f.bold, f.italic, f.color, f.face, f.points};
}
