#include "shell/settings_save.h"

#include "platform/ui/message_box.h"
#include "shell/settings.h"

namespace {
constexpr const char* kNotSaved = "Your settings could not be saved. The settings file is as it was before.\n\n"
                                  "Free some disk space, then choose Retry to save them.";
}

bool SaveSettingsOrTell(const ui::Window* owner)
{
    // Failed writes are told rather than ignored: the changes made since the start would be lost unseen.
    while (!SaveSettings())
        if (ui::MessageBox(owner, kNotSaved, "Settings error", ui::Buttons::RetryCancel, ui::Icon::Exclamation) !=
            ui::Answer::Retry)
            return false;
    return true;
}
