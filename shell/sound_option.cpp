/*
 * Keeps the sound switch in an atomic that any thread may read, copies it to and from the
 * settings, and decides whether a game sound is played.
 */
#include "shell/sound_option.h"

#include <atomic>
#include <string>

#include "platform/ui/sound.h"
#include "shell/settings.h"

namespace {
std::atomic<int32_t> g_soundSwitch{1};
}

int32_t GetSoundSwitch()
{
    return g_soundSwitch.load();
}
void SetSoundSwitch(int32_t value)
{
    g_soundSwitch.store(value);
}

void LoadSoundOption()
{
    const int32_t value = GetSettingInt("EnableSounds");
    SetSoundSwitch(value >= 0 && value <= 2 ? value : 1);
    SetSettingInt("EnableSounds", GetSoundSwitch());
}

void SaveSoundOption()
{
    SetSettingInt("EnableSounds", GetSoundSwitch());
}

void PlayGameSound(std::string_view file, bool ownTurn)
{
    const bool onlyMyTurn = GetSettingBool("OnlyMyTurnSound");
    // Only-my-turn outranks the switch: with the switch at 0 and only-my-turn set, sounds of the
    // player's own turn still play.
    if (GetSoundSwitch() == 0 && !onlyMyTurn)
        return;
    if (onlyMyTurn && !ownTurn)
        return;
    PlaySoundFile(file);
}

void PlaySoundFile(std::string_view file)
{
    ui::PlaySoundFile(file);
}
