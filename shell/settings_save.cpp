/*
 * Turns failures of the settings store into message boxes. A failed save is tried again for as
 * long as the player answers Retry. Damage takes two steps: the reporter set by
 * WatchSettingsDamage leaves the file's name in a global, and TellSettingsDamage picks it up later
 * and shows it. The watch must therefore be set before the store reads the file.
 */
#include "shell/settings_save.h"

#include <cstdio>
#include <mutex>
#include <string>
#include <utility>

#include "platform/sys/config_store.h"
#include "platform/ui/message_box.h"
#include "shell/settings.h"

namespace {

constexpr const char* kNotSaved = "Your settings could not be saved. The settings file is as it was before.\n\n"
                                  "Free some disk space, then choose Retry to save them.";

// Guards g_damagedFile, which holds one name: a second report before the telling replaces the
// first.
std::mutex g_damageMutex;
std::string g_damagedFile;

} // namespace

bool SaveSettingsOrTell(const ui::Window* owner)
{
    // Failed writes are told rather than ignored: the changes made since the start would be lost unseen.
    while (!SaveSettings())
        if (ui::MessageBox(owner, kNotSaved, "Settings error", ui::Buttons::RetryCancel, ui::Icon::Exclamation) !=
            ui::Answer::Retry)
            return false;
    return true;
}

void WatchSettingsDamage()
{
    platform::ConfigStore::SetDamageReporter([](const std::string& file, const std::string& reason) {
        std::fprintf(stderr, "config store: %s is damaged (%s); kept what could be read\n", file.c_str(),
                     reason.c_str());
        std::lock_guard lock(g_damageMutex);
        g_damagedFile = file;
    });
}

void TellSettingsDamage(const ui::Window* owner)
{
    std::string file;
    {
        std::lock_guard lock(g_damageMutex);
        // Taking the name also empties it, so a report is told once. The lock ends before the box
        // opens; otherwise a new report would wait until the player closed it.
        file = std::exchange(g_damagedFile, {});
    }
    if (file.empty())
        return;
    // Settings that reset without a word would look like the client forgetting them.
    ui::MessageBox(owner,
                   "Your settings file " + file +
                       " could not be read whole. The settings it still held are used, and the damaged file was "
                       "kept beside it.",
                   "Settings error", ui::Buttons::Ok, ui::Icon::Exclamation);
}
