/*
 * Wraps the message box in a callback that captures nothing, so it can be kept freely.
 */
#include "shell/community_tools.h"

#include "platform/ui/message_box.h"

HandHistoryLog::Notice MessageBoxNotice()
{
    return [](const std::string& text, const std::string& caption) {
        ui::MessageBox(nullptr, text, caption, ui::Buttons::Ok, ui::Icon::Exclamation);
    };
}
